// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/designfont.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

#include <array>

namespace kg {

namespace {

// Only the regular face: the bold file beside it draws thinner strokes than the regular one
// at caption sizes, so bold captions are emboldened from the regular face instead.
constexpr const char* kFaceFile = "tahoma.ttf";
// The names the design's controls ask for: its caption face and the dialog fonts that
// stand for it.
constexpr std::array<const char*, 4> kDesignNames{"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg",
                                                  "MS Shell Dlg 2"};

// Adds a font file once per process; the family it holds, or an empty string.
QString AddFontFile(const QString& path)
{
    static QHash<QString, QString> added; // file path -> family
    const auto known = added.constFind(path);
    if (known != added.cend())
        return *known;
    QString family;
    if (QFileInfo(path).isFile())
        family = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path)).value(0);
    added.insert(path, family);
    return family;
}

} // namespace

QStringList DesignFontFolders()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"),
            QStringLiteral("/usr/share/wine/fonts")};
}

QString InstallDesignFont(const QStringList& folders)
{
    QString family;
    for (const QString& folder : folders) {
        family = AddFontFile(QDir(folder).filePath(QLatin1String(kFaceFile)));
        if (!family.isEmpty())
            break;
    }
    if (family.isEmpty())
        return family;
    for (const char* name : kDesignNames)
        QFont::insertSubstitution(QLatin1String(name), family);
    QFont font(family);
    font.setPointSizeF(kDesignFontPoints);
    QApplication::setFont(font);
    return family;
}

} // namespace kg
