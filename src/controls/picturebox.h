// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture box: shows its picture at natural size in its top-left corner, over a background
// colour, with an optional sunken border.  With autosize on it takes the size of its picture
// (plus the border).  It keeps the picture and repaints from it, can hold child widgets, takes
// the keyboard focus on a press (so the focused control is the box that was clicked), and
// reports every mouse press with its button.
#include "controls/picturecontrol.h"

#include <QColor>

namespace kg {

class PictureBox : public PictureControl {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Switching autosize on with a picture loaded resizes at once.
    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }

    void setBorder(bool on);
    bool border() const { return frameShape() != QFrame::NoFrame; }

    void setBackColor(const QColor& color);
    QColor backColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pictureChanged() override { fitToPicture(); }
    void fitToPicture();

    bool m_autoSize = false;
};

} // namespace kg
