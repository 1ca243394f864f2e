// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slide-show window: one slide at a time from the photographs, the clip art or the
// insignia pages, a seven-button navigation bar, two jump buttons, the delay setting and a
// status line with a clock.  This file holds the window, its controls at their design
// places, the compact layout of a 640 × 480 screen and the window-level events; what the
// controls do lives beside it (modes, navigation, timers, insignia pages).
#include "controls/mediacontrol.h"

#include <QTimer>
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

namespace kg {

class Panel3D;
class PictureBox;
class PictureControl;
class SpinButton;
class StretchImage;

class frmSlide : public QWidget {
    Q_OBJECT
public:
    // The bar's buttons, left to right, on the media control's first seven buttons.
    static constexpr MediaControl::Button kBkwd = MediaControl::Button::Prev;
    static constexpr MediaControl::Button kFwd = MediaControl::Button::Next;
    static constexpr MediaControl::Button kPlay = MediaControl::Button::Play;
    static constexpr MediaControl::Button kPause = MediaControl::Button::Pause;
    static constexpr MediaControl::Button kJumpBkwd = MediaControl::Button::Back;
    static constexpr MediaControl::Button kJumpFwd = MediaControl::Button::Step;
    static constexpr MediaControl::Button kExit = MediaControl::Button::Stop;

    frmSlide();
    ~frmSlide() override;

    StretchImage* Image1() const { return m_image1; }
    PictureBox* Picture2() const { return m_picture2; }
    PictureBox* Picture3() const { return m_picture3; }
    PictureBox* Picture4() const { return m_picture4; }
    Panel3D* panYear() const { return m_panYear; }
    Panel3D* pnlPhotoNumber() const { return m_pnlPhotoNumber; }
    QPushButton* SSCommand1() const { return m_ssCommand1; }
    QPushButton* SSCommand2() const { return m_ssCommand2; }
    MediaControl* mmSlide() const { return m_mmSlide; }
    QRadioButton* Option1(int i) const { return m_option1.at(size_t(i)); }
    SpinButton* SpinInterval() const { return m_spinInterval; }
    Panel3D* panInterval() const { return m_panInterval; }
    Panel3D* PnlCoStar() const { return m_pnlCoStar; }
    Panel3D* StatusDay() const { return m_statusDay; }
    Panel3D* StatusDate() const { return m_statusDate; }
    Panel3D* StatusTime() const { return m_statusTime; }
    QPushButton* cmdExit() const { return m_cmdExit; }
    QTimer* Timer1() { return &m_timer1; }
    QTimer* Timer2() { return &m_timer2; }
    QTimer* Timer3() { return &m_timer3; }
    QTimer* Timer4() { return &m_timer4; }

    // The controls of the compact layout for a 640 × 480 screen, moved and resized.
    void ApplyCompactLayout();

    // The index of the selected mode button (0 Photos, 1 ClipArt, 2 Insignias).
    int Mode() const;
    // Puts the keyboard focus on "Beginning", the window's resting place for it.
    void ParkFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void rightPress(PictureControl* picture);

    StretchImage* m_image1 = nullptr;
    PictureBox* m_picture2 = nullptr;
    PictureBox* m_picture3 = nullptr;
    PictureBox* m_picture4 = nullptr;
    Panel3D* m_panYear = nullptr;
    Panel3D* m_pnlPhotoNumber = nullptr;
    QPushButton* m_ssCommand1 = nullptr;
    QPushButton* m_ssCommand2 = nullptr;
    MediaControl* m_mmSlide = nullptr;
    std::array<QRadioButton*, 3> m_option1{};
    SpinButton* m_spinInterval = nullptr;
    Panel3D* m_panInterval = nullptr;
    Panel3D* m_pnlCoStar = nullptr;
    Panel3D* m_statusDay = nullptr;
    Panel3D* m_statusDate = nullptr;
    Panel3D* m_statusTime = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QTimer m_timer1;
    QTimer m_timer2;
    QTimer m_timer3;
    QTimer m_timer4;
};

// The window, loaded on its first use.
frmSlide* SlideShow();
bool SlideShowLoaded();
// Closes the loaded window (its close handler runs); it is deleted once control returns to
// the event loop, so a handler of the window itself may call this.
void CloseSlideShow();

} // namespace kg
