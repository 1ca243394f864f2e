#include "core/wiring.h"

#include "browser/insignia.h"
#include "browser/pictureactions.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/form1.h"

#include <QPushButton>

namespace kg {

namespace {

// Insignia and clip-art boxes, clicks on the photograph, screen-saver photo window.
void ConnectPictureActions(Form1& f)
{
    for (Insignia which : kAllInsignia) {
        QObject::connect(f.button(QLatin1String(InsigniaButtonName(which))), &QPushButton::clicked, &f,
                         [which] { InsigniaButtonClick(which); });
        auto* box = f.findChild<PictureBox*>(QLatin1String(InsigniaBoxName(which)));
        box->setAccessibleName(f.button(QLatin1String(InsigniaButtonName(which)))->text().trimmed());
        // The loaded picture and the border cover the whole box: drawn without a background
        // of its own, the box leaves the photograph under it one plain rectangle to repaint
        // on a step instead of a rectangle with holes.
        box->setAutoFillBackground(false);
        QObject::connect(box, &PictureBox::clicked, &f, [which] { InsigniaBoxClick(which); });
        QObject::connect(box, &PictureBox::mousePressed, &f,
                         [which](Qt::MouseButton button) { InsigniaBoxPress(which, button); });
    }
    QObject::connect(f.image4(), &StretchImage::mousePressed, &f, [](Qt::MouseButton button) { PhotoPress(button); });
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
