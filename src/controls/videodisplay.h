// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surface a media control draws video into: it keeps the last frame it was given and
// paints it over its background colour, centred.  It knows nothing of the player; the media
// control hands it frames already scaled to the widget's size.
#include <QImage>
#include <QWidget>

namespace kg {

class VideoDisplay : public QWidget {
    Q_OBJECT
public:
    explicit VideoDisplay(QWidget* parent = nullptr);

    // Shows `frame` (any size; drawn centred) and announces it.
    void setFrame(const QImage& frame);
    // Back to the bare background.
    void clearFrame();
    const QImage& frame() const { return m_frame; }

signals:
    void frameShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};

} // namespace kg
