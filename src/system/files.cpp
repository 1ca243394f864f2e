// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/files.h"

#include "system/fileerrors.h"
#include "system/paths.h"
#include "system/runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>

namespace kg {

namespace {

// Holds the matches of the last FindFirst and the index of the next one to hand out. A new
// FindFirst replaces it, which drops an unfinished search.
struct SearchState {
    QStringList matches;
    qsizetype next = 0;
};

// A function-local static, built on first use: one search state shared by every caller of
// FindFirst and FindNext.
SearchState& Search()
{
    static SearchState s;
    return s;
}

// Splits "E:\folder\*.jpg" into the folder part and the last component.
void SplitPattern(const QString& pattern, QString& folder, QString& name)
{
    // Finds the last separator of either kind. For "E:\folder\*.jpg" the cut is 9, so the folder
    // is "E:\folder" and the name is "*.jpg".
    const qsizetype cut = std::max(pattern.lastIndexOf(u'\\'), pattern.lastIndexOf(u'/'));
    if (cut < 0) {
        // With no separator, "E:*.txt" splits into folder "E:" and name "*.txt". A bare name
        // searches ".".
        if (pattern.size() >= 2 && pattern.at(1) == u':') {
            folder = pattern.left(2);
            name = pattern.mid(2);
        } else {
            folder = QStringLiteral(".");
            name = pattern;
        }
        return;
    }
    folder = pattern.left(cut);
    // A cut at the root leaves "" (from "\x") or "E:" (from "E:\x"). Adding the backslash makes
    // the folder name the root rather than the drive alone.
    if (folder.isEmpty() || (folder.size() == 2 && folder.at(1) == u':'))
        folder += u'\\';
    name = pattern.mid(cut + 1);
}

} // namespace

// star is the last * seen and mark is the name position it has absorbed up to. On a mismatch the *
// takes one more character and matching resumes after it. For "*b" against "ab": the * sets star=0
// and mark=0, 'b' fails against 'a', then n=1 and 'b' matches, so the result is true.
bool WildcardMatch(const QString& pattern, const QString& name)
{
    // Iterative * and ? matching without regard to case, linear in practice.
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern.at(p) == u'?'
                || pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern.at(p) == u'*') {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "a*" matches "a".
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}

QStringList FindAll(const QString& pattern)
{
    QString folder, name;
    SplitPattern(pattern, folder, name);
    const QString native = NativePath(folder);
    QStringList out;
    const QByteArray enc = QFile::encodeName(native);
    DIR* d = ::opendir(enc.constData());
    // A folder that cannot be opened gives an empty list, not an error.
    if (!d)
        return out;
    // Without * or ?, the whole name is compared without regard to case, so a file stored in
    // another case is still found.
    const bool wild = name.contains(u'*') || name.contains(u'?');
    while (dirent* e = ::readdir(d)) {
        // Skips the "." and ".." entries.
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (wild ? !WildcardMatch(name, entry) : entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        bool isFile = e->d_type == DT_REG;
        // Some file systems report DT_UNKNOWN, and links must be followed. stat decides both, so a
        // link to a plain file counts, while folders and anything stat fails on are left out.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            isFile = ::stat((enc + '/' + e->d_name).constData(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (isFile)
            out << entry;
    }
    ::closedir(d);
    return out;
}

QString FindFirst(const QString& pattern)
{
    SearchState& s = Search();
    // The list is taken once here. Later FindNext calls hand out this snapshot and do not see
    // files added or removed since.
    s.matches = FindAll(pattern);
    s.next = 0;
    return FindNext();
}

QString FindNext()
{
    SearchState& s = Search();
    // Past the end it keeps returning an empty string.
    if (s.next >= s.matches.size())
        return QString();
    return s.matches.at(s.next++);
}

bool FileExists(const QString& path)
{
    // A path that NativePath rejects with a RuntimeError counts as absent.
    try {
        return QFileInfo(NativePath(path)).isFile();
    } catch (const RuntimeError&) {
        return false;
    }
}

qint64 FileLength(const QString& path)
{
    const QFileInfo info(NativePath(path));
    // A folder also raises 53, since only plain files count.
    if (!info.isFile())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + path);
    return info.size();
}

void DeleteFiles(const QString& pattern)
{
    QString folder, name;
    SplitPattern(pattern, folder, name);
    // FindAll splits the pattern again itself. The folder split here only builds each native path.
    // The first file that fails stops the loop, and the files already removed stay removed.
    const QStringList names = FindAll(pattern);
    if (names.isEmpty())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + pattern);
    const QString native = NativePath(folder);
    for (const QString& n : names) {
        if (!QFile::remove(native + u'/' + n))
            throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + n);
    }
}

void MakeFolder(const QString& path)
{
    const QString native = NativePath(path);
    // mkdir fails both when the folder exists and when its parent is missing; both raise 75.
    if (!QDir().mkdir(native))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
}

void RemoveFolder(const QString& path)
{
    const QString native = NativePath(path);
    if (!QDir().rmdir(native))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
}

qint64 FreeSpace(const QString& path)
{
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(NativePath(path)).constData(), &vfs) != 0)
        throw RuntimeError(rterr::DiskNotReady, QStringLiteral("Disk not ready"));
    // Counts the blocks free to unprivileged users times the fragment size. For example, 1000
    // blocks of 4096 bytes gives 4,096,000.
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

void FlushToDisk(const QString& folder)
{
    const QString native = NativePath(folder);
    // O_DIRECTORY makes a plain-file path fail with ENOTDIR, which raises 76.
    const int fd = ::open(QFile::encodeName(native).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        RaiseFromErrno(errno, folder);
    // One flush of the whole file system: far cheaper than one per file of a copy run.
    const int flushed = ::syncfs(fd);
    // errno is saved before close, which could overwrite it.
    const int err = errno;
    ::close(fd);
    if (flushed != 0)
        RaiseFromErrno(err, folder);
}

// The path is kept in program form, so error messages show it as the caller gave it.
struct BinaryFile::Impl {
    QFile file;
    QString path;
};

BinaryFile::BinaryFile(const QString& path, Mode mode) : d(std::make_unique<Impl>())
{
    const QString native = NativePath(path);
    d->path = path;
    d->file.setFileName(native);
    // Write mode truncates an existing file to empty.
    const bool ok = mode == Mode::Read ? d->file.open(QIODevice::ReadOnly)
                                       : d->file.open(QIODevice::ReadWrite | QIODevice::Truncate);
    // The cause is found after the failure: a missing file in read mode raises 53, a missing
    // parent folder raises 76, and anything else raises 70.
    if (!ok) {
        if (mode == Mode::Read && !d->file.exists())
            RaiseFromErrno(ENOENT, path);
        if (!QFileInfo(native).absoluteDir().exists())
            RaiseFromErrno(ENOTDIR, path);
        RaiseFromErrno(EACCES, path);
    }
}

BinaryFile::~BinaryFile() = default;

qint64 BinaryFile::length() const { return d->file.size(); }

QByteArray BinaryFile::read(qint64 pos, qint64 count)
{
    if (!d->file.seek(pos))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + d->path);
    // May return fewer than count bytes at the end of the file, and nothing past it.
    return d->file.read(count);
}

void BinaryFile::write(qint64 pos, const QByteArray& data)
{
    // A failed seek, a short write or a failed flush all raise 61. Flushing each block makes a
    // full disk show at the write that filled it.
    if (!d->file.seek(pos) || d->file.write(data) != data.size() || !d->file.flush())
        throw RuntimeError(rterr::DiskFull, QStringLiteral("Disk full: ") + d->path);
}

void BinaryFile::close() { d->file.close(); }

} // namespace kg
