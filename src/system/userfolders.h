#pragma once
// Folders and files of the user's own that the screen-saver installation writes: the folder
// that receives the screen-saver program (standing in for the system folder of the desktop
// the program was made for), whole-file reads and replacements of another program's
// settings file, and the executable bit of an installed program.
#include <QByteArray>
#include <QString>

namespace kg {

// The folder that receives the screen-saver program: "<XDG data home>/kestrana-gallerion"
// (normally ~/.local/share/kestrana-gallerion).  A per-user folder, so installing needs no
// administrator rights; the whole path is used, blanks included.  Native form, no trailing
// slash.
QString SystemFolder();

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
