// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Check Screen Resolution Setting": tells the user whether the screen has the size the
// windows are laid out for (800 × 600 pixels at 15 twips to the pixel) and how to set it.
#include <QString>

namespace kg {

// A number as text with a leading blank when it is not negative (1024 → " 1024").
QString NumberText(int n);

// The advice for a screen of another size; the pixel sizes are the screen's twips divided
// by 15, whatever the real pixel size.
QString ResolutionAdvice();

// The menu item's handler.
void CheckScreenClick();

} // namespace kg
