#include "core/wiring.h"

#include "core/form1.h"

#include "browser/adverts.h"
#include "browser/series.h"
#include "controls/panel3d.h"

#include <QAction>
#include <QPushButton>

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
    (void)f;
}

// Oversize viewer, advertisements, brochure covers and the illustrated series.
void ConnectOversize(Form1& f)
{
    QObject::connect(f.button(QStringLiteral("cmdAd")), &QPushButton::clicked, &f, [] { AdClick(); });
    QObject::connect(f.button(QStringLiteral("cmdBrochure")), &QPushButton::clicked, &f, [] { BrochureClick(); });
    if (auto* panel = f.findChild<Panel3D*>(QStringLiteral("SSpnlHarrowby")))
        BuildSeriesPanel(panel);
    QObject::connect(f.menuItem(QStringLiteral("mnuHarrowby")), &QAction::triggered, &f, [] { HarrowbyMenuClick(); });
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
