// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfreader.h"

#include "richtext/rtfchars.h"
#include "richtext/rtfdocsink.h"
#include "richtext/rtfparser.h"
#include "richtext/rtftextsink.h"

#include <QTextDocument>

#include <cstring>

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
//
// The pieces, all in namespace kg::rtf:
//   rtfparser.h     the tokenizer and parser (a template on the sink)
//   rtfchars.h      byte classes and the start of a document
//   rtfwords.h      the control words and the table that finds them
//   rtfprops.h      group state: character and paragraph properties, row definitions
//   rtfcodepages.*  the document's and each font's code page
//   rtftables.*     the font and colour tables
//   rtfpictures.*   picture data and its decoding
//   rtfdocsink.*    the document sink (runs, formats, paragraphs); rtfdoctables.cpp its tables
//   rtftextsink.h   the plain-text sink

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

QString RtfToPlainText(const QByteArray& data, bool* ok, bool* complete)
{
    const bool rtf = LooksLikeRtf(data);
    if (ok)
        *ok = rtf;
    if (complete)
        *complete = false;
    QString out;
    if (!rtf)
        return out;
    out.reserve(data.size() / 2);
    rtf::Tables tables;
    rtf::TextSink sink(&out);
    rtf::Parser<rtf::TextSink> parser(data, tables, sink);
    parser.run();
    if (complete)
        *complete = parser.complete();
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
