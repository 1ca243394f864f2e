// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image control.  With stretching on (the default) it draws its picture scaled, smoothly,
// to its own size; with stretching off it takes the size of its picture and shows it at
// natural size.  It has no border and no background of its own, never takes the keyboard
// focus, and reports every mouse press with its button.
#include "controls/picturecontrol.h"

namespace kg {

class StretchImage : public PictureControl {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);

    // Switching stretching off with a picture loaded resizes the control to the picture.
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pictureChanged() override;
    void fitToPicture();
    void updateOpacity();

    bool m_stretch = true;
};

} // namespace kg
