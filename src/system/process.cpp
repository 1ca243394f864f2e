// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace kg {

namespace {

std::function<void()>& Hook()
{
    static std::function<void()> hook;
    return hook;
}
bool g_endCalled = false;

std::unique_ptr<QLockFile>& Lock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

void EndProgram()
{
    // Set before the hook runs, so tests see the call even from inside their hook.
    g_endCalled = true;
    if (Hook()) {
        // With a hook, the lock is kept and the process goes on. The hook's caller must return by
        // itself.
        Hook()();
        return;
    }
    ReleaseInstanceLock();
    // Output is flushed by hand because _exit() ends the process without running destructors or
    // exit handlers.
    std::fflush(nullptr);
    ::_exit(0);
}

bool EndProgramCalled() { return g_endCalled; }

void SetEndProgramHook(std::function<void()> hook) { Hook() = std::move(hook); }

void ResetEndProgram() { g_endCalled = false; }

QString InstanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/kestrana-gallerion.lock");
}

bool AcquireInstanceLock()
{
    auto& lock = Lock();
    // A lock this process already holds counts as taken, so repeated calls succeed.
    if (lock && lock->isLocked())
        return true;
    lock = std::make_unique<QLockFile>(InstanceLockPath());
    // A stale time of 0 turns off staleness by age.
    lock->setStaleLockTime(0); // only a dead owner makes a lock stale
    if (lock->tryLock(0))
        return true;
    // Only LockFailedError means another copy holds the lock. Any other error lets the program
    // run.
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    // The runtime folder cannot hold a lock: run without one rather than not at all.
    return true;
}

void ReleaseInstanceLock()
{
    auto& lock = Lock();
    if (lock)
        lock->unlock();
    lock.reset();
}

int ShellAndWait(const QString& commandLine)
{
    // splitCommand honours quotes. An empty command line returns -1 without starting anything.
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return -1;
    const QString program = args.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return -1;
    // Events get up to 50 ms per pass, then the process is waited on for 20 ms.
    while (process.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        process.waitForFinished(20);
    }
    // A crashed process gives -1, the same as one that never started.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace kg
