// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace kg {

// Slashes become underscores, so "a/b" names the file "a_b.ini" directly inside the
// kestrana-gallerion folder of the generic config location.
QString SettingsFile(const QString& appName)
{
    QString name = appName;
    name.replace(u'/', u'_'); // an application name is a file name, never a path
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kestrana-gallerion/") + name + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    // Each call opens the file afresh. A missing file or key gives an invalid value and so the
    // default, while a stored empty string is returned as empty.
    QSettings s(SettingsFile(appName), QSettings::IniFormat);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value)
{
    const QString file = SettingsFile(appName);
    // The result of creating the folder is not checked here. Success is judged only by the status
    // after the sync.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
    // The sync writes the file now, so the status reflects this write.
    s.sync();
    return s.status() == QSettings::NoError;
}

int GetSettingNumber(const QString& appName, const QString& section, const QString& key, int fallback)
{
    bool ok = false;
    // The text is trimmed first, so " 42 " gives 42, while "4.5", "" or a missing key give the
    // fallback.
    const int v = GetSetting(appName, section, key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace kg
