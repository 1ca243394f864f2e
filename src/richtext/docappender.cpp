// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/docappender.h"

#include <QTextDocument>
#include <QTextFormat>

#include <private/qtextdocument_p.h>
#include <private/qtextformat_p.h>

namespace kg {

namespace {

// Characters that would end a block or a frame inside a run of text.
bool IsStructural(QChar c)
{
    const char16_t u = c.unicode();
    // Everything from U+000E to U+2028 passes this single test; U+2028, the line separator used as
    // the replacement below, falls inside it, so a replaced character is never structural again.
    if (u > u'\r' && u < QChar::ParagraphSeparator) // nearly every character: one test
        return false;
    return u == QChar::ParagraphSeparator || u == u'\n' || u == u'\r' || u == 0xFDD0 || u == 0xFDD1; // frame marks
}

} // namespace

DocumentAppender::DocumentAppender(QTextDocument* doc) : d_(QTextDocumentPrivate::get(doc)) {}

int DocumentAppender::charFormat(const QTextCharFormat& format)
{
    return d_->formatCollection()->indexForFormat(format);
}

int DocumentAppender::blockFormat(const QTextBlockFormat& format)
{
    return d_->formatCollection()->indexForFormat(format);
}

void DocumentAppender::insertText(int pos, const QString& text, int format)
{
    if (text.isEmpty())
        return;
    const QChar* p = text.constData();
    const QChar* const e = p + text.size();
    // Finds the first structural character; when there is none, the text is inserted as given
    // without a copy.
    while (p < e && !IsStructural(*p))
        ++p;
    if (p == e) {
        d_->insert(pos, text, format);
        return;
    }
    // Copied only when a replacement is needed, so each structural character becomes a line break
    // inside the same block.
    QString safe = text;
    for (QChar& c : safe)
        if (IsStructural(c))
            c = QChar::LineSeparator;
    d_->insert(pos, safe, format);
}

void DocumentAppender::insertBlock(int pos, int blockFormat, int charFormat)
{
    // Only this call starts a block; insertText can never split one.
    d_->insertBlock(pos, blockFormat, charFormat);
}

} // namespace kg
