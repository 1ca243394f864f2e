// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Connects the main window's buttons, menu items and picture controls to the handlers of
// the windows and panels that live outside it.  Called once, at the end of the main
// window's construction; each group below belongs to one subsystem.
namespace kg {

class Form1;

void ConnectWindows(Form1& f);

} // namespace kg
