// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/panel3d.h"

#include <QMouseEvent>
#include <QPainter>

namespace kg {

Panel3D::Panel3D(QWidget* parent) : QFrame(parent)
{
    // The panel fills itself with the palette's Window colour, so a colour set by setBackColor
    // shows behind the caption and any children.
    setAutoFillBackground(true);
    // QFrame starts with no frame, so the default bevel (raised, 1 px) has to be applied here for
    // a new panel to show it.
    applyBevel();
}

void Panel3D::setCaption(const QString& caption)
{
    m_caption = caption;
    // The caption doubles as the accessible name, so the two never differ.
    setAccessibleName(caption);
    update();
}

void Panel3D::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Panel3D::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    applyBevel();
}

void Panel3D::setBevelWidth(int px)
{
    // Negative widths are clamped, e.g. -3 becomes 0, so the line width set by applyBevel is never
    // negative.
    m_bevelWidth = qMax(0, px);
    applyBevel();
}

void Panel3D::applyBevel()
{
    // Each bevel maps onto a QFrame style; the Panel shape draws the line width as the bevel
    // width.
    switch (m_bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Inset:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    // The width is set for every bevel, so it is kept and takes effect if the bevel later changes
    // from None.
    setLineWidth(m_bevelWidth);
    update();
}

void Panel3D::setForeColor(const QColor& color)
{
    // The palette is copied, changed and set back; WindowText is the colour paintEvent draws the
    // caption with.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

QColor Panel3D::foreColor() const { return palette().color(QPalette::WindowText); }

void Panel3D::setBackColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor Panel3D::backColor() const { return palette().color(QPalette::Window); }

void Panel3D::setCaptionPainted(bool painted)
{
    m_captionPainted = painted;
    update();
}

QRect Panel3D::captionRect() const
{
    // The caption sits inside the bevel and is kept 2 px from the left and right edges.
    return contentsRect().adjusted(2, 0, -2, 0);
}

int Panel3D::captionFlags() const
{
    // Captions are shown literally: an ampersand is no access-key marker on a panel.
    return int(m_alignment) | (m_caption.contains(u'\n') ? 0 : Qt::TextSingleLine);
}

void Panel3D::paintEvent(QPaintEvent* event)
{
    // The frame and bevel are drawn first, so the caption is painted over them.
    QFrame::paintEvent(event);
    if (!m_captionPainted || m_caption.isEmpty())
        return;
    QPainter painter(this);
    // A disabled panel draws its caption in the Disabled colour group's WindowText.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawText(captionRect(), captionFlags(), m_caption);
}

void Panel3D::mousePressEvent(QMouseEvent* event)
{
    // Only the left button arms a click; other buttons go to QFrame.
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed)
        event->accept(); // keep the release coming to this panel
    else
        QFrame::mousePressEvent(event);
}

void Panel3D::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs both press and release with the left button and the release inside the panel:
    // a drag out and release elsewhere emits nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // The press is cleared before clicked() is emitted, so a handler always finds the panel with
    // no press pending.
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace kg
