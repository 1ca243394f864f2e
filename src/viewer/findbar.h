// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The find bar of the document viewer: a text field, Next and Previous, "Match case" and
// the place of the current hit among all hits ("3 of 17").  Every hit is highlighted with
// an extra selection of the text view, which is drawn over the text and is never part of
// the document, so printing (which lays out the document) never shows it.  Without "Match
// case", case and accents are ignored ("coupe" finds "Coupé").
#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kg {

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(QTextEdit* view, QWidget* parent);

    // Shows the bar with `text` in its field (the field's text stays when `text` is empty)
    // and makes the first hit at or after the text cursor the current one.
    void open(const QString& text = {});
    // Hides the bar and removes the highlights; the view keeps its scroll position.
    void close();

    void findNext();
    void findPrevious();

    int hitCount() const { return int(m_hits.size()); }
    // 1-based number of the current hit, 0 when there is none.
    int current() const { return m_current + 1; }
    QLineEdit* field() const { return m_field; }
    QCheckBox* matchCase() const { return m_case; }
    QLabel* countLabel() const { return m_count; }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hit {
        int start, end;
    };
    void search();
    void step(int delta);
    void showCurrent();
    void highlight();

    QTextEdit* m_view;
    QLineEdit* m_field;
    QPushButton* m_next;
    QPushButton* m_prev;
    QCheckBox* m_case;
    QLabel* m_count;
    QPushButton* m_close;
    QList<Hit> m_hits;
    int m_current = -1;
    int m_anchor = 0; // where the search starts: the text cursor when the bar opened
};

} // namespace kg
