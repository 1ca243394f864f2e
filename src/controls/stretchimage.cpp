// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/stretchimage.h"

#include <QPaintEvent>
#include <QPainter>

namespace kg {

StretchImage::StretchImage(QWidget* parent) : PictureControl(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void StretchImage::setStretch(bool on)
{
    m_stretch = on;
    pictureChanged();
    update();
}

void StretchImage::pictureChanged()
{
    fitToPicture();
    updateOpacity();
}

void StretchImage::fitToPicture()
{
    if (!m_stretch && hasPicture())
        resize(pictureSize());
}

// A picture without transparency that covers the whole control paints every pixel of it:
// the control then tells Qt so, and what lies under it (the form's background) is not
// painted first on every new picture.
void StretchImage::updateOpacity()
{
    const bool opaque = hasPicture() && !picture().hasAlphaChannel()
                        && (m_stretch || QRect(QPoint(), pictureSize()).contains(rect()));
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void StretchImage::resizeEvent(QResizeEvent* event)
{
    PictureControl::resizeEvent(event);
    updateOpacity();
}

QSize StretchImage::sizeHint() const
{
    return hasPicture() ? pictureSize() : QWidget::sizeHint();
}

void StretchImage::paintEvent(QPaintEvent* event)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    if (m_stretch)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target = m_stretch ? rect() : QRect(QPoint(), pictureSize());
    // Boxes laid over the picture leave a region of several rectangles to paint.  Through a
    // clip of one rectangle the picture is copied straight; through a clip of many it goes
    // the slow way, a span at a time: so each rectangle is drawn on its own.
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
        painter.drawImage(target, picture());
        return;
    }
    for (const QRect& part : region) {
        painter.setClipRect(part);
        painter.drawImage(target, picture());
    }
}

} // namespace kg
