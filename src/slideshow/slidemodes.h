// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the slide show from the main window's menu, and switching between its three
// slide sets.
namespace kg {

// mnuSlideShow: prepares the window, starts at the photograph on display and shows the
// window modally; returns when it has closed.
void SlideShowClick();
// Option1(index): 0 Photos, 1 ClipArt, 2 Insignias; the mode's title picture is shown.
void ModeClick(int index);

} // namespace kg
