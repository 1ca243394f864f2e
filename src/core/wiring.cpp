#include "core/wiring.h"

#include "core/form1.h"
#include "media/codec.h"
#include "media/frmmovie.h"
#include "media/soundpanel.h"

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
    BuildSoundPanel(f);
    QObject::connect(f.menuItem(QStringLiteral("mnuMovies")), &QAction::triggered, &f, [] { MoviesClick(); });
    QObject::connect(f.menuItem(QStringLiteral("mnuVideo")), &QAction::triggered, &f, [] { VideoClick(); });
    QObject::connect(f.menuItem(QStringLiteral("mnuSound")), &QAction::triggered, &f, [] { ShowSoundPanel(); });
}

// Copies on the hard drive, their removal and the screen saver.
void ConnectCopies(Form1& f)
{
    (void)f;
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
