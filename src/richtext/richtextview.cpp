// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/richtextview.h"

#include "richtext/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace kg {

namespace {
constexpr int kCachedGlyphsUpTo = 2'000'000; // characters
} // namespace

struct RichTextView::PageLayout {
    std::unique_ptr<QTextDocument> doc;
    const QTextDocument* origin = nullptr;
    int revision = -1;
    QPaintDevice* device = nullptr;
    int dpiX = 0, dpiY = 0;
    qreal width = 0;
    std::vector<Band> bands;
};

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

RichTextView::~RichTextView() = default;

bool RichTextView::loadFile(const QString& nativePath)
{
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (data.isEmpty() || !LooksLikeRtf(data))
        return false;
    auto* doc = new QTextDocument(this);
    // Text the document does not format is plain 12-point text, whatever font the window
    // around the view uses for its own captions.
    QFont plain = font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setPointSizeF(12);
    doc->setDefaultFont(plain);
    // A document cut off before its last '}' (a damaged file, a copy that did not finish)
    // is refused rather than shown in part.
    bool complete = false;
    if (!ReadRtf(data, doc, nullptr, &complete) || !complete) {
        delete doc;
        return false;
    }
    QTextDocument* previous = m_loaded;
    setDocument(doc);
    setReadOnly(true);
    delete previous;
    m_loaded = doc;
    m_loadedRevision = doc->revision();
    m_source = std::move(data);
    m_page.reset();
    return true;
}

int RichTextView::textLength() const { return std::max(0, document()->characterCount() - 1); }

std::unique_ptr<QTextDocument> RichTextView::layoutCopy() const
{
    // Reading the file again is faster than cloning and gives the same character positions.
    if (document() == m_loaded && m_loaded->revision() == m_loadedRevision && !m_source.isEmpty()) {
        auto copy = std::make_unique<QTextDocument>();
        copy->setDefaultFont(m_loaded->defaultFont());
        copy->setDefaultTextOption(m_loaded->defaultTextOption());
        if (ReadRtf(m_source, copy.get())) {
            copy->setDefaultTextOption(m_loaded->defaultTextOption());
            if (copy->characterCount() == m_loaded->characterCount())
                return copy;
        }
    }
    return std::unique_ptr<QTextDocument>(document()->clone());
}

RichTextView::PageLayout* RichTextView::pageLayout(QPaintDevice* device, qreal width)
{
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    PageLayout* p = m_page.get();
    if (p && p->origin == document() && p->revision == document()->revision() && p->device == device &&
        p->dpiX == dpiX && p->dpiY == dpiY && p->width == width)
        return p;
    m_page = std::make_unique<PageLayout>();
    p = m_page.get();
    p->origin = document();
    p->revision = document()->revision();
    p->device = device;
    p->dpiX = dpiX;
    p->dpiY = dpiY;
    p->width = width;
    p->doc = layoutCopy();
    p->doc->setParent(nullptr);
    p->doc->setUndoRedoEnabled(false);
    p->doc->setDocumentMargin(0);
    if (device)
        p->doc->documentLayout()->setPaintDevice(device);
    // Lines keep their shaped glyphs after the layout, so that drawing the pages does not
    // shape the text a second time; only for documents of ordinary size, as the glyphs take
    // about forty bytes a character.
    if (p->doc->characterCount() <= kCachedGlyphsUpTo)
        for (QTextBlock b = p->doc->begin(); b.isValid(); b = b.next())
            b.layout()->setCacheEnabled(true);
    p->doc->setTextWidth(width);
    p->bands = Bands(p->doc.get());
    return p;
}

std::vector<RichTextView::Band> RichTextView::Bands(QTextDocument* doc)
{
    std::vector<Band> bands;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->documentSize(); // lays the whole document out
    bool breakNext = false;
    QTextFrame* root = doc->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            const QRectF box = layout->frameBoundingRect(frame);
            bool breakBefore = breakNext || (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            breakNext = frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
            QTextTable* table = qobject_cast<QTextTable*>(frame);
            if (!table) {
                bands.push_back({frame->firstPosition(), box.top(), box.bottom(), breakBefore});
                continue;
            }
            // One band per row, from the top of its highest cell content (less the space
            // above the first row's content) to the next row's top.
            std::vector<std::pair<int, qreal>> rows; // first character, content top
            for (int r = 0; r < table->rows(); ++r) {
                int start = -1;
                qreal top = 0;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (!cell.isValid() || cell.row() != r || cell.column() != c)
                        continue; // covered by a cell merged from above or to the left
                    const qreal cellTop = layout->blockBoundingRect(doc->findBlock(cell.firstPosition())).top();
                    top = start < 0 ? cellTop : std::min(top, cellTop);
                    start = start < 0 ? cell.firstPosition() : std::min(start, cell.firstPosition());
                }
                if (start >= 0)
                    rows.push_back({start, top});
            }
            if (rows.empty()) {
                bands.push_back({frame->firstPosition(), box.top(), box.bottom(), breakBefore});
                continue;
            }
            const qreal lead = rows.front().second - box.top();
            for (size_t r = 0; r < rows.size(); ++r) {
                const qreal top = r == 0 ? box.top() : std::max(bands.back().top, rows[r].second - lead);
                if (r > 0)
                    bands.back().bottom = top;
                bands.push_back({rows[r].first, top, box.bottom(), r == 0 && breakBefore});
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout* lines = block.layout();
        if (!block.isValid() || !lines || lines->lineCount() == 0)
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const qreal y = rect.top() - lines->boundingRect().top();
        const auto policy = block.blockFormat().pageBreakPolicy();
        bool breakBefore = breakNext || (policy & QTextFormat::PageBreak_AlwaysBefore);
        breakNext = policy & QTextFormat::PageBreak_AlwaysAfter;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            bands.push_back({block.position() + line.textStart(), y + line.y(), y + line.y() + line.height(),
                             i == 0 && breakBefore});
        }
    }
    return bands;
}

int RichTextView::formatRange(QPainter* painter, const QRectF& pageRect, int firstChar, bool render)
{
    const int length = textLength();
    if (firstChar >= length)
        return length;
    const int first = std::max(0, firstChar);
    QPaintDevice* device = painter && painter->isActive() ? painter->device() : nullptr;
    PageLayout* page = pageLayout(device, std::max<qreal>(1, pageRect.width()));
    const std::vector<Band>& bands = page->bands;
    if (bands.empty())
        return length;

    auto it = std::upper_bound(bands.begin(), bands.end(), first, [](int pos, const Band& b) { return pos < b.start; });
    size_t i = it == bands.begin() ? 0 : size_t(it - bands.begin()) - 1;
    const qreal top = bands[i].top;
    const qreal limit = top + pageRect.height();
    size_t j = i + 1;
    while (j < bands.size() && !bands[j].breakBefore && bands[j].bottom <= limit)
        ++j;
    const qreal bottom = std::min(bands[j - 1].bottom, limit);
    const int next = j < bands.size() ? std::max(bands[j].start, first + 1) : length;

    if (render && painter && painter->isActive()) {
        painter->save();
        painter->setClipRect(QRectF(pageRect.left(), pageRect.top(), pageRect.width(), bottom - top), Qt::IntersectClip);
        painter->translate(pageRect.left(), pageRect.top() - top);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every line that touches its clip; kept a hair inside the page so
        // that the lines just above and below it are not drawn at all (clipped text would
        // still be in the printed file and be found by a search or copied with the page).
        const qreal hair = std::min<qreal>(1.0, (bottom - top) / 4);
        context.clip = QRectF(0, top + hair, pageRect.width(), std::max<qreal>(0, bottom - top - 2 * hair));
        context.palette.setColor(QPalette::Text, Qt::black);
        page->doc->documentLayout()->draw(painter, context);
        painter->restore();
    }
    return std::min(next, length);
}

} // namespace kg
