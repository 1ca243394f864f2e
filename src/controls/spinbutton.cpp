// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/spinbutton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace kg {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    // StrongFocus lets both tab and click give the focus the arrow keys need.
    setFocusPolicy(Qt::StrongFocus);
    // The timer starts with the first delay when an arrow is pressed; at its first timeout its
    // interval is switched to the repeat interval.
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The release may never arrive (a handler opened a dialog, the control was hidden):
        // repeat only while the button is really held.
        if (!isVisible() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            stopRepeat();
            return;
        }
        // With the defaults the first repeat comes 400 ms after the press, then one every 100 ms.
        m_repeat.setInterval(m_interval);
        // The cursor is read at each tick because no move events are tracked; off the arrow the
        // timer keeps running without firing, so moving back onto the arrow resumes the repeat.
        const QPoint at = mapFromGlobal(QCursor::pos());
        // Repeat only while the pointer stays on the pressed arrow.
        const QRect area = m_pressed == Part::Up ? upRect() : downRect();
        if (area.contains(at))
            fire(m_pressed);
    });
}

void SpinButton::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

void SpinButton::setRepeatDelay(int firstMs, int intervalMs)
{
    // Delays under 1 ms are raised to 1, e.g. 0 becomes 1.
    m_firstDelay = qMax(1, firstMs);
    m_interval = qMax(1, intervalMs);
}

QRect SpinButton::upRect() const
{
    const QRect r = rect();
    // Vertical: the top half is up; an odd height gives the extra pixel to down, e.g. height 25
    // gives up 12, down 13.
    if (m_orientation == Qt::Vertical)
        return QRect(r.left(), r.top(), r.width(), r.height() / 2);
    // Horizontal: the right half is up and takes the extra pixel, e.g. width 33 gives down 16, up
    // 17.
    const int half = r.width() / 2;
    return QRect(r.left() + half, r.top(), r.width() - half, r.height());
}

QRect SpinButton::downRect() const
{
    const QRect r = rect();
    if (m_orientation == Qt::Vertical) {
        const int half = r.height() / 2;
        return QRect(r.left(), r.top() + half, r.width(), r.height() - half);
    }
    return QRect(r.left(), r.top(), r.width() / 2, r.height());
}

QSize SpinButton::sizeHint() const
{
    return m_orientation == Qt::Vertical ? QSize(16, 24) : QSize(32, 16);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto drawPart = [&](const QRect& area, Part part) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = area;
        // The pressed arrow is drawn sunken and the other raised.
        button.state |= m_pressed == part ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);

        QStyleOption arrow;
        arrow.initFrom(this);
        // The arrow is inset a fifth of the smaller side and at least 1 px, e.g. a 16×12 area
        // gives an inset of 2.
        const int inset = qMax(1, qMin(area.width(), area.height()) / 5);
        arrow.rect = area.adjusted(inset, inset, -inset, -inset);
        QStyle::PrimitiveElement element;
        if (m_orientation == Qt::Vertical)
            element = part == Part::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
        else
            element = part == Part::Up ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
        style()->drawPrimitive(element, &arrow, &painter, this);
    };
    drawPart(upRect(), Part::Up);
    drawPart(downRect(), Part::Down);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    // A press that lands on neither arrow does nothing.
    const Part part = upRect().contains(at) ? Part::Up : downRect().contains(at) ? Part::Down : Part::None;
    if (part == Part::None)
        return;
    m_pressed = part;
    update();
    // The timer starts before the signal, so a handler that disables the control (changeEvent then
    // calls stopRepeat) stops it; emitting first would leave the timer started after the stop.
    m_repeat.start(m_firstDelay);
    fire(part);
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A left release ends any repeat and redraws the arrow raised.
    if (event->button() == Qt::LeftButton)
        stopRepeat();
    QWidget::mouseReleaseEvent(event);
}

void SpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        fire(Part::Up);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        fire(Part::Down);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the four arrow keys are accepted; others went to the base class.
    event->accept();
}

void SpinButton::changeEvent(QEvent* event)
{
    // A handler may disable the control from inside spinUp()/spinDown(); no repeat then.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopRepeat();
    QWidget::changeEvent(event);
}

void SpinButton::fire(Part part)
{
    // A disabled control emits nothing, whether from the mouse, the keys or the repeat timer.
    if (!isEnabled())
        return;
    if (part == Part::Up)
        emit spinUp();
    else if (part == Part::Down)
        emit spinDown();
}

void SpinButton::stopRepeat()
{
    m_repeat.stop();
    // The control is repainted only when an arrow was shown pressed.
    if (m_pressed != Part::None) {
        m_pressed = Part::None;
        update();
    }
}

} // namespace kg
