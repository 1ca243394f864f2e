// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfdocsink.h"

#include <QColor>
#include <QImage>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

namespace kg::rtf {

// The edit block opened here stays open until finish closes it, so finish must be called once at
// the end of the document.
DocSink::DocSink(QTextDocument* doc, const Tables& tables) : doc_(doc), tables_(tables), cursor_(doc), append_(doc)
{
    cursor_.beginEditBlock();
}

void DocSink::picture(const QImage& image, double width, double height)
{
    // The text run being collected is closed first, so the image lands after it.
    closeRun();
    // Names count from 1 per sink; the image is registered as a resource under that name and the
    // image format refers to it only by name.
    const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
    doc_->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    images_.push_back(format);
    // An image run has no text and format -1; its last field indexes images_.
    runs_.push_back({0, 0, -1, int(images_.size()) - 1});
}

void DocSink::par(const ParaProps& p)
{
    // Table paragraphs are held in paras_ until their cell, row and table are written.
    if (p.intbl) {
        pushPara(p);
        return;
    }
    const Para para = makePara(p);
    // Any buffered table is written first, so it comes before this paragraph in the document.
    flushTable();
    emitParagraph(para, false);
    clearBuffers();
}

void DocSink::page(const ParaProps& p)
{
    if (p.intbl)
        return;
    // Page breaks inside a table are ignored; otherwise the flag marks the next paragraph written
    // outside a cell.
    softBreak(p);
    pageBreak_ = true;
}

void DocSink::cell(const ParaProps& p)
{
    pushPara(p);
    closeCell();
}

void DocSink::row(const RowDef& def, const ParaProps& p)
{
    // A row with text or paragraphs after its last cell ends that cell first.
    if (paragraphHasContent() || int(paras_.size()) > cellParaBegin_)
        cell(p);
    endRow(def);
    // A long table is written as several tables of at most MaxTableRows rows each.
    if (rows_.size() >= size_t(MaxTableRows)) {
        flushTable();
        clearBuffers();
    }
}

void DocSink::setDefaultTab(int twips)
{
    QTextOption option = doc_->defaultTextOption();
    option.setTabStopDistance(twips / kTwipsPerPixel);
    doc_->setDefaultTextOption(option);
}

void DocSink::finish(const ParaProps& p)
{
    // Text after the last paragraph mark still becomes a final paragraph.
    if (paragraphHasContent())
        par(p);
    flushTable();
    cursor_.endEditBlock();
}

void DocSink::checkGeneration()
{
    // A new generation of the font and colour tables makes the cached lookups stale; formats
    // already made stay, and new ones are appended.
    if (generation_ != tables_.generation) {
        generation_ = tables_.generation;
        charIndex_.clear();
        propsChanged_ = true;
    }
}

int DocSink::charFormatIndex(const CharProps& c)
{
    checkGeneration();
    const auto it = charIndex_.constFind(c);
    if (it != charIndex_.cend())
        return *it;
    QTextCharFormat f;
    if (const FontEntry* font = tables_.font(c.font); font && !font->family.isEmpty())
        f.setFontFamilies({font->family});
    // RTF sizes are in half-points: 24 gives 12 pt.
    f.setFontPointSize(c.size / 2.0);
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    // Underline kinds not listed leave the text without an underline.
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
    // An invalid colour, as for an index not in the table, leaves the default colour.
    if (const QColor fg = tables_.colour(c.fg); fg.isValid())
        f.setForeground(fg);
    if (const QColor bg = tables_.colour(c.bg); bg.isValid())
        f.setBackground(bg);
    // The format and its document id go to parallel vectors at the same index: the cursor takes
    // the format, the appender the id.
    charFormats_.push_back(f);
    charFormatIds_.push_back(append_.charFormat(f));
    const int index = int(charFormats_.size()) - 1;
    charIndex_.insert(c, index);
    return index;
}

int DocSink::blockFormatIndex(ParaProps p)
{
    // Table fields are cleared so that paragraphs differing only in table position share one
    // format.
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
    // With slmult, sl is in 240ths of a line: 360 gives 150%; a positive sl alone is a minimum
    // height, a negative one an exact height.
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
            // Decimal tabs align on the '.' character.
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

DocSink::Para DocSink::makePara(const ParaProps& p)
{
    closeRun();
    // The paragraph covers the runs since the previous one; the current character properties give
    // its block character format.
    Para para{paraRunBegin_, int(runs_.size()), blockFormatIndex(p), charFormatIndex(props_)};
    paraRunBegin_ = int(runs_.size());
    return para;
}

void DocSink::insertRuns(const Para& para)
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

void DocSink::emitParagraph(const Para& para, bool inCell)
{
    QTextBlockFormat block = blockFormats_[size_t(para.blockFmt)];
    int blockId = blockFormatIds_[size_t(para.blockFmt)];
    // A pending page break goes to the first paragraph outside a cell, as a separate block format
    // with the break policy; inside a cell the flag waits.
    if (pageBreak_ && !inCell) {
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        blockId = append_.blockFormat(block);
        pageBreak_ = false;
    }
    const QTextCharFormat& chars = charFormats_[size_t(para.charFmt)];
    // A new document already has one empty block; the first paragraph takes its formats instead of
    // adding a block, which would leave an empty paragraph at the top.
    if (!haveBlock_) {
        cursor_.setBlockFormat(block);
        cursor_.setBlockCharFormat(chars);
        haveBlock_ = true;
    } else {
        append_.insertBlock(cursor_.position(), blockId, charFormatIds_[size_t(para.charFmt)]);
    }
    insertRuns(para);
}

void DocSink::clearBuffers()
{
    // Buffered table paragraphs still point into text_, runs_ and images_, so nothing is cleared
    // while any remain.
    if (!rows_.empty() || !cells_.empty() || !paras_.empty())
        return;
    text_.clear();
    runs_.clear();
    paraRunBegin_ = 0;
    runOpen_ = false;
    // Images go with the runs, because the runs hold indexes into images_.
    images_.clear();
}

} // namespace kg::rtf
