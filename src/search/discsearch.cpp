// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/discsearch.h"

#include "browser/selection.h"
#include "browser/stepping.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "search/searchwindow.h"
#include "system/paths.h"
#include "system/runtime.h"

#include <QEvent>
#include <QShortcut>
#include <QTimer>

namespace kg {

namespace {

// Starts the index after the first show of the main window, once the window has drawn.
class FirstShow : public QObject {
public:
    // Parented to the search, so the filter is deleted along with it.
    explicit FirstShow(DiscSearch* search) : QObject(search), m_search(search) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Removing the filter makes only the first Show count. The zero timer lets the window draw
        // before indexing starts, and with m_search as context the call is dropped if the search
        // is gone by then.
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, m_search, [s = m_search] { s->startIndex(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DiscSearch* m_search;
};

} // namespace

DiscSearch::DiscSearch(QWidget* main) : QObject(main), m_main(main)
{
    setObjectName(QStringLiteral("discSearch"));
}

DiscSearch::~DiscSearch()
{
    // The window's parent is the main window, not this object. The QPointer is null if the window
    // is already gone, and deleting null does nothing.
    delete m_window.data();
}

void DiscSearch::startIndex()
{
    if (m_started)
        return;
    // A disc that is not ready has no documents to read; its photographs are still found.
    QString folder;
    // If folder stays empty, run() lists no files, so every document job is skipped and only
    // photographs, which have no file name, are indexed.
    Trap([&] { folder = NativePath(g.gsDataRoot + QStringLiteral("\\richtext")); }, nullptr);
    startIndexOn(folder, DiscEntries());
}

void DiscSearch::startIndexOn(const QString& folder, const QList<DiscEntry>& entries)
{
    if (m_started)
        return;
    m_started = true;
    m_entries = entries;
    QList<IndexJob> jobs;
    jobs.reserve(m_entries.size());
    // A job's order is its entry's index, which entry() and open() later use to find it again.
    for (int i = 0; i < m_entries.size(); ++i)
        jobs.append({i, m_entries[i].title, m_entries[i].fileName});
    m_indexer.start(folder, jobs);
}

SearchWindow* DiscSearch::showWindow()
{
    // Also starts indexing if Ctrl+F comes before the first show has triggered it.
    startIndex();
    if (!m_window)
        m_window = new SearchWindow(this, m_main);
    m_window->showAndFocus();
    return m_window;
}

const DiscEntry* DiscSearch::entry(int order) const
{
    // An order outside the list gives null.
    return order >= 0 && order < m_entries.size() ? &m_entries[order] : nullptr;
}

void DiscSearch::open(int order, const SearchQuery& query)
{
    const DiscEntry* e = entry(order);
    if (!e)
        return;
    if (e->kind == DiscEntry::Kind::Photo) {
        // The year or category as its button or menu item selects it, then forward to the
        // photograph.
        if (!SelectByCaption(e->caption))
            return;
        // Steps forward photoNumber − 1 times; for example, photograph 3 takes two steps.
        for (int n = 1; n < e->photoNumber; ++n)
            NextPhoto();
        if (m_main) {
            m_main->raise();
            m_main->activateWindow();
        }
        return;
    }
    DocumentRequest req = e->request;
    // The query terms go with the request so the viewer can show the document at its first hit.
    req.findWords = query.terms;
    OpenDocument(req);
}

namespace {
// Becomes null when the search is destroyed with the main window.
QPointer<DiscSearch> g_search;
}

void ConnectSearch(Form1& f)
{
    auto* search = new DiscSearch(&f);
    g_search = search;
    // The filter belongs to the search, so it is deleted with the search even if it never fires.
    f.installEventFilter(new FirstShow(search));
    auto* find = new QShortcut(QKeySequence::Find, &f);
    // With search as the context object, the shortcut does nothing once the search is gone.
    QObject::connect(find, &QShortcut::activated, search, [search] { search->showWindow(); });
}

DiscSearch* MainDiscSearch()
{
    return g_search.data();
}

} // namespace kg
