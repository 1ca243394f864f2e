#include "system/filedelete.h"

#include "system/paths.h"
#include "system/runtime.h"

#include <QFile>
#include <QFileInfo>

namespace kg {

void DeleteFile(const QString& path)
{
    const QString native = NativePath(path);
    if (!QFileInfo(native).isFile())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found: ") + path);
    QFile file(native);
    if (!file.remove())
        throw RuntimeError(rterr::PermissionDenied, QStringLiteral("Permission denied: ") + path);
}

} // namespace kg
