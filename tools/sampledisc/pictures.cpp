// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace sd {

// Hashes the UTF-8 key with MD5 and takes four bytes: bytes 0 and 1 as a big-endian 16-bit number
// modulo 360 give the hue, byte 2 gives a saturation of 90…169 and byte 3 a value of 200…249. The
// same key always yields the same colour, and neighbouring keys land far apart on the wheel.
QColor ColourFor(const QString& key)
{
    // A hash spreads neighbouring codes ("53", "54") over the colour wheel; the fixed
    // saturation and value keep dark text readable on every background.
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    // Example: bytes 0x01 0x2C read as 300, so the hue is 300; any 16-bit number wraps into 0…359.
    const int hue = ((static_cast<unsigned char>(h[0]) << 8) | static_cast<unsigned char>(h[1])) % 360;
    const int sat = 90 + static_cast<unsigned char>(h[2]) % 80;
    const int val = 200 + static_cast<unsigned char>(h[3]) % 50;
    return QColor::fromHsv(hue, sat, val);
}

namespace {

// The pixel size is rounded and held at 1 or more, because a zero or negative pixel size is not
// accepted by QFont. Hinting is turned off so glyph outlines are not snapped to the pixel grid.
QFont FontOfPixelSize(qreal px, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws text centred in box, shrinking the font until it fits the box's width.
void DrawFitted(QPainter& p, const QRectF& box, const QString& text, qreal px, bool bold)
{
    // Empty text, or a box narrower than 2 pixels, draws nothing.
    if (text.isEmpty() || box.width() < 2)
        return;
    QFont f = FontOfPixelSize(px, bold);
    // At most 12 rounds: each one measures the text and scales the size by box width over text
    // width, never below 6 pixels. Example: 40 px text measuring 300 in a 200-wide box becomes 26
    // px (26.67 truncated) and is measured again. Text still too wide at 6 px is drawn anyway,
    // centred and overflowing the box.
    for (int i = 0; i < 12; ++i) {
        const qreal w = QFontMetricsF(f).horizontalAdvance(text);
        if (w <= box.width() || f.pixelSize() <= 6)
            break;
        f.setPixelSize(qMax(6, static_cast<int>(f.pixelSize() * box.width() / w)));
    }
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, text);
}

// Every coordinate is a fraction of r, so the same shape scales to any card. With outlineOnly the
// body is a grey unfilled outline with white wheels and empty glass; otherwise the body takes the
// given colour, the wheels are near black and the glass is light blue.
void DrawCar(QPainter& p, const QRectF& r, const QColor& body, bool outlineOnly)
{
    const QColor line = outlineOnly ? QColor(150, 150, 150) : QColor(Qt::black);
    // Long hood, short deck, two wheels: the shape of a two-seat sports car.
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    QPainterPath path;
    path.moveTo(x + 0.02 * w, y + 0.70 * h);
    path.cubicTo(x + 0.02 * w, y + 0.50 * h, x + 0.10 * w, y + 0.45 * h, x + 0.30 * w, y + 0.42 * h);
    path.cubicTo(x + 0.40 * w, y + 0.20 * h, x + 0.55 * w, y + 0.15 * h, x + 0.66 * w, y + 0.38 * h);
    path.cubicTo(x + 0.85 * w, y + 0.40 * h, x + 0.98 * w, y + 0.48 * h, x + 0.98 * w, y + 0.68 * h);
    path.lineTo(x + 0.98 * w, y + 0.78 * h);
    path.lineTo(x + 0.02 * w, y + 0.78 * h);
    path.closeSubpath();
    // The outline width follows the width of r, at least 1 pixel.
    p.setPen(QPen(line, qMax(1.0, w / 160)));
    p.setBrush(outlineOnly ? QBrush(Qt::NoBrush) : QBrush(body));
    p.drawPath(path);
    p.setBrush(outlineOnly ? QBrush(Qt::white) : QBrush(QColor(30, 30, 30)));
    const qreal wr = 0.11 * w;
    // The wheel radius is a fraction of the width, not the height, so both wheels keep their
    // roundness however r is stretched.
    p.drawEllipse(QPointF(x + 0.22 * w, y + 0.78 * h), wr, wr);
    p.drawEllipse(QPointF(x + 0.80 * w, y + 0.78 * h), wr, wr);
    p.setBrush(outlineOnly ? QBrush(Qt::NoBrush) : QBrush(QColor(170, 210, 240)));
    QPainterPath glass;
    glass.moveTo(x + 0.36 * w, y + 0.41 * h);
    glass.cubicTo(x + 0.44 * w, y + 0.25 * h, x + 0.54 * w, y + 0.23 * h, x + 0.60 * w, y + 0.38 * h);
    glass.closeSubpath();
    p.drawPath(glass);
}

// Lightness above 140 (of 255) takes black text, anything darker takes white.
QColor TextColourOn(const QColor& bg) { return bg.lightness() > 140 ? Qt::black : Qt::white; }

} // namespace

// Paints the background for the card's look, then up to three text bands: headline, caption and
// file name. Cards under 120 pixels wide are tiny: they get no car, and only posters keep caption
// and file name on them.
QImage RenderCard(const Card& c)
{
    // The image starts uninitialised; every look below begins with a fill of the whole image, so
    // no stale pixels remain.
    QImage img(c.size, QImage::Format_RGB32);
    const qreal W = c.size.width(), H = c.size.height();
    const bool tiny = W < 120;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The default ink follows the background; Drawing and Script set black because their
    // backgrounds are white or a light-to-dark gradient.
    QColor ink = TextColourOn(c.background);
    switch (c.look) {
    case Look::Photo: {
        p.fillRect(img.rect(), c.background);
        p.fillRect(QRectF(0, H * 0.72, W, H * 0.28), c.background.darker(130));
        if (!tiny)
            DrawCar(p, QRectF(W * 0.18, H * 0.36, W * 0.64, H * 0.45), c.background.darker(170), false);
        break;
    }
    case Look::Drawing:
        p.fillRect(img.rect(), Qt::white);
        p.setPen(QPen(c.background.darker(150), qMax(2.0, W / 100)));
        p.drawRect(QRectF(2, 2, W - 4, H - 4));
        if (!tiny)
            DrawCar(p, QRectF(W * 0.15, H * 0.30, W * 0.70, H * 0.45), Qt::white, true);
        ink = Qt::black;
        break;
    case Look::Emblem: {
        p.fillRect(img.rect(), QColor(25, 25, 40));
        p.setPen(QPen(QColor(230, 200, 90), qMax(1.0, W / 60)));
        p.setBrush(c.background);
        p.drawEllipse(QRectF(W * 0.04, H * 0.06, W * 0.92, H * 0.88));
        ink = TextColourOn(c.background);
        break;
    }
    case Look::Script: {
        QLinearGradient g(0, 0, 0, H);
        g.setColorAt(0, QColor(245, 245, 250));
        g.setColorAt(0.5, c.background);
        g.setColorAt(1, QColor(90, 90, 100));
        p.fillRect(img.rect(), g);
        ink = Qt::black;
        break;
    }
    case Look::Poster:
        p.fillRect(img.rect(), QColor(250, 248, 240));
        p.fillRect(QRectF(W * 0.05, H * 0.05, W * 0.90, H * 0.90), c.background);
        if (!tiny)
            DrawCar(p, QRectF(W * 0.12, H * 0.45, W * 0.76, H * 0.34), c.background.darker(180), false);
        break;
    case Look::Plain:
        p.fillRect(img.rect(), c.background);
        p.setPen(QPen(c.background.darker(160), qMax(1.0, W / 80)));
        p.drawRect(QRectF(1, 1, W - 2, H - 2));
        break;
    }

    p.setPen(ink);
    // Emblems take a 14% margin to keep text inside the ellipse, posters 9% to keep it inside the
    // frame drawn at 5%.
    const qreal margin = W * (c.look == Look::Emblem ? 0.14 : c.look == Look::Poster ? 0.09 : 0.04);
    const bool tall = c.look == Look::Photo || c.look == Look::Poster;
    // Photos and posters keep a short headline band at the top so the middle stays free for the
    // car. Example for a 640×480 photo: head at y 19.2 with height 105.6, caption from 124.8 with
    // height 48, file name from 412.8 with height 57.6.
    const QRectF head(margin, H * (tall ? 0.04 : 0.08), W - 2 * margin, H * (tall ? 0.22 : 0.40));
    const QRectF sub(margin, head.bottom(), W - 2 * margin, H * (tall ? 0.10 : 0.22));
    const QRectF foot(margin, H * (tall ? 0.86 : 0.72), W - 2 * margin, H * (tall ? 0.12 : 0.24));
    // Each band's starting font size is a fixed share of its height; DrawFitted only shrinks it
    // from there.
    DrawFitted(p, head, c.headline, head.height() * 0.62, true);
    if (!tiny || c.look == Look::Poster) {
        DrawFitted(p, sub, c.caption, sub.height() * 0.6, false);
        DrawFitted(p, foot, c.file, foot.height() * 0.55, false);
    }
    // The painter is ended before the image is returned, so all painting is finished on it.
    p.end();
    return img;
}

// Encodes into an in-memory buffer; a failed write returns an empty array rather than partial
// bytes.
QByteArray EncodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(quality);
    if (!w.write(image))
        return {};
    return bytes;
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "png");
    if (!w.write(image))
        return {};
    return bytes;
}

QByteArray TruncatedJpeg(const QByteArray& jpeg)
{
    // A JPEG cut inside its entropy-coded data still decodes (the decoder pads the missing
    // rows with grey), so the cut falls halfway to the start-of-scan marker: the Huffman
    // tables and the frame header are incomplete and decoding must fail.
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // If no start-of-scan marker is found (indexOf gives -1) or it stands at offset 0, half of the
    // whole file is kept instead. Example: the marker at offset 600 keeps the first 300 bytes.
    const qsizetype cut = sos > 0 ? sos / 2 : jpeg.size() / 2;
    return jpeg.left(cut);
}

} // namespace sd
