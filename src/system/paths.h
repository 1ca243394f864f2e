// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Content paths keep the program's own form: a root ("E:" or a native folder) followed by
// a relative path with backslashes, e.g. "E:\richtext\desc.rtf".  NativePath turns such a
// path into a native one at the moment a file is touched.
//
// Drive table.  The letters D … Z stand for mounted media.  When KESTRANA_DRIVES is set
// ("E=/media/cdrom;F=/mnt/usb") it is the whole table.  Otherwise every mount point of
// /proc/self/mounts that is /media, /mnt or /cdrom or lies below /media, /run/media or /mnt
// (plus /cdrom itself when it is a folder with something in it) gets a letter from D on, in
// ascending order of the mount point's path, so the same set of mounts always gives the same
// letters.  A mount whose folder has gone gets no letter.  A letter that maps to nothing, or
// to a folder that cannot be read, is a drive that is not ready.
//
// The table is read once and kept, so that letters stay put while the program runs; the
// disc search reads it again (ResetDriveTable), so that a disc inserted before a retry is
// found.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kg {

// The folder a drive letter maps to, when the drive is ready.
std::optional<QString> DriveFolder(QChar letter);
bool DriveReady(QChar letter);
// The drive table is read again at its next use (from KESTRANA_DRIVES or the mounts).
void ResetDriveTable();

// The media folders of a mount table (the text of /proc/self/mounts), in letter order: the
// mount points found as described above, each taken below `root` ("" for the real root).
QStringList MediaFolders(const QByteArray& mountTable, const QString& root = QString());
// Tests give the discovery their own mount table, with its mount points (and /cdrom) below
// `root`; std::nullopt restores /proc/self/mounts.  Takes effect when the table is next read.
void SetMountTableForTesting(std::optional<QByteArray> table, const QString& root = QString());

// "E:\RichText\ZRDESC.rtf" -> "/media/cdrom/richtext/zrdesc.rtf" (each component matched
// without regard to case against what is on disk; components that do not exist keep the
// case they were given).  Throws RuntimeError 71 when the path names a drive that is not
// ready, 52 for an empty path.
QString NativePath(const QString& path);

// Tells the name resolution that the program itself has just created the native file, so
// that a folder the program fills file by file is not read again after every file.
void NoteFileCreated(const QString& nativeFile);
// Tells the name resolution that the program has changed the native folder's contents in
// ways it did not note file by file: the folder is read again when next needed.
void ForgetFolderListing(const QString& nativeFolder);

// The folder of the running program, in native form (the program folder).
QString ProgramFolder();
// Tests may point the program folder elsewhere.
void SetProgramFolderForTesting(const QString& folder);

} // namespace kg
