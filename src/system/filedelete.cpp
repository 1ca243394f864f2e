// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/filedelete.h"

#include "system/fileerrors.h"
#include "system/filefaults.h"
#include "system/paths.h"
#include "system/runtime.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace kg {

void DeleteFile(const QString& path)
{
    const QString native = NativePath(path);
    if (!QFileInfo(native).isFile())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + path);
    // The reason the file stays (a read-only disk, a file in use) is the system's own.
    if (const int fault = detail::DeleteFault(native))
        RaiseFromErrno(fault, path);
    if (::unlink(QFile::encodeName(native).constData()) != 0 && errno != ENOENT)
        RaiseFromErrno(errno, path);
}

} // namespace kg
