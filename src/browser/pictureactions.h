#pragma once
// What clicks on the photograph and on the insignia boxes do.
namespace kg {

// Offers to put the picture of the control with the keyboard focus on the clipboard, when
// the button stored in gsMouseBtn is the right one ("2").
void CopyPictureToClipboard();

} // namespace kg
