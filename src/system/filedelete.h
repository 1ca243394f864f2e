// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deleting one named file (no pattern: a name holding * or ? is taken literally).
#include <QString>

namespace kg {

// Deletes the plain file at the path (program form, see paths.h).  Raises 53 when there is
// no such file; when it cannot be deleted, the failure of its reason (70 for a refusal or a
// read-only disk, 75 for a file in use; see RaiseFromErrno).
void DeleteFile(const QString& path);

} // namespace kg
