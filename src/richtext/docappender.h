// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Appends paragraphs and runs of text to a QTextDocument straight into its piece table.
//
// QTextCursor::insertText copies its format, looks it up by value in the document's format
// collection and re-reads the block format on every call; for a reader that appends tens of
// thousands of runs that is most of the time it takes.  The appender registers each format
// once and inserts by index.  It works on the document's private piece table (Qt's
// private headers of the version the program is built with), so it keeps to what
// QTextCursor guarantees itself: text never carries a paragraph or frame separator (those
// are mapped to a line separator, as a block can only start through insertBlock), and
// cursors on the document move past inserted text as they do with QTextCursor.
#include <QString>

class QTextCharFormat;
class QTextBlockFormat;
class QTextDocument;
class QTextDocumentPrivate;

namespace kg {

class DocumentAppender {
public:
    explicit DocumentAppender(QTextDocument* doc);

    // The index of a format in the document's collection (registered on first use).
    int charFormat(const QTextCharFormat& format);
    int blockFormat(const QTextBlockFormat& format);

    // Inserts text with a registered character format at `pos` (a cursor position).
    void insertText(int pos, const QString& text, int format);
    // Starts a new paragraph at `pos` with registered formats.
    void insertBlock(int pos, int blockFormat, int charFormat);

private:
    QTextDocumentPrivate* d_;
};

} // namespace kg
