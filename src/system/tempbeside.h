// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary file beside a copy's target, shared by the copies of the file layer.
#include <QByteArray>
#include <QRandomGenerator>

#include "system/filefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kg::detail {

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
    // What fill() returns besides a byte count: the source or the target failed (errno
    // tells why).
    static constexpr qint64 kReadFailed = -1, kWriteFailed = -2;
    // Copies the next `step` bytes or fewer from `in`: the number copied, 0 at the end.  In
    // the kernel where the file systems allow it (as cp does), else through `buffer`.
    qint64 fill(int in, qint64 step, QByteArray& buffer)
    {
        const qint64 allowed = TakeWriteAllowance(step);
        if (allowed == 0 && step > 0) {
            errno = ENOSPC;
            return kWriteFailed;
        }
        const qint64 got = copyStep(in, allowed, buffer);
        const int err = errno;
        ReturnWriteAllowance(allowed - std::max<qint64>(got, 0));
        errno = err;
        return got;
    }

private:
    qint64 copyStep(int in, qint64 step, QByteArray& buffer)
    {
        while (m_kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, m_fd, nullptr, size_t(step), 0);
            if (n >= 0)
                return n;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                m_kernelCopy = false;
            else if (errno != EINTR)
                return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? kWriteFailed : kReadFailed;
        }
        if (buffer.size() < step)
            buffer.resize(step);
        ssize_t got;
        do
            got = ::read(in, buffer.data(), size_t(step));
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return kReadFailed;
        if (got > 0 && !write(buffer.constData(), got)) {
            if (errno == 0)
                errno = ENOSPC;
            return kWriteFailed;
        }
        return got;
    }

public:
    // Closes the complete file and keeps it under its temporary name, which is returned
    // (empty on a failure, the file then removed); the caller renames it into place.
    QByteArray keep()
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            return QByteArray();
        m_renamed = true;
        return m_name;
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
    bool write(const char* data, qint64 size)
    {
        errno = 0;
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

} // namespace kg::detail
