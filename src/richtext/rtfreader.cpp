#include "richtext/rtfreader.h"

#include "richtext/docappender.h"
#include "richtext/rtfchars.h"
#include "richtext/rtfcodepages.h"
#include "richtext/rtfpictures.h"
#include "richtext/rtfprops.h"
#include "richtext/rtftables.h"
#include "richtext/rtfwords.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <utility>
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

namespace kg::rtf {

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

// The sink (DocSink, TextSink) takes the character properties of the text that follows
// (setChar), text (appendLatin1, appendChar, tab, line, picture), and paragraph and table
// ends (par, softBreak, page, cell, row, finish); kPictures says whether it shows pictures
// (the parser skips their data otherwise).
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
        if (s.dest == Dest::FontTable)
            tableReader_.fontGroupEnds(stack_.size());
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
            tableReader_.endColourTable();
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
            return pict_.hexText(p, end_);
        if (ucSkip_ > 0) {
            --ucSkip_;
            return p + 1;
        }
        if (s.dest == Dest::FontTable) {
            tableReader_.fontText(*p);
            return p + 1;
        }
        if (s.dest == Dest::ColorTable) {
            tableReader_.colourText(*p);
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
        const Cw id = length <= 32 ? kWords.find(word, length) : W_none;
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
                tableReader_.fontChar(char(value));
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
            if (!stack_.empty() && top().dest == Dest::FontTable)
                tableReader_.fontChar(c);
            else
                unicodeChar(char32_t(c));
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
        case Dest::FontTable:
            if (id == W_u)
                ucSkip_ = s.uc;
            else
                tableReader_.fontWord(id, hasParam, param, stack_.size());
            return p;
        case Dest::ColorTable: tableReader_.colourWord(id, param); return p;
        case Dest::Picture: pict_.word(id, hasParam, param); return p;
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
                tableReader_.startFontTable();
            break;
        case W_colortbl:
            if (enter(Dest::ColorTable))
                tableReader_.startColourTable();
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

        // breaks and special characters
        case W_par: syncChar(); sink_.par(pa); break;
        case W_line: if (visibleText()) { syncChar(); sink_.line(); } break;
        case W_tab: case W_nestcell: if (visibleText()) { syncChar(); sink_.tab(); } break;
        case W_nestrow: syncChar(); sink_.par(pa); break;
        case W_page: syncChar(); sink_.page(pa); break;
        case W_sect: case W_column: syncChar(); sink_.softBreak(pa); break;
        case W_cell: syncChar(); sink_.cell(pa); break;
        case W_row: syncChar(); sink_.row(rowDef_.row, pa); break;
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

        default:
            // paragraph formatting, table rows, and unknown and ignored control words
            if (!ParaWord(pa, id, param, on))
                rowDef_.word(id, param);
            break;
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
        if (picture)
            picture->appendBinary(p, count);
        return p + count;
    }

    // -- pictures ----------------------------------------------------------------------

    void finishPicture()
    {
        const Picture pic = std::move(pict_);
        pict_ = Picture();
        double width = 0, height = 0;
        const QImage image = pic.decode(&pixelBudget_, &width, &height);
        if (image.isNull())
            return;
        // Called while the picture's own group is still on the stack: the picture shows
        // when the group around it is visible text.
        if (stack_.size() < 2 || stack_[stack_.size() - 2].dest != Dest::Text || top().ch.hidden || ucSkip_ > 0)
            return;
        syncChar();
        sink_.picture(image, width, height);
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

    TableReader tableReader_{tables_, pages_};

    RowDefReader rowDef_;

    Picture pict_;
    qint64 pixelBudget_ = MaxDocumentPixels;
};

} // namespace kg::rtf

namespace kg {

bool LooksLikeRtf(const QByteArray& data)
{
    const char* p = rtf::SkipPreamble(data.constData(), data.constData() + data.size());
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
        rtf::Tables tables;
        rtf::DocSink sink(doc, tables);
        rtf::Parser<rtf::DocSink> parser(data, tables, sink);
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
    rtf::Tables tables;
    rtf::TextSink sink(&out);
    rtf::Parser<rtf::TextSink> parser(data, tables, sink);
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
