// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/insignia.h"

#include "browser/pictureactions.h"
#include "browser/selection.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "pictures/photoloader.h"
#include "system/paths.h"
#include "system/runtime.h"

#include <QFrame>

#include <array>
#include <span>

namespace kg {

namespace {

// One row of a picture table.  A row matches the captions from `from` to `to` in text order;
// without `to` it matches `from` exactly.
struct PictureRow {
    const char* from;
    const char* to;
    const char* picture;
};

constexpr PictureRow kNoseRows[] = {
    {"1990-1995 ZR-1 ", nullptr, "\\embfront\\EMBZR1f.jpg"},
    {"Malibu Kestrana Ski Boat ", nullptr, "\\embfront\\EMB96f.jpg"},
    {"Callaway C12 ", nullptr, "\\embfront\\EMBc12f.jpg"},
    {"Callaway Twin-Turbo ", nullptr, "\\embfront\\EMBcwf.jpg"},
    {"Gisser Automotive Concepts ", nullptr, "\\graphics\\nonose.jpg"},
    {"Lingenfelter Cars ", nullptr, "\\embfront\\EMB99f.jpg"},
    {"Mallett Cars ", nullptr, "\\embfront\\EMB99f.jpg"},
    {"Race Cars ", nullptr, "\\embfront\\EMBRacef.jpg"},
};

constexpr PictureRow kRearRows[] = {
    {"1953", "1955", "\\graphics\\norear.jpg"},
    {"1974", nullptr, "\\graphics\\norear.jpg"},
    {"1990-1995 ZR-1 ", nullptr, "\\embrear\\embZR1r.jpg"},
    {"Malibu Kestrana Ski Boat ", nullptr, "\\embrear\\emb96r.jpg"},
    {"Callaway C12 ", nullptr, "\\embrear\\embc12r.jpg"},
    {"Callaway Twin-Turbo ", nullptr, "\\embrear\\embcwr.jpg"},
    {"Gisser Automotive Concepts ", nullptr, "\\graphics\\norear.jpg"},
    {"Lingenfelter Cars ", nullptr, "\\embrear\\emb99r.jpg"},
    {"Mallett Cars ", nullptr, "\\embrear\\emb99r.jpg"},
};

constexpr PictureRow kSideRows[] = {
    {"1953", "1955", "\\graphics\\noside.jpg"},
    {"1981", nullptr, "\\graphics\\noside.jpg"},
    {"1991", "1992", "\\embside\\emb91s.jpg"},
    {"1994", nullptr, "\\embside\\emb91s.jpg"},
    {"1995", nullptr, "\\embside\\emb91s.jpg"},
    {"1990-1995 ZR-1 ", nullptr, "\\embside\\embzr1s.jpg"},
    {"Malibu Kestrana Ski Boat ", nullptr, "\\graphics\\noside.jpg"},
    {"Callaway C12 ", nullptr, "\\embside\\embc12s.jpg"},
    {"Callaway Twin-Turbo ", nullptr, "\\graphics\\noside.jpg"},
    {"Gisser Automotive Concepts ", nullptr, "\\graphics\\noside.jpg"},
    {"Lingenfelter Cars ", nullptr, "\\graphics\\noside.jpg"},
    {"Mallett Cars ", nullptr, "\\embside\\embmlets.jpg"},
};

constexpr PictureRow kScriptRows[] = {
    {"1990-1995 ZR-1 ", nullptr, "\\SCRIPTS\\SCRIzr1.jpg"},
    {"Malibu Kestrana Ski Boat ", nullptr, "\\SCRIPTS\\SCRIsk.jpg"},
    {"Callaway C12 ", nullptr, "\\SCRIPTS\\SCRIC12.jpg"},
    {"Callaway Twin-Turbo ", nullptr, "\\SCRIPTS\\SCRIcw.jpg"},
    {"Gisser Automotive Concepts ", nullptr, "\\SCRIPTS\\SCRIgs.jpg"},
    {"Lingenfelter Cars ", nullptr, "\\SCRIPTS\\SCRIfl.jpg"},
    {"Mallett Cars ", nullptr, "\\SCRIPTS\\SCRIfm.jpg"},
    {"Race Cars ", nullptr, "\\SCRIPTS\\SCRIRace.jpg"},
};

constexpr PictureRow kClipArtRows[] = {
    {"Malibu Kestrana Ski Boat ", nullptr, "\\ClipArt\\skkesta.jpg"},
    {"Callaway Twin-Turbo ", nullptr, "\\ClipArt\\cwkesta.jpg"},
    {"1990-1995 ZR-1 ", nullptr, "\\ClipArt\\ZRkesta.jpg"},
};

// Where a loaded box goes, from the photograph's place, the top of the year bar and the
// box's own size (pixels of the main window's client area).
using Placement = QPoint (*)(const QRect& image, int frameTop, QSize box);

struct Kind {
    const char* button;
    const char* box;
    const char* code;
    bool hidesFirst; // a failed load leaves the box hidden (else as it was)
    std::span<const PictureRow> rows;
    // Anything else: this pattern, %1 replaced by the caption's characters 3-4 (the year
    // code), or by its first four characters for the clip art.
    const char* otherwise;
    Placement place;
};

const std::array<Kind, 5> kKinds{{
    {"cmdEmblem", "picEmblem", "ER022", true, kNoseRows, "\\embfront\\emb%1f.jpg",
     [](const QRect& image, int frameTop, QSize box) {
         return QPoint(image.width() - box.width() + 8, frameTop - box.height() - 1);
     }},
    {"cmdEmbRear", "picEmbRear", "ER041", false, kRearRows, "\\embrear\\emb%1r.jpg",
     [](const QRect& image, int frameTop, QSize box) {
         return QPoint(image.left() + 1, frameTop - box.height() - 1);
     }},
    {"cmdEmbSide", "picEmbSide", "ER042", false, kSideRows, "\\embside\\emb%1s.jpg",
     [](const QRect& image, int frameTop, QSize box) {
         return QPoint((image.width() - box.width()) / 2, frameTop - box.height() - 1);
     }},
    {"cmdScript", "picScript", "ER021", true, kScriptRows, "\\scripts\\scri%1.jpg",
     [](const QRect& image, int, QSize) { return QPoint(image.left() + 1, image.top() + 50); }},
    {"cmdClipArt", "picClipArt", "ER035", false, kClipArtRows, "\\ClipArt\\%1.jpg",
     [](const QRect& image, int, QSize box) { return QPoint(image.width() - box.width() + 6, image.top()); }},
}};

// The clip art's refresh reports its own code.
constexpr const char* kClipArtRefreshCode = "ER024";

// The categories that have no insignia: a change to one of them hides all five boxes.
constexpr const char* kNoInsignia[] = {
    "Ferrowyn Art Print ", "Additional Clip Art ", "Telmaris Art Print ", "National Kestrana Museum ",
    "National Kestrana Museum Print ", "Quillon Art Print ", "Revell-Monogram Models ", "Prototypes ",
    "Custom Kestranas", "Specter Werkes GTR Roadster ", "Kestrana Coin ", "Kestrana Philately ",
    "Kestrana Rubber Stamps ", "Kestrana Holiday Cards ", "Kestrana Monopoly Game ",
    "Car Stuff Kestrana Calendars ", "Franklin Mint Collector Knives ", "Franklin Mint Collector Plates ",
    "Franklin Mint Die-cast Models ", "Franklin Mint Fuel Injected Engine ",
    "Franklin Mint Kestrana Pocket Watch ", "Hoyle Kestrana Playing Cards ", "Danbury Mint Die-cast Model ",
    "Kestrana Metal Signs ", "Kestrana Pinball Machine ", "Kestrana Emblems ", "Miscellany ",
    "Top Ten Kestrana People ",
};

// The order in which a refresh reloads the visible boxes.
constexpr Insignia kRefreshOrder[] = {Insignia::ClipArt, Insignia::Script, Insignia::Nose, Insignia::Rear,
                                      Insignia::Side};

const Kind& KindOf(Insignia which)
{
    return kKinds[static_cast<size_t>(which)];
}

bool Matches(const PictureRow& row, const QString& caption)
{
    if (!row.to)
        return caption == QLatin1String(row.from);
    return caption >= QLatin1String(row.from) && caption <= QLatin1String(row.to);
}

PictureBox* Box(Insignia which)
{
    Form1* f = MainWindow();
    return f ? f->findChild<PictureBox*>(QLatin1String(KindOf(which).box)) : nullptr;
}

bool NoSelection()
{
    return SelectionCaption() == QLatin1String("panYear");
}

// The emblems, scripts and clip art are small pictures that a change of selection often
// loads again unchanged; they are remembered (under their file's identity, so a replaced
// file is read again) apart from the photographs, so they never push a photograph out.
PhotoLoader& InsigniaPictures()
{
    static PhotoLoader loader(12, 16 << 20, 1);
    return loader;
}

// Whether a visible sibling stacked above the box overlaps it.
bool Covered(const QWidget* box)
{
    const QObjectList& siblings = box->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(box) + 1; i < siblings.size(); ++i) {
        const auto* w = qobject_cast<const QWidget*>(siblings.at(i));
        if (w && !w->isHidden() && w->geometry().intersects(box->geometry()))
            return true;
    }
    return false;
}

// Picks and loads the picture into the box; on success places, raises and shows it when
// `show` is set.  A failure is reported with `code` and leaves the box as it was.
void Load(Insignia which, const char* code, bool show)
{
    const Kind& kind = KindOf(which);
    PictureBox* box = Box(which);
    if (!box)
        return;
    g.gsErrCode = QLatin1String(code);
    Trap(
        [&] {
            const QString path = g.gsDataRoot + InsigniaPicture(which, SelectionCaption());
            const QImage picture = InsigniaPictures().load(NativePath(path), QSize(), box->devicePixelRatioF());
            if (box->picture().cacheKey() != picture.cacheKey())
                box->setPicture(picture);
            if (!show)
                return;
            Form1& f = *MainWindow();
            box->move(kind.place(f.image4()->geometry(), f.frame1()->y(), box->size()));
            if (Covered(box)) // a box already in front is not restacked (and so not repainted)
                box->raise();
            box->setVisible(true);
        },
        [&] {
            // A box that hides first is gone when its load fails.  It is hidden only then,
            // not before every load, so that a refresh that loads the same picture again
            // does not take the box off the photograph and put it back (two repaints).
            if (kind.hidesFirst)
                box->setVisible(false);
            ReportError();
        });
}

} // namespace

QString InsigniaPicture(Insignia which, const QString& caption)
{
    const Kind& kind = KindOf(which);
    for (const PictureRow& row : kind.rows)
        if (Matches(row, caption))
            return QLatin1String(row.picture);
    const QString key = which == Insignia::ClipArt ? caption.left(4) : caption.mid(2, 2);
    return QString::fromLatin1(kind.otherwise).arg(key);
}

const char* InsigniaBoxName(Insignia which) { return KindOf(which).box; }
const char* InsigniaButtonName(Insignia which) { return KindOf(which).button; }

void LoadNoseEmblem() { Load(Insignia::Nose, KindOf(Insignia::Nose).code, true); }
void LoadRearEmblem() { Load(Insignia::Rear, KindOf(Insignia::Rear).code, true); }
void LoadSideEmblem() { Load(Insignia::Side, KindOf(Insignia::Side).code, true); }
void LoadScriptBadge() { Load(Insignia::Script, KindOf(Insignia::Script).code, true); }
void LoadClipArt() { Load(Insignia::ClipArt, kClipArtRefreshCode, false); }

void InsigniaButtonClick(Insignia which)
{
    PictureBox* box = Box(which);
    if (!box)
        return;
    if (which == Insignia::ClipArt) {
        if (!box->isHidden()) {
            box->setVisible(false);
            return;
        }
        if (NoSelection())
            return;
        FocusNextYear();
        // The picture's name comes from the caption's first four characters; the selection's
        // photo code in gsCatCode stays as it is, so stepping through the photographs
        // afterwards still finds the selection's own run.
        Load(which, KindOf(which).code, true);
        return;
    }
    if (NoSelection())
        return;
    if (!box->isHidden())
        box->setVisible(false);
    else
        Load(which, KindOf(which).code, true);
    FocusNextYear();
}

void InsigniaBoxClick(Insignia which)
{
    if (PictureBox* box = Box(which)) {
        box->setVisible(false);
        FocusNextYear();
    }
}

void InsigniaBoxPress(Insignia which, Qt::MouseButton button)
{
    g.gsMouseBtn = button == Qt::RightButton ? QStringLiteral("2") : QStringLiteral(" ");
    if (button != Qt::RightButton)
        return;
    // The box takes the focus on a press; the copy takes the picture of the focused control.
    if (PictureBox* box = Box(which))
        box->setFocus(Qt::MouseFocusReason);
    CopyPictureToClipboard();
}

void RefreshVisibleInsignia()
{
    if (!MainWindow())
        return;
    const QString caption = SelectionCaption();
    for (const char* c : kNoInsignia) {
        if (caption == QLatin1String(c)) {
            for (Insignia which : kAllInsignia)
                Box(which)->setVisible(false);
            return;
        }
    }
    for (Insignia which : kRefreshOrder) {
        if (Box(which)->isHidden())
            continue;
        switch (which) {
        case Insignia::ClipArt: LoadClipArt(); break;
        case Insignia::Script: LoadScriptBadge(); break;
        case Insignia::Nose: LoadNoseEmblem(); break;
        case Insignia::Rear: LoadRearEmblem(); break;
        case Insignia::Side: LoadSideEmblem(); break;
        }
    }
}

} // namespace kg
