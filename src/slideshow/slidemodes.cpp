// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/slidemodes.h"

#include "browser/hooks.h"
#include "controls/modal.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "slideshow/frmslide.h"
#include "slideshow/slidepictures.h"
#include "slideshow/slidetimers.h"
#include "slideshow/twipsplace.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QPushButton>
#include <QRadioButton>

namespace kg {

namespace {

using namespace slide;

// A title picture that cannot be loaded is reported, and the switch goes on with an empty
// picture, so the mode is usable all the same.
void ShowTitlePicture(StretchImage* image, const char* relative)
{
    Trap([&] { LoadSlidePicture(image, QLatin1String(relative)); },
         [image] {
             image->clearPicture();
             ReportSlideError("ER039");
         });
}

void SwitchMode(frmSlide* s, int index)
{
    StretchImage* image = s->Image1();
    Panel3D* label = s->panYear();
    g.giPhoto = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{s->Picture2(), s->Picture3(), s->Picture4(), s->pnlPhotoNumber()})
        w->setVisible(false);
    if (index == 0) {
        image->clearPicture();
        image->setVisible(true);
        image->setStretch(true);
        Move(label, 120, Top(s->PnlCoStar()) - Height(label) - 100);
        label->setVisible(false);
        ShowTitlePicture(image, "\\graphics\\97emboss.jpg");
        Place(image, 160, 140, 11640, 7050);
    } else if (index == 1) {
        image->setVisible(true);
        image->clearPicture();
        image->setStretch(true);
        Place(image, 160, 140, 11640, 7050);
        ShowTitlePicture(image, "\\graphics\\53tile.jpg");
        label->setCaption(QStringLiteral("1953"));
        label->setVisible(false);
        SetLeft(image, 60);
        SetLeft(label, Left(image));
        g.giPhoto = 0;
    } else {
        image->clearPicture();
        g.giNamePos = 52; // the first step forward shows the 1953 page
        SetTop(label, 3240);
        label->setVisible(false);
        image->setStretch(true);
        SetWidth(image, ScreenWidthTwips() - 100);
        SetHeight(image, Top(s->SSCommand1()) - 400);
        // The title picture is shown even when an insignia page had hidden the slide.
        image->setVisible(true);
        ShowTitlePicture(image, "\\graphics\\insignia.jpg");
        Move(image, 70, 80);
        label->setCaption(QStringLiteral("1957"));
        Move(label, Left(s->PnlCoStar()), Top(s->PnlCoStar()) - Height(label) - 100);
        g.giPhoto = 0;
        image->raise();
    }
    s->ParkFocus();
    g.gbSlidePlaying = false;
}

} // namespace

// The mode switch.  Failures other than an invalid call (number 5, which setting the focus
// on a window not yet shown raises on some platforms) are reported as "ER039".
void ModeClick(int index)
{
    if (!SlideShowLoaded() || index < 0 || index > 2)
        return;
    frmSlide* s = SlideShow();
    Trap([&] { SwitchMode(s, index); },
         [] {
             if (Err().Number != rterr::InvalidCall)
                 ReportSlideError("ER039");
         });
}

void SlideShowClick()
{
    CloseScreenSaverPhotoWindow();
    g.gbSlideNoAsk = true;

    frmSlide* s = SlideShow(); // the first touch loads the window
    s->SpinInterval()->setEnabled(true);
    g.glSlideDelay = 1000;
    s->panInterval()->setCaption(QStringLiteral(" 1 second"));
    SetTimerInterval(s->Timer1(), 0);

    // Where the main window stands, as large as the screen.
    const QWidget* main = MainWindow();
    const QPoint at = main ? main->pos() : QPoint();
    s->setGeometry(at.x(), at.y(), TwipsToPx(ScreenWidthTwips()), TwipsToPx(ScreenHeightTwips()));
    s->raise();
    if (IsScreenSize(640, 480))
        s->ApplyCompactLayout();

    s->Option1(0)->setChecked(true); // runs the mode switch: the Photos title picture
    s->Option1(1)->setChecked(false);

    // The show starts at the photograph on display in the main window.  One that cannot be
    // loaded is reported and the slide stays empty.
    Trap(
        [&] {
            if (g.giPhotoShown < 1) {
                g.giPhoto = 1;
            } else {
                g.giPhoto = g.giPhotoShown;
                ShowSlidePhoto(g.giPhoto, g.giPhoto < g.giPhotoCount ? g.giPhoto + 1 : 1);
                s->panYear()->setVisible(true);
                SetPhotoNumber(g.giPhoto, g.giPhotoCount);
                s->pnlPhotoNumber()->setVisible(true);
            }
        },
        [&] {
            s->Image1()->clearPicture();
            ReportSlideError("ER039");
        });
    Trap([] { SlideCaption(); }, [] {});
    g.giPhoto = g.giPhotoShown;

    ShowModal(s);

    // The show is over and nothing plays any more.  (Leaving the flag set would make the
    // main window's next loss of activation, which opening any other window causes,
    // restore the main window and close that window at once.)
    g.gbSlideShow = false;
}

} // namespace kg
