// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/adverts.h"

#include "browser/hooks.h"
#include "browser/oversize.h"
#include "core/appstate.h"
#include "browser/selection.h"
#include "core/form1.h"
#include "system/msgbox.h"
#include "system/screen.h"

#include <array>

namespace kg {

namespace {

// The pictures of the two buttons.  Advertisements: the first row naming the selection wins;
// a row without a picture is a year without an advertisement; any other selection takes its
// year code (characters 3–4) + "gmco00.jpg".  Brochure covers have no exceptions: "br" and
// the first four characters of the selection.
struct AdRow {
    const char* selection;
    const char* picture; // nullptr: no advertisement that year
};
constexpr std::array<AdRow, 13> kAdRows{{
    {"1976", nullptr},
    {"1996", nullptr},
    {"Kestrana Pinball Machine ", "xpbad00.jpg"},
    {"1990-1995 ZR-1 ", "zr1ad.jpg"},
    {"Malibu Kestrana Ski Boat ", "skad.jpg"},
    {"Callaway C12 ", "C12.jpg"},
    {"Callaway Twin-Turbo ", "cwad.jpg"},
    {"Gisser Automotive Concepts ", "gisser.jpg"},
    {"Lingenfelter Cars ", "flad.jpg"},
    {"Mallett Cars ", "fmad.jpg"},
    {"Prototypes ", "ACGMCO04.jpg"},
    {"Specter Werkes GTR Roadster ", "gtrad.jpg"},
    {"Race Cars ", "dpadmako.jpg"},
}};

// What a button shows: the picture's content path under the data root and the viewer's
// caption.  An empty path: the selection has no such picture.
struct LargePicture {
    QString relativePath; // "\ads\53gmco00.jpg"
    QString caption;
};

struct Kind {
    const char* folder;
    const char* captionSuffix;
    QString (*picture)(const QString& selection); // empty: none for this selection
};

QString AdPicture(const QString& selection)
{
    for (const AdRow& r : kAdRows)
        if (selection == QLatin1String(r.selection))
            return r.picture ? QString::fromLatin1(r.picture) : QString();
    return selection.mid(2, 2) + QStringLiteral("gmco00.jpg");
}

QString BrochurePicture(const QString& selection)
{
    return QStringLiteral("br") + selection.left(4) + QStringLiteral(".jpg");
}

constexpr Kind kAdvertisement{"\\ads\\", " Advertisement", AdPicture};
constexpr Kind kBrochure{"\\Brochures\\", " Marketing Brochure Cover", BrochurePicture};

LargePicture PictureOf(const Kind& kind, const QString& selection)
{
    const QString picture = kind.picture(selection);
    if (picture.isEmpty())
        return {};
    return {QLatin1String(kind.folder) + picture,
            QStringLiteral("The Kestrana Gallerion    ") + selection + QLatin1String(kind.captionSuffix)};
}

void NoAdvertisement()
{
    g.gsMsg = QStringLiteral("Sorry!\r\n\r\nDunmarro did not advertise the Kestrana this year.\r\n");
    g.gsAnswer = QString::number(MsgBox(g.gsMsg, mb::OKOnly | mb::Exclamation, QLatin1String(kErrorTitle)));
    if (Form1* main = MainWindow())
        main->setEnabled(true);
    SetMousePointer(Pointer::Default);
}

void ShowLargePicture(const Kind& kind)
{
    // Each press opens a freshly loaded viewer.
    CloseOversize();
    CloseScreenSaverPhotoWindow();
    SetMousePointer(Pointer::Hourglass);
    const QString selection = SelectionCaption();
    const LargePicture picture = PictureOf(kind, selection);
    if (picture.relativePath.isEmpty()) {
        NoAdvertisement();
        return;
    }
    g.gsDocFile = g.gsDataRoot + picture.relativePath;
    ShowOversizeOrReport(picture.caption, g.gsDocFile);
}

} // namespace

void AdClick()
{
    ShowLargePicture(kAdvertisement);
}

void BrochureClick()
{
    ShowLargePicture(kBrochure);
}

} // namespace kg
