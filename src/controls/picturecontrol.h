// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture controls have in common: the picture they hold and repaint from, and the
// mouse.  A picture may carry a device pixel ratio (decoded at the screen's device pixels):
// it then stands, and is drawn, at its size in device-independent pixels, so that a picture
// decoded at twice the pixels for a screen of ratio 2 takes the place it takes at ratio 1.  Every press is reported with its button; a left-button press and release inside
// the control is a click.  A new or cleared picture lets the control fit itself to it
// before it is repainted.
#include <QFrame>
#include <QImage>

namespace kg {

class PictureControl : public QFrame {
    Q_OBJECT
public:
    void setPicture(const QImage& picture);
    void clearPicture(); // the size stays
    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // The picture's size in device-independent pixels (its pixel size at ratio 1).
    QSize pictureSize() const;

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A left-button press and release inside the control.
    void clicked();

protected:
    explicit PictureControl(QWidget* parent);

    // Called when the picture was set or cleared, before the control is repainted.
    virtual void pictureChanged() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_pressed = false;
};

} // namespace kg
