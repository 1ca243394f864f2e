// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RTF reader: turns a Rich Text Format document, as written by word processors from the
// 1990s to today, straight into a QTextDocument (through QTextCursor, not through HTML), or
// into plain text without building a document at all.
//
// Read: code pages (\ansi, \ansicpg 1250-1258, 437, 850, the \fcharset of each font, double
// byte code pages for CJK fonts), \'hh and \u escapes with \uc fallbacks, fonts, colours,
// bold / italic / underline / strike-out / capitals / superscript / subscript, sizes,
// highlighting, paragraph alignment, indents, spacing, line spacing and tab stops, tabs,
// line breaks, page breaks, tables (with cell widths, borders, cell shading and vertical
// merges), PNG / JPEG / device-independent bitmap pictures, fields (shown by their result).
// Skipped: \* destinations the reader does not know, the document information, the style
// sheet, headers and footers, footnotes, field instructions, hidden text, metafile pictures,
// unknown control words.
//
// Malformed input never crashes, hangs or grows memory without bound: group nesting,
// numbers, font / colour tables, table sizes, \bin lengths and pictures are bounded (see
// the limits below).  Input that does not start with "{\rtf" (after white space or a UTF-8
// byte order mark) is refused; a document cut off before its last '}' yields what was read.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kg {

namespace rtflimits {
inline constexpr int MaxGroupDepth = 1000;          // deeper groups are read as their parent
inline constexpr int MaxTableColumns = 64;          // further cells join the last column
inline constexpr int MaxTableRows = 2000;           // a longer table continues in a new one
// A row that would make a table's grid (rows times its widest row) larger than twice its
// cells plus this many starts a new table (rows of very different widths).
inline constexpr int TableGridSlack = 16;
inline constexpr qsizetype MaxPictureBytes = 64 << 20; // larger pictures are dropped
inline constexpr int MaxPictureSide = 10000;        // pixels, either side
inline constexpr qint64 MaxPicturePixels = 25000000;   // one picture, decoded
inline constexpr qint64 MaxDocumentPixels = 64000000;  // all pictures of one document
} // namespace rtflimits

// True when `data` starts like an RTF document: "{\rtf" after optional white space and a
// UTF-8 byte order mark.
bool LooksLikeRtf(const QByteArray& data);

// Replaces the contents of `doc` with the document in `data`.  False (and `doc` untouched,
// `*error` set) when `data` is not RTF; true otherwise, also for a truncated document.
// `*complete`, when given, tells whether the document ended with the '}' of its
// outermost group (false for a document cut off before it).
bool ReadRtf(const QByteArray& data, QTextDocument* doc, QString* error = nullptr, bool* complete = nullptr);

// The text of the document without building a QTextDocument: each paragraph ends in '\n',
// \line is '\n', \tab is '\t'; table cells are separated by '\t' and each row is one line
// (paragraph ends inside a cell become spaces).  Pictures leave nothing.  Empty with
// `*ok` false when `data` is not RTF.  `*complete`, when given, tells whether the document
// ended with the '}' of its outermost group.
QString RtfToPlainText(const QByteArray& data, bool* ok = nullptr, bool* complete = nullptr);

// The document as HTML (ReadRtf, then QTextDocument::toHtml()).  Empty with `*ok` false
// when `data` is not RTF.
QString RtfToHtml(const QByteArray& data, bool* ok = nullptr);

} // namespace kg
