// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/resident.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace kg {

// Takes the second field of /proc/self/statm, the resident page count, times the page size: 2500
// pages of 4096 bytes give 10,240,000.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

} // namespace kg
