// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What clicks on the photograph and on the insignia boxes do.
#include <Qt>

namespace kg {

class PictureControl;

// Offers to put the picture of the control with the keyboard focus on the clipboard, when
// the button stored in gsMouseBtn is the right one ("2").
void CopyPictureToClipboard();

// Offers to put the picture of `picture` (a picture box or image control that was
// right-clicked) on the clipboard: Yes clears the clipboard and puts the picture on it.
void OfferPictureCopy(PictureControl* picture);

// A button pressed on the photograph Image4: the right one opens the screen-saver photo
// window, any other walks on to the next selection.
void PhotoPress(Qt::MouseButton button);

// The walk through the collection by clicks on the photograph: the next year, or the next
// category of the walk, and the focus and stepping reset that go with it.
void NextSelectionClick();

} // namespace kg
