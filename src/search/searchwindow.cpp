// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchwindow.h"

#include "search/discsearch.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kg {

namespace {

// Each result item keeps the entry's order here; openResult reads it back to tell DiscSearch which
// entry to open.
constexpr int kOrderRole = Qt::UserRole;
// The context as HTML (escaped text with the hit in <b>), drawn by ResultDelegate and flattened by
// PlainContext for the accessible text.
constexpr int kContextRole = Qt::UserRole + 1;

// One string serves as both the label's text and its accessible name, so a screen reader hears the
// same count that is shown.
QString ReadingText(int done, int total)
{
    return QStringLiteral("Reading the documents… %1 of %2").arg(done).arg(total);
}

// The context as a screen reader reads it: without the bold marks and escapes.
QString PlainContext(QString html)
{
    // Only the bold tags are removed, so any other markup stays as written.
    html.remove(QLatin1String("<b>")).remove(QLatin1String("</b>"));
    // &amp; is undone last, so an escaped "&amp;lt;" becomes the literal "&lt;" rather than "<".
    return html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Two lines per result: the title, then the context with its hit in bold.
class ResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The item's own style draws the background, selection and focus, but with the text
        // cleared, so the title and context are drawn only once, below.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const bool selected = opt.state & QStyle::State_Selected;
        // The selected row needs the highlighted text colour for both lines, or dark text would
        // sit on the selection colour.
        const QColor ink = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // The 2-pixel top and bottom insets account for 4 of the 8 pixels that sizeHint adds to
        // the two lines.
        const QRect r = opt.rect.adjusted(4, 2, -4, -2);
        painter->save();
        QFont bold = opt.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(ink);
        const int line = QFontMetrics(bold).height();
        // The title takes the first line, in bold, cut off with an ellipsis when it is wider than
        // the row.
        painter->drawText(QRect(r.left(), r.top(), r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        r.width()));
        // A QTextDocument is built on each paint so that the context's HTML, with its bold hit, is
        // laid out and wrapped to the row's width.
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(0);
        doc.setHtml(index.data(kContextRole).toString());
        doc.setTextWidth(r.width());
        // The layout draws from its own origin, so the painter is moved to just under the title.
        painter->translate(r.left(), r.top() + line);
        // A context that wraps to several lines is clipped to the space left under the title, so
        // it cannot spill into the next row.
        painter->setClipRect(QRect(0, 0, r.width(), r.height() - line));
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The layout draws in the context palette's Text colour, which here follows the row's
        // selection state.
        ctx.palette.setColor(QPalette::Text, ink);
        doc.documentLayout()->draw(painter, ctx);
        // Undoes the font, pen, translation and clip, so the next item starts from the caller's
        // painter state.
        painter->restore();
    }

    // Every row is the same height: one bold line, one normal line and 8 pixels, for example 16 +
    // 15 + 8 = 39.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        QFont bold = option.font;
        bold.setBold(true);
        // The width is nominal; with uniform item sizes the list takes this hint for every row.
        return {200, QFontMetrics(bold).height() + QFontMetrics(option.font).height() + 8};
    }
};

} // namespace

// Qt::Window makes this a separate top-level window even though it has a parent.
SearchWindow::SearchWindow(DiscSearch* search, QWidget* parent)
    : QWidget(parent, Qt::Window), m_search(search)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search the disc"));
    setAccessibleName(windowTitle());
    resize(520, 420);

    auto* column = new QVBoxLayout(this);
    // The & makes Alt+F a mnemonic; through setBuddy it puts the focus in the query field.
    auto* label = new QLabel(QStringLiteral("&Find on the disc:"), this);
    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("txtQuery"));
    m_query->setAccessibleName(QStringLiteral("Find on the disc"));
    m_query->setClearButtonEnabled(true);
    m_query->setPlaceholderText(QStringLiteral("Words, a \"phrase\", a year or a code"));
    label->setBuddy(m_query);
    m_reading = new QLabel(this);
    m_reading->setObjectName(QStringLiteral("lblReading"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("barReading"));
    m_progress->setAccessibleName(QStringLiteral("Reading the documents"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstResults"));
    m_list->setAccessibleName(QStringLiteral("Results"));
    m_list->setItemDelegate(new ResultDelegate(m_list));
    // Valid because sizeHint ignores the item, so every row really is the same size.
    m_list->setUniformItemSizes(true);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);

    column->addWidget(label);
    column->addWidget(m_query);
    column->addWidget(m_reading);
    column->addWidget(m_progress);
    // Stretch factor 1: the result list takes all spare height when the window is resized.
    column->addWidget(m_list, 1);
    column->addWidget(m_status);

    // The results follow the typing: each change of the text reruns the query.
    connect(m_query, &QLineEdit::textChanged, this, &SearchWindow::updateResults);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openResult(m_list->row(item)); });
    // Lets the field pass Enter and the paging keys on to the list (see eventFilter).
    m_query->installEventFilter(this);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    const DiscIndexer& indexer = m_search->indexer();
    connect(&indexer, &DiscIndexer::progress, this, &SearchWindow::onProgress);
    connect(&indexer, &DiscIndexer::ready, this, &SearchWindow::onReady);
    // A window created after the index is finished gets no ready signal, so it takes the ready
    // path at once; otherwise it starts at "0 of total".
    if (indexer.isReady())
        onReady();
    else
        onProgress(0, indexer.total());
}

void SearchWindow::showAndFocus()
{
    // Only the first showing is centred; later showings keep wherever the window was moved.
    if (!m_placed && parentWidget()) {
        // The first time over the middle of the main window.
        m_placed = true;
        const QRect main = parentWidget()->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_query->setFocus();
    // Selecting the old query means that new typing replaces it.
    m_query->selectAll();
}

void SearchWindow::onProgress(int done, int total)
{
    // Progress that is still delivered after the index is ready is ignored, so the hidden label is
    // not rewritten.
    if (m_search->indexer().isReady())
        return;
    const QString text = ReadingText(done, total);
    m_reading->setText(text);
    m_reading->setAccessibleName(text);
    // A range of 0 to 0 makes QProgressBar show a busy indicator; the floor of 1 keeps a plain bar
    // even when the total is 0.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(done);
}

void SearchWindow::onReady()
{
    m_reading->hide();
    m_progress->hide();
    // Text typed while the documents were still being read gets its results now.
    updateResults();
}

void SearchWindow::updateResults()
{
    m_list->clear();
    const DiscIndex* index = m_search->indexer().index();
    const SearchQuery q = ParseQuery(m_query->text());
    QString status;
    // With no index yet or an empty query, the list stays empty and the status starts blank.
    if (index && !q.isEmpty()) {
        const QList<IndexHit> hits = index->query(q, kMaxResults);
        for (const IndexHit& h : hits) {
            const DiscEntry* e = m_search->entry(h.order);
            if (!e)
                continue;
            // A photograph shows its file name as the context, escaped because the delegate
            // renders the context as HTML.
            const QString context = e->kind == DiscEntry::Kind::Photo ? e->photoName.toHtmlEscaped() : h.context;
            auto* item = new QListWidgetItem(e->title, m_list);
            item->setData(kOrderRole, h.order);
            item->setData(kContextRole, context);
            item->setData(Qt::AccessibleTextRole, e->title + QStringLiteral(", ") + PlainContext(context));
        }
        // A result count equal to kMaxResults may have been cut short, so it is reported as "the
        // first" results.
        status = hits.isEmpty() ? QStringLiteral("Nothing found.")
                 : hits.size() >= kMaxResults ? QStringLiteral("The first %1 results.").arg(kMaxResults)
                 : hits.size() == 1           ? QStringLiteral("1 result.")
                                              : QStringLiteral("%1 results.").arg(hits.size());
        // Selecting the first row lets Enter in the field open the best result straight away.
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
    }
    const int damaged = int(m_search->indexer().damaged().size());
    // The damaged-document note follows the result count, for example "3 results. 2 documents
    // could not be read and are left out."; with an empty query it stands alone.
    if (index && damaged > 0)
        status += (status.isEmpty() ? QString() : QStringLiteral(" "))
                  + (damaged == 1 ? QStringLiteral("1 document could not be read and is left out.")
                                  : QStringLiteral("%1 documents could not be read and are left out.").arg(damaged));
    m_status->setText(status);
    m_status->setAccessibleName(status);
}

void SearchWindow::openResult(int row)
{
    // currentRow is -1 when the list is empty, so item is null and nothing opens.
    QListWidgetItem* item = m_list->item(row);
    if (!item)
        return;
    // The entry's order and the query parsed afresh from the field are passed to DiscSearch::open.
    m_search->open(item->data(kOrderRole).toInt(), ParseQuery(m_query->text()));
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_query && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the field opens the selected result; returning true keeps the key from the
            // line edit.
            openResult(m_list->currentRow());
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // The list follows the arrows while the typing stays in the field.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        default:
            break;
        }
    }
    // Every other event goes on to the field as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace kg
