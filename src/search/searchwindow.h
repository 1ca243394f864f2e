// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Search the disc": a query field and a list of results that follows the typing.  Each
// result is a document or photograph with its title and one line of context around the
// hit, the hit in bold; a screen reader reads it as "title, context".  Enter or a double
// click opens it.  Until the index is ready the window shows "Reading the documents… N of
// M" with a progress bar.  Not modal; Escape closes it.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace kg {

class DiscSearch;

class SearchWindow : public QWidget {
    Q_OBJECT
public:
    SearchWindow(DiscSearch* search, QWidget* parent);

    void showAndFocus();
    // Runs the query in the field and fills the list.
    void updateResults();
    // Opens the result in row `row` of the list.
    void openResult(int row);

    QLineEdit* queryField() const { return m_query; }
    QListWidget* results() const { return m_list; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* statusLabel() const { return m_status; }

    static constexpr int kMaxResults = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onProgress(int done, int total);
    void onReady();

    DiscSearch* m_search;
    QLineEdit* m_query;
    QLabel* m_reading;
    QProgressBar* m_progress;
    QListWidget* m_list;
    QLabel* m_status;
    bool m_placed = false;
};

} // namespace kg
