// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the slide show: photographs decoded at the size the slide shows them, with the
// next slide in the direction of travel decoded ahead in the background; clip art and title
// pictures at their own size.  Every picture is decoded at the screen's device pixels.  A picture that cannot be loaded raises a run-time failure and
// leaves the slide as it was.
#include <QString>

namespace kg {

class PictureControl;
class frmSlide;

// Photograph `index` of gsPhotos into Image1; `ahead` is the index decoded ahead next
// (0: none).
void ShowSlidePhoto(int index, int ahead);
// Clip-art picture `index` of gsClipArt into Image1, at its own size; `ahead` as above.
void ShowSlideClipArt(int index, int ahead);
// Decodes photograph or clip-art picture `index` ahead, for the slide that comes next.
void PrefetchSlidePhoto(int index);
void PrefetchSlideClipArt(int index);
// Clip art stands at its own size, centred, 1000 twips from the top, its label below it
// and aligned with it.
void PlaceClipArt(frmSlide* s);
// A picture under the data root ("\graphics\97emboss.jpg") into Image1 or a picture box.
void LoadSlidePicture(PictureControl* control, const QString& relative);

// 1-based position of `folder` in `path` (0 when absent), as the file-name rules count.
int FolderPos(const QString& path, const QString& folder);
// The file name of a clip-art path: the text after "\clipart\" (from giNamePos + 9).
QString ClipArtName(const QString& path);

// The slide show's panYear from the code of gsPhotos(giPhoto).
void SlideCaption();
// pnlPhotoNumber: "i of count".
void SetPhotoNumber(int i, int count);

} // namespace kg
