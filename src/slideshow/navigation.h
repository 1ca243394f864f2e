// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving through the slide set: the bar's steps and jumps, "Beginning" and "Middle", the
// comma and full-stop keys, Play and Pause, and the bar's Exit, which brings the main window
// to the photograph the show reached.
#include <QString>

namespace kg {

enum class SlideMove { Bkwd, Fwd, JumpBkwd, JumpFwd };

// The insignia page after a move (53 … 82, 84 … 102; 83 is skipped).
int MovedPage(SlideMove move, int p);

// The label a step or jump gives a clip-art file name ("Callaway Twin-Turbo ", "1953 " …);
// each of the four handlers tests the names its own way.
QString ClipArtStepLabel(SlideMove move, const QString& fileName);

void PrevSlide();
void NextSlide();
void JumpBkwdClick();
void JumpFwdClick();
void BeginningClick();
void MiddleClick();
void PlayClick();
void PauseClick();
// Key-down on "Beginning": 188 (comma) steps back, 190 (full stop) forward.
void SlideKey(int keyCode);
// The bar's Exit.
void ExitClick();

} // namespace kg
