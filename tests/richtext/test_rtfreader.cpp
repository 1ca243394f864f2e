// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader: text and code pages, character and paragraph formats, tables, pictures,
// skipped destinations, the plain-text reading, and malformed input.
#include "richtext/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <climits>
#include <memory>

using namespace kg;
using namespace kg::rtflimits;

namespace {

// A document with a font table (Times, a Central European and a Cyrillic font, and one
// whose entry carries a \panose group before its name) and a colour table (auto, red, blue).
QByteArray Rtf(const QByteArray& body)
{
    // The colour table begins with an empty entry, so index 0 stays automatic and \cf1 or \cb1
    // mean red, 2 blue; bodies may add their own \fonttbl after this one, as the Shift-JIS and
    // alternative-name rows do.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss\\fcharset238 Arial CE;}"
           "{\\f2\\fcharset204 Arial Cyr;}{\\f3\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
           "Georgia;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
           + body + "}";
}

// Serialises the image into memory in the named format; if the format cannot be written, the bytes
// stay empty.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A solid red image, so any pixel, even after lossy JPEG, can be checked for red.
QImage TestImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Defaults to 3 by 2, the pixel size most picture rows expect.
QByteArray Png(int w = 3, int h = 2) { return Encode(TestImage(w, h), "PNG"); }
QByteArray Jpeg() { return Encode(TestImage(3, 2), "JPG"); }
// A device-independent bitmap: a BMP file without its 14-byte file header.
QByteArray Dib() { return Encode(TestImage(3, 2), "BMP").mid(14); }

// The words need their own backslashes, and an empty string gives a picture with no type word; the
// data is written as lower-case hex after one space.
QByteArray Pict(const QByteArray& words, const QByteArray& data)
{
    return "{\\pict" + words + ' ' + data.toHex() + '}';
}

// A BITMAPINFOHEADER with the given size, 24 bits a pixel, and a few bytes of bits.
QByteArray DibHeader(qint32 width, qint32 height)
{
    // 40 header bytes then 16 zeroed bytes of pixels; put32 writes little-endian, so negative
    // heights go in as their two's-complement bits.
    QByteArray d(40 + 16, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            d[at + i] = char(v >> (8 * i));
    };
    // Standard header layout: size at 0, width at 4, height at 8, planes at 12 and bit count at
    // 14.
    put32(0, 40);
    put32(4, quint32(width));
    put32(8, quint32(height));
    d[12] = 1;
    d[14] = 24;
    return d;
}

// Null when ReadRtf refuses the input, so tests check the pointer before using it.
std::unique_ptr<QTextDocument> Read(const QByteArray& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    if (!ReadRtf(rtf, doc.get()))
        return nullptr;
    return doc;
}

// Joins a cell's paragraphs with a space, so "a\par b" inside one cell reads "a b", the form
// RtfToPlainText is expected to give as well.
QString CellText(const QTextTableCell& cell)
{
    QStringList paragraphs;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid())
            paragraphs << it.currentBlock().text();
    return paragraphs.join(u' ');
}

// The document in the form RtfToPlainText gives: one line a paragraph, table cells
// separated by tabs, one row a line, line breaks as '\n', pictures left out.  The empty
// blocks Qt keeps before a table that starts the document and after one that ends it are
// left out.
QString DocText(const QTextDocument& doc)
{
    QString out;
    bool afterTable = false;
    // Walks only the root frame's own items, so each top-level table is handled in one step.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            // A table that starts the document leaves Qt's empty first block before it, already
            // written as "\n"; it is dropped here.
            if (out == u"\n" && doc.firstBlock().text().isEmpty())
                out.clear();
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A cell covered by a span returns the spanning cell, whose row or column
                    // differs, so it reads empty, as in the second row of the vertical merge.
                    cells << (cell.row() == r && cell.column() == c ? CellText(cell) : QString());
                }
                out += cells.join(u'\t') + u'\n';
            }
            afterTable = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        // The empty last block Qt keeps after a table that ends the document adds no line.
        if (afterTable && block.text().isEmpty() && block == doc.lastBlock())
            break;
        afterTable = false;
        out += block.text() + u'\n';
    }
    // Images are removed and \line breaks (line separators) become '\n', matching the plain-text
    // reading.
    out.remove(QChar::ObjectReplacementCharacter);
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

// Both readings end their last paragraph differently (the document always has one block);
// compared without one trailing line end.
QString Trimmed(QString s)
{
    // Removes at most one trailing line end, so "a\n" and "a" compare equal but "a\n\n" does not.
    if (s.endsWith(u'\n'))
        s.chop(1);
    return s;
}

int ImageCount(const QTextDocument& doc)
{
    int n = 0;
    // Counts image-formatted fragments across all blocks of the document.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++n;
    return n;
}

QTextImageFormat FirstImage(const QTextDocument& doc)
{
    // Returns the first image format found in document order, or an empty format when there is
    // none.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return {};
}

QList<QTextTable*> Tables(const QTextDocument& doc)
{
    QList<QTextTable*> tables;
    // Only direct children of the root frame are collected, so a table inside a table would not be
    // counted.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    return tables;
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    // The text of a fragment, read into a document and as plain text.
    void text_data()
    {
        // Every row is checked twice: the document read through DocText and RtfToPlainText must
        // both give the expected text, up to one trailing line end.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // characters and code pages
        QTest::newRow("plain words") << QByteArray("Hello, world.\\par") << QStringLiteral("Hello, world.");
        // Bare CR and LF bytes in the source are dropped, giving "abcde".
        QTest::newRow("line ends in the source are not text") << QByteArray("ab\r\ncd\ne") << QStringLiteral("abcde");
        QTest::newRow("windows-1252") << QByteArray("caf\\'e9 \\'80 \\'93q\\'94") << QStringLiteral(u"café € “q”");
        // A raw byte above 0x7F is decoded with the current code page, like a hex escape.
        QTest::newRow("raw upper-half bytes") << QByteArray("caf\xe9") << QStringLiteral(u"café");
        QTest::newRow("ansicpg1250") << QByteArray("\\ansicpg1250 \\'9a\\'e8") << QStringLiteral(u"šč");
        QTest::newRow("ansicpg1251") << QByteArray("\\ansicpg1251 \\'c0\\'e1") << QStringLiteral(u"Аб");
        QTest::newRow("code page 437") << QByteArray("\\ansicpg437 \\'82\\'9b") << QStringLiteral(u"é¢");
        QTest::newRow("mac") << QByteArray("\\mac \\'8e") << QStringLiteral(u"é");
        QTest::newRow("fcharset238 font") << QByteArray("\\f1\\'e8\\f0\\'e8") << QStringLiteral(u"čè");
        QTest::newRow("fcharset204 font, in a group") << QByteArray("{\\f2\\'e0}\\'e0") << QStringLiteral(u"аà");
        // A code page the reader does not know falls back to 1252.
        QTest::newRow("unknown code page reads as 1252") << QByteArray("\\ansicpg99999 \\'e9") << QStringLiteral(u"é");
        // Two hex escapes decode to one character each here: four escapes give two characters.
        QTest::newRow("shift-jis font")
            << QByteArray("{\\fonttbl{\\f5\\fcharset128 MS Mincho;}}\\f5\\'82\\'a0\\'93\\'fa") << QStringLiteral(u"あ日");
        // \u and its fallbacks
        QTest::newRow("u with uc1 fallback") << QByteArray("caf\\u233?s") << QStringLiteral(u"cafés");
        QTest::newRow("u with uc0") << QByteArray("\\uc0\\u233 x") << QStringLiteral(u"éx");
        QTest::newRow("u with uc2") << QByteArray("\\uc2\\u233 xyz") << QStringLiteral(u"éz");
        QTest::newRow("hex fallback") << QByteArray("\\uc2\\u8364\\'80\\'80!") << QStringLiteral(u"€!");
        // A control word also counts as one fallback character.
        QTest::newRow("control word fallback") << QByteArray("\\u8212\\emdash x") << QStringLiteral(u"—x");
        QTest::newRow("uc is scoped to its group") << QByteArray("{\\uc2\\u233 ab}\\u233 xy") << QStringLiteral(u"ééy");
        // Skipping stops at the group's closing brace even with fallback characters still owed, so
        // b and c survive.
        QTest::newRow("fallback ends at the group end") << QByteArray("{\\uc5\\u233 a}bc") << QStringLiteral(u"ébc");
        // Negative values are taken plus 65536: -10179 gives 0xD83D and -8704 gives 0xDE00, a
        // surrogate pair that forms one character.
        QTest::newRow("negative u, surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << QStringLiteral(u"😀");
        // 65536 - 3913 = 61623, which is 0xF0B7.
        QTest::newRow("negative u") << QByteArray("\\u-3913?") << QString(QChar(0xF0B7));
        // breaks and symbols
        QTest::newRow("line") << QByteArray("a\\line b") << QStringLiteral("a\nb");
        QTest::newRow("tab") << QByteArray("a\\tab b") << QStringLiteral("a\tb");
        QTest::newRow("paragraphs") << QByteArray("a\\par b\\par\\par c") << QStringLiteral("a\nb\n\nc");
        // \page reads as a paragraph break.
        QTest::newRow("page") << QByteArray("a\\page b") << QStringLiteral("a\nb");
        // \~ becomes U+00A0, \- disappears and \_ becomes U+2011.
        QTest::newRow("non-breaking space, optional hyphen, hyphen")
            << QByteArray("a\\~b\\-c\\_d") << QStringLiteral(u"a\u00A0bc\u2011d");
        QTest::newRow("escaped braces and backslash") << QByteArray("\\{x\\}\\\\") << QStringLiteral("{x}\\");
        QTest::newRow("quotes and dashes")
            << QByteArray("\\lquote a\\rquote  \\ldblquote b\\rdblquote \\endash\\emdash\\bullet")
            << QStringLiteral(u"‘a’ “b”–—•");
        // fields and skipped text
        QTest::newRow("field shows its result")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}") << QStringLiteral("shown");
        QTest::newRow("field instruction without star")
            << QByteArray("{\\field{\\fldinst PAGE}{\\fldrslt 7}}") << QStringLiteral("7");
        QTest::newRow("hidden text group") << QByteArray("a{\\v hidden}b") << QStringLiteral("ab");
        QTest::newRow("hidden text switched off") << QByteArray("a\\v hidden\\v0 b") << QStringLiteral("ab");
        QTest::newRow("unknown star destination")
            << QByteArray("{\\*\\unknown stuff {nested \\par}}x") << QStringLiteral("x");
        QTest::newRow("document information")
            << QByteArray("{\\info{\\title T}{\\author A}}x") << QStringLiteral("x");
        QTest::newRow("style sheet") << QByteArray("{\\stylesheet{\\s0 Normal;}}x") << QStringLiteral("x");
        QTest::newRow("headers, footers, footnotes")
            << QByteArray("{\\header head}{\\footerl foot}x{\\footnote note}") << QStringLiteral("x");
        // After \bin4 and its space the next four raw bytes, "{}\}", are skipped without being
        // read as braces or escapes.
        QTest::newRow("bin skips raw bytes") << QByteArray("a\\bin4 {}\\}b") << QStringLiteral("ab");
        // Inside the skipped group, \bin2 takes the first two braces as data, the third closes the
        // group, and b is kept.
        QTest::newRow("bin in a skipped group") << QByteArray("{\\*\\blob\\bin2 }}}b") << QStringLiteral("b");
        // Unknown words, with or without a number, are dropped together with their delimiting
        // space.
        QTest::newRow("unknown control words") << QByteArray("\\foo a\\bar12 b") << QStringLiteral("ab");
        // tables
        QTest::newRow("table")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\intbl c\\cell d\\cell\\row")
            << QStringLiteral("a\tb\nc\td\n");
        // \pard after the last \row ends the table, and "after" becomes a paragraph of its own.
        QTest::newRow("paragraphs around a table")
            << QByteArray("before\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\pard after\\par")
            << QStringLiteral("before\na\nafter");
        QTest::newRow("paragraphs inside a cell")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\par b\\cell c\\cell\\row")
            << QStringLiteral("a b\tc\n");
        // \row closes a cell left open.
        QTest::newRow("last cell closed by row")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\row") << QStringLiteral("a\tb\n");
    }
    void text()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QByteArray rtf = Rtf(body);
        const auto doc = Read(rtf);
        QVERIFY(doc);
        QCOMPARE(Trimmed(DocText(*doc)), Trimmed(expected));
        bool ok = false;
        QCOMPARE(Trimmed(RtfToPlainText(rtf, &ok)), Trimmed(expected));
        QVERIFY(ok);
    }

    // The character format of the text "X", or the block format of its paragraph.
    void formats_data()
    {
        // The bodies put "X" after some other text, so X carries only the format in effect where
        // it stands.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("block");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("expected");
        const int weight = QTextFormat::FontWeight;
        QTest::newRow("bold") << QByteArray("a{\\b X}") << false << weight << QVariant(int(QFont::Bold));
        QTest::newRow("bold off") << QByteArray("\\b a\\b0 X") << false << weight << QVariant();
        QTest::newRow("bold ends with its group") << QByteArray("{\\b a}X") << false << weight << QVariant();
        QTest::newRow("plain resets") << QByteArray("\\b\\i a\\plain X") << false << weight << QVariant();
        QTest::newRow("italic") << QByteArray("\\i X") << false << int(QTextFormat::FontItalic) << QVariant(true);
        const int underline = QTextFormat::TextUnderlineStyle;
        QTest::newRow("underline") << QByteArray("\\ul X") << false << underline << QVariant(int(QTextCharFormat::SingleUnderline));
        QTest::newRow("dotted underline") << QByteArray("\\uld X") << false << underline << QVariant(int(QTextCharFormat::DotLine));
        QTest::newRow("wave underline") << QByteArray("\\ulwave X") << false << underline << QVariant(int(QTextCharFormat::WaveUnderline));
        QTest::newRow("underline none") << QByteArray("\\ul a\\ulnone X") << false << underline << QVariant();
        QTest::newRow("strike") << QByteArray("\\strike X") << false << int(QTextFormat::FontStrikeOut) << QVariant(true);
        const int valign = QTextFormat::TextVerticalAlignment;
        QTest::newRow("super") << QByteArray("\\super X") << false << valign << QVariant(int(QTextCharFormat::AlignSuperScript));
        QTest::newRow("sub") << QByteArray("\\sub X") << false << valign << QVariant(int(QTextCharFormat::AlignSubScript));
        QTest::newRow("nosupersub") << QByteArray("\\sub\\nosupersub X") << false << valign << QVariant();
        QTest::newRow("caps") << QByteArray("\\caps X") << false << int(QTextFormat::FontCapitalization) << QVariant(int(QFont::AllUppercase));
        const int size = QTextFormat::FontPointSize;
        // With no \fs the size is 12 points; \fs counts half-points, so \fs30 is 15.
        QTest::newRow("default size") << QByteArray("X") << false << size << QVariant(12.0);
        QTest::newRow("fs30") << QByteArray("\\fs30 X") << false << size << QVariant(15.0);
        // An overflowing \fs value is clamped to 1638 points.
        QTest::newRow("huge fs is clamped") << QByteArray("\\fs99999999999999999999 X") << false << size << QVariant(1638.0);
        const int fg = QTextFormat::ForegroundBrush;
        QTest::newRow("cf red") << QByteArray("\\cf1 X") << false << fg << QVariant(QBrush(QColor(255, 0, 0)));
        QTest::newRow("cf0 automatic") << QByteArray("\\cf1 a\\cf0 X") << false << fg << QVariant();
        // An index past the end of the three-entry colour table sets no brush.
        QTest::newRow("cf beyond the table") << QByteArray("\\cf9 X") << false << fg << QVariant();
        const int bg = QTextFormat::BackgroundBrush;
        QTest::newRow("highlight blue") << QByteArray("\\highlight2 X") << false << bg << QVariant(QBrush(QColor(0, 0, 255)));
        QTest::newRow("cb red") << QByteArray("\\cb1 X") << false << bg << QVariant(QBrush(QColor(255, 0, 0)));
        QTest::newRow("highlight0 none") << QByteArray("\\highlight2 a\\highlight0 X") << false << bg << QVariant();
        const int families = QTextFormat::FontFamilies;
        QTest::newRow("default font") << QByteArray("X") << false << families << QVariant(QStringList{"Times"});
        QTest::newRow("font f1") << QByteArray("\\f1 X") << false << families << QVariant(QStringList{"Arial CE"});
        // The \panose group before the name is not taken as part of it.
        QTest::newRow("font with panose") << QByteArray("\\f3 X") << false << families << QVariant(QStringList{"Georgia"});
        // The \falt alternative is skipped; the name after it is used.
        QTest::newRow("font with alternative name")
            << QByteArray("{\\fonttbl{\\f7{\\*\\falt Old Name}New Name;}}\\f7 X") << false << families
            << QVariant(QStringList{"New Name"});
        // The name is decoded with its entry's charset 204, so \'c0 becomes a Cyrillic letter and
        // the expected name starts with it.
        QTest::newRow("font name in hex")
            << QByteArray("{\\fonttbl{\\f7\\fcharset204 \\'c0rial;}}\\f7 X") << false << families
            << QVariant(QStringList{QStringLiteral(u"Аrial")});

        const int align = QTextFormat::BlockAlignment;
        QTest::newRow("qc") << QByteArray("\\qc X") << true << align << QVariant(int(Qt::AlignHCenter));
        QTest::newRow("qr") << QByteArray("\\qr X") << true << align << QVariant(int(Qt::AlignRight));
        QTest::newRow("qj") << QByteArray("\\qj X") << true << align << QVariant(int(Qt::AlignJustify));
        QTest::newRow("pard resets") << QByteArray("\\qc a\\par\\pard X") << true << align << QVariant();
        // Paragraph properties carry across \par until \pard resets them.
        QTest::newRow("paragraph properties carry on") << QByteArray("\\qr a\\par X") << true << align << QVariant(int(Qt::AlignRight));
        // Twips are divided by 15: 300 gives 20, 150 gives 10, -150 gives -10, 240 gives 16 and
        // 120 gives 8.
        QTest::newRow("li") << QByteArray("\\li300 X") << true << int(QTextFormat::BlockLeftMargin) << QVariant(20.0);
        QTest::newRow("ri") << QByteArray("\\ri150 X") << true << int(QTextFormat::BlockRightMargin) << QVariant(10.0);
        QTest::newRow("fi negative") << QByteArray("\\li300\\fi-150 X") << true << int(QTextFormat::TextIndent) << QVariant(-10.0);
        QTest::newRow("sb") << QByteArray("\\sb240 X") << true << int(QTextFormat::BlockTopMargin) << QVariant(16.0);
        QTest::newRow("sa") << QByteArray("\\sa120 X") << true << int(QTextFormat::BlockBottomMargin) << QVariant(8.0);
        // An overflowing indent is clamped to 63360 twips, that is 63360 / 15 points.
        QTest::newRow("huge li is clamped") << QByteArray("\\li99999999 X") << true << int(QTextFormat::BlockLeftMargin) << QVariant(63360 / 15.0);
        // With \slmult1, \sl360 is 360 / 240 = 1.5 lines, stored as a 150 percent line height.
        QTest::newRow("sl multiple") << QByteArray("\\sl360\\slmult1 X") << true << int(QTextFormat::LineHeight) << QVariant(150.0);
    }
    void formats()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, block);
        QFETCH(int, property);
        QFETCH(QVariant, expected);
        const auto doc = Read(Rtf(body));
        QVERIFY(doc);
        const QTextCursor found = doc->find(QStringLiteral("X"), 0, QTextDocument::FindCaseSensitively);
        QVERIFY(!found.isNull());
        const QTextFormat format = block ? QTextFormat(found.blockFormat()) : QTextFormat(found.charFormat());
        QCOMPARE(format.property(property), expected);
    }

    void tables_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("cells"); // row by row
        QTest::newRow("two by two")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\intbl c\\cell d\\cell\\row\\pard x")
            << 2 << 2 << QStringList{"a", "b", "c", "d"};
        // A one-cell row in a table whose widest row has three cells: the table takes three
        // columns and the missing cells read empty.
        QTest::newRow("rows of different widths")
            << QByteArray("\\trowd\\cellx1000\\intbl a\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl b\\cell c\\cell d\\cell\\row")
            << 2 << 3 << QStringList{"a", "", "", "b", "c", "d"};
        QTest::newRow("formatted cell text")
            << QByteArray("\\trowd\\cellx1000\\intbl{\\b bold} \\u233?\\cell\\row") << 1 << 1 << QStringList{QStringLiteral(u"bold é")};
        QTest::newRow("empty cells")
            << QByteArray("\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell b\\cell\\cell\\row")
            << 1 << 3 << QStringList{"", "b", ""};
        // \clvmgf opens a vertical merge and \clvmrg continues it, so row 1 column 0 is covered
        // and reads empty.
        QTest::newRow("vertical merge")
            << QByteArray("\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row")
            << 2 << 2 << QStringList{"a", "b", "", "c"};
    }
    void tables()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QStringList, cells);
        const auto doc = Read(Rtf(body));
        QVERIFY(doc);
        const QList<QTextTable*> tables = Tables(*doc);
        QCOMPARE(tables.size(), 1);
        QTextTable* table = tables.first();
        QCOMPARE(table->rows(), rows);
        QCOMPARE(table->columns(), columns);
        QStringList texts;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // Covered cells read empty, as in DocText.
                texts << (cell.row() == r && cell.column() == c ? CellText(cell) : QString());
            }
        QCOMPARE(texts, cells);
    }

    void mergedCellSpansRows()
    {
        const auto doc = Read(Rtf("\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                                  "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row"));
        QVERIFY(doc);
        const QList<QTextTable*> tables = Tables(*doc);
        QCOMPARE(tables.size(), 1);
        // The first cell spans both rows; the cell beside the merged one spans only its own.
        QCOMPARE(tables.first()->cellAt(0, 0).rowSpan(), 2);
        QCOMPARE(tables.first()->cellAt(1, 1).rowSpan(), 1);
    }

    // Pictures become images between "a" and "b", and leave nothing in the plain text.
    void pictures_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("images");
        QTest::addColumn<QSizeF>("shown");
        QTest::addColumn<QSize>("pixels");
        // With no goal size the shown size equals the pixel size.
        QTest::newRow("png") << Pict("\\pngblip", Png()) << 1 << QSizeF(3, 2) << QSize(3, 2);
        QTest::newRow("jpeg") << Pict("\\jpegblip", Jpeg()) << 1 << QSizeF(3, 2) << QSize(3, 2);
        QTest::newRow("dib") << Pict("\\dibitmap0", Dib()) << 1 << QSizeF(3, 2) << QSize(3, 2);
        // Without a type word the format is found from the data.
        QTest::newRow("png without its type word") << Pict("", Png()) << 1 << QSizeF(3, 2) << QSize(3, 2);
        // Upper-case hex with a CRLF and a space inserted into it still decodes to the same image.
        QTest::newRow("upper-case hex, split over lines")
            << QByteArray("{\\pict\\pngblip\n" + Png().toHex().toUpper().insert(20, "\r\n").insert(7, ' ') + "}")
            << 1 << QSizeF(3, 2) << QSize(3, 2);
        // Goal sizes are in twips: 600 / 15 = 40 and 300 / 15 = 20.
        QTest::newRow("goal size") << Pict("\\pngblip\\picwgoal600\\pichgoal300", Png()) << 1 << QSizeF(40, 20) << QSize(3, 2);
        // Scales are percentages of the goal size: 40 x 50% = 20 wide and 20 x 200% = 40 high.
        QTest::newRow("scaled") << Pict("\\pngblip\\picwgoal600\\pichgoal300\\picscalex50\\picscaley200", Png())
                                << 1 << QSizeF(20, 40) << QSize(3, 2);
        // \bin with the exact byte count carries the PNG raw instead of as hex.
        QTest::newRow("binary data")
            << QByteArray("{\\pict\\pngblip\\bin" + QByteArray::number(Png().size()) + ' ' + Png() + "}")
            << 1 << QSizeF(3, 2) << QSize(3, 2);
        // The \shppict picture is used and the \nonshppict fallback skipped: the image is 3 by 2,
        // not 5 by 5.
        QTest::newRow("shape picture kept, its fallback skipped")
            << QByteArray("{\\*\\shppict" + Pict("\\pngblip", Png()) + "}{\\nonshppict" + Pict("\\pngblip", Png(5, 5)) + "}")
            << 1 << QSizeF(3, 2) << QSize(3, 2);
        // Bitmap and metafile pictures add no image, yet leave no text behind either.
        QTest::newRow("wbitmap is not shown") << Pict("\\wbitmap0\\picw3\\pich2", QByteArray(24, '\0')) << 0 << QSizeF() << QSize();
        QTest::newRow("metafile is not shown") << Pict("\\wmetafile8", QByteArray(64, '\1')) << 0 << QSizeF() << QSize();
        // Hidden text hides pictures too.
        QTest::newRow("hidden picture") << QByteArray("{\\v" + Pict("\\pngblip", Png()) + "}") << 0 << QSizeF() << QSize();
    }
    void pictures()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, images);
        QFETCH(QSizeF, shown);
        QFETCH(QSize, pixels);
        const QByteArray rtf = Rtf("a" + picture + "b");
        const auto doc = Read(rtf);
        QVERIFY(doc);
        QCOMPARE(DocText(*doc), QStringLiteral("ab\n"));
        QCOMPARE(RtfToPlainText(rtf), QStringLiteral("ab"));
        QCOMPARE(ImageCount(*doc), images);
        if (!images)
            return;
        const QTextImageFormat format = FirstImage(*doc);
        QCOMPARE(QSizeF(format.width(), format.height()), shown);
        // The image is stored as a document resource under the image format's name.
        const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
        QCOMPARE(resource.value<QImage>().size(), pixels);
        const QRgb pixel = resource.value<QImage>().pixel(1, 1); // JPEG is lossy
        QVERIFY2(qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16, qPrintable(QString::number(pixel, 16)));
    }

    // Input that is not RTF is refused and leaves the document alone; anything else reads
    // promptly to the text that survives.  `plain` is the plain-text reading where it
    // differs from the document's.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("images");
        QTest::addColumn<QString>("plain");
        const QString same;
        // Refused input gives false and a message, and the document keeps its earlier "untouched"
        // text.
        QTest::newRow("plain text") << QByteArray("Just some words.") << false << QString() << 0 << same;
        QTest::newRow("empty") << QByteArray() << false << QString() << 0 << same;
        QTest::newRow("png header") << Png().left(16) << false << QString() << 0 << same;
        QTest::newRow("cut in the signature") << QByteArray("{\\rt") << false << QString() << 0 << same;
        // The signature must come first; only a byte order mark and blanks may precede it, as the
        // next row shows.
        QTest::newRow("rtf after other text") << QByteArray("x{\\rtf1 a}") << false << QString() << 0 << same;
        QTest::newRow("byte order mark and blanks") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 a}") << true << "a" << 0 << same;
        // The bare signature is accepted and gives an empty document.
        QTest::newRow("only the signature") << QByteArray("{\\rtf") << true << "" << 0 << same;

        // Text after the outermost group closes is ignored, leaving "a".
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b{c}") << true << "a" << 0 << same;
        // Unclosed groups are read to the end of the data.
        QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 a{\\b b{\\i c") << true << "abc" << 0 << same;
        QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 ab\\") << true << "ab" << 0 << same;
        QTest::newRow("cut in a control word") << QByteArray("{\\rtf1 ab\\pa") << true << "ab" << 0 << same;
        QTest::newRow("cut in a hex escape") << QByteArray("{\\rtf1 ab\\'e") << true << "ab" << 0 << same;
        // An escape with no hex digits is dropped and the letters after it are kept as text:
        // "azzb".
        QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << true << "azzb" << 0 << same;
        QTest::newRow("cut in u") << QByteArray("{\\rtf1 ab\\u") << true << "ab" << 0 << same;
        // The character is still added when the data ends straight after the number.
        QTest::newRow("cut after u's number") << QByteArray("{\\rtf1 ab\\u233") << true << QStringLiteral(u"abé") << 0 << same;
        QTest::newRow("cut in a font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << true << "" << 0 << same;
        // A picture cut off in its hex adds no image.
        QTest::newRow("cut in picture hex")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip " + Png().toHex().left(41)) << true << "a" << 0 << same;
        // The explicit length keeps the NUL byte; the control bytes are dropped and the space
        // before b stays.
        QTest::newRow("control characters") << QByteArray("{\\rtf1 a\0\x01\x7f\x1b b}", 15) << true << "a b" << 0 << same;
        QTest::newRow("huge u") << QByteArray("{\\rtf1 a\\u-999999999999?b\\u99999999?c}") << true
                                << QStringLiteral(u"a\uFFFDb\uFFFDc") << 0 << same;
        QTest::newRow("u of a paragraph separator") << QByteArray("{\\rtf1 a\\u8233?b\\u65532?c}") << true << "abc" << 0 << same;
        // The expected text keeps only q onwards, so after é no more than 16 characters, a to p,
        // are skipped.
        QTest::newRow("huge uc") << QByteArray("{\\rtf1\\uc99999999999\\u233 abcdefghijklmnopqrstuvwxyz}") << true
                                 << QStringLiteral(u"éqrstuvwxyz") << 0 << same;
        // A huge \bin count consumes the rest of the data; only "a" is left.
        QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin999999999999 bcd}") << true << "a" << 0 << same;
        // A negative \bin count is ignored and the following text kept.
        QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 bcd}") << true << "abcd" << 0 << same;
        QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999\\li-99999999999999\\cf99999999999 a"
                                                    "\\f99999999999 b\\deftab0 c}")
                                      << true << "abc" << 0 << same;
        // 100,000 unknown code pages, each falling back to 1252 for its one escape; the time limit
        // in malformed() also covers this.
        QByteArray codePages = "{\\rtf1 ";
        for (int i = 0; i < 100000; ++i)
            codePages += "\\ansicpg" + QByteArray::number(20000 + i) + "\\'e9";
        QTest::newRow("many unknown code pages") << codePages + '}' << true << QString(100000, QChar(0xE9)) << 0 << same;
        // 100,000 nested groups must be read without running out of stack, keeping all the text.
        const QByteArray deep = QByteArray(100000, '{') + "b" + QByteArray(100000, '}');
        QTest::newRow("deep nesting") << QByteArray("{\\rtf1 a" + deep + "c}") << true << "abc" << 0 << same;
        QTest::newRow("deep nesting, cut off") << QByteArray("{\\rtf1 a" + QByteArray(100000, '{') + "b") << true << "ab" << 0 << same;
        // Destinations and pictures deep inside nested groups are still skipped.
        QTest::newRow("deep nesting with destinations")
            << QByteArray("{\\rtf1 a" + QByteArray(2000, '{') + "{\\*\\x y}{\\pict 00}{\\info z}b" + QByteArray(2000, '}') + "c}")
            << true << "abc" << 0 << same;

        QTest::newRow("picture of garbage hex")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip zz12 34qq}b}") << true << "ab" << 0 << same;
        // The unpaired last hex digit is ignored and the image still decodes.
        QTest::newRow("picture with an odd hex digit count")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip " + Png().toHex() + "7}b}") << true << "ab" << 1 << same;
        QTest::newRow("png with a truncated body")
            << QByteArray("{\\rtf1 a" + Pict("\\pngblip", Png(64, 64).left(40)) + "b}") << true << "ab" << 0 << same;
        QTest::newRow("jpeg with a truncated body")
            << QByteArray("{\\rtf1 a" + Pict("\\jpegblip", Jpeg().left(20)) + "b}") << true << "ab" << 0 << same;
        // Headers describing images too large, or with the lowest height, are refused: no image,
        // text kept.
        QTest::newRow("dib of absurd size")
            << QByteArray("{\\rtf1 a" + Pict("\\dibitmap0", DibHeader(1000000, 1000000)) + "b}") << true << "ab" << 0 << same;
        QTest::newRow("dib of too many pixels")
            << QByteArray("{\\rtf1 a" + Pict("\\dibitmap0", DibHeader(10000, -10000)) + "b}") << true << "ab" << 0 << same;
        QTest::newRow("dib of the lowest height")
            << QByteArray("{\\rtf1 a" + Pict("\\dibitmap0", DibHeader(4, INT_MIN)) + "b}") << true << "ab" << 0 << same;
        QTest::newRow("dib with a header larger than its data")
            << QByteArray("{\\rtf1 a" + Pict("\\dibitmap0", QByteArray::fromHex("ffffff7f0300000002000000")) + "b}")
            << true << "ab" << 0 << same;
        // An inner \pict group is read as part of the outer picture's data, which still yields one
        // image.
        QTest::newRow("picture inside a picture, read as its data")
            << QByteArray("{\\rtf1 a{\\pict\\pngblip{\\pict\\pngblip " + Png().toHex() + "}}b}") << true << "ab" << 1 << same;
        // \pict outside its own group does not start a picture, so "0a" is read as text.
        QTest::newRow("picture at the top level")
            << QByteArray("{\\rtf1\\pict\\pngblip 0a}") << true << "0a" << 0 << same;

        // 1000 cell boundaries but only 100 cells: the document text expects cells 0 to 62 each in
        // its own column and cells 63 to 99 as space-joined paragraphs of the 64th, while the
        // plain reading keeps all 100 separated by tabs.
        QByteArray wide = "{\\rtf1\\trowd";
        for (int i = 1; i <= 1000; ++i)
            wide += "\\cellx" + QByteArray::number(i * 10);
        wide += "\\intbl ";
        QString wideText, widePlain;
        for (int i = 0; i < 100; ++i) {
            wide += QByteArray::number(i) + "\\cell ";
            wideText += QString::number(i) + (i < 63 ? u'\t' : i < 99 ? u' ' : u'\n');
            widePlain += QString::number(i) + (i < 99 ? u'\t' : u'\n');
        }
        QTest::newRow("huge cellx count") << wide + "\\row}" << true << wideText << 0 << widePlain;
        // A table left without \row still closes its row in the document, while the plain reading
        // ends with the tab after b.
        QTest::newRow("table row without row")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell}") << true << "a\tb\n" << 0
            << QStringLiteral("a\tb\t");
        QTest::newRow("table cell without cell")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b}") << true << "a\tb\n" << 0
            << QStringLiteral("a\tb");
        // \cell outside a table is a paragraph break in the document and a tab in the plain
        // reading.
        QTest::newRow("cell outside a table") << QByteArray("{\\rtf1 a\\cell b\\par}") << true << "a\nb" << 0
                                              << QStringLiteral("a\tb");
        QTest::newRow("row outside a table") << QByteArray("{\\rtf1 a\\row b}") << true << "a\nb" << 0 << same;
        // Rows with no cells make no table.
        QTest::newRow("row without cells") << QByteArray("{\\rtf1\\trowd\\row\\row a}") << true << "a" << 0 << same;
    }
    void malformed()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(int, images);
        QFETCH(QString, plain);
        QElapsedTimer timer;
        timer.start();
        QTextDocument doc;
        // Known text first, so a refused input can be seen to leave the document unchanged.
        doc.setPlainText(QStringLiteral("untouched"));
        QString error;
        QCOMPARE(ReadRtf(data, &doc, &error), ok);
        // The error message is filled exactly when reading fails.
        QCOMPARE(error.isEmpty(), ok);
        if (ok) {
            QCOMPARE(Trimmed(DocText(doc)), Trimmed(text));
            QCOMPARE(ImageCount(doc), images);
            // Forces layout, so odd tables and images must also lay out in time.
            doc.documentLayout()->documentSize(); // lays the document out
        } else {
            QCOMPARE(doc.toPlainText(), QStringLiteral("untouched"));
        }
        // Starts opposite to the expected result, so a plain-text call that never sets the flag
        // fails the check.
        bool plainOk = !ok;
        // A null `plain` means the plain reading must equal the document text.
        QCOMPARE(Trimmed(RtfToPlainText(data, &plainOk)), Trimmed(plain.isNull() ? text : plain));
        QCOMPARE(plainOk, ok);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // Rows of very different widths: the grid of each table (rows times its widest row)
    // stays near its number of cells, and every cell still shows.
    void tableGrid_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("oneTable");
        const QByteArray x = "\\intbl x\\cell";
        const QByteArray defs = "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000 ";
        // One 64-wide row then 1999 one-cell rows: kept in one table the grid would be 2000 x 64 =
        // 128,000 cells for 2,063 filled, so the reader is expected to split it.
        QTest::newRow("wide row, then narrow rows")
            << defs + x.repeated(64) + "\\row" + (x + "\\row").repeated(1999) << 64 + 1999 << false;
        QTest::newRow("narrow rows, then a wide row left open")
            << defs + (x + "\\row").repeated(500) + x.repeated(64) << 500 + 64 << false;
        QTest::newRow("widths 16 and 1 by turns")
            << defs + (x.repeated(16) + "\\row" + x + "\\row").repeated(300) << 17 * 300 << false;
        QTest::newRow("even rows") << defs + (x.repeated(4) + "\\row").repeated(300) << 4 * 300 << true;
        QTest::newRow("a one-cell title row") << defs + x + "\\row" + (x.repeated(8) + "\\row").repeated(40) << 1 + 8 * 40 << true;
        QTest::newRow("mixed widths") << defs + (x.repeated(2) + "\\row" + x.repeated(3) + "\\row" + x + "\\row").repeated(50)
                                      << 6 * 50 << true;
    }
    void tableGrid()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, cells);
        QFETCH(bool, oneTable);
        QElapsedTimer timer;
        timer.start();
        const auto doc = Read(Rtf(body));
        QVERIFY(doc);
        doc->documentLayout()->documentSize();
        const QList<QTextTable*> tables = Tables(*doc);
        if (oneTable)
            QCOMPARE(tables.size(), 1);
        int shown = 0;
        for (QTextTable* table : tables) {
            int filled = 0;
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QString text = CellText(table->cellAt(r, c));
                    // Every cell is empty or "x", so filled counts the cells that show.
                    QVERIFY(text.isEmpty() || text == u"x");
                    filled += text.size();
                }
            // The grid may be at most twice the filled cells plus TableGridSlack.
            QVERIFY2(table->rows() * table->columns() <= 2 * filled + TableGridSlack,
                     qPrintable(QStringLiteral("%1 x %2 for %3").arg(table->rows()).arg(table->columns()).arg(filled)));
            shown += filled;
        }
        // The x cells across all tables must equal the number written, so splitting loses none.
        QCOMPARE(shown, cells);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // Limits that split or drop content rather than grow without bound.
    void longTableContinuesInANewOne()
    {
        // MaxTableRows + 1 one-cell rows, numbered from 0: the first table holds MaxTableRows of
        // them, and the last row, number MaxTableRows, starts a second table.
        QByteArray body = "\\trowd\\cellx1000";
        for (int i = 0; i < MaxTableRows + 1; ++i)
            body += "\\intbl " + QByteArray::number(i) + "\\cell\\row";
        const auto doc = Read(Rtf(body));
        QVERIFY(doc);
        const QList<QTextTable*> tables = Tables(*doc);
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables[0]->rows(), MaxTableRows);
        QCOMPARE(tables[1]->rows(), 1);
        QCOMPARE(CellText(tables[1]->cellAt(0, 0)), QString::number(MaxTableRows));
    }
};

QTEST_MAIN(TestRtfReader)
#include "test_rtfreader.moc"
