// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/copyahead.h"

#include "system/tempbeside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kg::detail {

CopyAhead::CopyAhead(std::vector<File> files, int destinationFd) : m_destinationFd(destinationFd)
{
    m_jobs.reserve(files.size());
    for (File& file : files) {
        Job job;
        // A file with no target starts as Left, so claim never picks it and take returns nothing
        // for it.
        job.state = file.target.isEmpty() ? State::Left : State::Waiting;
        job.file = std::move(file);
        m_jobs.push_back(std::move(job));
    }
    // The thread starts only once m_jobs is complete, because work reads it at once.
    m_thread = std::thread([this] { work(); });
}

CopyAhead::~CopyAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        // The flag is set under the lock, so the worker's wait predicate cannot miss it.
        m_stop = true;
    }
    m_changed.notify_all();
    // Joining first lets a copy under way finish as Done, so the loop below removes it too.
    m_thread.join();
    for (const Job& job : m_jobs)
        if (job.state == State::Done && !job.temp.isEmpty())
            ::unlinkat(m_destinationFd, job.temp.constData(), 0);
}

std::optional<CopyAhead::Copy> CopyAhead::take(qsizetype index)
{
    std::unique_lock lock(m_mutex);
    if (index < 0 || index >= qsizetype(m_jobs.size()))
        return std::nullopt;
    // Copies made for files the run has passed are not wanted any more.
    for (; m_at < index; ++m_at) {
        Job& passed = m_jobs[size_t(m_at)];
        if (passed.state == State::Done && !passed.temp.isEmpty())
            ::unlinkat(m_destinationFd, passed.temp.constData(), 0);
        // A running job keeps its state, so its run can still mark it Done and the destructor
        // removes that copy.
        if (passed.state != State::Running)
            passed.state = State::Left;
    }
    // Moving m_at moves the window forward, so the worker may claim further files.
    m_changed.notify_all(); // the window has moved on
    Job& job = m_jobs[size_t(index)];
    // A file not yet claimed is marked Left, so neither thread copies it.
    if (job.state == State::Waiting || job.state == State::Left) {
        job.state = State::Left; // the caller copies it
        return std::nullopt;
    }
    // While the copy of this file is under way, the copy of a later one is made here.
    while (job.state == State::Running) {
        // claim starts after `index`, so this thread never claims the job it is waiting for; run
        // releases the lock while copying.
        const qsizetype later = claim(index + 1);
        if (later >= 0)
            run(lock, later);
        else
            m_changed.wait(lock);
    }
    std::optional<Copy> out;
    if (!job.temp.isEmpty())
        out = Copy{std::exchange(job.temp, QByteArray()), job.size};
    job.state = State::Left;
    return out;
}

qsizetype CopyAhead::claim(qsizetype from)
{
    // The window runs from m_at to m_at + kWindow; with m_at 2 and ten jobs, indices 2 to 6.
    const qsizetype end = std::min(m_at + kWindow + 1, qsizetype(m_jobs.size()));
    for (qsizetype i = std::max(from, m_at); i < end; ++i) {
        if (m_jobs[size_t(i)].state == State::Waiting) {
            m_jobs[size_t(i)].state = State::Running;
            return i;
        }
    }
    return -1;
}

void CopyAhead::run(std::unique_lock<std::mutex>& lock, qsizetype index)
{
    // Copied while locked; the copy itself runs unlocked so take and claim go on meanwhile.
    const File file = m_jobs[size_t(index)].file;
    lock.unlock();
    qint64 size = 0;
    const QByteArray temp = copy(file, size);
    lock.lock();
    Job& job = m_jobs[size_t(index)];
    job.temp = temp;
    job.size = size;
    job.state = State::Done;
    m_changed.notify_all();
}

void CopyAhead::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        qsizetype index = -1;
        // The predicate is checked under the lock, so claim marks the job Running before any other
        // thread can see it Waiting.
        m_changed.wait(lock, [&] { return m_stop || (index = claim(m_at)) >= 0; });
        if (m_stop)
            return;
        run(lock, index);
    }
}

QByteArray CopyAhead::copy(const File& file, qint64& size) const
{
    const int in = ::open(file.source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return QByteArray();
    struct stat ss {};
    QByteArray temp;
    // A missing, irregular or larger file leaves temp empty: the job becomes Done without a copy,
    // and take returns nothing.
    if (::fstat(in, &ss) == 0 && S_ISREG(ss.st_mode) && ss.st_size <= kLargestFile) {
        TempBeside out(m_destinationFd, file.target, 0666, false);
        QByteArray buffer;
        qint64 got = 0, done = 0;
        while (out.ok() && (got = out.fill(in, kLargestFile, buffer)) > 0)
            done += got;
        // A last read of 0 means the end was reached without a failure; only then is the temporary
        // file kept.
        if (out.ok() && got == 0) {
            temp = out.keep();
            size = done;
        }
    }
    ::close(in);
    return temp;
}

} // namespace kg::detail
