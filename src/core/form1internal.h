// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers that the main window's source files share; not for use outside the window.
#include <QString>

namespace kg::form1 {

// Index in parentheses of a control-array name ("mnuArt(3)" -> 3), -1 without one.
int IndexOf(const QString& name, const QString& array);

} // namespace kg::form1
