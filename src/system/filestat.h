// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's existence by its native path, for checks made on every photo step.
#include <QString>

namespace kg {

// True when a plain file exists at the native path (one stat; the name is not matched
// without regard to case, as NativePath would).
bool NativeFileExists(const QString& nativePath);

} // namespace kg
