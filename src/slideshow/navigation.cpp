// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/navigation.h"

#include "controls/panel3d.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "slideshow/frmslide.h"
#include "slideshow/insignia.h"
#include "slideshow/slidepictures.h"
#include "slideshow/slidetimers.h"
#include "slideshow/twipsplace.h"
#include "system/runtime.h"

#include <QPushButton>
#include <QRadioButton>

namespace kg {

namespace {

using namespace slide;

enum Mode { Photos = 0, ClipArt = 1, Insignias = 2 };

const QString kPhotoFolder = QStringLiteral("\\kestranas\\");
const QString kClipFolder = QStringLiteral("\\clipart\\");

// One row per move: how it moves the slide index and the insignia page, the code it
// reports, and the leading characters its clip-art label takes for the Callaway.
struct MoveRow {
    SlideMove move;
    int (*index)(int i, int count);
    int (*page)(int p);
    const char* code;
    const char* callaway;
};
constexpr MoveRow kMoves[] = {
    {SlideMove::Bkwd, [](int i, int n) { return i > 1 ? i - 1 : n; },
     [](int p) { return p <= 53 ? 102 : p == 84 ? 82 : p - 1; }, "ER015", "C"},
    {SlideMove::Fwd, [](int i, int n) { return i == n ? 1 : i + 1; },
     [](int p) { return p < 102 ? (p == 82 ? 84 : p + 1) : 53; }, "ER014", "Cw"},
    // Jumps skip 83 too; Jump Fwd never lands on the last slide (the test is count − 1).
    {SlideMove::JumpBkwd, [](int i, int n) { return i - 20 < 1 ? n : i - 20; },
     [](int p) { return p > 62 ? (p == 88 ? 82 : p - 5) : 102; }, "ER013", "CW"},
    {SlideMove::JumpFwd, [](int i, int n) { return i + 20 > n - 1 ? 1 : i + 20; },
     [](int p) { return p < 98 ? (p == 78 ? 84 : p + 5) : 53; }, "ER018", "C"},
};

const MoveRow& Row(SlideMove move)
{
    for (const MoveRow& r : kMoves)
        if (r.move == move)
            return r;
    return kMoves[0];
}

// The four step buttons, the mode buttons and the jump buttons are usable only while paused.
void SetPlaying(frmSlide* s, bool playing)
{
    s->SpinInterval()->setEnabled(!playing);
    MediaControl* bar = s->mmSlide();
    bar->setButtonEnabled(frmSlide::kPause, playing);
    for (MediaControl::Button b : {frmSlide::kBkwd, frmSlide::kFwd, frmSlide::kJumpBkwd, frmSlide::kJumpFwd})
        bar->setButtonEnabled(b, !playing);
    for (int i = 0; i < 3; ++i)
        s->Option1(i)->setEnabled(!playing);
    s->SSCommand1()->setEnabled(!playing);
    s->SSCommand2()->setEnabled(!playing);
}

// Half the count, halves going to the even neighbour (2.5 → 2, 3.5 → 4).  A list of one
// gives its only slide rather than the index 0 that the rounding alone would give.
int Middle(int count)
{
    int half = count / 2;
    if (count % 2 != 0 && half % 2 != 0)
        ++half;
    return count > 0 ? qMax(1, half) : 0;
}

// The frame the four step and jump buttons share.
void Step(SlideMove move)
{
    const MoveRow& row = Row(move);
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    const int mode = s->Mode();
    const bool plainStep = move == SlideMove::Bkwd || move == SlideMove::Fwd;
    g.gbSlideShow = false;
    if (mode == Insignias) {
        g.giNamePos = row.page(g.giNamePos);
    } else {
        g.giPhoto = row.index(g.giPhoto, mode == Photos ? g.giPhotoCount : g.giClipCount);
        if (mode == ClipArt && plainStep)
            image->setStretch(false);
    }
    Trap(
        [&] {
            const int i = g.giPhoto;
            if (mode == Photos) {
                g.giNamePos = FolderPos(g.gsPhotos(1), kPhotoFolder);
                ShowSlidePhoto(i, row.index(i, g.giPhotoCount));
                SlideCaption();
                SetPhotoNumber(i, g.giPhotoCount);
                s->pnlPhotoNumber()->setVisible(true);
            } else if (mode == ClipArt) {
                g.giNamePos = FolderPos(g.gsClipArt(1), kClipFolder);
                if (plainStep)
                    image->setVisible(false);
                image->setStretch(false);
                ShowSlideClipArt(i, row.index(i, g.giClipCount));
                PlaceClipArt(s);
                if (plainStep)
                    image->setVisible(true);
                s->panYear()->setCaption(ClipArtStepLabel(move, ClipArtName(g.gsClipArt(i))));
            } else {
                IgnoreErrors({[] { ShowInsigniaSlide(); }});
            }
            s->panYear()->setVisible(true);
            s->ParkFocus();
        },
        [&] {
            ReportSlideError(row.code);
            if (SlideShowLoaded())
                SlideShow()->ParkFocus();
        });
}

} // namespace

int MovedPage(SlideMove move, int p)
{
    return Row(move).page(p);
}

QString ClipArtStepLabel(SlideMove move, const QString& fileName)
{
    if (fileName.startsWith(u'S'))
        return QStringLiteral("Malibu Kestrana Ski Boat ");
    if (fileName.startsWith(QLatin1String(Row(move).callaway)))
        return QStringLiteral("Callaway Twin-Turbo ");
    if (fileName.startsWith(u'Z'))
        return QStringLiteral("1990-1995 ZR-1 ");
    return fileName.left(4) + u' ';
}

void PrevSlide() { Step(SlideMove::Bkwd); }
void NextSlide() { Step(SlideMove::Fwd); }
void JumpBkwdClick() { Step(SlideMove::JumpBkwd); }
void JumpFwdClick() { Step(SlideMove::JumpFwd); }

// "Beginning".  A picture that cannot be loaded is reported with the code of the mode's
// advance, and the rest of the jump still happens.
void BeginningClick()
{
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    image->setVisible(true);
    s->panYear()->setCaption(QStringLiteral("1953"));
    s->panYear()->setVisible(true);
    switch (s->Mode()) {
    case Photos:
        g.giPhoto = 1;
        Trap([] { ShowSlidePhoto(1, 2); }, [] { ReportSlideError("ER016"); });
        if (!SlideShowLoaded())
            return;
        s->pnlPhotoNumber()->setVisible(true);
        SetPhotoNumber(1, g.giPhotoCount);
        break;
    case ClipArt:
        image->setStretch(false);
        // A fixed file, not the first entry of the list.
        Trap([image] { LoadSlidePicture(image, QStringLiteral("\\clipart\\1953.jpg")); },
             [] { ReportSlideError("ER019"); });
        if (!SlideShowLoaded())
            return;
        PlaceClipArt(s);
        g.giPhoto = 1;
        break;
    default:
        ShowBeginningInsignia();
        g.giPhoto = 0;
        break;
    }
}

// "Middle": the slide half-way through the list, labelled by its own rule.
void MiddleClick()
{
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    image->setVisible(true);
    s->panYear()->setVisible(true);
    switch (s->Mode()) {
    case Photos:
        g.giPhoto = Middle(g.giPhotoCount);
        Trap(
            [&] {
                const int i = g.giPhoto;
                ShowSlidePhoto(i, i < g.giPhotoCount ? i + 1 : 1);
                g.giNamePos = FolderPos(g.gsPhotos(i), kPhotoFolder);
                s->panYear()->setCaption(QStringLiteral("19") + g.gsPhotos(i).mid(g.giNamePos + 10, 2));
                SetPhotoNumber(i, g.giPhotoCount);
                s->pnlPhotoNumber()->setVisible(true);
            },
            [] { ReportSlideError("ER016"); });
        break;
    case ClipArt:
        g.giPhoto = Middle(g.giClipCount);
        Trap(
            [&] {
                const int i = g.giPhoto;
                image->setStretch(false);
                ShowSlideClipArt(i, i < g.giClipCount ? i + 1 : 1);
                g.giNamePos = FolderPos(g.gsClipArt(i), kClipFolder);
                s->panYear()->setCaption(ClipArtName(g.gsClipArt(i)).left(4));
                PlaceClipArt(s);
            },
            [] { ReportSlideError("ER019"); });
        break;
    default:
        ShowMiddleInsignia();
        g.giPhoto = 0;
        break;
    }
    if (SlideShowLoaded())
        SlideShow()->ParkFocus();
}

// Play.  The advance shows the slide at the index and then counts on, so the index moves
// one past the slide on screen first.  An empty photograph or clip-art list is reported
// with the mode's code and the show stays paused.
void PlayClick()
{
    frmSlide* s = SlideShow();
    const int mode = s->Mode();
    if ((mode == Photos && g.giPhotoCount < 1) || (mode == ClipArt && g.giClipCount < 1)) {
        ReportSlideError(mode == Photos ? "ER016" : "ER019");
        return;
    }
    g.gbSlidePlaying = true;
    ++g.giPhoto;
    g.gbSlideShow = false;
    SetPlaying(s, true);
    g.gbSlideShow = true;
    switch (mode) {
    case Photos:
        PrefetchSlidePhoto(g.giPhoto <= g.giPhotoCount ? g.giPhoto : 1);
        SetTimerInterval(s->Timer1(), g.glSlideDelay);
        s->pnlPhotoNumber()->setVisible(true);
        break;
    case ClipArt:
        if (s->Image1()->stretch()) {
            // The title picture of a fresh mode switch is on screen.
            s->Image1()->setVisible(false);
            s->Image1()->setStretch(false);
        }
        PrefetchSlideClipArt(g.giPhoto <= g.giClipCount ? g.giPhoto : 1);
        SetTimerInterval(s->Timer2(), g.glSlideDelay);
        break;
    default:
        SetTimerInterval(s->Timer4(), g.glSlideDelay);
        break;
    }
}

// Pause: the timers stop and the index goes back to the slide on screen.
void PauseClick()
{
    frmSlide* s = SlideShow();
    g.gbSlideShow = false;
    for (QTimer* t : {s->Timer1(), s->Timer2(), s->Timer4()})
        SetTimerInterval(t, 0);
    SetPlaying(s, false);
    if (g.giPhoto == 0)
        g.giPhoto = g.giPhotoCount;
    else
        --g.giPhoto;
    s->ParkFocus();
}

void SlideKey(int keyCode)
{
    if (keyCode == 188)
        PrevSlide();
    else if (keyCode == 190)
        NextSlide();
}

} // namespace kg
