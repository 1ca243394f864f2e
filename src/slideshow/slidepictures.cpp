#include "slideshow/slidepictures.h"

#include "browser/photoloader.h"
#include "catalogue/categories.h"
#include "controls/panel3d.h"
#include "controls/pictures.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "slideshow/frmslide.h"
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

// The photographs and clip art share the main window's loader: the slide box of Photos mode
// has the size of the main window's photo box, so a photograph shown in one is ready in the
// other.
void Show(StretchImage* image, const VbList& list, int index, int ahead, QSize size)
{
    image->setPicture(Photos().load(NativePath(list(index)), size));
    const QString next = ahead != index ? AheadPath(list, ahead) : QString();
    if (!next.isEmpty())
        Photos().prefetch({next}, size);
}

} // namespace

void ShowSlidePhoto(int index, int ahead)
{
    StretchImage* image = SlideShow()->Image1();
    Show(image, g.gsPhotos, index, ahead, image->stretch() ? image->size() : QSize());
}

void ShowSlideClipArt(int index, int ahead)
{
    Show(SlideShow()->Image1(), g.gsClipArt, index, ahead, QSize());
}

void PrefetchSlidePhoto(int index)
{
    StretchImage* image = SlideShow()->Image1();
    const QString path = AheadPath(g.gsPhotos, index);
    if (!path.isEmpty())
        Photos().prefetch({path}, image->stretch() ? image->size() : QSize());
}

void PrefetchSlideClipArt(int index)
{
    const QString path = AheadPath(g.gsClipArt, index);
    if (!path.isEmpty())
        Photos().prefetch({path}, QSize());
}

void LoadSlidePicture(StretchImage* image, const QString& relative)
{
    image->setPicture(LoadPictureFile(NativePath(g.gsDataRoot + relative)));
}

void LoadSlidePicture(PictureBox* box, const QString& relative)
{
    box->setPicture(LoadPictureFile(NativePath(g.gsDataRoot + relative)));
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
