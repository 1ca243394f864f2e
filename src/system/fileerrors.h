// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time error a failed file operation raises, from the system's error number.
#include <QString>

namespace kg {

// ENOENT → 53 "File not found", ENOTDIR → 76 "Path not found", EACCES/EPERM/EROFS → 70
// "Permission denied", ENOSPC/EDQUOT → 61 "Disk full", anything else → 75.  `what` (the
// path in the program's own form) follows the description.
[[noreturn]] void RaiseFromErrno(int err, const QString& what);

} // namespace kg
