// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/slidepictures.h"

#include "catalogue/categories.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "pictures/photoloader.h"
#include "pictures/picturefile.h"
#include "slideshow/frmslide.h"
#include "slideshow/twipsplace.h"
#include "system/paths.h"
#include "system/runtime.h"

namespace kg {

namespace {

// Native path of list entry `index`, or nothing when the entry is out of range, empty or
// on a drive that is not ready (the step that shows it reports that itself).
QString AheadPath(const VbList& list, int index)
{
    if (index < 1 || index > list.ubound() || list(index).isEmpty())
        return {};
    try {
        return NativePath(list(index));
    } catch (const RuntimeError&) {
        return {};
    }
}

// The device pixel ratio of the screen the slides are shown on.
qreal SlideRatio()
{
    return SlideShow()->Image1()->devicePixelRatioF();
}

// The photographs and clip art share the main window's loader: the slide box of Photos mode
// has the size of the main window's photo box, so a photograph shown in one is ready in the
// other.
void Prefetch(const VbList& list, int index, QSize size)
{
    const QString path = AheadPath(list, index);
    if (!path.isEmpty())
        Photos().prefetch({path}, size, SlideRatio());
}

void Show(const VbList& list, int index, int ahead, QSize size)
{
    SlideShow()->Image1()->setPicture(Photos().load(NativePath(list(index)), size, SlideRatio()));
    if (ahead != index)
        Prefetch(list, ahead, size);
}

// Photographs are decoded at the size they are shown at.
QSize PhotoSize()
{
    const StretchImage* image = SlideShow()->Image1();
    return image->stretch() ? image->size() : QSize();
}

} // namespace

void ShowSlidePhoto(int index, int ahead)
{
    Show(g.gsPhotos, index, ahead, PhotoSize());
}

void ShowSlideClipArt(int index, int ahead)
{
    Show(g.gsClipArt, index, ahead, QSize());
}

void PrefetchSlidePhoto(int index)
{
    Prefetch(g.gsPhotos, index, PhotoSize());
}

void PrefetchSlideClipArt(int index)
{
    Prefetch(g.gsClipArt, index, QSize());
}

void LoadSlidePicture(PictureControl* control, const QString& relative)
{
    control->setPicture(LoadPictureFile(NativePath(g.gsDataRoot + relative), QSize(), control->devicePixelRatioF()));
}

void PlaceClipArt(frmSlide* s)
{
    using namespace slide;
    StretchImage* image = s->Image1();
    Move(image, (Width(s) - Width(image)) / 2, 1000);
    SetTop(s->panYear(), 4200);
    SetLeft(s->panYear(), Left(image));
}

int FolderPos(const QString& path, const QString& folder)
{
    return int(path.indexOf(folder)) + 1;
}

QString ClipArtName(const QString& path)
{
    return path.mid(g.giNamePos + 8);
}

void SlideCaption()
{
    const QString code = g.gsPhotos(g.giPhoto).mid(g.giNamePos + 10, 2);
    SlideShow()->panYear()->setCaption(SlideCaptionForCode(code));
}

void SetPhotoNumber(int i, int count)
{
    SlideShow()->pnlPhotoNumber()->setCaption(QString::number(i) + QStringLiteral(" of ") + QString::number(count));
}

} // namespace kg
