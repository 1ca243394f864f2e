// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/launch.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kg {

namespace {

// Wraps the text in double quotes and turns each inner quote into three. For example, a"b becomes
// "a"""b".
QString Quoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

bool IsWindowsProgram(const QString& nativePath)
{
    QFile file(nativePath);
    // A file that cannot be opened, or is shorter than two bytes, is not taken as a Windows
    // program.
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

} // namespace

QString LaunchCommandLine(const QString& nativePath)
{
    const QFileInfo info(nativePath);
    if (!info.isFile())
        return QString();
    // The MZ test comes before the execute test, so a Windows program always goes through wine.
    // Without wine it gives an empty string even if the file is executable.
    if (IsWindowsProgram(nativePath)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        return wine.isEmpty() ? QString() : Quoted(wine) + u' ' + Quoted(info.absoluteFilePath());
    }
    if (info.isExecutable())
        return Quoted(info.absoluteFilePath());
    return QString();
}

} // namespace kg
