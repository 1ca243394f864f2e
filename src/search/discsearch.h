// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The disc search of the main window: what can be found (read from the catalogue once the
// main window is on the screen), the index built in the background, and the "Search the
// disc" window that Ctrl+F opens.  It lives as long as the main window, so a new disc is
// read again at the next start.
#include "search/discentries.h"
#include "search/indexer.h"
#include "search/searchwindow.h"

#include <QObject>
#include <QPointer>

namespace kg {

class Form1;

class DiscSearch : public QObject {
    Q_OBJECT
public:
    // `main`: the window results are shown in (parent of the search window).
    explicit DiscSearch(QWidget* main);
    ~DiscSearch() override;

    // Lists the entries and starts reading the documents (once).
    void startIndex();
    // The same for given entries whose documents lie in the native folder `folder`.
    void startIndexOn(const QString& folder, const QList<DiscEntry>& entries);
    // Ctrl+F in the main window.
    SearchWindow* showWindow();
    SearchWindow* window() const { return m_window; }

    const DiscIndexer& indexer() const { return m_indexer; }
    const DiscEntry* entry(int order) const;

    // Opens a result: a document in the viewer at its first hit of `query`, a photograph
    // in the main window.
    void open(int order, const SearchQuery& query);

private:
    QWidget* m_main;
    QList<DiscEntry> m_entries;
    DiscIndexer m_indexer;
    QPointer<SearchWindow> m_window;
    bool m_started = false;
};

// Installs Ctrl+F on the main window and starts the index once the window has been shown.
void ConnectSearch(Form1& f);
// The main window's disc search (null before ConnectSearch).
DiscSearch* MainDiscSearch();

} // namespace kg
