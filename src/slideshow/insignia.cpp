// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/insignia.h"

#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "slideshow/frmslide.h"
#include "slideshow/slidepictures.h"
#include "slideshow/twipsplace.h"
#include "system/runtime.h"

#include <initializer_list>

namespace kg {

namespace {

using namespace slide;

// Which rear and side emblems a page has: none, its own, or (side only) the 1991 one.
enum class Badge { None, Own, Side91 };

// The pages that differ from the general rule (own rear and own side emblem).
const struct {
    // Pages in no row keep their own rear and side emblem. The lookup in InsigniaPageOf does not
    // stop at the first match, so a page listed twice would take the later row.
    std::initializer_list<int> pages;
    // Badge::Side91 only changes the side file name; for rear, anything other than Own gives no
    // file.
    Badge rear, side;
} kExceptions[] = {
    {{53, 54, 55}, Badge::None, Badge::None},
    {{56}, Badge::Own, Badge::None},
    {{74}, Badge::None, Badge::Own},
    {{81}, Badge::Own, Badge::None},
    {{91, 92, 94, 95}, Badge::Own, Badge::Side91},
};

// The part of the file names that names the page: "53" … "99", "00", "01", "zr1".
QString PageCode(int p)
{
    // Pages 53 to 99 use their own number, so page 78 gives "78"; 100, 101 and 102 take the fixed
    // codes.
    if (p == 100)
        return QStringLiteral("00");
    if (p == 101)
        return QStringLiteral("01");
    if (p == 102)
        return QStringLiteral("zr1");
    return QString::number(p);
}

// The label ends with a space: 78 gives "1978 ", 101 gives "2001 ", and 102 gives the ZR-1 text.
QString PageLabel(int p)
{
    if (p == 102)
        return QStringLiteral("1990-1995 ZR-1 ");
    if (p >= 100)
        return QStringLiteral("200") + QString::number(p - 100) + u' ';
    return QStringLiteral("19") + QString::number(p) + u' ';
}

// The box is cleared first, so a picture that fails to load leaves it empty rather than showing
// the one before. Auto size is set before loading so the box takes the new picture's size, which
// the placing steps then read.
void LoadBox(PictureBox* box, const QString& relative)
{
    box->clearPicture();
    box->setAutoSize(true);
    LoadSlidePicture(box, relative);
}

// The label sits just above the title panel of the status line.
void PlaceLabel(frmSlide* s)
{
    SetLeft(s->panYear(), Left(s->PnlCoStar()));
    // The label's bottom edge ends 100 twips above the title panel.
    SetTop(s->panYear(), Top(s->PnlCoStar()) - Height(s->panYear()) - 100);
}

// The nose emblem centred in the right half of the window, at the top.
void PlaceNose(frmSlide* s, int w)
{
    // With w = 12000 and a nose 2000 wide, the left edge is 6000 + (6000 − 2000) / 2 = 8000.
    Move(s->Picture3(), w / 2 + (w / 2 - Width(s->Picture3())) / 2, 60);
}

// The script badge centred 300 twips above the navigation bar, as "Beginning" and "Middle"
// place it.
void PlaceScriptAboveBar(frmSlide* s, int w)
{
    PictureBox* script = s->Picture4();
    // With w = 12000 and a script 3000 wide, the left edge is 4500.
    Move(script, (w - Width(script)) / 2, Top(s->mmSlide()) - Height(script) - 300);
}

} // namespace

InsigniaPage InsigniaPageOf(int p)
{
    Badge rear = Badge::Own, side = Badge::Own;
    for (const auto& e : kExceptions)
        for (int page : e.pages)
            if (page == p) {
                rear = e.rear;
                side = e.side;
            }
    // For page 92 the code is "92", but the side file uses "91": "\embside\emb9191s.jpg" is never
    // built, only "\embside\emb91s.jpg". Page 56 gets a rear file and an empty side path.
    const QString c = PageCode(p);
    InsigniaPage page;
    if (rear == Badge::Own)
        page.rear = QStringLiteral("\\embrear\\emb") + c + QStringLiteral("r.jpg");
    if (side != Badge::None)
        page.side = QStringLiteral("\\embside\\emb") + (side == Badge::Side91 ? QStringLiteral("91") : c)
                    + QStringLiteral("s.jpg");
    page.nose = QStringLiteral("\\embfront\\emb") + c + QStringLiteral("f.jpg");
    page.script = QStringLiteral("\\scripts\\scri") + c + QStringLiteral(".jpg");
    page.label = PageLabel(p);
    return page;
}

// Every step on its own: a missing picture leaves its box empty (and still shown and
// placed), and nothing is reported.
void ShowInsigniaSlide()
{
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    PictureBox* side = s->Picture2();
    PictureBox* nose = s->Picture3();
    PictureBox* script = s->Picture4();
    const InsigniaPage page = InsigniaPageOf(g.giNamePos);
    const int w = Width(s);
    // The order is needed. Widths and heights are read only after auto size and loading. The label
    // is placed before the script, which sits 300 twips above it. The script is placed before the
    // side emblem, which sits 60 twips above the script.
    IgnoreErrors({
        [&] { image->setStretch(false); },
        [&] {
            for (PictureBox* b : {side, nose, script})
                b->setAutoSize(true);
        },
        [&] {
            // Everything is hidden first, so no emblem of the previous page stays on screen.
            image->setVisible(false);
            for (PictureBox* b : {side, nose, script})
                b->setVisible(false);
        },
        [&] {
            // Clearing first means a failed load leaves the box empty, not showing the previous
            // page's picture.
            image->clearPicture();
            for (PictureBox* b : {side, nose, script})
                b->clearPicture();
        },
        [&] {
            // An empty path skips loading, and the next step keeps the box hidden.
            if (!page.rear.isEmpty())
                LoadSlidePicture(image, page.rear);
        },
        [&] { image->setVisible(!page.rear.isEmpty()); },
        [&] {
            if (!page.side.isEmpty())
                LoadSlidePicture(side, page.side);
        },
        [&] { side->setVisible(!page.side.isEmpty()); },
        [&] { LoadSlidePicture(nose, page.nose); },
        [&] { nose->setVisible(true); },
        [&] { LoadSlidePicture(script, page.script); },
        [&] { s->panYear()->setCaption(page.label); },
        [&] { script->setVisible(true); },
        [&] { PlaceLabel(s); },
        [&] { Move(image, (w / 2 - Width(image)) / 2, 60); },
        [&] { PlaceNose(s, w); },
        [&] { Move(script, (w - Width(script)) / 2 - 100, Top(s->panYear()) - Height(script) - 300); },
        [&] { Move(side, (w - Width(side)) / 2, Top(script) - Height(side) - 60); },
    });
}

void ShowBeginningInsignia()
{
    frmSlide* s = SlideShow();
    const int w = Width(s);
    // Setting the page to 53 makes the next step move from 1953. For example, Fwd then gives page
    // 54.
    g.giNamePos = 53;
    IgnoreErrors({
        [&] { s->Image1()->setVisible(false); },
        [&] { s->Picture2()->setVisible(false); },
        [&] { s->Picture3()->setVisible(true); },
        [&] { s->Picture4()->setVisible(true); },
        [&] { LoadBox(s->Picture3(), QStringLiteral("\\embfront\\emb53f.jpg")); },
        [&] { PlaceNose(s, w); },
        [&] { LoadBox(s->Picture4(), QStringLiteral("\\scripts\\scri53.jpg")); },
        [&] { PlaceScriptAboveBar(s, w); },
        [&] { PlaceLabel(s); },
    });
}

void ShowMiddleInsignia()
{
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    const int w = Width(s);
    IgnoreErrors({
        [&] {
            // All four boxes are shown before loading, so each one appears even if its picture
            // fails.
            image->setVisible(true);
            for (PictureBox* b : {s->Picture2(), s->Picture3(), s->Picture4()})
                b->setVisible(true);
        },
        [&] {
            image->clearPicture();
            image->setStretch(false);
        },
        [&] { LoadSlidePicture(image, QStringLiteral("\\embrear\\emb78r.jpg")); },
        [&] { Move(image, (w / 2 - Width(image)) / 2, 60); },
        [&] { g.giNamePos = 78; },
        [&] { LoadBox(s->Picture3(), QStringLiteral("\\embfront\\emb78f.jpg")); },
        [&] { PlaceNose(s, w); },
        [&] { LoadBox(s->Picture4(), QStringLiteral("\\scripts\\scri78.jpg")); },
        [&] { PlaceScriptAboveBar(s, w); },
        [&] { LoadBox(s->Picture2(), QStringLiteral("\\embside\\emb78s.jpg")); },
        [&] {
            PictureBox* side = s->Picture2();
            // The side emblem ends 60 twips above the script, which PlaceScriptAboveBar has
            // already placed.
            Move(side, (w - Width(side)) / 2, Top(s->Picture4()) - Height(side) - 60);
        },
        [&] { s->panYear()->setCaption(QStringLiteral("1978")); },
        [&] { PlaceLabel(s); },
    });
}

} // namespace kg
