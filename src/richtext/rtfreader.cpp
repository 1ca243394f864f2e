#include "richtext/rtfreader.h"

#include "richtext/docappender.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

// How it works
//
// One tokenizer (Parser) walks the bytes once and keeps a stack of group states (character
// properties, paragraph properties, destination, \uc count).  It hands text, paragraph and
// table events to a sink: DocSink builds a QTextDocument, TextSink collects plain text.
//
// DocSink buffers the current paragraph as runs of text with one character format each (a
// run grows until the properties change) and emits it at its end with one insertBlock and
// one insertText per run, inside a single edit block, with undo off; formats are cached by
// their RTF properties so that equal runs share one QTextCharFormat.  Table paragraphs are
// buffered until the table ends, and the whole table is then made with one insertTable of
// its final size: growing a QTextTable row by row rebuilds its cell grid every time.

namespace kg {

namespace {

using namespace rtflimits;

constexpr double kTwipsPerPixel = 15.0;
constexpr int kMaxTwips = 63360;      // 44 inches: indents, spacing, cell edges, tab stops
constexpr int kMaxFonts = 4096;
constexpr int kMaxColours = 4096;
constexpr int kMaxTabs = 16;
constexpr int kMaxFontName = 256;
constexpr int kMaxMerges = 500;       // vertical cell merges per table
constexpr int kMaxUc = 16;

int Clamp(qint64 v, int lo, int hi) { return int(std::clamp<qint64>(v, lo, hi)); }

// ---------------------------------------------------------------------------------------
// Control words

#define KG_RTF_WORDS(X)                                                                     \
    X(rtf) X(ansi) X(mac) X(pc) X(pca) X(ansicpg) X(deff) X(deftab) X(uc) X(u) X(bin)       \
    /* destinations read or skipped */                                                      \
    X(fonttbl) X(colortbl) X(pict) X(stylesheet) X(info) X(header) X(headerl) X(headerr)    \
    X(headerf) X(footer) X(footerl) X(footerr) X(footerf) X(footnote) X(fldinst)           \
    X(nonshppict) X(shppict) X(xe) X(tc) X(tcn) X(txe) X(rxe) X(annotation) X(atnid)       \
    X(atnauthor) X(atnref) X(atntime) X(atnicn) X(atrfstart) X(atrfend) X(pn) X(pntxta)    \
    X(pntxtb) X(ftnsep) X(ftnsepc) X(ftncn) X(aftnsep) X(aftnsepc) X(aftncn) X(revtbl)     \
    X(listtable) X(listoverridetable) X(filetbl) X(objdata) X(objclass) X(objname)         \
    X(private) X(nonesttables) X(nesttableprops) X(template) X(docvar) X(comment)          \
    X(bkmkstart) X(bkmkend) X(do) X(shpinst) X(datafield) X(formfield) X(userprops)        \
    /* font and colour tables */                                                            \
    X(f) X(fcharset) X(cpg) X(red) X(green) X(blue)                                         \
    /* character formatting */                                                              \
    X(plain) X(b) X(i) X(ul) X(uld) X(uldash) X(uldashd) X(uldashdd) X(uldb) X(ulth)       \
    X(ulw) X(ulwave) X(ulhwave) X(ululdbwave) X(ulnone) X(strike) X(striked) X(super)      \
    X(sub) X(nosupersub) X(fs) X(cf) X(cb) X(highlight) X(chcbpat) X(v) X(caps) X(scaps)   \
    /* paragraph formatting */                                                              \
    X(pard) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(ri) X(lin) X(rin) X(fi) X(sb) X(sa)      \
    X(sl) X(slmult) X(intbl) X(itap) X(pagebb) X(tx) X(tqr) X(tqc) X(tqdec) X(tb)          \
    X(brdrt) X(brdrb) X(brdrl) X(brdrr) X(box)                                              \
    /* breaks and special characters */                                                     \
    X(par) X(line) X(tab) X(page) X(sect) X(column) X(cell) X(row) X(nestcell) X(nestrow)  \
    X(emdash) X(endash) X(emspace) X(enspace) X(qmspace) X(bullet) X(lquote) X(rquote)     \
    X(ldblquote) X(rdblquote) X(zwj) X(zwnj) X(ltrmark) X(rtlmark)                          \
    /* table rows */                                                                        \
    X(trowd) X(cellx) X(trgaph) X(trleft) X(trql) X(trqc) X(trqr) X(clvmgf) X(clvmrg)      \
    X(clcbpat) X(clbrdrt) X(clbrdrl) X(clbrdrb) X(clbrdrr) X(trbrdrt) X(trbrdrl)           \
    X(trbrdrb) X(trbrdrr) X(trbrdrh) X(trbrdrv) X(brdrs) X(brdrth) X(brdrsh) X(brdrdb)     \
    X(brdrdot) X(brdrdash) X(brdrhair) X(brdrtriple) X(brdrinset) X(brdroutset)            \
    /* pictures */                                                                          \
    X(pngblip) X(jpegblip) X(dibitmap) X(wbitmap) X(wmetafile) X(emfblip) X(macpict)       \
    X(pmmetafile) X(picw) X(pich) X(picwgoal) X(pichgoal) X(picscalex) X(picscaley)

enum Cw : uint16_t {
    W_none,
#define KG_RTF_ENUM(name) W_##name,
    KG_RTF_WORDS(KG_RTF_ENUM)
#undef KG_RTF_ENUM
    W_count
};

// Open-addressing hash table from a control word's letters to its number.
class WordTable {
public:
    WordTable()
    {
        static constexpr std::string_view kNames[] = {
            {},
#define KG_RTF_NAME(name) #name,
            KG_RTF_WORDS(KG_RTF_NAME)
#undef KG_RTF_NAME
        };
        static_assert(std::size(kNames) == W_count);
        names_ = kNames;
        for (uint16_t id = 1; id < W_count; ++id) {
            uint32_t h = Hash(kNames[id].data(), kNames[id].size()) & kMask;
            while (slots_[h])
                h = (h + 1) & kMask;
            slots_[h] = id;
        }
    }

    Cw find(const char* s, size_t n) const
    {
        uint32_t h = Hash(s, n) & kMask;
        while (const uint16_t id = slots_[h]) {
            if (names_[id].size() == n && std::memcmp(names_[id].data(), s, n) == 0)
                return Cw(id);
            h = (h + 1) & kMask;
        }
        return W_none;
    }

private:
    static constexpr uint32_t kMask = 1023;
    static uint32_t Hash(const char* s, size_t n)
    {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < n; ++i)
            h = (h ^ uint8_t(s[i])) * 16777619u;
        return h ^ (h >> 15);
    }
    const std::string_view* names_ = nullptr;
    uint16_t slots_[kMask + 1] = {};
};

const WordTable& Words()
{
    static const WordTable table;
    return table;
}

// \* destinations whose contents are read as usual (the rest are skipped).
bool KeptStarDestination(Cw id) { return id == W_shppict; }

// Destinations skipped even without \*.
bool SkippedDestination(Cw id)
{
    switch (id) {
    case W_stylesheet: case W_info: case W_header: case W_headerl: case W_headerr:
    case W_headerf: case W_footer: case W_footerl: case W_footerr: case W_footerf:
    case W_footnote: case W_fldinst: case W_nonshppict: case W_xe: case W_tc: case W_tcn:
    case W_txe: case W_rxe: case W_annotation: case W_atnid: case W_atnauthor: case W_atnref:
    case W_atntime: case W_atnicn: case W_atrfstart: case W_atrfend: case W_pn:
    case W_pntxta: case W_pntxtb: case W_ftnsep: case W_ftnsepc: case W_ftncn:
    case W_aftnsep: case W_aftnsepc: case W_aftncn: case W_revtbl: case W_listtable:
    case W_listoverridetable: case W_filetbl: case W_objdata: case W_objclass:
    case W_objname: case W_private: case W_nonesttables: case W_nesttableprops:
    case W_template: case W_docvar: case W_comment: case W_bkmkstart: case W_bkmkend:
    case W_do: case W_shpinst: case W_datafield: case W_formfield: case W_userprops:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Code pages

// Windows-1252 positions 0x80 ... 0x9F (the rest of its upper half is Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Pseudo code pages for the two symbol fonts whose bullets lists use.
constexpr int kCpSymbol = -2;
constexpr int kCpWingdings = -3;

struct CodePage {
    int number = 1252;
    char16_t single[256];
    bool doubleByte = false;
    std::optional<QStringDecoder> decoder; // double-byte code pages only

    bool isLead(uint8_t b) const
    {
        switch (number) {
        case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        default: return b >= 0x81 && b <= 0xFE;
        }
    }
    QString pair(uint8_t lead, uint8_t trail)
    {
        const char bytes[2] = {char(lead), char(trail)};
        QString s = decoder->decode(QByteArrayView(bytes, 2));
        return s.isEmpty() ? QString(QChar(0xFFFD)) : s;
    }
};

const char* CodePageName(int cp)
{
    switch (cp) {
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 874: return "windows-874";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 10000: return "macintosh";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    default: return nullptr;
    }
}

bool IsDoubleByte(int cp) { return cp == 932 || cp == 936 || cp == 949 || cp == 950; }

int CharsetCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kCpSymbol;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 437;
    default: return 0; // the document's code page
    }
}

// The code pages one document uses, each built once (a 256-entry table for single-byte
// pages, a decoder for the double-byte ones).
class CodePages {
public:
    CodePage& get(int number)
    {
        // Code pages the reader does not know all read as Windows-1252: one page for all of
        // them keeps the list (searched on every font change) short.
        if (number != kCpSymbol && number != kCpWingdings && !CodePageName(number))
            number = 1252;
        for (auto& page : pages_)
            if (page->number == number)
                return *page;
        auto page = std::make_unique<CodePage>();
        page->number = number;
        for (int b = 0; b < 0x80; ++b)
            page->single[b] = char16_t(b);
        for (int b = 0x80; b < 0x100; ++b)
            page->single[b] = b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
        if (number == kCpSymbol) {
            page->single[0xB7] = 0x2022;
        } else if (number == kCpWingdings) {
            page->single[0x6C] = 0x25CF;
            page->single[0x6E] = 0x25A0;
            page->single[0x71] = 0x2751;
            page->single[0x76] = 0x2756;
            page->single[0xA7] = 0x25AA;
            page->single[0xD8] = 0x27A2;
            page->single[0xFC] = 0x2713;
        } else if (const char* name = CodePageName(number)) {
            QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
            if (decoder.isValid()) {
                page->doubleByte = IsDoubleByte(number);
                for (int b = 0x80; b < 0x100; ++b) {
                    const char byte = char(b);
                    if (page->doubleByte && page->isLead(uint8_t(b))) {
                        page->single[b] = 0xFFFD;
                        continue;
                    }
                    const QString s = decoder.decode(QByteArrayView(&byte, 1));
                    page->single[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
                }
                if (page->doubleByte)
                    page->decoder.emplace(name, QStringConverter::Flag::Stateless);
            } else {
                page->number = number; // not available: read as Windows-1252
            }
        }
        pages_.push_back(std::move(page));
        return *pages_.back();
    }

private:
    std::vector<std::unique_ptr<CodePage>> pages_;
};

// ---------------------------------------------------------------------------------------
// Properties

struct CharProps {
    int32_t font = -1; // \f number
    int32_t fg = -1;   // colour table index, -1 automatic
    int32_t bg = -1;
    int32_t size = 24; // half-points
    uint8_t bold = 0, italic = 0, underline = 0, strike = 0;
    uint8_t valign = 0, caps = 0, hidden = 0, spare = 0;
};
static_assert(std::has_unique_object_representations_v<CharProps>);

bool operator==(const CharProps& a, const CharProps& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
size_t qHash(const CharProps& p, size_t seed = 0) { return qHashBits(&p, sizeof p, seed); }

enum Underline : uint8_t { UlNone, UlSingle, UlDotted, UlDash, UlWave };
enum VAlign : uint8_t { VNormal, VSuper, VSub };

struct ParaProps {
    int32_t li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    int32_t tabPos[kMaxTabs] = {};
    uint8_t tabKind[kMaxTabs] = {};
    uint8_t align = 0, slmult = 0, intbl = 0, pagebb = 0;
    uint8_t ntabs = 0, nextTab = 0, itap = 0, spare = 0;
};
static_assert(std::has_unique_object_representations_v<ParaProps>);

bool operator==(const ParaProps& a, const ParaProps& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
size_t qHash(const ParaProps& p, size_t seed = 0) { return qHashBits(&p, sizeof p, seed); }

struct CellDef {
    int32_t x = 0;
    int32_t bg = -1;
    uint8_t vmerge = 0; // 1 first of a vertical merge, 2 merged into the cell above
};

struct RowDef {
    std::vector<CellDef> cells;
    int32_t left = 0;
    int32_t gap = 0;
    uint8_t align = 0;
    bool border = false;
};

struct FontEntry {
    QString family;
    int codePage = 0; // 0: the document's
};

struct Tables {
    QHash<int, FontEntry> fonts;
    std::vector<QColor> colours;
    int generation = 0; // bumped when a table changes, so that cached formats are rebuilt
    int docCodePage = 1252;
    int defaultTab = 720;

    const FontEntry* font(int number) const
    {
        const auto it = fonts.constFind(number);
        return it == fonts.cend() ? nullptr : &*it;
    }
    QColor colour(int index) const
    {
        return index >= 0 && size_t(index) < colours.size() ? colours[size_t(index)] : QColor();
    }
};

// ---------------------------------------------------------------------------------------
// Pictures

enum class PictType : uint8_t { Unknown, Png, Jpeg, Dib, Unsupported };

struct Picture {
    PictType type = PictType::Unknown;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1;
    bool tooBig = false;
};

quint32 Le32(const QByteArray& d, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 Le16(const QByteArray& d, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// A device-independent bitmap (BITMAPINFOHEADER, colour table, bits) as a BMP file.
QByteArray DibToBmp(const QByteArray& dib)
{
    if (dib.size() < 12)
        return {};
    const quint32 headerSize = Le32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()) || headerSize > 1024)
        return {};
    qint64 width, height;
    int bitCount;
    quint32 compression = 0, coloursUsed = 0;
    int entrySize = 4;
    if (headerSize == 12) {
        width = qint16(Le16(dib, 4));
        height = qint16(Le16(dib, 6));
        bitCount = Le16(dib, 10);
        entrySize = 3;
    } else {
        if (headerSize < 16)
            return {};
        width = qint32(Le32(dib, 4));
        height = qint32(Le32(dib, 8));
        bitCount = Le16(dib, 14);
        if (headerSize >= 20)
            compression = Le32(dib, 16);
        if (headerSize >= 36)
            coloursUsed = Le32(dib, 32);
    }
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        return {};
    qint64 palette = 0;
    if (bitCount <= 8)
        palette = coloursUsed ? std::min<qint64>(coloursUsed, 256) : (qint64(1) << bitCount);
    else if (coloursUsed && coloursUsed <= 256)
        palette = coloursUsed;
    qint64 masks = 0;
    if (headerSize == 40 && (compression == 3 || compression == 6))
        masks = compression == 3 ? 12 : 16;
    const qint64 offset = std::min<qint64>(14 + headerSize + palette * entrySize + masks, 14 + dib.size());
    QByteArray bmp;
    bmp.reserve(14 + dib.size());
    const qint64 fileSize = 14 + dib.size();
    const uchar header[14] = {'B', 'M',
                              uchar(fileSize), uchar(fileSize >> 8), uchar(fileSize >> 16), uchar(fileSize >> 24),
                              0, 0, 0, 0,
                              uchar(offset), uchar(offset >> 8), uchar(offset >> 16), uchar(offset >> 24)};
    bmp.append(reinterpret_cast<const char*>(header), 14);
    bmp.append(dib);
    return bmp;
}

// Decodes one picture within the size limits; `budget` is the number of pixels the
// document may still decode.
QImage DecodePicture(QByteArray bytes, const char* format, qint64* budget)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxPicturePixels || pixels > *budget)
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    *budget -= pixels;
    return image;
}

// ---------------------------------------------------------------------------------------
// The document sink

class DocSink {
public:
    static constexpr bool kPictures = true;

    DocSink(QTextDocument* doc, const Tables& tables) : doc_(doc), tables_(tables), cursor_(doc), append_(doc)
    {
        cursor_.beginEditBlock();
    }

    void setChar(const CharProps& props)
    {
        if (props == props_)
            return;
        props_ = props;
        propsChanged_ = true;
    }

    void appendLatin1(const char* s, qsizetype n)
    {
        openRun();
        text_.append(QLatin1StringView(s, n));
    }
    void appendChar(char16_t c)
    {
        openRun();
        text_.append(QChar(c));
    }
    void tab() { appendChar(u'\t'); }
    void line() { appendChar(QChar::LineSeparator); }

    void picture(const QImage& image, double width, double height)
    {
        closeRun();
        const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(width);
        format.setHeight(height);
        images_.push_back(format);
        runs_.push_back({0, 0, -1, int(images_.size()) - 1});
    }

    bool paragraphHasContent() const { return size_t(paraRunBegin_) < runs_.size() || (runOpen_ && text_.size() > runStart_); }

    void par(const ParaProps& p)
    {
        if (p.intbl) {
            pushPara(p);
            return;
        }
        const Para para = makePara(p);
        flushTable();
        emitParagraph(para, false);
        clearBuffers();
    }

    void softBreak(const ParaProps& p)
    {
        if (paragraphHasContent())
            par(p);
    }

    void page(const ParaProps& p)
    {
        if (p.intbl)
            return;
        softBreak(p);
        pageBreak_ = true;
    }

    void cell(const ParaProps& p)
    {
        pushPara(p);
        closeCell();
    }

    void row(const RowDef& def, const ParaProps& p)
    {
        if (paragraphHasContent() || int(paras_.size()) > cellParaBegin_)
            cell(p);
        endRow(def);
        if (rows_.size() >= size_t(MaxTableRows)) {
            flushTable();
            clearBuffers();
        }
    }

    void setDefaultTab(int twips)
    {
        QTextOption option = doc_->defaultTextOption();
        option.setTabStopDistance(twips / kTwipsPerPixel);
        doc_->setDefaultTextOption(option);
    }

    void finish(const ParaProps& p)
    {
        if (paragraphHasContent())
            par(p);
        flushTable();
        cursor_.endEditBlock();
    }

private:
    struct Run {
        int start, len, fmt, image;
    };
    struct Para {
        int runBegin, runEnd, blockFmt, charFmt;
    };
    struct Cell {
        int paraBegin, paraEnd;
    };
    struct Row {
        int cellBegin, cellEnd;
        RowDef def;
    };

    void checkGeneration()
    {
        if (generation_ != tables_.generation) {
            generation_ = tables_.generation;
            charIndex_.clear();
            propsChanged_ = true;
        }
    }

    int charFormatIndex(const CharProps& c)
    {
        checkGeneration();
        const auto it = charIndex_.constFind(c);
        if (it != charIndex_.cend())
            return *it;
        QTextCharFormat f;
        if (const FontEntry* font = tables_.font(c.font); font && !font->family.isEmpty())
            f.setFontFamilies({font->family});
        f.setFontPointSize(c.size / 2.0);
        if (c.bold)
            f.setFontWeight(QFont::Bold);
        if (c.italic)
            f.setFontItalic(true);
        switch (c.underline) {
        case UlSingle: f.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
        case UlDotted: f.setUnderlineStyle(QTextCharFormat::DotLine); break;
        case UlDash: f.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
        case UlWave: f.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
        default: break;
        }
        if (c.strike)
            f.setFontStrikeOut(true);
        if (c.valign == VSuper)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (c.valign == VSub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (c.caps == 1)
            f.setFontCapitalization(QFont::AllUppercase);
        else if (c.caps == 2)
            f.setFontCapitalization(QFont::SmallCaps);
        if (const QColor fg = tables_.colour(c.fg); fg.isValid())
            f.setForeground(fg);
        if (const QColor bg = tables_.colour(c.bg); bg.isValid())
            f.setBackground(bg);
        charFormats_.push_back(f);
        charFormatIds_.push_back(append_.charFormat(f));
        const int index = int(charFormats_.size()) - 1;
        charIndex_.insert(c, index);
        return index;
    }

    int blockFormatIndex(ParaProps p)
    {
        p.intbl = p.itap = p.nextTab = 0;
        const auto it = blockIndex_.constFind(p);
        if (it != blockIndex_.cend())
            return *it;
        QTextBlockFormat b;
        switch (p.align) {
        case 1: b.setAlignment(Qt::AlignHCenter); break;
        case 2: b.setAlignment(Qt::AlignRight); break;
        case 3: b.setAlignment(Qt::AlignJustify); break;
        default: break;
        }
        if (p.li)
            b.setLeftMargin(p.li / kTwipsPerPixel);
        if (p.ri)
            b.setRightMargin(p.ri / kTwipsPerPixel);
        if (p.fi)
            b.setTextIndent(p.fi / kTwipsPerPixel);
        if (p.sb)
            b.setTopMargin(p.sb / kTwipsPerPixel);
        if (p.sa)
            b.setBottomMargin(p.sa / kTwipsPerPixel);
        if (p.sl > 0 && p.slmult)
            b.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            b.setLineHeight(p.sl / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else if (p.sl < 0)
            b.setLineHeight(-p.sl / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
        if (p.ntabs) {
            QList<QTextOption::Tab> tabs;
            for (int i = 0; i < p.ntabs; ++i) {
                QTextOption::Tab tab;
                tab.position = p.tabPos[i] / kTwipsPerPixel;
                tab.type = p.tabKind[i] == 1   ? QTextOption::RightTab
                           : p.tabKind[i] == 2 ? QTextOption::CenterTab
                           : p.tabKind[i] == 3 ? QTextOption::DelimiterTab
                                               : QTextOption::LeftTab;
                if (tab.type == QTextOption::DelimiterTab)
                    tab.delimiter = QLatin1Char('.');
                tabs.append(tab);
            }
            b.setTabPositions(tabs);
        }
        if (p.pagebb)
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        blockFormats_.push_back(b);
        blockFormatIds_.push_back(append_.blockFormat(b));
        const int index = int(blockFormats_.size()) - 1;
        blockIndex_.insert(p, index);
        return index;
    }

    void openRun()
    {
        if (propsChanged_ || generation_ != tables_.generation) {
            propsChanged_ = false;
            const int f = charFormatIndex(props_);
            if (f != fmt_) {
                closeRun();
                fmt_ = f;
            }
        }
        if (!runOpen_) {
            runOpen_ = true;
            runStart_ = int(text_.size());
        }
    }

    void closeRun()
    {
        if (!runOpen_)
            return;
        runOpen_ = false;
        const int len = int(text_.size()) - runStart_;
        if (len > 0)
            runs_.push_back({runStart_, len, fmt_, -1});
    }

    Para makePara(const ParaProps& p)
    {
        closeRun();
        Para para{paraRunBegin_, int(runs_.size()), blockFormatIndex(p), charFormatIndex(props_)};
        paraRunBegin_ = int(runs_.size());
        return para;
    }

    void pushPara(const ParaProps& p) { paras_.push_back(makePara(p)); }

    void insertRuns(const Para& para)
    {
        for (int i = para.runBegin; i < para.runEnd; ++i) {
            const Run& run = runs_[size_t(i)];
            if (run.image >= 0)
                cursor_.insertImage(images_[size_t(run.image)]);
            else
                // A view into the paragraph's buffer: the document copies the text anyway.
                append_.insertText(cursor_.position(), QString::fromRawData(text_.constData() + run.start, run.len),
                                   charFormatIds_[size_t(run.fmt)]);
        }
    }

    void emitParagraph(const Para& para, bool inCell)
    {
        QTextBlockFormat block = blockFormats_[size_t(para.blockFmt)];
        int blockId = blockFormatIds_[size_t(para.blockFmt)];
        if (pageBreak_ && !inCell) {
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            blockId = append_.blockFormat(block);
            pageBreak_ = false;
        }
        const QTextCharFormat& chars = charFormats_[size_t(para.charFmt)];
        if (!haveBlock_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(chars);
            haveBlock_ = true;
        } else {
            append_.insertBlock(cursor_.position(), blockId, charFormatIds_[size_t(para.charFmt)]);
        }
        insertRuns(para);
    }

    void clearBuffers()
    {
        if (!rows_.empty() || !cells_.empty() || !paras_.empty())
            return;
        text_.clear();
        runs_.clear();
        paraRunBegin_ = 0;
        runOpen_ = false;
        images_.clear();
    }

    // Ends the open cell with the paragraphs since the last one.
    void closeCell()
    {
        if (int(cells_.size()) - rowCellBegin_ >= MaxTableColumns)
            cells_.back().paraEnd = int(paras_.size()); // further cells join the last column
        else
            cells_.push_back({cellParaBegin_, int(paras_.size())});
        cellParaBegin_ = int(paras_.size());
    }

    // Ends the row of the cells since the last row, if there are any.  A row that would
    // make the table's grid (every row as wide as the widest) mostly empty cells starts a
    // new table instead: laying out a grid costs for every cell, empty or not.
    void endRow(const RowDef& def)
    {
        const int n = int(cells_.size()) - rowCellBegin_;
        if (n == 0)
            return;
        const qint64 grid = qint64(rows_.size() + 1) * std::max(tableColumns_, n);
        if (!rows_.empty() && grid > 2 * qint64(cells_.size()) + TableGridSlack)
            emitTableBeforeOpenRow();
        rows_.push_back({rowCellBegin_, int(cells_.size()), def});
        rowCellBegin_ = int(cells_.size());
        tableColumns_ = std::max(tableColumns_, n);
    }

    // Emits the finished rows as one table and keeps the cells of the open row (and their
    // paragraphs) as the start of the next one.
    void emitTableBeforeOpenRow()
    {
        std::vector<Cell> open(cells_.begin() + rowCellBegin_, cells_.end());
        cells_.resize(size_t(rowCellBegin_));
        const int firstPara = open.front().paraBegin;
        std::vector<Para> openParas(paras_.begin() + firstPara, paras_.end());
        paras_.resize(size_t(firstPara));
        cellParaBegin_ = int(paras_.size());
        emitTable();
        for (Cell& c : open) {
            c.paraBegin -= firstPara;
            c.paraEnd -= firstPara;
        }
        cells_ = std::move(open);
        paras_ = std::move(openParas);
        cellParaBegin_ = int(paras_.size());
    }

    void flushTable()
    {
        // Content left open (a cell without \cell, cells without \row) still shows.
        if (int(paras_.size()) > cellParaBegin_)
            closeCell();
        const RowDef def = rows_.empty() ? RowDef() : rows_.back().def; // a copy: endRow may emit rows_
        endRow(def);
        emitTable();
    }

    // Inserts the buffered rows as one table.
    void emitTable()
    {
        if (rows_.empty())
            return;

        int columns = 1;
        size_t widest = 0;
        for (size_t r = 0; r < rows_.size(); ++r) {
            const int n = rows_[r].cellEnd - rows_[r].cellBegin;
            if (n > columns) {
                columns = n;
                widest = r;
            }
        }
        const RowDef& geometry = rows_[widest].def;
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(geometry.gap / kTwipsPerPixel);
        // Separate cell borders, each half as wide, draw the same one-pixel grid as collapsed
        // borders do; Qt's layout of collapsed borders costs about a fifth of printing a
        // document with many tables.
        tf.setBorderCollapse(false);
        tf.setBorder(geometry.border ? 0.5 : 0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderBrush(QBrush(Qt::black));
        if (geometry.align == 1)
            tf.setAlignment(Qt::AlignHCenter);
        else if (geometry.align == 2)
            tf.setAlignment(Qt::AlignRight);
        QList<QTextLength> widths;
        int left = geometry.left;
        for (int c = 0; c < columns; ++c) {
            if (size_t(c) < geometry.cells.size()) {
                const int w = std::clamp(geometry.cells[size_t(c)].x - left, 15, kMaxTwips);
                widths.append(QTextLength(QTextLength::FixedLength, w / kTwipsPerPixel));
                left = geometry.cells[size_t(c)].x;
            } else {
                widths.append(QTextLength());
            }
        }
        tf.setColumnWidthConstraints(widths);
        if (pageBreak_) {
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            pageBreak_ = false;
        }

        QTextTable* table = cursor_.insertTable(int(rows_.size()), columns, tf);
        const QTextCursor firstCell = table->cellAt(0, 0).firstCursorPosition();
        const QTextBlockFormat cellBlock = firstCell.blockFormat();
        const QTextCharFormat cellChars = firstCell.blockCharFormat();
        for (size_t r = 0; r < rows_.size(); ++r) {
            const Row& row = rows_[r];
            for (int c = 0; c < row.cellEnd - row.cellBegin; ++c) {
                QTextTableCell cell = table->cellAt(int(r), c);
                const Cell& content = cells_[size_t(row.cellBegin + c)];
                cursor_.setPosition(cell.firstPosition());
                for (int i = content.paraBegin; i < content.paraEnd; ++i) {
                    const Para& para = paras_[size_t(i)];
                    if (i == content.paraBegin) {
                        // A new cell's block already has the table's formats; setting equal
                        // ones again costs as much as filling the cell.
                        const QTextBlockFormat& blockFormat = blockFormats_[size_t(para.blockFmt)];
                        const QTextCharFormat& charFormat = charFormats_[size_t(para.charFmt)];
                        if (blockFormat != cellBlock)
                            cursor_.setBlockFormat(blockFormat);
                        if (charFormat != cellChars)
                            cursor_.setBlockCharFormat(charFormat);
                    } else {
                        append_.insertBlock(cursor_.position(), blockFormatIds_[size_t(para.blockFmt)],
                                            charFormatIds_[size_t(para.charFmt)]);
                    }
                    insertRuns(para);
                }
                if (size_t(c) < row.def.cells.size()) {
                    if (const QColor bg = tables_.colour(row.def.cells[size_t(c)].bg); bg.isValid()) {
                        QTextTableCellFormat format = cell.format().toTableCellFormat();
                        format.setBackground(bg);
                        cell.setFormat(format);
                    }
                }
            }
        }
        mergeCells(table);
        cursor_.setPosition(table->lastPosition() + 1);
        haveBlock_ = false;

        rows_.clear();
        cells_.clear();
        paras_.clear();
        rowCellBegin_ = cellParaBegin_ = 0;
        tableColumns_ = 0;
    }

    // Vertical merges: a cell marked as the first of a merge takes the cells marked as
    // merged below it in the same column.
    void mergeCells(QTextTable* table)
    {
        int merges = 0;
        const int rows = int(rows_.size());
        for (int r = 0; r < rows && merges < kMaxMerges; ++r) {
            const auto& cells = rows_[size_t(r)].def.cells;
            for (size_t c = 0; c < cells.size() && int(c) < table->columns(); ++c) {
                if (cells[c].vmerge != 1)
                    continue;
                int span = 1;
                while (r + span < rows) {
                    const auto& below = rows_[size_t(r + span)].def.cells;
                    if (c >= below.size() || below[c].vmerge != 2)
                        break;
                    ++span;
                }
                if (span > 1 && merges++ < kMaxMerges)
                    table->mergeCells(r, int(c), span, 1);
            }
        }
    }

    QTextDocument* doc_;
    const Tables& tables_;
    QTextCursor cursor_;
    bool haveBlock_ = false; // the block at the cursor holds a paragraph already
    bool pageBreak_ = false; // the next paragraph or table starts a new page

    CharProps props_;
    bool propsChanged_ = true;
    int generation_ = -1;
    int fmt_ = -1;
    bool runOpen_ = false;
    int runStart_ = 0;

    QString text_;
    std::vector<Run> runs_;
    std::vector<QTextImageFormat> images_;
    int imageCount_ = 0;
    int paraRunBegin_ = 0;
    std::vector<Para> paras_;
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
    int cellParaBegin_ = 0;
    int rowCellBegin_ = 0;
    int tableColumns_ = 0; // cells in the widest buffered row

    DocumentAppender append_;
    std::vector<QTextCharFormat> charFormats_;
    std::vector<int> charFormatIds_; // their indexes in the document's format collection
    QHash<CharProps, int> charIndex_;
    std::vector<QTextBlockFormat> blockFormats_;
    std::vector<int> blockFormatIds_;
    QHash<ParaProps, int> blockIndex_;
};

// ---------------------------------------------------------------------------------------
// The plain-text sink

class TextSink {
public:
    static constexpr bool kPictures = false;

    explicit TextSink(QString* out) : out_(out) {}
    void setChar(const CharProps&) {}
    void appendLatin1(const char* s, qsizetype n) { out_->append(QLatin1StringView(s, n)); }
    void appendChar(char16_t c) { out_->append(QChar(c)); }
    void tab() { out_->append(QLatin1Char('\t')); }
    void line() { out_->append(QLatin1Char('\n')); }
    void picture(const QImage&, double, double) {}
    bool paragraphHasContent() const { return out_->size() > lineStart_; }
    void par(const ParaProps& p)
    {
        out_->append(QLatin1Char(p.intbl ? ' ' : '\n'));
        if (!p.intbl)
            lineStart_ = out_->size();
    }
    void softBreak(const ParaProps& p)
    {
        if (paragraphHasContent())
            par(p);
    }
    void page(const ParaProps& p) { softBreak(p); }
    void cell(const ParaProps&)
    {
        out_->append(QLatin1Char('\t'));
        lineStart_ = out_->size();
        rowHasCells_ = true;
    }
    void row(const RowDef&, const ParaProps&)
    {
        // A row without cells or text makes no line (the document leaves it out as well).
        if (!rowHasCells_ && !paragraphHasContent())
            return;
        rowHasCells_ = false;
        if (out_->endsWith(QLatin1Char('\t')))
            (*out_)[out_->size() - 1] = QLatin1Char('\n');
        else
            out_->append(QLatin1Char('\n'));
        lineStart_ = out_->size();
    }
    void setDefaultTab(int) {}
    void finish(const ParaProps&) {}

private:
    QString* out_;
    qsizetype lineStart_ = 0;
    bool rowHasCells_ = false;
};

// ---------------------------------------------------------------------------------------
// The tokenizer

struct CharClass {
    bool plain[256] = {};   // printable ASCII other than \ { }
    int8_t hex[256];
    CharClass()
    {
        for (int c = 0x20; c < 0x7F; ++c)
            plain[c] = c != '\\' && c != '{' && c != '}';
        std::fill(std::begin(hex), std::end(hex), int8_t(-1));
        for (int c = '0'; c <= '9'; ++c)
            hex[c] = int8_t(c - '0');
        for (int c = 'a'; c <= 'f'; ++c)
            hex[c] = hex[c - 'a' + 'A'] = int8_t(c - 'a' + 10);
    }
};
const CharClass kClass;

inline bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipPreamble(const char* p, const char* e)
{
    for (;;) {
        if (e - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
            p += 3;
        else if (p < e && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        else
            return p;
    }
}

template <class Sink>
class Parser {
public:
    Parser(const QByteArray& data, Tables& tables, Sink& sink)
        : begin_(data.constData()), end_(data.constData() + data.size()), tables_(tables), sink_(sink)
    {
        stack_.reserve(64);
    }

    void run()
    {
        const char* p = SkipPreamble(begin_, end_);
        const char* const e = end_;
        while (p < e && !done_) {
            switch (*p) {
            case '{': ++p; push(); break;
            case '}': ++p; pop(); break;
            case '\\': p = control(p + 1); break;
            case '\r': case '\n': ++p; break;
            default: p = text(p); break;
            }
        }
        complete_ = done_;
        // A document cut off early: close its open groups.
        while (!done_ && (overflow_ > 0 || !stack_.empty()))
            pop();
    }

    // The outermost group was closed by the document itself.
    bool complete() const { return complete_; }

private:
    enum class Dest : uint8_t { Text, FontTable, ColorTable, Picture };
    struct State {
        CharProps ch;
        ParaProps pa;
        Dest dest = Dest::Text;
        uint8_t uc = 1;
        bool owner = false; // this group started its destination
    };

    State& top() { return stack_.back(); }

    void push()
    {
        ucSkip_ = 0;
        lead_ = 0;
        star_ = false;
        if (stack_.size() >= size_t(MaxGroupDepth)) {
            ++overflow_;
            return;
        }
        if (stack_.empty()) {
            stack_.emplace_back();
        } else {
            State copy = stack_.back();
            copy.owner = false;
            stack_.push_back(copy);
        }
    }

    void pop()
    {
        ucSkip_ = 0;
        lead_ = 0;
        star_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        State& s = top();
        // A font entry ends with its group; groups inside it (\panose, \falt) do not end it.
        if (s.dest == Dest::FontTable && stack_.size() <= fontGroup_)
            commitFont();
        if (s.owner)
            endDestination(s);
        if (stack_.size() == 1) {
            syncChar();
            sink_.finish(s.pa);
            stack_.pop_back();
            done_ = true;
            return;
        }
        stack_.pop_back();
        charDirty_ = true;
        cpDirty_ = true;
    }

    void endDestination(State& s)
    {
        switch (s.dest) {
        case Dest::FontTable:
            ++tables_.generation;
            cpDirty_ = true;
            break;
        case Dest::ColorTable:
            if (colourSet_)
                commitColour();
            ++tables_.generation;
            break;
        case Dest::Picture:
            if constexpr (Sink::kPictures)
                finishPicture();
            break;
        case Dest::Text:
            break;
        }
    }

    // Starts a destination in the current group; false when it must not (the root group,
    // or a picture inside a picture).
    bool enter(Dest dest)
    {
        if (stack_.size() < 2 || overflow_ > 0 || top().dest != Dest::Text)
            return false;
        top().dest = dest;
        top().owner = true;
        return true;
    }

    void syncChar()
    {
        if (charDirty_) {
            charDirty_ = false;
            sink_.setChar(top().ch);
        }
    }

    bool visibleText() { return !stack_.empty() && top().dest == Dest::Text && !top().ch.hidden; }

    // -- text --------------------------------------------------------------------------

    const char* text(const char* p)
    {
        if (stack_.empty()) // text before the first group
            return p + 1;
        State& s = top();
        if (s.dest == Dest::Picture)
            return pictureText(p);
        if (ucSkip_ > 0) {
            --ucSkip_;
            return p + 1;
        }
        if (s.dest == Dest::FontTable) {
            if (*p == ';')
                commitFont();
            else if (fontPending_ && fontName_.size() < kMaxFontName)
                fontName_.append(*p);
            return p + 1;
        }
        if (s.dest == Dest::ColorTable) {
            if (*p == ';')
                commitColour();
            return p + 1;
        }
        const char* q = p;
        if (s.ch.hidden) {
            while (q < end_ && kClass.plain[uchar(*q)])
                ++q;
            return q > p ? q : p + 1;
        }
        syncChar();
        if (lead_) {
            byteChar(uchar(*p));
            return p + 1;
        }
        while (q < end_ && kClass.plain[uchar(*q)])
            ++q;
        if (q > p) {
            sink_.appendLatin1(p, q - p);
            return q;
        }
        const uchar b = uchar(*p);
        if (b >= 0x80)
            byteChar(b);
        else if (b == '\t')
            sink_.tab();
        return p + 1;
    }

    CodePage& codePage()
    {
        if (cpDirty_) {
            cpDirty_ = false;
            int number = tables_.docCodePage;
            if (const FontEntry* font = tables_.font(top().ch.font); font && font->codePage)
                number = font->codePage;
            cp_ = &pages_.get(number);
        }
        return *cp_;
    }

    // One byte of text in the current font's code page (raw or as \'hh).
    void byteChar(uchar b)
    {
        CodePage& cp = codePage();
        if (cp.doubleByte) {
            if (lead_) {
                const QString s = cp.pair(lead_, b);
                lead_ = 0;
                for (QChar c : s)
                    unicodeChar(c.unicode());
                return;
            }
            if (cp.isLead(b)) {
                lead_ = b;
                return;
            }
        }
        unicodeChar(cp.single[b]);
    }

    // One character for the text; characters that would break the document's structure
    // (paragraph and frame separators, the object replacement character) are dropped.
    void unicodeChar(char32_t c)
    {
        if (!visibleText())
            return;
        syncChar();
        if (c < 0x20) {
            if (c == '\t')
                sink_.tab();
            return;
        }
        if (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFEFF || c == 0x7F)
            return;
        if (c > 0xFFFF) {
            sink_.appendChar(QChar::highSurrogate(c));
            sink_.appendChar(QChar::lowSurrogate(c));
        } else {
            sink_.appendChar(char16_t(c));
        }
    }

    // -- control words and symbols -----------------------------------------------------

    const char* control(const char* p)
    {
        const char* const e = end_;
        if (p >= e)
            return p;
        if (!IsAlpha(*p))
            return symbol(p);
        const char* word = p;
        while (p < e && IsAlpha(*p))
            ++p;
        const size_t length = size_t(p - word);
        bool negative = false, hasParam = false;
        qint64 value = 0;
        if (p + 1 < e && *p == '-' && IsDigit(p[1])) {
            negative = true;
            ++p;
        }
        while (p < e && IsDigit(*p)) {
            hasParam = true;
            if (value < 10000000000LL)
                value = value * 10 + (*p - '0');
            ++p;
        }
        if (p < e && *p == ' ')
            ++p;
        const int param = Clamp(negative ? -value : value, -2147483647, 2147483647);
        const Cw id = length <= 32 ? Words().find(word, length) : W_none;
        return controlWord(id, hasParam, param, p);
    }

    const char* symbol(const char* p)
    {
        const char c = *p++;
        if (c == '*') {
            star_ = true;
            return p;
        }
        star_ = false;
        if (c == '\'') {
            int value = 0, digits = 0;
            while (digits < 2 && p < end_ && kClass.hex[uchar(*p)] >= 0) {
                value = value * 16 + kClass.hex[uchar(*p)];
                ++p;
                ++digits;
            }
            if (digits < 2)
                return p;
            if (ucSkip_ > 0) {
                --ucSkip_;
                return p;
            }
            if (stack_.empty())
                return p;
            if (top().dest == Dest::FontTable) {
                if (fontPending_ && fontName_.size() < kMaxFontName)
                    fontName_.append(char(value));
            } else if (top().dest == Dest::Text) {
                if (!top().ch.hidden) {
                    syncChar();
                    byteChar(uchar(value));
                }
            }
            return p;
        }
        if (ucSkip_ > 0) {
            --ucSkip_;
            return p;
        }
        lead_ = 0;
        switch (c) {
        case '\\': case '{': case '}':
            if (!stack_.empty() && top().dest == Dest::FontTable) {
                if (fontPending_ && fontName_.size() < kMaxFontName)
                    fontName_.append(c);
            } else {
                unicodeChar(char32_t(c));
            }
            break;
        case '~': unicodeChar(0x00A0); break;
        case '_': unicodeChar(0x2011); break;
        case '\t': if (visibleText()) sink_.tab(); break;
        case '\r': case '\n':
            if (!stack_.empty() && top().dest == Dest::Text) {
                syncChar();
                sink_.par(top().pa);
            }
            break;
        default: break; // \- optional hyphen, \: index subentry, \| formula, others
        }
        return p;
    }

    const char* controlWord(Cw id, bool hasParam, int param, const char* p)
    {
        const bool star = star_;
        star_ = false;
        if (ucSkip_ > 0) {
            --ucSkip_;
            return id == W_bin && hasParam ? skipBinary(param, p, nullptr) : p;
        }
        lead_ = 0;
        if (stack_.empty())
            return p;
        State& s = top();
        if (star && !KeptStarDestination(id))
            return skipGroup(p);
        if (id == W_bin)
            return skipBinary(hasParam ? param : 0, p, s.dest == Dest::Picture ? &pict_ : nullptr);
        switch (s.dest) {
        case Dest::FontTable: fontWord(id, hasParam, param); return p;
        case Dest::ColorTable: colourWord(id, param); return p;
        case Dest::Picture: pictureWord(id, hasParam, param); return p;
        case Dest::Text: break;
        }
        if (SkippedDestination(id))
            return stack_.size() >= 2 ? skipGroup(p) : p;

        const int on = hasParam ? param != 0 : 1;
        CharProps& ch = s.ch;
        ParaProps& pa = s.pa;
        switch (id) {
        // document
        case W_ansi: setDocCodePage(1252); break;
        case W_mac: setDocCodePage(10000); break;
        case W_pc: setDocCodePage(437); break;
        case W_pca: setDocCodePage(850); break;
        case W_ansicpg: if (hasParam) setDocCodePage(param); break;
        case W_deff:
            deff_ = param;
            if (ch.font < 0) {
                ch.font = param;
                charDirty_ = cpDirty_ = true;
            }
            break;
        case W_deftab:
            tables_.defaultTab = Clamp(param, 15, kMaxTwips);
            sink_.setDefaultTab(tables_.defaultTab);
            break;
        case W_uc: s.uc = uint8_t(Clamp(param, 0, kMaxUc)); break;
        case W_u:
            if (hasParam) {
                int code = param;
                if (code < 0)
                    code += 65536;
                if (code <= 0 || code > 0x10FFFF)
                    code = code == 0 ? 0 : 0xFFFD;
                if (code)
                    unicodeChar(char32_t(code));
                ucSkip_ = s.uc;
            }
            break;

        // destinations
        case W_fonttbl:
            if (enter(Dest::FontTable))
                fontPending_ = false;
            break;
        case W_colortbl:
            if (enter(Dest::ColorTable)) {
                tables_.colours.clear();
                colourSet_ = false;
                colour_ = {0, 0, 0};
            }
            break;
        case W_pict:
            if constexpr (!Sink::kPictures)
                return stack_.size() >= 2 ? skipGroup(p) : p;
            if (enter(Dest::Picture))
                pict_ = Picture();
            else if (stack_.size() >= 2)
                return skipGroup(p);
            break;

        // character formatting
        case W_plain:
            ch = CharProps();
            ch.font = deff_;
            charDirty_ = cpDirty_ = true;
            break;
        case W_f: ch.font = param; charDirty_ = cpDirty_ = true; break;
        case W_b: ch.bold = uint8_t(on); charDirty_ = true; break;
        case W_i: ch.italic = uint8_t(on); charDirty_ = true; break;
        case W_ul: case W_ulw: case W_uldb: case W_ulth:
            ch.underline = on ? UlSingle : UlNone; charDirty_ = true; break;
        case W_uld: ch.underline = on ? UlDotted : UlNone; charDirty_ = true; break;
        case W_uldash: case W_uldashd: case W_uldashdd:
            ch.underline = on ? UlDash : UlNone; charDirty_ = true; break;
        case W_ulwave: case W_ulhwave: case W_ululdbwave:
            ch.underline = on ? UlWave : UlNone; charDirty_ = true; break;
        case W_ulnone: ch.underline = UlNone; charDirty_ = true; break;
        case W_strike: case W_striked: ch.strike = uint8_t(on); charDirty_ = true; break;
        case W_super: ch.valign = VSuper; charDirty_ = true; break;
        case W_sub: ch.valign = VSub; charDirty_ = true; break;
        case W_nosupersub: ch.valign = VNormal; charDirty_ = true; break;
        case W_fs: ch.size = param > 0 ? Clamp(param, 2, 3276) : 24; charDirty_ = true; break;
        case W_cf: ch.fg = Clamp(param, 0, kMaxColours); charDirty_ = true; break;
        case W_cb: case W_highlight: case W_chcbpat:
            ch.bg = param > 0 ? Clamp(param, 0, kMaxColours) : -1; charDirty_ = true; break;
        case W_v: ch.hidden = uint8_t(on); charDirty_ = true; break;
        case W_caps: ch.caps = on ? 1 : 0; charDirty_ = true; break;
        case W_scaps: ch.caps = on ? 2 : 0; charDirty_ = true; break;

        // paragraph formatting
        case W_pard: pa = ParaProps(); break;
        case W_ql: pa.align = 0; break;
        case W_qc: pa.align = 1; break;
        case W_qr: pa.align = 2; break;
        case W_qj: case W_qd: pa.align = 3; break;
        case W_li: case W_lin: pa.li = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_ri: case W_rin: pa.ri = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_fi: pa.fi = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_sb: pa.sb = Clamp(param, 0, kMaxTwips); break;
        case W_sa: pa.sa = Clamp(param, 0, kMaxTwips); break;
        case W_sl: pa.sl = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_slmult: pa.slmult = uint8_t(on); break;
        case W_intbl: pa.intbl = 1; break;
        case W_itap: pa.itap = uint8_t(Clamp(param, 0, 255)); pa.intbl = param > 0; break;
        case W_pagebb: pa.pagebb = uint8_t(on); break;
        case W_tqr: pa.nextTab = 1; break;
        case W_tqc: pa.nextTab = 2; break;
        case W_tqdec: pa.nextTab = 3; break;
        case W_tb: pa.nextTab = 0; break;
        case W_tx:
            if (pa.ntabs < kMaxTabs) {
                pa.tabPos[pa.ntabs] = Clamp(param, 0, kMaxTwips);
                pa.tabKind[pa.ntabs] = pa.nextTab;
                ++pa.ntabs;
            }
            pa.nextTab = 0;
            break;
        case W_brdrt: case W_brdrb: case W_brdrl: case W_brdrr: case W_box:
            borderSide_ = false;
            break;

        // breaks and special characters
        case W_par: syncChar(); sink_.par(pa); break;
        case W_line: if (visibleText()) { syncChar(); sink_.line(); } break;
        case W_tab: case W_nestcell: if (visibleText()) { syncChar(); sink_.tab(); } break;
        case W_nestrow: syncChar(); sink_.par(pa); break;
        case W_page: syncChar(); sink_.page(pa); break;
        case W_sect: case W_column: syncChar(); sink_.softBreak(pa); break;
        case W_cell: syncChar(); sink_.cell(pa); break;
        case W_row: syncChar(); sink_.row(row_, pa); break;
        case W_emdash: unicodeChar(0x2014); break;
        case W_endash: unicodeChar(0x2013); break;
        case W_emspace: unicodeChar(0x2003); break;
        case W_enspace: unicodeChar(0x2002); break;
        case W_qmspace: unicodeChar(0x2005); break;
        case W_bullet: unicodeChar(0x2022); break;
        case W_lquote: unicodeChar(0x2018); break;
        case W_rquote: unicodeChar(0x2019); break;
        case W_ldblquote: unicodeChar(0x201C); break;
        case W_rdblquote: unicodeChar(0x201D); break;
        case W_zwj: unicodeChar(0x200D); break;
        case W_zwnj: unicodeChar(0x200C); break;
        case W_ltrmark: unicodeChar(0x200E); break;
        case W_rtlmark: unicodeChar(0x200F); break;

        // table rows
        case W_trowd: row_ = RowDef(); cell_ = CellDef(); borderSide_ = false; break;
        case W_cellx:
            if (row_.cells.size() < size_t(MaxTableColumns)) {
                cell_.x = Clamp(param, -kMaxTwips, kMaxTwips);
                row_.cells.push_back(cell_);
            }
            cell_ = CellDef();
            borderSide_ = false;
            break;
        case W_trgaph: row_.gap = Clamp(param, 0, 1440); break;
        case W_trleft: row_.left = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_trql: row_.align = 0; break;
        case W_trqc: row_.align = 1; break;
        case W_trqr: row_.align = 2; break;
        case W_clvmgf: cell_.vmerge = 1; break;
        case W_clvmrg: cell_.vmerge = 2; break;
        case W_clcbpat: cell_.bg = Clamp(param, 0, kMaxColours); break;
        case W_clbrdrt: case W_clbrdrl: case W_clbrdrb: case W_clbrdrr: case W_trbrdrt:
        case W_trbrdrl: case W_trbrdrb: case W_trbrdrr: case W_trbrdrh: case W_trbrdrv:
            borderSide_ = true;
            break;
        case W_brdrs: case W_brdrth: case W_brdrsh: case W_brdrdb: case W_brdrdot:
        case W_brdrdash: case W_brdrhair: case W_brdrtriple: case W_brdrinset:
        case W_brdroutset:
            if (borderSide_)
                row_.border = true;
            break;

        default: break; // unknown and ignored control words
        }
        return p;
    }

    void setDocCodePage(int cp)
    {
        tables_.docCodePage = cp > 0 ? cp : 1252;
        cpDirty_ = true;
    }

    // Skips the rest of the current group (a destination the reader does not show) and
    // closes it; \bin data inside is stepped over as data.
    const char* skipGroup(const char* p)
    {
        if (stack_.size() < 2 && overflow_ == 0)
            return p;
        const char* const e = end_;
        qint64 depth = 1;
        while (p < e) {
            const char c = *p++;
            if (c == '\\') {
                if (p < e && IsAlpha(*p)) {
                    const char* word = p;
                    while (p < e && IsAlpha(*p))
                        ++p;
                    if (p - word == 3 && std::memcmp(word, "bin", 3) == 0) {
                        qint64 n = 0;
                        bool digits = false;
                        while (p < e && IsDigit(*p)) {
                            digits = true;
                            if (n < 10000000000LL)
                                n = n * 10 + (*p - '0');
                            ++p;
                        }
                        if (p < e && *p == ' ')
                            ++p;
                        if (digits)
                            p += std::min<qint64>(n, e - p);
                    }
                } else if (p < e) {
                    ++p;
                }
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0) {
                    pop();
                    return p;
                }
            }
        }
        return p;
    }

    // \binN: N bytes of data (never past the end), kept in a picture, skipped elsewhere.
    const char* skipBinary(int n, const char* p, Picture* picture)
    {
        const qint64 count = std::clamp<qint64>(n, 0, end_ - p);
        if (picture && !picture->tooBig) {
            if (picture->data.size() + count > MaxPictureBytes)
                picture->tooBig = true;
            else
                picture->data.append(p, count);
        }
        return p + count;
    }

    // -- font table --------------------------------------------------------------------

    void fontWord(Cw id, bool hasParam, int param)
    {
        switch (id) {
        case W_f:
            commitFont();
            fontPending_ = true;
            fontGroup_ = stack_.size();
            fontNumber_ = param;
            fontCharset_ = -1;
            fontCpg_ = 0;
            fontName_.clear();
            break;
        case W_fcharset: if (hasParam) fontCharset_ = param; break;
        case W_cpg: if (hasParam) fontCpg_ = param; break;
        case W_u:
            ucSkip_ = top().uc;
            break;
        default: break;
        }
    }

    void commitFont()
    {
        if (!fontPending_)
            return;
        fontPending_ = false;
        if (tables_.fonts.size() >= kMaxFonts && !tables_.fonts.contains(fontNumber_))
            return;
        FontEntry entry;
        int cp = fontCpg_ > 0 ? fontCpg_ : (fontCharset_ >= 0 ? CharsetCodePage(fontCharset_) : 0);
        QByteArray name = fontName_.trimmed();
        if (name.endsWith(';'))
            name.chop(1);
        if (cp == kCpSymbol && name.contains("Wingdings"))
            cp = kCpWingdings;
        entry.codePage = cp;
        if (cp > 0 && cp != 1252) {
            CodePage& page = pages_.get(cp);
            if (page.doubleByte) {
                entry.family = page.decoder->decode(name);
            } else {
                for (char b : name) {
                    const char16_t c = page.single[uchar(b)];
                    if (c != 0xFFFD)
                        entry.family.append(QChar(c));
                }
            }
        } else {
            entry.family = QString::fromLatin1(name);
        }
        tables_.fonts.insert(fontNumber_, entry);
        fontName_.clear();
    }

    // -- colour table ------------------------------------------------------------------

    void colourWord(Cw id, int param)
    {
        const int v = Clamp(param, 0, 255);
        switch (id) {
        case W_red: colour_[0] = v; colourSet_ = true; break;
        case W_green: colour_[1] = v; colourSet_ = true; break;
        case W_blue: colour_[2] = v; colourSet_ = true; break;
        default: break;
        }
    }

    void commitColour()
    {
        if (tables_.colours.size() < size_t(kMaxColours))
            tables_.colours.push_back(colourSet_ ? QColor(colour_[0], colour_[1], colour_[2]) : QColor());
        colourSet_ = false;
        colour_ = {0, 0, 0};
    }

    // -- pictures ----------------------------------------------------------------------

    void pictureWord(Cw id, bool hasParam, int param)
    {
        Picture& pic = pict_;
        switch (id) {
        case W_pngblip: pic.type = PictType::Png; break;
        case W_jpegblip: pic.type = PictType::Jpeg; break;
        case W_dibitmap: pic.type = PictType::Dib; break;
        case W_wbitmap: case W_wmetafile: case W_emfblip: case W_macpict: case W_pmmetafile:
            pic.type = PictType::Unsupported;
            break;
        case W_picw: pic.picw = Clamp(param, 0, MaxPictureSide); break;
        case W_pich: pic.pich = Clamp(param, 0, MaxPictureSide); break;
        case W_picwgoal: pic.goalw = Clamp(param, 0, MaxPictureSide * 15); break;
        case W_pichgoal: pic.goalh = Clamp(param, 0, MaxPictureSide * 15); break;
        case W_picscalex: pic.scalex = hasParam ? Clamp(param, 1, 1000) : 100; break;
        case W_picscaley: pic.scaley = hasParam ? Clamp(param, 1, 1000) : 100; break;
        default: break;
        }
    }

    const char* pictureText(const char* p)
    {
        Picture& pic = pict_;
        const char* const e = end_;
        while (p < e) {
            const char c = *p;
            if (c == '\\' || c == '{' || c == '}')
                break;
            const int v = kClass.hex[uchar(c)];
            ++p;
            if (v < 0)
                continue;
            if (pic.nibble < 0) {
                pic.nibble = v;
                continue;
            }
            if (!pic.tooBig) {
                if (pic.data.size() >= MaxPictureBytes)
                    pic.tooBig = true;
                else
                    pic.data.append(char(pic.nibble << 4 | v));
            }
            pic.nibble = -1;
        }
        return p;
    }

    void finishPicture()
    {
        Picture pic = std::move(pict_);
        pict_ = Picture();
        if (pic.tooBig || pic.data.isEmpty() || pic.type == PictType::Unsupported)
            return;
        PictType type = pic.type;
        if (type == PictType::Unknown) {
            if (pic.data.startsWith("\x89PNG"))
                type = PictType::Png;
            else if (pic.data.startsWith("\xFF\xD8\xFF"))
                type = PictType::Jpeg;
            else
                return;
        }
        QImage image;
        if (type == PictType::Png)
            image = DecodePicture(pic.data, "png", &pixelBudget_);
        else if (type == PictType::Jpeg)
            image = DecodePicture(pic.data, "jpeg", &pixelBudget_);
        else if (const QByteArray bmp = DibToBmp(pic.data); !bmp.isEmpty())
            image = DecodePicture(bmp, "bmp", &pixelBudget_);
        if (image.isNull())
            return;
        const double w = (pic.goalw > 0 ? pic.goalw / kTwipsPerPixel : image.width()) * pic.scalex / 100.0;
        const double h = (pic.goalh > 0 ? pic.goalh / kTwipsPerPixel : image.height()) * pic.scaley / 100.0;
        // Called while the picture's own group is still on the stack: the picture shows
        // when the group around it is visible text.
        if (stack_.size() < 2 || stack_[stack_.size() - 2].dest != Dest::Text || top().ch.hidden || ucSkip_ > 0)
            return;
        syncChar();
        sink_.picture(image, std::clamp(w, 1.0, double(MaxPictureSide)), std::clamp(h, 1.0, double(MaxPictureSide)));
    }

    const char* const begin_;
    const char* const end_;
    Tables& tables_;
    Sink& sink_;
    std::vector<State> stack_;
    qint64 overflow_ = 0; // groups opened beyond the depth limit
    bool done_ = false;
    bool complete_ = false;
    bool star_ = false;
    bool charDirty_ = true;
    int ucSkip_ = 0;
    uchar lead_ = 0; // first byte of a double-byte character
    int deff_ = -1;

    CodePages pages_;
    CodePage* cp_ = nullptr;
    bool cpDirty_ = true;

    bool fontPending_ = false;
    int fontNumber_ = 0, fontCharset_ = -1, fontCpg_ = 0;
    size_t fontGroup_ = 0; // nesting depth of the group the pending font entry started in
    QByteArray fontName_;

    bool colourSet_ = false;
    std::array<int, 3> colour_ = {0, 0, 0};

    RowDef row_;
    CellDef cell_;
    bool borderSide_ = false;

    Picture pict_;
    qint64 pixelBudget_ = MaxDocumentPixels;
};

} // namespace

bool LooksLikeRtf(const QByteArray& data)
{
    const char* p = SkipPreamble(data.constData(), data.constData() + data.size());
    const qsizetype left = data.constData() + data.size() - p;
    return left >= 5 && std::memcmp(p, "{\\rtf", 5) == 0;
}

bool ReadRtf(const QByteArray& data, QTextDocument* doc, QString* error, bool* complete)
{
    if (complete)
        *complete = false;
    if (!doc || !LooksLikeRtf(data)) {
        if (error)
            *error = doc ? QStringLiteral("not an RTF document (it does not start with {\\rtf)")
                         : QStringLiteral("no document to read into");
        return false;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    {
        Tables tables;
        DocSink sink(doc, tables);
        Parser<DocSink> parser(data, tables, sink);
        parser.run();
        if (complete)
            *complete = parser.complete();
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    if (error)
        error->clear();
    return true;
}

QString RtfToPlainText(const QByteArray& data, bool* ok)
{
    const bool rtf = LooksLikeRtf(data);
    if (ok)
        *ok = rtf;
    QString out;
    if (!rtf)
        return out;
    out.reserve(data.size() / 2);
    Tables tables;
    TextSink sink(&out);
    Parser<TextSink> parser(data, tables, sink);
    parser.run();
    out.squeeze();
    return out;
}

QString RtfToHtml(const QByteArray& data, bool* ok)
{
    QTextDocument doc;
    const bool read = ReadRtf(data, &doc);
    if (ok)
        *ok = read;
    return read ? doc.toHtml() : QString();
}

} // namespace kg
