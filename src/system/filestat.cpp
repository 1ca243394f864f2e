// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/filestat.h"

#include <QFile>

#include <sys/stat.h>

namespace kg {

bool NativeFileExists(const QString& nativePath)
{
    struct stat st {};
    // An empty path is false without calling stat. stat follows links, so a link to a plain file
    // counts.
    return !nativePath.isEmpty() && ::stat(QFile::encodeName(nativePath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace kg
