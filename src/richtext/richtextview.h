// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rich-text view: a read-only text widget that loads RTF files and lays its text out
// page by page for printing.
//
// Page layout: formatRange works on a second copy of the document (the widget's own
// document keeps the widget's layout).  The copy is read again from the file's bytes when
// the document is still the one loadFile made, else cloned; it gets no margin, the page
// rectangle's width as its text width and the painter's device for font metrics (so a
// printer lays the text out at its own resolution), and is laid out once as one endless
// page.  That layout is cut into bands: each line of a paragraph is a band, each table row
// is one band.  A page takes the band holding `firstChar` and the bands after it while
// they fit the rectangle's height (always at least one), stops before a paragraph or table
// that starts with a page break, and is drawn by translating the painter so that the
// first band's top lands on the rectangle's top, clipped to the rectangle.  The copy and
// its bands are kept for the next call with the same width and device, so a page loop
// lays the document out once.  A table row taller than the page is drawn clipped.
#include <QTextEdit>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

namespace kg {

class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
    ~RichTextView() override;

    // Loads an RTF file.  False on a missing, empty, unreadable, truncated (its outermost
    // group never closed) or non-RTF file; the previous content then stays.
    bool loadFile(const QString& nativePath);

    // Characters in the document (QTextDocument::characterCount() - 1).
    int textLength() const;

    // Lays out the text from character `firstChar` into `pageRect` (in the painter's
    // coordinates: device pixels for an untransformed painter) and draws it when `render`
    // is true.  Returns the first character that did not fit, textLength() when all did;
    // always more than `firstChar` while text remains.  `painter` may be null when only
    // measuring (screen metrics then).
    int formatRange(QPainter* painter, const QRectF& pageRect, int firstChar, bool render = true);

private:
    struct Band {
        int start;        // first character
        qreal top, bottom;
        bool breakBefore; // a page break comes before it
    };
    struct PageLayout;

    PageLayout* pageLayout(QPaintDevice* device, qreal width);
    std::unique_ptr<QTextDocument> layoutCopy() const;
    static std::vector<Band> Bands(QTextDocument* doc);

    QTextDocument* m_loaded = nullptr; // the document loadFile made (owned by this view)
    int m_loadedRevision = -1;
    QByteArray m_source;
    std::unique_ptr<PageLayout> m_page;
};

} // namespace kg
