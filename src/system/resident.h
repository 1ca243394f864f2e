// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resident size of this process, for the tests and benchmarks that watch memory.
#include <QtGlobal>

namespace kg {

// Resident set size in bytes (0 where /proc cannot be read).
qint64 ResidentBytes();

} // namespace kg
