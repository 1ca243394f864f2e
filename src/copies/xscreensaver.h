// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adding the installed screen saver to XScreenSaver's list of display programs, where
// XScreenSaver is the user's screen saver (its settings file ~/.xscreensaver exists).
#include <QByteArray>
#include <QString>

namespace kg {

enum class ProgramListEdit {
    Added,         // the line was inserted
    AlreadyListed, // the program is in the list already: nothing to change
    NoProgramList, // no "programs:" resource this edit understands: nothing changed
};

struct ProgramListResult {
    ProgramListEdit edit;
    QByteArray text; // the whole file after the edit (unchanged unless Added)
};

// The entry's command: the program with "-root" (XScreenSaver then names its window in
// XSCREENSAVER_WINDOW); the path is quoted for the shell when it needs to be.
QString XScreenSaverCommand(const QString& nativeProgram);

// Inserts "<XScreenSaverCommand> \n\" as the first entry of the "programs:" resource, on a
// line of its own, with the file's own line ending; every other byte stays as it was.  A list
// that names the program already is left alone.
ProgramListResult AddToProgramList(const QByteArray& file, const QString& nativeProgram);

// Edits ~/.xscreensaver when it exists (replaced whole, in one step).  A file that cannot be
// read or written, or whose program list is odd, is reported in a message box and left as
// it was; the installation goes on either way.
void RegisterWithXScreenSaver(const QString& nativeProgram);

} // namespace kg
