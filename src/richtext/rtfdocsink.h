// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sink that builds a QTextDocument from the RTF parser's events: paragraphs buffered as
// runs with one cached character format each, tables buffered until they end (see "How it
// works" in rtfreader.cpp).  What runs for every piece of text is inline here;
// rtfdocsink.cpp holds the formats and paragraphs, rtfdoctables.cpp the tables.
#include "richtext/docappender.h"
#include "richtext/rtfprops.h"
#include "richtext/rtftables.h"

#include <QChar>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>

#include <vector>

class QImage;
class QTextDocument;
class QTextTable;

namespace kg::rtf {

class DocSink {
public:
    static constexpr bool kPictures = true;

    DocSink(QTextDocument* doc, const Tables& tables);

    // The character properties of the text that follows.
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

    void picture(const QImage& image, double width, double height);

    bool paragraphHasContent() const { return size_t(paraRunBegin_) < runs_.size() || (runOpen_ && text_.size() > runStart_); }

    void par(const ParaProps& p);
    void softBreak(const ParaProps& p)
    {
        if (paragraphHasContent())
            par(p);
    }
    void page(const ParaProps& p);
    void cell(const ParaProps& p);
    void row(const RowDef& def, const ParaProps& p);
    void setDefaultTab(int twips);
    void finish(const ParaProps& p);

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

    // -- runs and formats
    void checkGeneration();
    int charFormatIndex(const CharProps& c);
    int blockFormatIndex(ParaProps p);

    // Starts a run at the end of the paragraph's text, or goes on with the open one when
    // the properties give the same format.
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

    // -- paragraphs
    Para makePara(const ParaProps& p);
    void pushPara(const ParaProps& p) { paras_.push_back(makePara(p)); }
    void insertRuns(const Para& para);
    void emitParagraph(const Para& para, bool inCell);
    void clearBuffers();

    // -- tables
    void closeCell();
    void endRow(const RowDef& def);
    void emitTableBeforeOpenRow();
    void flushTable();
    void emitTable();
    void mergeCells(QTextTable* table);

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

} // namespace kg::rtf
