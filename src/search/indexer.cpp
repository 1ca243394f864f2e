// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/indexer.h"

#include "richtext/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

namespace kg {

bool ReadDocumentText(const QString& nativePath, QString* text)
{
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    bool ok = false;
    bool complete = false;
    *text = RtfToPlainText(data, &ok, &complete);
    return ok && complete;
}

DiscIndexer::DiscIndexer(QObject* parent) : QObject(parent) {}

DiscIndexer::~DiscIndexer()
{
    m_cancel = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void DiscIndexer::start(const QString& folder, const QList<IndexJob>& jobs)
{
    if (m_thread)
        return;
    m_total = int(jobs.size());
    m_thread = QThread::create([this, folder, jobs] { run(folder, jobs); });
    m_thread->setObjectName(QStringLiteral("disc index"));
    // The thread's end is seen on the GUI thread: the index and the count of damaged
    // documents are handed over there.
    connect(m_thread, &QThread::finished, this, [this] {
        if (m_cancel)
            return;
        m_damaged = m_damagedOnThread;
        // The last count first, while listeners still take counts: a listener connected
        // after the thread began, or a last document that was skipped, would otherwise
        // leave the count short of the total.
        emit progress(m_total, m_total);
        m_ready = true;
        emit ready();
    });
    m_thread->start(QThread::LowPriority);
}

void DiscIndexer::run(const QString& folder, const QList<IndexJob>& jobs)
{
    auto index = std::make_unique<DiscIndex>();
    QHash<QString, QString> names; // lower case -> as on the disc
    const QDir dir(folder);
    if (!folder.isEmpty())
        for (const QString& name : dir.entryList(QDir::Files))
            names.insert(name.toLower(), name);
    const int total = int(jobs.size());
    int lastPercent = -1;
    index->begin();
    for (int i = 0; i < total && !m_cancel; ++i) {
        const IndexJob& job = jobs[i];
        QString text;
        if (!job.fileName.isEmpty()) {
            const auto found = names.constFind(job.fileName.toLower());
            if (found == names.cend())
                continue; // not on this disc
            if (!ReadDocumentText(dir.filePath(*found), &text)) {
                m_damagedOnThread.append(*found);
                continue;
            }
        }
        index->add(job.order, job.title, text);
        const int percent = (i + 1) * 100 / total;
        if (percent != lastPercent) {
            lastPercent = percent;
            emit progress(i + 1, total); // queued to the GUI thread
        }
    }
    index->commit();
    m_index = std::move(index);
}

} // namespace kg
