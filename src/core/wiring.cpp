#include "core/wiring.h"

#include "core/form1.h"
#include "printing/booklet.h"
#include "printing/photoprint.h"
#include "system/about.h"
#include "system/resolution.h"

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
    BuildBookletPanel(f);
    const std::pair<const char*, void (*)()> items[] = {
        {"mnuPrnt", ShowBookletPanel}, {"mnuPrintPhoto", PrintPhotoClick}, {"mnuPrint", PrintSetupClick},
        {"mnuCheckScreen", CheckScreenClick}, {"mnuAbout", ShowAbout}};
    for (const auto& [name, handler] : items)
        if (QAction* item = f.menuItem(QLatin1String(name)))
            QObject::connect(item, &QAction::triggered, &f, handler);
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
