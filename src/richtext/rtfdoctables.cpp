// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of the document sink: cells and rows are buffered as they are read and each
// table goes into the document at once, with one insertTable of its final size.
#include "richtext/rtfdocsink.h"

#include <QBrush>
#include <QColor>
#include <QTextTable>

#include <algorithm>

namespace kg::rtf {

// Ends the open cell with the paragraphs since the last one.
void DocSink::closeCell()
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
void DocSink::endRow(const RowDef& def)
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
void DocSink::emitTableBeforeOpenRow()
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

void DocSink::flushTable()
{
    // Content left open (a cell without \cell, cells without \row) still shows.
    if (int(paras_.size()) > cellParaBegin_)
        closeCell();
    const RowDef def = rows_.empty() ? RowDef() : rows_.back().def; // a copy: endRow may emit rows_
    endRow(def);
    emitTable();
}

// Inserts the buffered rows as one table.
void DocSink::emitTable()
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
void DocSink::mergeCells(QTextTable* table)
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

} // namespace kg::rtf
