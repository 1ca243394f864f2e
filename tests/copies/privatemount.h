// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small and read-only file systems of a test's own.  They are mounted in a mount namespace
// private to the test process, so nothing mounted here is seen outside the process or
// outlives it.  Where the test may not mount (no right to), the mount says why, and the
// test injects the same fault at the file layer instead and says so in its output.
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kgtest {

class PrivateMount {
public:
    ~PrivateMount() { ::umount2(m_path.constData(), MNT_DETACH); }
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;

    // A tmpfs of `bytes` bytes on the folder `folder`; null with `why` set when it cannot be
    // mounted.
    static std::unique_ptr<PrivateMount> SmallDisk(const QString& folder, qint64 bytes, QString& why)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        return Make(folder, why, [&](const char* path) {
            return ::mount("kestrana-test", path, "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
        });
    }

    // The file or folder `path` bound onto itself read-only: it cannot be deleted (EBUSY),
    // and nothing in a folder so bound can be deleted or written (EROFS).
    static std::unique_ptr<PrivateMount> ReadOnly(const QString& path, QString& why)
    {
        return Make(path, why, [](const char* p) {
            return ::mount(p, p, nullptr, MS_BIND, nullptr) == 0
                && ::mount(nullptr, p, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        });
    }

private:
    explicit PrivateMount(QByteArray path) : m_path(std::move(path)) {}

    template <typename MountFn>
    static std::unique_ptr<PrivateMount> Make(const QString& target, QString& why, MountFn mount)
    {
        why = EnterNamespace();
        if (!why.isEmpty())
            return nullptr;
        const QByteArray path = QFile::encodeName(target);
        if (!mount(path.constData())) {
            why = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            ::umount2(path.constData(), MNT_DETACH); // a bind whose remount failed
            return nullptr;
        }
        return std::unique_ptr<PrivateMount>(new PrivateMount(path));
    }

    // Enters a mount namespace of the process's own, once; empty when it could, else why
    // not.  Its mounts are private, so none propagates back to the system's.  It is the
    // calling thread's (the tests run on the main thread) and that of every thread started
    // from it afterwards, such as the copy runs' second thread.
    static QString EnterNamespace()
    {
        static const QString why = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("private mounts: ") + QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }();
        return why;
    }

    QByteArray m_path;
};

} // namespace kgtest
