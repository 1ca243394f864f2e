// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/videodisplay.h"

#include <QPainter>

namespace kg {

VideoDisplay::VideoDisplay(QWidget* parent) : QWidget(parent)
{
    // The palette's Window colour fills the widget behind the frame and around it.
    setAutoFillBackground(true);
}

void VideoDisplay::setFrame(const QImage& frame)
{
    m_frame = frame;
    update();
    // frameShown is emitted on every call, even for the same frame.
    emit frameShown();
}

void VideoDisplay::clearFrame()
{
    // Clearing an empty display skips the repaint.
    if (m_frame.isNull())
        return;
    m_frame = QImage();
    update();
}

void VideoDisplay::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    const QSize size = m_frame.deviceIndependentSize().toSize();
    // The frame is centred by half the leftover space, e.g. width 300 and frame 200 gives x 50; a
    // larger frame gets a negative offset and is cut evenly on both sides.
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), m_frame);
}

} // namespace kg
