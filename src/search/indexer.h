// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the disc's index on a thread of its own, so that the main window answers while
// the documents are read.  Each document is read by the program's own RTF reader as plain
// text; one that cannot be read (not RTF, cut off, unreadable) is left out and counted.
// A document missing from the disc is simply not there to be found.  Progress and the end
// reach the GUI thread as queued signals; the finished index then belongs to the GUI
// thread.  Destroying the indexer stops the thread first.
#include "search/discindex.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

namespace kg {

struct IndexJob {
    int order;
    QString title;
    QString fileName; // in the rich-text folder; empty for an entry without text
};

class DiscIndexer : public QObject {
    Q_OBJECT
public:
    explicit DiscIndexer(QObject* parent = nullptr);
    ~DiscIndexer() override;

    // `folder`: the native path of the disc's rich-text folder (names in it are matched
    // without regard to case).
    void start(const QString& folder, const QList<IndexJob>& jobs);

    bool isReady() const { return m_ready; }
    int total() const { return m_total; }
    // The documents left out because they could not be read, by file name.
    QStringList damaged() const { return m_damaged; }
    // The index once ready, else null.
    const DiscIndex* index() const { return m_ready ? m_index.get() : nullptr; }

signals:
    void progress(int done, int total);
    void ready();

private:
    void run(const QString& folder, const QList<IndexJob>& jobs);

    QThread* m_thread = nullptr;
    std::unique_ptr<DiscIndex> m_index;
    std::atomic<bool> m_cancel{false};
    bool m_ready = false;
    int m_total = 0;
    QStringList m_damaged;
    QStringList m_damagedOnThread;
};

// The plain text of one document file; false when it cannot be read, is not RTF or is cut
// off before its end.
bool ReadDocumentText(const QString& nativePath, QString* text);

} // namespace kg
