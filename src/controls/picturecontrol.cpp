// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/picturecontrol.h"

#include <QMouseEvent>

namespace kg {

PictureControl::PictureControl(QWidget* parent) : QFrame(parent) {}

void PictureControl::setPicture(const QImage& picture)
{
    // The subclass fits itself in pictureChanged before the repaint is scheduled.
    m_picture = picture;
    pictureChanged();
    update();
}

QSize PictureControl::pictureSize() const
{
    // Rounded: a picture decoded at a fractional ratio has a whole number of device pixels.
    return m_picture.deviceIndependentSize().toSize();
}

void PictureControl::clearPicture()
{
    // A null image makes hasPicture() false; the control's size is not changed here.
    m_picture = QImage();
    pictureChanged();
    update();
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    // Every press is accepted, so the release comes here, and mousePressed is emitted for any
    // button.
    event->accept();
    m_pressed = event->button() == Qt::LeftButton;
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the control.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace kg
