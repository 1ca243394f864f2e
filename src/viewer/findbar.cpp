// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/findbar.h"

#include "richtext/textfold.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace kg {

namespace {

// Every hit gets the pale colour; the current hit gets the orange one.
const QColor kHitColour(255, 236, 120);
const QColor kCurrentColour(255, 150, 50);

// The buttons are not auto-default, so Enter is left to the event filter. They take focus only by
// Tab, so clicking one leaves the focus where it was.
QPushButton* BarButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// The bar starts hidden. Every change of the text or the case box searches again, at once.
FindBar::FindBar(QTextEdit* view, QWidget* parent)
    : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(QStringLiteral("Find"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(4);

    auto* label = new QLabel(QStringLiteral("Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("txtFind"));
    m_field->setAccessibleName(QStringLiteral("Find"));
    m_field->setClearButtonEnabled(true);
    label->setBuddy(m_field);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblFindCount"));
    m_count->setMinimumWidth(70);
    m_prev = BarButton(QStringLiteral("Previous"), QStringLiteral("cmdFindPrev"), this);
    m_next = BarButton(QStringLiteral("Next"), QStringLiteral("cmdFindNext"), this);
    m_case = new QCheckBox(QStringLiteral("Match case"), this);
    m_case->setObjectName(QStringLiteral("chkMatchCase"));
    m_case->setAccessibleName(QStringLiteral("Match case"));
    m_close = BarButton(QStringLiteral("×"), QStringLiteral("cmdFindClose"), this);
    m_close->setAccessibleName(QStringLiteral("Close the find bar"));
    m_close->setFixedWidth(24);

    row->addWidget(label);
    row->addWidget(m_field, 1);
    row->addWidget(m_count);
    row->addWidget(m_prev);
    row->addWidget(m_next);
    row->addWidget(m_case);
    row->addWidget(m_close);

    connect(m_field, &QLineEdit::textChanged, this, &FindBar::search);
    connect(m_case, &QCheckBox::toggled, this, &FindBar::search);
    connect(m_next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(m_prev, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(m_close, &QPushButton::clicked, this, &FindBar::close);
    // Enter, Shift+Enter, F3, Shift+F3 and Escape, wherever the focus is in the window.
    parent->installEventFilter(this);
    m_field->installEventFilter(this);
    m_view->installEventFilter(this);
    hide();
}

// The anchor is the start of the view's selection (or its cursor), so the first hit shown is the
// first one at or after where the reader is. A new text searches through textChanged; the same or
// an empty text searches explicitly, so each open searches again.
void FindBar::open(const QString& text)
{
    m_anchor = m_view->textCursor().selectionStart();
    show();
    if (!text.isEmpty() && text != m_field->text())
        m_field->setText(text); // searches
    else
        search();
    m_field->setFocus();
    m_field->selectAll();
}

// Closing a hidden bar does nothing. The scroll position is saved and restored around moving the
// cursor, so the view does not jump. closed is emitted last.
void FindBar::close()
{
    if (isHidden())
        return;
    // The view stays scrolled where the reader is; only the highlights go.
    const int scroll = m_view->verticalScrollBar()->value();
    QTextCursor c = m_view->textCursor();
    c.clearSelection();
    m_view->setTextCursor(c);
    m_view->setExtraSelections({});
    m_view->verticalScrollBar()->setValue(scroll);
    m_hits.clear();
    m_current = -1;
    hide();
    emit closed();
}

// Hits are start/end positions in the document, and each search starts again from an empty list.
void FindBar::search()
{
    m_hits.clear();
    m_current = -1;
    const QString needle = m_field->text();
    if (!needle.isEmpty()) {
        const QString text = m_view->document()->toPlainText(); // one character per position
        if (m_case->isChecked()) {
            // The search resumes after each whole match, so hits never overlap: "aa" in "aaa" is
            // found only at 0.
            for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
                m_hits.append({int(at), int(at + needle.size())});
        } else {
            // The folded text's origin maps each of its positions back to a plain-text position. A
            // hit spans from the origin of its first folded character to one past the origin of
            // its last, so folds that change the length still select the right original span.
            const FoldedText hay = FoldText(text);
            const QString folded = Folded(needle);
            // A needle that folds to nothing gives no hits instead of a match at every position.
            if (!folded.isEmpty()) {
                for (qsizetype at = hay.text.indexOf(folded); at >= 0;
                     at = hay.text.indexOf(folded, at + folded.size()))
                    m_hits.append({int(hay.origin[at]), int(hay.origin[at + folded.size() - 1] + 1)});
            }
        }
        // The current hit is the first one starting at or after the anchor. With hits at 10, 40
        // and 90, anchor 50 picks 90 and anchor 95 wraps to 10.
        for (int i = 0; i < m_hits.size() && m_current < 0; ++i)
            if (m_hits[i].start >= m_anchor)
                m_current = i;
        if (m_current < 0 && !m_hits.isEmpty())
            m_current = 0;
    }
    showCurrent();
}

void FindBar::findNext()
{
    step(1);
}

void FindBar::findPrevious()
{
    step(-1);
}

void FindBar::step(int delta)
{
    if (m_hits.isEmpty())
        return;
    const int n = int(m_hits.size());
    // C++ % keeps the sign of a negative value, hence the added n. With n = 3 and current 0, -1
    // gives ((-1 % 3) + 3) % 3 = 2.
    m_current = ((m_current + delta) % n + n) % n; // wraps around at both ends
    showCurrent();
}

// The counter reads "2 of 3", "No matches" for a text with no hits, or nothing for an empty field.
void FindBar::showCurrent()
{
    QString count;
    if (!m_hits.isEmpty())
        count = QStringLiteral("%1 of %2").arg(m_current + 1).arg(m_hits.size());
    else if (!m_field->text().isEmpty())
        count = QStringLiteral("No matches");
    m_count->setText(count);
    m_count->setAccessibleName(count);
    if (m_current >= 0) {
        const Hit& h = m_hits[m_current];
        QTextCursor c(m_view->document());
        c.setPosition(h.start);
        c.setPosition(h.end, QTextCursor::KeepAnchor);
        m_view->setTextCursor(c);
        m_view->ensureCursorVisible();
        // The anchor follows the shown hit, so a later search (typing more) starts from this hit,
        // not from where the bar was opened.
        m_anchor = h.start;
    }
    highlight();
}

// All extra selections of the view are replaced each time, one per hit.
void FindBar::highlight()
{
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(m_hits.size());
    for (int i = 0; i < m_hits.size(); ++i) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(m_view->document());
        s.cursor.setPosition(m_hits[i].start);
        s.cursor.setPosition(m_hits[i].end, QTextCursor::KeepAnchor);
        s.format.setBackground(i == m_current ? kCurrentColour : kHitColour);
        marks.append(s);
    }
    m_view->setExtraSelections(marks);
}

// Only key presses while the bar is shown are handled. F3 and Escape work in every watched object,
// but Enter steps only from the field, so Enter elsewhere keeps its normal effect. Returning true
// swallows the key.
bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || isHidden())
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_F3:
        step(shift ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched != m_field)
            break;
        step(shift ? -1 : 1);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kg
