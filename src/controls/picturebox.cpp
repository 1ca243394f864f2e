// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/picturebox.h"

#include <QPainter>

namespace kg {

PictureBox::PictureBox(QWidget* parent) : PictureControl(parent)
{
    // The box paints every pixel of itself (its background, then border and picture): laid
    // over the photograph, it is left as it is when a new photograph is painted around it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    setBorder(true);
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToPicture();
}

void PictureBox::setBorder(bool on)
{
    setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(on ? 2 : 0);
    fitToPicture();
}

void PictureBox::setBackColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor PictureBox::backColor() const { return palette().color(QPalette::Window); }

QSize PictureBox::sizeHint() const
{
    if (!hasPicture())
        return QFrame::sizeHint();
    const int frame = 2 * frameWidth();
    return pictureSize() + QSize(frame, frame);
}

void PictureBox::fitToPicture()
{
    if (m_autoSize && hasPicture())
        resize(sizeHint());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!hasPicture())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.drawImage(inside.topLeft(), picture());
}

} // namespace kg
