// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Installing the screen saver: the photo folder and delay written to the settings store
// where the screen-saver program reads them, and the program copied into the system folder.
#include <QString>

namespace kg {

// The screen-saver program beside the main program, and its name in the system folder.
inline constexpr const char* kSaverProgramName = "Kestrana2001.scr";
// The settings store's application name and section the screen-saver program reads.
QString SaverSettingsApp(); // "SCRNSAVE: The Kestrana Gallerion 2001"
inline constexpr const char* kSaverSection = "Settings";

// SSCommand4 ("Install").  Every failure from the photo folder on is reported as "ER049";
// settings written before it stay written.
void InstallScreenSaverClick();

// The message that ends a successful installation.
QString SaverInstalledMessage();

} // namespace kg
