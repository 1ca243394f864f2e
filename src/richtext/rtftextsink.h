// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sink that collects the plain text of an RTF document from the parser's events: each
// paragraph ends in '\n', \line is '\n', \tab is '\t'; table cells are separated by '\t'
// and each row is one line.
#include "richtext/rtfprops.h"

#include <QLatin1Char>
#include <QLatin1StringView>
#include <QString>

class QImage;

namespace kg::rtf {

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

} // namespace kg::rtf
