// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's Exit: leaves the show and brings the main window to the photograph it reached.
#include "slideshow/navigation.h"

#include "browser/photodisplay.h"
#include "browser/selection.h"
#include "catalogue/categories.h"
#include "controls/designcontrol.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "core/mainwindowlink.h"
#include "slideshow/frmslide.h"
#include "slideshow/slidepictures.h"
#include "slideshow/slidetimers.h"
#include "system/runtime.h"

#include <QLineEdit>
#include <QPushButton>

namespace kg {

namespace {

// The focus goes to the year button after the one of the slide's year (2001 is followed by
// 1953); a category code leaves it where it is.
void FocusAfterSlideYear()
{
    const QString& code = g.gsCatCode;
    if (code.size() != 2 || !code.at(0).isDigit() || !code.at(1).isDigit())
        return;
    const int v = code.toInt();
    int button;
    if (code == QLatin1String("00")) {
        button = 48;
        g.giYear = 47;
    } else if (code == QLatin1String("01")) {
        button = 1;
    } else if (code < QLatin1String("84")) {
        button = v - 51;
        g.giYear = v - 52;
    } else {
        button = v - 52;
        g.giYear = v - 53;
    }
    FocusYearButton(button);
}

// The category of a slide caption: the code of the category whose slide caption it is.
void TakeCategoryCode(Form1* f)
{
    const QString caption = f->panYear()->caption();
    for (const Category& c : Categories()) {
        if (caption != QLatin1String(c.slideCaption))
            continue;
        g.gsCatCode = QLatin1String(c.code);
        if (caption == QLatin1String("Mallett Cars "))
            SetCaption(f->button(QStringLiteral("cmdStats")), QStringLiteral("Features"));
        return;
    }
}

} // namespace

void ExitClick()
{
    frmSlide* s = SlideShow();
    Form1* f = MainWindow();
    if (g.gbSlideShow)
        g.gbSlideShow = false;
    if (!f || f->panYear()->caption() == QLatin1String("panYear")) {
        if (f)
            RestoreMainWindow();
        else
            CloseSlideShow();
        return;
    }
    const bool playing = s->mmSlide()->buttonEnabled(frmSlide::kPause);
    const bool photos = s->Mode() == 0;
    const QString slideLabel = s->panYear()->caption();
    if (!playing)
        ++g.giPhoto;
    if (g.giPhoto < 2)
        g.giPhoto = 2;
    // A photograph the main window cannot show is reported, and the show is left all the
    // same: otherwise Exit would fail on the same photograph every time it is pressed.
    if (photos)
        Trap(
            [&] {
                const int i = --g.giPhoto;
                ShowPhotoInImage4(i);
                f->panPhoto()->setCaption(g.gsPhotoNum(i));
                f->panYear()->setCaption(slideLabel);
                f->panYear()->setVisible(true);
                f->image4()->setVisible(true);
                // The file-name box names the photograph now on display.  From the other
                // modes the main window keeps its photograph, and so does the box.
                f->txtFile()->setText(g.gsPhotos(i).mid(g.giNamePos + 10));
                g.gsPhotoFile = g.gsPhotos(i);
                g.giPhotoShown = i;
            },
            [] { ReportSlideError("ER017"); });
    Trap(
        [&] {
            RestoreMainWindow(); // unloads the show
            SetCaption(f->button(QStringLiteral("cmdStats")), QStringLiteral("Statistics"));
            g.giYear = 0;
            FocusAfterSlideYear();
            TakeCategoryCode(f);
            g.gbSlideNoAsk = false;
            --g.giPhoto;
        },
        [] { ReportSlideError("ER017"); });
}

} // namespace kg
