// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placement of the slide show's controls in twips, kept exact.
//
// The show's layout rules do arithmetic on design positions ("left = left of the button
// before + its width", "top = top of the bar − its height − 300").  Done on pixels, every
// step would lose the remainder of a division by 15 and the compact layout would drift by a
// pixel here and there.  So a control placed through these helpers remembers its twips, and
// the getters give them back for as long as the control still stands where they put it; a
// control that moved or resized by itself since (a picture box sized to its picture) is read
// from its pixels.
class QWidget;

namespace kg::slide {

int Left(const QWidget* w);
int Top(const QWidget* w);
int Width(const QWidget* w);
int Height(const QWidget* w);

void Move(QWidget* w, int left, int top);
void SetLeft(QWidget* w, int left);
void SetTop(QWidget* w, int top);
void SetWidth(QWidget* w, int width);
void SetHeight(QWidget* w, int height);
void Place(QWidget* w, int left, int top, int width, int height);

} // namespace kg::slide
