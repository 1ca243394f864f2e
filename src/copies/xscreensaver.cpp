// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/xscreensaver.h"

#include "system/msgbox.h"
#include "system/runtime.h"
#include "system/userfolders.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kg {

namespace {


struct Line {
    qsizetype start, end, next; // [start, end) is the text, next the first byte after its ending
};

// Finds the next '\n' from start; without one, the line runs to the end of the text and next
// equals text.size(), which ends the callers' loops. A '\r' before the newline is left out of
// [start, end) but kept in [end, next), so CRLF endings survive an edit: "ab\r\ncd" read from 0
// gives {0, 2, 4}.
Line LineAt(const QByteArray& text, qsizetype start)
{
    qsizetype nl = text.indexOf('\n', start);
    const qsizetype next = nl < 0 ? text.size() : nl + 1;
    qsizetype end = nl < 0 ? text.size() : nl;
    if (end > start && text.at(end - 1) == '\r')
        --end;
    return {start, end, next};
}

// A line continues only when its text ends with a backslash and a line ending follows it; a last
// line with no newline (next == end) never continues.
bool Continues(const QByteArray& text, const Line& line)
{
    return line.end > line.start && text.at(line.end - 1) == '\\' && line.next > line.end;
}

} // namespace

QString XScreenSaverCommand(const QString& nativeProgram)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@%=-]+$"));
    QString program = nativeProgram;
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen), then the whole path is
    // wrapped in single quotes, so "/opt/My Saver" gives "'/opt/My Saver' -root".
    if (!plain.match(program).hasMatch())
        program = u'\'' + program.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return program + QStringLiteral(" -root");
}

ProgramListResult AddToProgramList(const QByteArray& file, const QString& nativeProgram)
{
    for (qsizetype at = 0; at < file.size();) {
        const Line line = LineAt(file, at);
        at = line.next;
        const QByteArray text = file.mid(line.start, line.end - line.start);
        // Only the first line whose trimmed text starts with "programs:" is considered, because
        // every path below returns.
        if (!text.trimmed().startsWith("programs:"))
            continue;
        // A "programs:" line without a trailing backslash, such as an empty list or one kept on a
        // single line, is left alone.
        if (!Continues(file, line))
            return {ProgramListEdit::NoProgramList, file};
        // The resource runs on while its lines end with a backslash.
        QByteArray block;
        for (Line l = LineAt(file, line.next); l.start < file.size(); l = LineAt(file, l.next)) {
            block += file.mid(l.start, l.end - l.start) + '\n';
            if (!Continues(file, l))
                break;
        }
        // A plain byte search of the UTF-8 path over the continuation lines, so the path anywhere
        // in the list counts as listed.
        if (block.contains(nativeProgram.toUtf8()))
            return {ProgramListEdit::AlreadyListed, file};
        // The bytes after the backslash: "\n" or "\r\n", reused so the new line matches the file's
        // own ending.
        const QByteArray ending = file.mid(line.end, line.next - line.end);
        QByteArray out = file;
        // Inserted straight after the "programs:" line, so it becomes the first entry; the C++
        // literal " \\n\\" writes a backslash-n, then a backslash that continues the resource.
        out.insert(line.next, "\t\t\t\t" + XScreenSaverCommand(nativeProgram).toUtf8() + " \\n\\" + ending);
        return {ProgramListEdit::Added, out};
    }
    return {ProgramListEdit::NoProgramList, file};
}

void RegisterWithXScreenSaver(const QString& nativeProgram)
{
    const QString path = HomeFile(QStringLiteral(".xscreensaver"));
    // Without a settings file there is no list to edit, and nothing is reported.
    if (!QFileInfo::exists(path))
        return;
    QString problem;
    Trap(
        [&] {
            const ProgramListResult result = AddToProgramList(ReadWholeFile(path), nativeProgram);
            // AlreadyListed leaves both the file and the problem untouched, so no box is shown.
            if (result.edit == ProgramListEdit::NoProgramList)
                problem = QStringLiteral("Its list of programs was not found in ") + path + u'.';
            else if (result.edit == ProgramListEdit::Added)
                ReplaceWholeFile(path, result.text);
        },
        [&] { problem = Err().Description; });
    if (problem.isEmpty())
        return;
    MsgBox(QStringLiteral("The Kestrana Gallerion Screen Saver could not be added to XScreenSaver:") + kCrLf + problem
               + kCrLf + kCrLf + QStringLiteral("To add it by hand, put this line first in the programs of ") + path
               + u':' + kCrLf + XScreenSaverCommand(nativeProgram),
           mb::OKOnly | mb::Exclamation);
}

} // namespace kg
