// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/paths.h"

#include "system/runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcessEnvironment>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>

namespace kg {

namespace {

struct DriveTable {
    bool loaded = false;
    std::map<QChar, QString> folders;
};

QMutex g_pathMutex;

DriveTable& Table()
{
    static DriveTable table;
    return table;
}

QString g_programFolderOverride;

// The mount table the discovery reads (tests give their own) and the folder its mount
// points are found below ("" for the real root).
std::optional<QByteArray> g_mountTableOverride;
QString g_mountRootOverride;

QByteArray ReadMountTable()
{
    if (g_mountTableOverride)
        return *g_mountTableOverride;
    QFile proc(QStringLiteral("/proc/self/mounts"));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

// A mount table field with the kernel's octal escapes (\040 blank, \011 tab, \012 line
// break, \134 backslash) turned back into bytes.
QByteArray UnescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto octal = [](char c) { return c >= '0' && c <= '7'; };
        if (field.at(i) == '\\' && i + 3 < field.size() && octal(field.at(i + 1)) && octal(field.at(i + 2))
            && octal(field.at(i + 3))) {
            out += char(((field.at(i + 1) - '0') << 6) | ((field.at(i + 2) - '0') << 3) | (field.at(i + 3) - '0'));
            i += 3;
        } else {
            out += field.at(i);
        }
    }
    return out;
}

// /media, /mnt and the folders below them, the folders below /run/media, and /cdrom.
bool IsMediaMountPoint(const QString& mp)
{
    if (mp == QLatin1String("/media") || mp == QLatin1String("/mnt") || mp == QLatin1String("/cdrom"))
        return true;
    for (const char* prefix : {"/media/", "/run/media/", "/mnt/"}) {
        if (mp.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

void LoadTable(DriveTable& t)
{
    t.folders.clear();
    t.loaded = true;
    if (qEnvironmentVariableIsSet("KESTRANA_DRIVES")) {
        const QByteArray env = qgetenv("KESTRANA_DRIVES");
        for (const QString& item : QString::fromLocal8Bit(env).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(u'=');
            if (eq != 1)
                continue;
            const QChar letter = item.at(0).toUpper();
            if (letter < u'D' || letter > u'Z')
                continue;
            t.folders[letter] = item.mid(2).trimmed();
        }
        return;
    }
    const QStringList mounts = MediaFolders(ReadMountTable(), g_mountRootOverride);
    char letter = 'D';
    for (const QString& folder : mounts) {
        if (letter > 'Z')
            break;
        t.folders[QChar(letter++)] = folder;
    }
}

bool FolderReadable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return ::access(native.constData(), R_OK | X_OK) == 0;
}

// Directory listings keyed by folder, so that resolving many names in one large folder
// does not read it again for every file.  A folder whose modification time changed is
// read again.
struct DirListing {
    qint64 mtimeNs = -1;
    QHash<QString, QString> byLower; // lower-case name -> name on disk
};

QHash<QString, DirListing>& ListingCache()
{
    static QHash<QString, DirListing> cache;
    return cache;
}

qint64 MtimeNs(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// `known`: the folder's stat when the caller has just made it.
const DirListing* Listing(const QString& dir, const struct stat* known = nullptr)
{
    const QByteArray native = QFile::encodeName(dir.isEmpty() ? QStringLiteral("/") : dir);
    struct stat st {};
    if (known)
        st = *known;
    else if (::stat(native.constData(), &st) != 0)
        return nullptr;
    if (!S_ISDIR(st.st_mode))
        return nullptr;
    const qint64 mtime = MtimeNs(st);
    auto& cache = ListingCache();
    auto it = cache.find(dir);
    if (it != cache.end() && it->mtimeNs == mtime)
        return &*it;
    DIR* d = ::opendir(native.constData());
    if (!d)
        return nullptr;
    DirListing listing;
    listing.mtimeNs = mtime;
    while (dirent* e = ::readdir(d)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString lower = name.toLower();
        // Two names that differ only in case: the first one in listing order wins.
        if (!listing.byLower.contains(lower))
            listing.byLower.insert(lower, name);
    }
    ::closedir(d);
    if (cache.size() > 256)
        cache.clear();
    return &*cache.insert(dir, std::move(listing));
}

// The folder the drive table maps a letter to, ready or not.
std::optional<QString> MappedFolder(QChar letter)
{
    QMutexLocker lock(&g_pathMutex);
    DriveTable& t = Table();
    if (!t.loaded)
        LoadTable(t);
    const auto it = t.folders.find(letter.toUpper());
    if (it == t.folders.end())
        return std::nullopt;
    return it->second;
}

bool Exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

QStringList MediaFolders(const QByteArray& mountTable, const QString& root)
{
    QStringList mounts;
    for (const QByteArray& line : mountTable.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const QString mp = QFile::decodeName(UnescapeMountField(fields.at(1)));
        // A mount whose folder is gone (the medium was pulled and its folder removed, or the
        // kernel lists it as "… (deleted)") is no drive.
        if (IsMediaMountPoint(mp) && QFileInfo(root + mp).isDir())
            mounts << mp;
    }
    const QString cdrom = QStringLiteral("/cdrom");
    if (!mounts.contains(cdrom) && QFileInfo(root + cdrom).isDir() && !QDir(root + cdrom).isEmpty())
        mounts << cdrom;
    mounts.sort();
    mounts.removeDuplicates();
    for (QString& mp : mounts)
        mp.prepend(root);
    return mounts;
}

void SetMountTableForTesting(std::optional<QByteArray> table, const QString& root)
{
    QMutexLocker lock(&g_pathMutex);
    g_mountTableOverride = std::move(table);
    g_mountRootOverride = root;
}

std::optional<QString> DriveFolder(QChar letter)
{
    std::optional<QString> folder = MappedFolder(letter);
    if (!folder || !FolderReadable(*folder))
        return std::nullopt;
    return folder;
}

bool DriveReady(QChar letter)
{
    return DriveFolder(letter).has_value();
}

void ResetDriveTable()
{
    QMutexLocker lock(&g_pathMutex);
    Table() = DriveTable{};
    ListingCache().clear();
}

QString NativePath(const QString& path)
{
    if (path.isEmpty())
        throw RuntimeError(rterr::BadFileName, QStringLiteral("Bad file name or number"));
    QString rest = path;
    QString base;
    QChar drive;
    if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter()) {
        drive = rest.at(0);
        const std::optional<QString> folder = MappedFolder(drive);
        if (!folder)
            throw RuntimeError(rterr::DiskNotReady, QStringLiteral("Disk not ready"));
        base = *folder;
        rest = rest.mid(2);
    }
    rest.replace(u'\\', u'/');
    QString full = base.isEmpty() ? rest : base + u'/' + rest;
    const bool absolute = full.startsWith(u'/');
    const QStringList parts = full.split(u'/', Qt::SkipEmptyParts);
    // The path as given, each separator single: what the walk below returns when every
    // component exists in the case it was given.
    QString given = absolute ? QString() : QStringLiteral(".");
    for (const QString& part : parts)
        given += u'/' + part;
    const auto finish = [absolute](QString resolved) {
        if (!absolute)
            resolved = resolved.mid(2); // drop the leading "./"
        if (resolved.isEmpty())
            resolved = absolute ? QStringLiteral("/") : QStringLiteral(".");
        return resolved;
    };
    // Nearly every path names a file as it is on disk, or a new file in a folder that is:
    // one look-up of the whole path (or of its folder) then answers instead of one per
    // component.
    // A file found on a drive shows the drive ready; otherwise the drive is checked.
    if (parts.isEmpty() || Exists(given))
        return finish(given);
    if (!drive.isNull() && !FolderReadable(base))
        throw RuntimeError(rterr::DiskNotReady, QStringLiteral("Disk not ready"));

    QMutexLocker lock(&g_pathMutex);
    qsizetype from = 0;
    QString resolved = absolute ? QString() : QStringLiteral(".");
    const qsizetype folderEnd = given.lastIndexOf(u'/');
    struct stat folder {};
    const bool folderFound = parts.size() > 1 && folderEnd > 0
        && ::stat(QFile::encodeName(given.left(folderEnd)).constData(), &folder) == 0 && S_ISDIR(folder.st_mode);
    if (folderFound) {
        resolved = given.left(folderEnd);
        from = parts.size() - 1;
    }
    bool missing = false;
    for (qsizetype i = from; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        QString next = resolved + u'/' + part;
        if (!missing && part != QLatin1String(".") && part != QLatin1String("..") && !Exists(next)) {
            const DirListing* listing = Listing(resolved.isEmpty() ? QStringLiteral("/") : resolved,
                                                folderFound && i == from ? &folder : nullptr);
            const auto it = listing ? listing->byLower.constFind(part.toLower())
                                    : QHash<QString, QString>::const_iterator();
            if (listing && it != listing->byLower.cend())
                next = resolved + u'/' + *it;
            else
                missing = true;
        }
        resolved = next;
    }
    return finish(resolved);
}

void NoteFileCreated(const QString& nativeFile)
{
    const qsizetype cut = nativeFile.lastIndexOf(u'/');
    if (cut < 0)
        return;
    const QString dir = nativeFile.left(cut).isEmpty() ? QStringLiteral("/") : nativeFile.left(cut);
    const QString name = nativeFile.mid(cut + 1);
    QMutexLocker lock(&g_pathMutex);
    auto& cache = ListingCache();
    const auto it = cache.find(dir);
    struct stat st {};
    if (it == cache.end() || ::stat(QFile::encodeName(dir).constData(), &st) != 0)
        return;
    // The listing stays current: it gains the new name and the folder's new time.
    it->mtimeNs = MtimeNs(st);
    const QString lower = name.toLower();
    if (!it->byLower.contains(lower))
        it->byLower.insert(lower, name);
}

void ForgetFolderListing(const QString& nativeFolder)
{
    QMutexLocker lock(&g_pathMutex);
    ListingCache().remove(nativeFolder);
}

QString ProgramFolder()
{
    if (!g_programFolderOverride.isEmpty())
        return g_programFolderOverride;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolderForTesting(const QString& folder)
{
    g_programFolderOverride = folder;
}

} // namespace kg
