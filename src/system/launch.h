// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a program file from the content disc is started on this system.
//
// The disc's installers are Windows programs.  On Linux such a file runs where it can:
//   - a file this user may execute (a native program or a script with its "#!" line) is
//     started as it is;
//   - a Windows program (it begins with the "MZ" signature) is started through `wine` when
//     wine is installed;
//   - anything else cannot be started, and the caller reports it as a failure.
#include <QString>

namespace kg {

// The command line that starts the native file `nativePath` (quoted for ShellAndWait), or an
// empty string when the file is missing or cannot be started here.
QString LaunchCommandLine(const QString& nativePath);

} // namespace kg
