// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a change of selection or a photo step asks of the windows and panels around the
// photograph.  Each does nothing while the window or panel it serves does not exist yet.
namespace kg {

// Reloads each visible insignia and clip-art box for the selection, or hides all five for
// the categories that have none.
void RefreshInsigniaBoxes();
// Closes the slide-show window when it is loaded.
void CloseSlideShowWindow();
// Closes the document viewer when it is loaded.
void CloseDocumentViewer();
// Takes the screen-saver photo window off the top and unloads it when it is loaded (the
// slide show and the oversize viewer close it before they open).
void CloseScreenSaverPhotoWindow();
// Sets the screen-saver buttons for the photograph on display.
void UpdateScreenSaverButtons();

} // namespace kg
