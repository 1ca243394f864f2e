#include "core/wiring.h"

#include "copies/copypanel.h"
#include "copies/removal.h"
#include "copies/saverpanel.h"
#include "core/form1.h"

#include <QAction>

namespace kg {

namespace {

// Insignia and clip-art boxes, clicks on the photograph, screen-saver photo window.
void ConnectPictureActions(Form1& f)
{
    (void)f;
}

// Slide show.
void ConnectSlideShow(Form1& f)
{
    (void)f;
}

// Movies and sound effects.
void ConnectMedia(Form1& f)
{
    (void)f;
}

// Copies on the hard drive, their removal and the screen saver.
void ConnectCopies(Form1& f)
{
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
    (void)f;
}

// Booklet, photo printing, printer set-up, resolution advice and the About window.
void ConnectPrinting(Form1& f)
{
    (void)f;
}

} // namespace

void ConnectWindows(Form1& f)
{
    ConnectPictureActions(f);
    ConnectSlideShow(f);
    ConnectMedia(f);
    ConnectCopies(f);
    ConnectOversize(f);
    ConnectPrinting(f);
}

} // namespace kg
