// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small file helpers of the copy and screen-saver tests.
#include "copies/copyset.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace kgtest {

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file, making its folder first.
inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Copies in `folder` as a complete run leaves them: the files and the record of the set.
inline void WriteCopySet(const kg::MediaCopies& copies, const QString& folder, const QStringList& names,
                         const QByteArray& bytes = "copied")
{
    for (const QString& name : names)
        Write(folder + u'/' + name, bytes);
    kg::RecordCopySet(copies, names);
}

} // namespace kgtest
