// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/userfolders.h"

#include "system/paths.h"
#include "system/runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace kg {

namespace {

// An empty value means the real access check is used; only SetProgramFolderWritableForTesting sets
// it.
std::optional<bool> g_writableOverride;

bool ProgramFolderWritable(const QString& programFolder)
{
    if (g_writableOverride)
        return *g_writableOverride;
    // Creating files in a folder needs both write and search (enter) rights. access() checks them
    // for the process's real user.
    return ::access(QFile::encodeName(programFolder).constData(), W_OK | X_OK) == 0;
}

} // namespace

// The cached path depends only on XDG_DATA_HOME, HOME and Qt's test mode. These are read before
// the lock is taken, and a change in any one of them recomputes the folder.
QString SystemFolder()
{
    // Every content path of the program folder asks for this folder (a photograph step a
    // few times): it is looked up again only when what it follows has changed.
    static QMutex mutex;
    static QByteArray dataHomeKey, homeKey;
    static bool testModeKey = false;
    static QString folder;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), home = qgetenv("HOME");
    const bool testMode = QStandardPaths::isTestModeEnabled();
    QMutexLocker lock(&mutex);
    // An empty folder also covers the very first call.
    if (folder.isEmpty() || dataHome != dataHomeKey || home != homeKey || testMode != testModeKey) {
        dataHomeKey = dataHome;
        homeKey = home;
        testModeKey = testMode;
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kestrana-gallerion");
    }
    return folder;
}

// The result is cached and keyed by the program folder, the per-user folder and the test override;
// changing any one of them makes the choice again. ProgramFolder and SystemFolder are called
// before the lock.
QString WritableProgramFolder()
{
    static QMutex mutex;
    static QString programKey, userKey, chosen;
    static std::optional<bool> overrideKey;
    const QString program = ProgramFolder();
    const QString user = SystemFolder();
    QMutexLocker lock(&mutex);
    if (chosen.isEmpty() || program != programKey || user != userKey || overrideKey != g_writableOverride) {
        programKey = program;
        userKey = user;
        overrideKey = g_writableOverride;
        // When the program folder fails the check, the per-user folder is chosen and created. The
        // result of creating it is not checked.
        chosen = ProgramFolderWritable(program) ? program : user;
        if (chosen == user)
            QDir().mkpath(user); // a failure shows where the folder is first written
    }
    return chosen;
}

void SetProgramFolderWritableForTesting(std::optional<bool> writable)
{
    g_writableOverride = writable;
}

// A folder that already exists counts as success. Otherwise 75 is raised with the folder named in
// the description.
void MakePath(const QString& nativeFolder)
{
    if (!QDir().mkpath(nativeFolder))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + nativeFolder);
}

namespace {

// Whether the content path names a folder that can be entered and passes `allows`; a
// drive that is not ready has none.
bool ContentFolderAllows(const QString& path, bool (QFileInfo::*allows)() const)
{
    // A RuntimeError from NativePath (such as a drive that is not ready) becomes false. Other
    // exceptions pass through.
    try {
        const QFileInfo info(NativePath(path));
        // For a folder, executable means it can be entered. A plain file or a missing path gives
        // false.
        return info.isDir() && (info.*allows)() && info.isExecutable();
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace

bool ContentFolderReadable(const QString& path)
{
    return ContentFolderAllows(path, &QFileInfo::isReadable);
}

bool ContentFolderWritable(const QString& path)
{
    return ContentFolderAllows(path, &QFileInfo::isWritable);
}

QString HomeFile(const QString& name)
{
    // The name is joined to the home folder with one slash and is used as given.
    return QDir::homePath() + u'/' + name;
}

// Existence is checked before opening, so a missing file raises 53 and an unreadable one 70. A
// read error after opening raises 75, and an empty file returns empty data.
QByteArray ReadWholeFile(const QString& nativePath)
{
    QFile file(nativePath);
    if (!file.exists())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + nativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + nativePath);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + nativePath);
    return data;
}

void ReplaceWholeFile(const QString& nativePath, const QByteArray& contents)
{
    // QSaveFile writes to a separate file and puts it in place only at commit. Until then the
    // original stays untouched.
    QSaveFile out(nativePath);
    if (!out.open(QIODevice::WriteOnly))
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + nativePath);
    // On a short write the pending file is discarded before 61 is raised, so nothing replaces the
    // target.
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        throw RuntimeError(rterr::DiskFull, QStringLiteral("Disk full: ") + nativePath);
    }
    // A failed commit raises 70.
    if (!out.commit())
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + nativePath);
}

// Execute is added only where read is already granted: rw-r----- becomes rwxr-x---, and the
// owner's bit also sets ExeUser. A failed permission change raises 70.
void MakeExecutable(const QString& nativePath)
{
    QFile file(nativePath);
    QFileDevice::Permissions p = file.permissions();
    if (p & QFileDevice::ReadOwner)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (p & QFileDevice::ReadGroup)
        p |= QFileDevice::ExeGroup;
    if (p & QFileDevice::ReadOther)
        p |= QFileDevice::ExeOther;
    if (!file.setPermissions(p))
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + nativePath);
}

} // namespace kg
