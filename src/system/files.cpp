#include "system/files.h"

#include "system/paths.h"
#include "system/runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace kg {

namespace {

struct SearchState {
    QStringList matches;
    qsizetype next = 0;
};

SearchState& Search()
{
    static SearchState s;
    return s;
}

// Splits "E:\folder\*.jpg" into the folder part and the last component.
void SplitPattern(const QString& pattern, QString& folder, QString& name)
{
    const qsizetype cut = std::max(pattern.lastIndexOf(u'\\'), pattern.lastIndexOf(u'/'));
    if (cut < 0) {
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
    if (folder.isEmpty() || (folder.size() == 2 && folder.at(1) == u':'))
        folder += u'\\';
    name = pattern.mid(cut + 1);
}

[[noreturn]] void RaiseFromErrno(int err, const QString& what)
{
    switch (err) {
    case ENOENT: throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + what);
    case ENOTDIR: throw RuntimeError(rterr::PathNotFound, QStringLiteral("Path not found: ") + what);
    case EACCES:
    case EPERM:
    case EROFS: throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + what);
    case ENOSPC:
    case EDQUOT: throw RuntimeError(rterr::DiskFull, QStringLiteral("Disk full: ") + what);
    default: throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + what);
    }
}

} // namespace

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
    if (!d)
        return out;
    const bool wild = name.contains(u'*') || name.contains(u'?');
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (wild ? !WildcardMatch(name, entry) : entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        bool isFile = e->d_type == DT_REG;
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
    s.matches = FindAll(pattern);
    s.next = 0;
    return FindNext();
}

QString FindNext()
{
    SearchState& s = Search();
    if (s.next >= s.matches.size())
        return QString();
    return s.matches.at(s.next++);
}

bool FileExists(const QString& path)
{
    try {
        return QFileInfo(NativePath(path)).isFile();
    } catch (const RuntimeError&) {
        return false;
    }
}

qint64 FileLength(const QString& path)
{
    const QFileInfo info(NativePath(path));
    if (!info.isFile())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + path);
    return info.size();
}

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

namespace {

// The temporary file a copy is written to, beside its target: removed again unless it was
// renamed into place.  Nothing is flushed to the disk itself (as with cp), so a run of
// thousands of files does not wait for the disk once per file.
class TempBeside {
public:
    // `mode`: the permissions of the copy it replaces (`replacing`), or those of a new file
    // (0666 narrowed by the umask when the file is created).
    TempBeside(const QByteArray& target, mode_t mode, bool replacing)
    {
        const qsizetype cut = target.lastIndexOf('/');
        const QByteArray stem = target.left(cut + 1) + '.' + target.mid(cut + 1) + '.';
        for (int attempt = 0; attempt < 64; ++attempt) {
            m_name = stem + Suffix();
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
            ::unlink(m_name.constData());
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
        if (::close(fd) != 0 || ::rename(m_name.constData(), target.constData()) != 0)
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

    QByteArray m_name;
    int m_fd = -1;
    int m_error = 0;
    bool m_renamed = false;
    bool m_kernelCopy = true;
};

// A file descriptor closed when it goes out of scope.
struct ReadFd {
    int fd;
    ~ReadFd()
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

} // namespace

bool CopyFileInBlocks(const QString& src, const QString& dst, qint64 blockSize,
                      const std::function<bool(qint64, qint64)>& onBlock)
{
    const QByteArray source = QFile::encodeName(NativePath(src));
    const ReadFd in{::open(source.constData(), O_RDONLY | O_CLOEXEC)};
    struct stat ss {};
    if (in.fd < 0 || ::fstat(in.fd, &ss) != 0 || S_ISDIR(ss.st_mode)) {
        // A source that is there but cannot be read is a permission fault, else it is missing.
        struct stat st {};
        RaiseFromErrno(::stat(source.constData(), &st) == 0 ? EACCES : ENOENT, src);
    }
    const QString targetPath = NativePath(dst);
    const QByteArray target = QFile::encodeName(targetPath);
    // A copy never reads and writes the same file.
    struct stat ts {};
    const bool replacing = ::stat(target.constData(), &ts) == 0;
    if (replacing && ss.st_dev == ts.st_dev && ss.st_ino == ts.st_ino)
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + dst);
    // Written under a temporary name beside the target and renamed into place once
    // complete and closed, so a failure never leaves a partial file or destroys an earlier
    // copy.
    TempBeside out(target, replacing ? (ts.st_mode & 07777) : 0666, replacing);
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
        qint64 got = out.copyFrom(in.fd, step);
        if (got == TempBeside::kFailed)
            RaiseFromErrno(errno, errno == ENOSPC || errno == EDQUOT ? dst : src);
        if (got < 0) {
            if (buffer.isEmpty())
                buffer.resize(step);
            got = ReadSome(in.fd, buffer.data(), buffer.size());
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
    NoteFileCreated(targetPath);
    return true;
}

void DeleteFiles(const QString& pattern)
{
    QString folder, name;
    SplitPattern(pattern, folder, name);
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
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

struct BinaryFile::Impl {
    QFile file;
    QString path;
};

BinaryFile::BinaryFile(const QString& path, Mode mode) : d(std::make_unique<Impl>())
{
    const QString native = NativePath(path);
    d->path = path;
    d->file.setFileName(native);
    const bool ok = mode == Mode::Read ? d->file.open(QIODevice::ReadOnly)
                                       : d->file.open(QIODevice::ReadWrite | QIODevice::Truncate);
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
    return d->file.read(count);
}

void BinaryFile::write(qint64 pos, const QByteArray& data)
{
    if (!d->file.seek(pos) || d->file.write(data) != data.size() || !d->file.flush())
        throw RuntimeError(rterr::DiskFull, QStringLiteral("Disk full: ") + d->path);
}

void BinaryFile::close() { d->file.close(); }

} // namespace kg
