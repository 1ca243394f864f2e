// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wiring.h"

#include "browser/adverts.h"
#include "browser/insignia.h"
#include "browser/pictureactions.h"
#include "browser/series.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "copies/copypanel.h"
#include "copies/removal.h"
#include "copies/saverpanel.h"
#include "core/form1.h"
#include "media/codec.h"
#include "media/frmmovie.h"
#include "media/soundpanel.h"
#include "printing/booklet.h"
#include "printing/photoprint.h"
#include "search/discsearch.h"
#include "slideshow/slidemodes.h"
#include "system/about.h"
#include "system/resolution.h"

#include <QAction>
#include <QPushButton>

namespace kg {

namespace {

// Insignia and clip-art boxes, clicks on the photograph, screen-saver photo window.
void ConnectPictureActions(Form1& f)
{
    // Wires each insignia's top-row button and picture box. The box is found by name, so
    // BuildControls must already have created it.
    for (Insignia which : kAllInsignia) {
        QObject::connect(f.button(QLatin1String(InsigniaButtonName(which))), &QPushButton::clicked, &f,
                         [which] { InsigniaButtonClick(which); });
        auto* box = f.findChild<PictureBox*>(QLatin1String(InsigniaBoxName(which)));
        // The box is named after its button's caption. trimmed() drops padding such as a trailing
        // space.
        box->setAccessibleName(f.button(QLatin1String(InsigniaButtonName(which)))->text().trimmed());
        QObject::connect(box, &PictureBox::clicked, &f, [which] { InsigniaBoxClick(which); });
        // Passes which mouse button went down, so the handler can tell a right-click from a left
        // one.
        QObject::connect(box, &PictureBox::mousePressed, &f,
                         [which](Qt::MouseButton button) { InsigniaBoxPress(which, button); });
    }
    // Presses on the photograph go to PhotoPress with the mouse button.
    QObject::connect(f.image4(), &StretchImage::mousePressed, &f, [](Qt::MouseButton button) { PhotoPress(button); });
}

// Slide show.
void ConnectSlideShow(Form1& f)
{
    // mnuSlideShow is a plain bar action, so triggered fires on a click of the bar itself.
    QObject::connect(f.menuItem(QStringLiteral("mnuSlideShow")), &QAction::triggered, &f, [] { SlideShowClick(); });
}

// Movies and sound effects.
void ConnectMedia(Form1& f)
{
    // The sound panel is built before the menus that show it are connected.
    BuildSoundPanel(f);
    QObject::connect(f.menuItem(QStringLiteral("mnuMovies")), &QAction::triggered, &f, [] { MoviesClick(); });
    QObject::connect(f.menuItem(QStringLiteral("mnuVideo")), &QAction::triggered, &f, [] { VideoClick(); });
    QObject::connect(f.menuItem(QStringLiteral("mnuSound")), &QAction::triggered, &f, [] { ShowSoundPanel(); });
}

// Copies on the hard drive, their removal and the screen saver.
void ConnectCopies(Form1& f)
{
    // Both panels are built before the menu items that open them are connected.
    BuildCopyPanel(f);
    BuildSaverPanel(f);
    const std::pair<const char*, void (*)()> items[] = {
        {"mnuCopy", CopyPhotosMenuClick}, {"mnuCopyMovies", CopyMoviesMenuClick}, {"mnuRemove", RemovePhotosClick},
        {"mnuRemoveMovies", RemoveMoviesClick}, {"mnuSaver", SaverMenuClick}};
    for (const auto& [name, handler] : items)
        QObject::connect(f.menuItem(QLatin1String(name)), &QAction::triggered, &f, handler);
}

// Oversize viewer, advertisements, brochure covers and the illustrated series.
void ConnectOversize(Form1& f)
{
    QObject::connect(f.button(QStringLiteral("cmdAd")), &QPushButton::clicked, &f, [] { AdClick(); });
    QObject::connect(f.button(QStringLiteral("cmdBrochure")), &QPushButton::clicked, &f, [] { BrochureClick(); });
    // The series panel is built only when the hidden SSpnlHarrowby panel is found.
    if (auto* panel = f.findChild<Panel3D*>(QStringLiteral("SSpnlHarrowby")))
        BuildSeriesPanel(panel);
    QObject::connect(f.menuItem(QStringLiteral("mnuHarrowby")), &QAction::triggered, &f, [] { HarrowbyMenuClick(); });
}

// Booklet, photo printing, printer set-up, resolution advice and the About window.
void ConnectPrinting(Form1& f)
{
    // Only items that exist are connected; a name not in the menu tree is skipped.
    BuildBookletPanel(f);
    const std::pair<const char*, void (*)()> items[] = {
        {"mnuPrnt", ShowBookletPanel}, {"mnuPrintPhoto", PrintPhotoClick}, {"mnuPrint", PrintSetupClick},
        {"mnuCheckScreen", CheckScreenClick}, {"mnuAbout", ShowAbout}};
    for (const auto& [name, handler] : items)
        if (QAction* item = f.menuItem(QLatin1String(name)))
            QObject::connect(item, &QAction::triggered, &f, handler);
}

} // namespace

// Runs from Form1's constructor after buildMenus and buildControls, because every step looks up
// controls and menu items by name. The search connections come last.
void ConnectWindows(Form1& f)
{
    ConnectPictureActions(f);
    ConnectSlideShow(f);
    ConnectMedia(f);
    ConnectCopies(f);
    ConnectOversize(f);
    ConnectPrinting(f);
    ConnectSearch(f);
}

} // namespace kg
