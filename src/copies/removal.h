// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Removing the copies that the copy runs made in the folder the program writes (the
// program folder, or the per-user folder of an installed program).
namespace kg {

// File menu "&Remove photos from hard drive": asks, deletes the photo copies and closes the
// main window through its normal shutdown, since the running catalogue points at them.
void RemovePhotosClick();
// File menu "&Remove movies from hard drive": asks and deletes the movie copies; the program
// goes on.
void RemoveMoviesClick();

} // namespace kg
