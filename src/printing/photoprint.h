// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the photograph on display under a two-line heading, and the printer set-up.
namespace kg {

// "Print &Photo": asks, then prints the picture of Image4 on one page.  A failure (no
// printer, a printer that refuses the job, an unwritable file) is reported in a message
// box; the program keeps running and the job is ended so that nothing runs into a later one.
void PrintPhotoClick();

// "Print &Setup": the system's printer dialog; the printer chosen there is the printer of
// every later job of the program.  Cancel changes nothing.
void PrintSetupClick();

} // namespace kg
