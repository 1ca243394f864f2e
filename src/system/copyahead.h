// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copies made ahead for a folder copy.  A second thread writes the small files of a run to
// their temporary names beside their targets a few files ahead of the one the run is at;
// while the run waits for a file still under way, it makes the copy of a later one itself.
// A file copied ahead is renamed into place only when the run comes to it, so the files
// still appear, fail and are cancelled one after another, in order.
#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kg::detail {

class CopyAhead {
public:
    // Only files up to this size are copied ahead: for them a run shows their whole progress
    // at once anyway, while a larger one shows its progress as it is copied.
    static constexpr qint64 kLargestFile = 1 << 20;
    // How many files past the one the run is at may be copied ahead.
    static constexpr qsizetype kWindow = 4;

    struct File {
        QByteArray source; // native path
        QByteArray target; // a new name in the destination folder; empty: not to be copied ahead
    };
    // `files`: the run's files in order; `destinationFd`: the open destination folder, which
    // must outlive this.
    CopyAhead(std::vector<File> files, int destinationFd);
    // Waits for a copy under way and removes every copy not taken.
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    struct Copy {
        QByteArray temp; // the temporary file in the destination folder, complete and closed
        qint64 size;
    };
    // The run has come to file `index`: its copy, when one was made ahead (the caller renames
    // or removes it), or nothing, and the caller copies the file itself (not copied ahead,
    // too large, not a plain file, any failure).  Files before `index` are done with.
    std::optional<Copy> take(qsizetype index);

private:
    enum class State { Waiting, Running, Done, Left };
    struct Job {
        File file;
        State state = State::Waiting;
        QByteArray temp; // when Done: the copy, empty when it was not made
        qint64 size = 0;
    };

    void work();
    // The first waiting file from `from` inside the window, now running; -1 when none.
    qsizetype claim(qsizetype from);
    // Copies job `index` (claimed, the lock released while it is copied).
    void run(std::unique_lock<std::mutex>& lock, qsizetype index);
    // Writes the file's copy; returns its temporary name, empty when not made.
    QByteArray copy(const File& file, qint64& size) const;

    const int m_destinationFd;
    std::vector<Job> m_jobs;
    qsizetype m_at = 0; // the file the run is at
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace kg::detail
