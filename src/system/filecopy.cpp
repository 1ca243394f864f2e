#include "system/filecopy.h"

#include "system/fileerrors.h"
#include "system/paths.h"
#include "system/runtime.h"

#include <QFile>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kg {

namespace {

// The temporary file a copy is written to, beside its target in folder `dirFd` (AT_FDCWD
// for a full path): removed again unless it was renamed into place.  Nothing is flushed to
// the disk itself (as with cp), so a run of thousands of files does not wait for the disk
// once per file.
class TempBeside {
public:
    // `mode`: the permissions of the copy it replaces (`replacing`), or those of a new file
    // (0666 narrowed by the umask when the file is created).
    TempBeside(int dirFd, const QByteArray& target, mode_t mode, bool replacing) : m_dirFd(dirFd)
    {
        const qsizetype cut = target.lastIndexOf('/');
        const QByteArray stem = target.left(cut + 1) + '.' + target.mid(cut + 1) + '.';
        for (int attempt = 0; attempt < 64; ++attempt) {
            m_name = stem + Suffix();
            m_fd = ::openat(m_dirFd, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        if (m_fd < 0) {
            m_error = errno;
            m_name.clear();
            return;
        }
        if (replacing)
            ::fchmod(m_fd, mode); // not narrowed by the umask
    }
    ~TempBeside()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_renamed && !m_name.isEmpty())
            ::unlinkat(m_dirFd, m_name.constData(), 0);
    }
    TempBeside(const TempBeside&) = delete;
    TempBeside& operator=(const TempBeside&) = delete;

    bool ok() const { return m_fd >= 0; }
    int error() const { return m_error; } // errno of a failed creation
    static constexpr qint64 kUnsupported = -1, kFailed = -2;
    // Copies up to `size` bytes from `fd` in the kernel (as cp does): the number copied, 0 at
    // the end, kUnsupported when the file systems cannot (the caller then reads and writes
    // itself), kFailed with errno set.
    qint64 copyFrom(int fd, qint64 size)
    {
        while (m_kernelCopy) {
            const ssize_t n = ::copy_file_range(fd, nullptr, m_fd, nullptr, size_t(size), 0);
            if (n >= 0)
                return n;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                m_kernelCopy = false;
            else if (errno != EINTR)
                return kFailed;
        }
        return kUnsupported;
    }
    bool write(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
    // Closes the file and renames it over the target.
    bool commit(const QByteArray& target)
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0 || ::renameat(m_dirFd, m_name.constData(), m_dirFd, target.constData()) != 0)
            return false;
        m_renamed = true;
        return true;
    }

private:
    // Six letters and digits, as mkstemp makes them.
    static QByteArray Suffix()
    {
        static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        quint64 bits = QRandomGenerator::global()->generate64();
        QByteArray out(6, Qt::Uninitialized);
        for (char& c : out) {
            c = kAlphabet[bits % 62];
            bits /= 62;
        }
        return out;
    }

    int m_dirFd;
    QByteArray m_name;
    int m_fd = -1;
    int m_error = 0;
    bool m_renamed = false;
    bool m_kernelCopy = true;
};

// A file descriptor closed when it goes out of scope.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

qint64 ReadSome(int fd, char* data, qint64 size)
{
    for (;;) {
        const ssize_t n = ::read(fd, data, size_t(size));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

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
        // In the kernel where the file systems allow it (as cp does), else through a buffer.
        qint64 got = out.copyFrom(in, step);
        if (got == TempBeside::kFailed)
            RaiseFromErrno(errno, errno == ENOSPC || errno == EDQUOT ? dst : src);
        if (got < 0) {
            if (buffer.isEmpty())
                buffer.resize(step);
            got = ReadSome(in, buffer.data(), buffer.size());
            if (got < 0)
                throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + src);
            if (got > 0 && !out.write(buffer.constData(), got))
                RaiseFromErrno(errno ? errno : ENOSPC, dst);
        }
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

FolderCopier::FolderCopier(const QString& sourceFolder, const QString& destinationFolder)
    : m_source(sourceFolder), m_destination(destinationFolder)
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
    // The names already there, so that a copy replaces a file whose name differs in case
    // only, as the full path would.
    if (DIR* d = ::opendir(destination.constData())) {
        while (dirent* e = ::readdir(d)) {
            const QString name = QFile::decodeName(e->d_name);
            m_targetNames.insert(name.toLower(), name);
        }
        ::closedir(d);
    }
}

FolderCopier::~FolderCopier()
{
    if (m_destinationFd < 0)
        return;
    ::close(m_destinationFd);
    ForgetFolderListing(m_destinationNative);
}

bool FolderCopier::copy(const QString& name, qint64 blockSize, const CopyProgress& onBlock)
{
    const QString src = m_source + name, dst = m_destination + name;
    const bool plainName = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
        && name != QLatin1String(".") && name != QLatin1String("..");
    if (!plainName || m_sourceNative.isEmpty() || m_destinationFd < 0)
        return CopyFileInBlocks(src, dst, blockSize, onBlock);
    const Fd in{::open((m_sourceNative + QFile::encodeName(name)).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat ss {};
    if (in.fd < 0 || ::fstat(in.fd, &ss) != 0 || !S_ISREG(ss.st_mode))
        return CopyFileInBlocks(src, dst, blockSize, onBlock);
    const QString lower = name.toLower();
    const auto known = m_targetNames.constFind(lower);
    const QString targetName = known == m_targetNames.cend() ? name : *known;
    const QByteArray target = QFile::encodeName(targetName);
    // Only a name the folder held (or this copier wrote) can be replaced: a new name needs
    // no look-up.
    struct stat ts {};
    const bool replacing = known != m_targetNames.cend() && ::fstatat(m_destinationFd, target.constData(), &ts, 0) == 0;
    if (!CopyOpenFile(in.fd, ss, m_destinationFd, target, replacing ? &ts : nullptr, src, dst, blockSize, onBlock))
        return false;
    m_targetNames.insert(lower, targetName);
    return true;
}

} // namespace kg
