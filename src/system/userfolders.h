// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Folders and files of the user's own that the screen-saver installation writes: the folder
// that receives the screen-saver program (standing in for the system folder of the desktop
// the program was made for), whole-file reads and replacements of another program's
// settings file, and the executable bit of an installed program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kg {

// The folder that receives the screen-saver program: "<XDG data home>/kestrana-gallerion"
// (normally ~/.local/share/kestrana-gallerion).  A per-user folder, so installing needs no
// administrator rights; the whole path is used, blanks included.  Native form, no trailing
// slash.
QString SystemFolder();

// The folder the program writes under, native form, no trailing slash.  The program folder
// (the executable's folder) holds everything the program reads of its own and, as designed,
// also receives the photo and movie copies ("\kestranas\", "\movies\") and the screen-saver
// selection ("\sskestas\").  An installed program folder (<prefix>/lib/kestrana-gallerion)
// cannot be written by its user: then those folders live in the per-user folder instead,
// SystemFolder(), beside the installed screen-saver program, whose file name
// ("Kestrana2001.scr") clashes with none of them.  A program run from a folder it can write
// (its build folder) keeps everything there.  The choice is made once for each program
// folder and per-user folder; the per-user folder is created when it is chosen.  When it
// cannot be created (a read-only home) it is returned all the same: the copy or selection
// that then writes into it fails there and reports why.
QString WritableProgramFolder();
// Tests decide whether the program folder counts as writable, since a test running as root
// writes through any permission bits; std::nullopt restores the real check (access(2), which
// also sees a read-only mount).
void SetProgramFolderWritableForTesting(std::optional<bool> writable);

// Creates a native folder and every missing parent; raises 75 when it cannot.
void MakePath(const QString& nativeFolder);
// True when the content path names an existing, readable folder (never raises).
bool ContentFolderReadable(const QString& path);
// True when the content path names an existing folder that new files can be written to.
bool ContentFolderWritable(const QString& path);

// A file in the user's home folder ("~/.xscreensaver"), native form.
QString HomeFile(const QString& name);
// The whole of a native file; raises 53 when it does not exist, 70 when it cannot be read.
QByteArray ReadWholeFile(const QString& nativePath);
// Replaces a native file whole and in one step (written beside it, then renamed over it),
// keeping its permissions; raises 70 or 61 on failure and leaves the file as it was.
void ReplaceWholeFile(const QString& nativePath, const QByteArray& contents);
// Marks a native file executable for everyone who may read it; raises 70 when it cannot.
void MakeExecutable(const QString& nativePath);

} // namespace kg
