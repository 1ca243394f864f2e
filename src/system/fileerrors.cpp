// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/fileerrors.h"

#include "system/runtime.h"

#include <cerrno>

namespace kg {

// Every branch throws, so nothing after a call to this runs. EPERM and EROFS share the EACCES
// answer. Any number not listed, such as EIO or EBUSY, falls to the default and raises the
// path/file access error.
[[noreturn]] void RaiseFromErrno(int err, const QString& what)
{
    switch (err) {
    case ENOENT: throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + what);
    case ENOTDIR: throw RuntimeError(rterr::PathNotFound, QStringLiteral("Path not found: ") + what);
    case EACCES:
    case EPERM:
    case EROFS: throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + what);
    case ENOSPC:
    case EDQUOT: throw RuntimeError(rterr::DiskFull, QStringLiteral("Disk full: ") + what);
    default: throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error: ") + what);
    }
}

} // namespace kg
