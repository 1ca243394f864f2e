// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-saver panel pnlSSaver of the main window: which photographs the screen saver
// shows, how long each stays on screen, and the buttons Install, Cancel/Exit and Help.
#include <QString>
#include <cstdint>

class QPushButton;
class QRadioButton;

namespace kg {

class Form1;
class Panel3D;
class SpinButton;

struct SaverPanelControls {
    Panel3D* panel = nullptr;
    QRadioButton* allPhotos = nullptr;      // Option1(0)
    QRadioButton* selectedPhotos = nullptr; // Option1(1)
    SpinButton* SpinInterval = nullptr;
    Panel3D* panInterval = nullptr;
    QPushButton* SSCommand4 = nullptr; // Install
    QPushButton* SSCommand6 = nullptr; // Cancel / Exit
    QPushButton* SSCommand5 = nullptr; // Help
};

// Fills the main window's hidden pnlSSaver with its controls (once, at construction).
void BuildSaverPanel(Form1& f);
SaverPanelControls SaverPanel();

// File menu "&Install Screen saver": places and shows the panel with a delay of one second.
void SaverMenuClick();
// The arrows of SpinInterval.
void SaverDelayDown();
void SaverDelayUp();
// The delay an arrow gives from `current` milliseconds, and its text (" Seconds" always).
std::int32_t ShorterSaverDelay(std::int32_t current);
std::int32_t LongerSaverDelay(std::int32_t current);
QString SaverDelayText(std::int32_t delay);
// SSCommand6: hides the panel.  SSCommand5: the screen-saver help page beside the window.
void SaverCloseClick();
void SaverHelpClick();

} // namespace kg
