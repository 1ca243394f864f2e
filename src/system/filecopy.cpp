// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/filecopy.h"

#include "system/copyahead.h"
#include "system/fileerrors.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/tempbeside.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace kg {

namespace {

using detail::TempBeside;

// A file descriptor closed when it goes out of scope.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The copy itself, once the source is open (`in`, described by `ss`) and the target named
// in folder `dirFd` (`existing`: the target's stat when there is one).  `src` and `dst`
// name both in the program's own form for the errors.
bool CopyOpenFile(int in, const struct stat& ss, int dirFd, const QByteArray& target, const struct stat* existing,
                  const QString& src, const QString& dst, qint64 blockSize, const CopyProgress& onBlock)
{
    // A copy never reads and writes the same file.
    if (existing && ss.st_dev == existing->st_dev && ss.st_ino == existing->st_ino)
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + dst);
    TempBeside out(dirFd, target, existing ? (existing->st_mode & 07777) : 0666, existing != nullptr);
    if (!out.ok()) {
        if (out.error() == ENOENT || out.error() == ENOTDIR) // the target's folder is missing
            throw RuntimeError(rterr::PathNotFound, QStringLiteral("Path not found: ") + dst);
        RaiseFromErrno(out.error() ? out.error() : EACCES, dst);
    }
    const qint64 total = qint64(ss.st_size);
    qint64 done = 0;
    const qint64 step = std::max<qint64>(blockSize, 1);
    QByteArray buffer;
    for (;;) {
        const qint64 got = out.fill(in, step, buffer);
        if (got == TempBeside::kReadFailed)
            RaiseFromErrno(errno, src);
        if (got == TempBeside::kWriteFailed)
            RaiseFromErrno(errno, dst);
        if (got == 0)
            break;
        done += got;
        if (onBlock && !onBlock(done, total))
            return false;
    }
    if (!out.commit(target))
        RaiseFromErrno(errno ? errno : ENOSPC, dst);
    return true;
}

} // namespace

void CopyFile(const QString& src, const QString& dst)
{
    CopyFileInBlocks(src, dst, 1 << 20, {});
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(NativePath(a)).constData(), &sa) != 0
        || ::stat(QFile::encodeName(NativePath(b)).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CopyFileInBlocks(const QString& src, const QString& dst, qint64 blockSize, const CopyProgress& onBlock)
{
    const QByteArray source = QFile::encodeName(NativePath(src));
    const Fd in{::open(source.constData(), O_RDONLY | O_CLOEXEC)};
    struct stat ss {};
    if (in.fd < 0 || ::fstat(in.fd, &ss) != 0 || S_ISDIR(ss.st_mode)) {
        // A source that is there but cannot be read is a permission fault, else it is missing.
        struct stat st {};
        RaiseFromErrno(::stat(source.constData(), &st) == 0 ? EACCES : ENOENT, src);
    }
    const QString targetPath = NativePath(dst);
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat ts {};
    const bool replacing = ::stat(target.constData(), &ts) == 0;
    if (!CopyOpenFile(in.fd, ss, AT_FDCWD, target, replacing ? &ts : nullptr, src, dst, blockSize, onBlock))
        return false;
    NoteFileCreated(targetPath);
    return true;
}

namespace {

bool PlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// The names in a native folder: lower-case name -> name on disk (the first of names that
// differ in case only).
QHash<QString, QString> NamesOnDisk(const QByteArray& folder)
{
    QHash<QString, QString> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (dirent* e = ::readdir(d)) {
            const QString name = QFile::decodeName(e->d_name);
            const QString lower = name.toLower();
            if (!names.contains(lower))
                names.insert(lower, name);
        }
        ::closedir(d);
    }
    return names;
}

// Removes a file copied ahead unless it was renamed into place.
struct AheadFile {
    int dirFd;
    QByteArray temp;
    bool placed = false;
    ~AheadFile()
    {
        if (!placed)
            ::unlinkat(dirFd, temp.constData(), 0);
    }
};

} // namespace

FolderCopier::FolderCopier(const QString& sourceFolder, const QString& destinationFolder, const QStringList& names)
    : m_source(sourceFolder), m_destination(destinationFolder), m_names(names)
{
    try {
        m_sourceNative = QFile::encodeName(NativePath(sourceFolder)) + '/';
        m_destinationNative = NativePath(destinationFolder);
    } catch (const RuntimeError&) {
        m_sourceNative.clear();
        return;
    }
    const QByteArray destination = QFile::encodeName(m_destinationNative);
    m_destinationFd = ::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_destinationFd < 0)
        return;
    // The names on disk, so that a source named in another case is found and a copy
    // replaces a file whose name differs in case only, as the full paths would.
    m_sourceNames = NamesOnDisk(m_sourceNative);
    m_targetNames = NamesOnDisk(destination);
    if (m_names.size() < 2)
        return;
    // Copied ahead: each plain name new to the folder, once.
    std::vector<detail::CopyAhead::File> files;
    QSet<QString> seen;
    for (const QString& name : std::as_const(m_names)) {
        const QString lower = name.toLower();
        const bool fresh = PlainName(name) && !m_targetNames.contains(lower) && !seen.contains(lower);
        seen.insert(lower);
        files.push_back({m_sourceNative + QFile::encodeName(m_sourceNames.value(lower, name)),
                         fresh ? QFile::encodeName(name) : QByteArray()});
    }
    m_ahead = std::make_unique<detail::CopyAhead>(std::move(files), m_destinationFd);
}

FolderCopier::~FolderCopier()
{
    m_ahead.reset(); // removes a copy made ahead and not taken
    if (m_destinationFd < 0)
        return;
    ::close(m_destinationFd);
    ForgetFolderListing(m_destinationNative);
}

qsizetype FolderCopier::indexOf(const QString& name)
{
    // The copies come in the order given: the search starts where the last one was found.
    for (qsizetype i = m_position; i < m_names.size(); ++i) {
        if (m_names.at(i) == name)
            return m_position = i;
    }
    return -1;
}

bool FolderCopier::copy(const QString& name, qint64 blockSize, const CopyProgress& onBlock)
{
    const QString src = m_source + name, dst = m_destination + name;
    if (!PlainName(name) || m_sourceNative.isEmpty() || m_destinationFd < 0)
        return CopyFileInBlocks(src, dst, blockSize, onBlock);
    const QString lower = name.toLower();
    const auto known = m_targetNames.constFind(lower);
    const QString targetName = known == m_targetNames.cend() ? name : *known;
    const QByteArray target = QFile::encodeName(targetName);
    if (m_ahead && known == m_targetNames.cend()) {
        if (const auto ahead = m_ahead->take(indexOf(name)))
            return placeAhead(ahead->temp, ahead->size, lower, targetName, dst, blockSize, onBlock);
    }
    const QByteArray source = m_sourceNative + QFile::encodeName(m_sourceNames.value(lower, name));
    const Fd in{::open(source.constData(), O_RDONLY | O_CLOEXEC)};
    struct stat ss {};
    if (in.fd < 0 || ::fstat(in.fd, &ss) != 0 || !S_ISREG(ss.st_mode))
        return CopyFileInBlocks(src, dst, blockSize, onBlock);
    // Only a name the folder held (or this copier wrote) can be replaced: a new name needs
    // no look-up.
    struct stat ts {};
    const bool replacing = known != m_targetNames.cend() && ::fstatat(m_destinationFd, target.constData(), &ts, 0) == 0;
    if (!CopyOpenFile(in.fd, ss, m_destinationFd, target, replacing ? &ts : nullptr, src, dst, blockSize, onBlock))
        return false;
    m_targetNames.insert(lower, targetName);
    return true;
}

bool FolderCopier::placeAhead(const QByteArray& temp, qint64 size, const QString& lower, const QString& targetName,
                              const QString& dst, qint64 blockSize, const CopyProgress& onBlock)
{
    AheadFile file{m_destinationFd, temp};
    // The progress the copy shows block by block, as if it were made now.
    const qint64 step = std::max<qint64>(blockSize, 1);
    for (qint64 done = 0; done < size;) {
        done = std::min(done + step, size);
        if (onBlock && !onBlock(done, size))
            return false;
    }
    if (::renameat(m_destinationFd, temp.constData(), m_destinationFd, QFile::encodeName(targetName).constData()) != 0)
        RaiseFromErrno(errno, dst);
    file.placed = true;
    m_targetNames.insert(lower, targetName);
    return true;
}

} // namespace kg
