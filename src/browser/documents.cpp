// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/documents.h"

#include "browser/hooks.h"
#include "browser/selection.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "richtext/richtextview.h"
#include "system/msgbox.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "viewer/opener.h"
#include "viewer/txtform.h"

#include <QPushButton>

#include <array>

namespace kg {

namespace {

// The caption SelectionCaption() returns when nothing is selected. The options, colours,
// statistics and nostalgia buttons do nothing for it, while the description button maps it to the
// introduction through the first row of kDescriptions.
const QString kNoSelection = QStringLiteral("panYear");
// Two spellings of the document folder. Info gives the lowercase one to statistics and the
// capitalised one to options and colours, and the paths built from them keep that spelling.
const QString kRichText = QStringLiteral("\\richtext\\");
const QString kRichTextCap = QStringLiteral("\\RichText\\");

// Description documents of the categories (and of "nothing selected").
struct DescRow {
    const char* selection;
    const char* document;
    const char* title;
    bool viaTitle;
};
// DescriptionRequest scans every row without stopping and keeps the last match. The shown
// selections are all distinct, so at most one row matches; several rows share a document, such as
// franklin.rtf and ptdesc.rtf.
constexpr std::array<DescRow, 35> kDescriptions{{
    {"panYear", "intro.rtf", "Introduction", true},
    {"Kestrana Coin ", "zy002.rtf", "Kestrana Coin ", true},
    {"Kestrana Rubber Stamps ", "GrayWolf.rtf", "Kestrana Rubber Stamps ", false},
    {"Kestrana Philately ", "stamps.rtf", "Kestrana Philately ", false},
    {"Miscellany ", "msdesc.rtf", "Miscellany ", false},
    {"Top Ten Kestrana People ", "ttdesc.rtf", "Top Ten Kestrana People ", false},
    {"Revell-Monogram Models ", "revell.rtf", "Revell-Monogram Models ", false},
    {"Kestrana Americana ", "musamer.rtf", "Kestrana Americana Hall of Fame ", false},
    {"National Kestrana Museum ", "mndesc.rtf", "National Kestrana Museum ", false},
    {"Car Stuff Kestrana Calendars ", "carstuff.rtf", "Car Stuff Kestrana Calendars ", false},
    {"Kestrana Holiday Cards ", "ncoa.rtf", "Kestrana Holiday Cards ", false},
    {"Kestrana Monopoly Game ", "monopoly.rtf", "Kestrana Monopoly Game ", false},
    {"Hoyle Kestrana Playing Cards ", "zxhoyle.rtf", "Hoyle Kestrana Playing Cards ", false},
    {"Franklin Mint Collector Knives ", "knives.rtf", "Franklin Mint Collector Knives ", false},
    {"Franklin Mint Collector Plates ", "plates.rtf", "Franklin Mint Collector Plates ", false},
    {"Franklin Mint Die-cast Models ", "franklin.rtf", "Franklin Mint Die-cast Models ", false},
    {"Franklin Mint Fuel Injected Engine ", "franklin.rtf", "Franklin Mint Fuel Injected Engine ", false},
    {"Franklin Mint Kestrana Pocket Watch ", "FMWatch.rtf", "Franklin Mint Kestrana Pocket Watch ", false},
    {"Danbury Mint Die-cast Model ", "danbury.rtf", "Danbury Mint Die-cast Model ", false},
    {"Kestrana Metal Signs ", "desperat.rtf", "Kestrana Metal Signs ", false},
    {"Kestrana Pinball Machine ", "xpbdesc.rtf", "Kestrana Pinball Machine ", false},
    {"Malibu Kestrana Ski Boat ", "skdesc.rtf", "Malibu Kestrana Ski Boat ", false},
    {"Prototypes ", "ptdesc.rtf", "Prototypes ", false},
    {"Race Cars ", "ptdesc.rtf", "Race Cars ", false},
    {"Specter Werkes GTR Roadster ", "GTRdesc.rtf", "Specter Werkes GTR Roadster ", false},
    {"Callaway C12 ", "C12desc.rtf", "Callaway C12 ", false},
    {"Callaway Twin-Turbo ", "cwdesc.rtf", "Callaway Twin-Turbo ", false},
    {"Gisser Automotive Concepts ", "gisser.rtf", "Gisser Automotive Concepts ", false},
    {"Lingenfelter Cars ", "lingen.rtf", "Lingenfelter Cars ", false},
    {"Mallett Cars ", "mallett.rtf", "Mallett Cars ", false},
    {"1990-1995 ZR-1 ", "ZRDESC.rtf", "1990-1995 ZR-1 ", false},
    {"Ferrowyn Art Print ", "ferrowyndesc.rtf", "Ferrowyn ", false},
    {"Telmaris Art Print ", "TelmarisDESC.rtf", "Telmaris ", false},
    {"National Kestrana Museum Print ", "NCDESC.rtf", "National Kestrana Museum ", false},
    {"Quillon Art Print ", "QuillonDESC.rtf", "Quillon ", false},
}};

// Options, statistics and colour documents of the tuner and special-car categories.
struct TunerRow {
    const char* selection;
    const char* options;
    const char* stats;
    const char* colors;
};
// The categories with their own options, statistics and colour files, used instead of the
// year-code names. IsTunerCategory is true exactly for these seven selections.
constexpr std::array<TunerRow, 7> kTuners{{
    {"Malibu Kestrana Ski Boat ", "skopts.rtf", "skstats.rtf", "skcolors.rtf"},
    {"Callaway C12 ", "C12OPTS.rtf", "C12stats.rtf", "C12colors.rtf"},
    {"Callaway Twin-Turbo ", "cwOPTS.rtf", "cwstats.rtf", "cwcolors.rtf"},
    {"Gisser Automotive Concepts ", "gsOPTS.rtf", "gisserstats.rtf", "gscolors.rtf"},
    {"Lingenfelter Cars ", "flOPTS.rtf", "flstats.rtf", "flcolors.rtf"},
    {"Mallett Cars ", "fmOPTS.rtf", "mallettfeatures.rtf", "fmcolors.rtf"},
    {"1990-1995 ZR-1 ", "ZROPTS.rtf", "ZRstats.rtf", "zrcolors.rtf"},
}};

// Captions whose statistics button opens the details box for the photograph rather than a
// statistics document. Matching is exact, so each entry's trailing space, or lack of one, must
// match the caption.
const char* const kDetailsCategories[] = {
    "Miscellany ", "Kestrana Emblems ", "Prototypes ", "Race Cars ", "Custom Kestranas",
    "Specter Werkes GTR Roadster ", "Revell-Monogram Models ", "National Kestrana Museum ",
    "Kestrana Americana ", "Ferrowyn Art Print ", "Telmaris Art Print ", "National Kestrana Museum Print ",
    "Quillon Art Print ", "Kestrana Metal Signs ", "Danbury Mint Die-cast Model ", "Kestrana Pinball Machine ",
    "Kestrana Rubber Stamps ", "Kestrana Philately ", "Franklin Mint Die-cast Models ",
    "Franklin Mint Fuel Injected Engine ", "Franklin Mint Kestrana Pocket Watch ",
    "Hoyle Kestrana Playing Cards ", "Kestrana Holiday Cards ",
};

enum class Kind { Options, Stats, Colors };

// How one kind of tuner document is named and opened: the year-file suffix, the caption suffix,
// the error code, the folder, and the value copied into fixedOkWidth.
struct KindInfo {
    const char* yearSuffix; // file name after the year code
    const char* caption;    // caption suffix
    const char* code;
    const QString* folder;
    bool fixedOk;
};

KindInfo Info(Kind k)
{
    switch (k) {
    case Kind::Options: return {"OPTS.rtf", " Options", "ER026", &kRichTextCap, true};
    case Kind::Stats: return {"stats.rtf", " Statistics", "ER027", &kRichText, false};
    case Kind::Colors: return {"colors.rtf", " Colors", "ER029", &kRichTextCap, true};
    }
    return {};
}

// Tells a 21st-century year caption such as "2001 " from a 20th-century one such as "1953 " by its
// first two characters.
bool IsTwentyFirst(const QString& caption)
{
    return caption.left(2) == QLatin1String("20");
}

// The request for the options, statistics or colour document of a selection.
DocumentRequest KindRequest(Kind kind, const QString& caption)
{
    // The request always takes captionViaTitle, the kind's error code, folder and fixedOkWidth;
    // only the path and caption depend on the selection.
    const KindInfo info = Info(kind);
    DocumentRequest req;
    req.captionViaTitle = true;
    req.errorCode = QLatin1String(info.code);
    req.searchFolder = *info.folder;
    req.fixedOkWidth = info.fixedOk;
    for (const TunerRow& row : kTuners) {
        if (caption != QLatin1String(row.selection))
            continue;
        // Picks the column of the tuner row that matches the kind.
        const char* doc = kind == Kind::Options ? row.options : kind == Kind::Stats ? row.stats : row.colors;
        req.relativePath = *info.folder + QLatin1String(doc);
        // The Mallett statistics document is titled as features. Because the selection ends with a
        // space, the caption is "Mallett Cars  Features", and likewise "Callaway C12  Options".
        const bool features = kind == Kind::Stats && caption == QLatin1String("Mallett Cars ");
        req.caption = DocCaption(caption + (features ? QStringLiteral(" Features") : QLatin1String(info.caption)));
        return req;
    }
    // Year captions name their files by year code. For example, "1953 " gives "53", so options
    // become "\RichText\53OPTS.rtf" captioned "1953 Options". "2001 " gives "a1", so statistics
    // become "\richtext\a1stats.rtf" captioned "2001 Statistics".
    const QString name = IsTwentyFirst(caption) ? QStringLiteral("a") + caption.mid(3, 1) : caption.mid(2, 2);
    req.relativePath = *info.folder + name + QLatin1String(info.yearSuffix);
    req.caption = DocCaption((IsTwentyFirst(caption) ? QStringLiteral("20") : QStringLiteral("19")) + caption.mid(2, 2)
                             + QLatin1String(info.caption));
    return req;
}

// Dereferences MainWindow() without a check, so every caller relies on the main window existing.
Form1& F()
{
    return *MainWindow();
}

// Puts the box's right edge 10 pixels left of cmdAd's right edge and its top 8 pixels below
// image4. With cmdAd at x 500 and width 100 and a box 329 wide, the box goes to x 261. The box
// must already have its final width.
void PlaceDetailsBox()
{
    Form1& f = F();
    RichTextView* box = f.rtbDetails();
    const QPushButton* ad = f.button(QStringLiteral("cmdAd"));
    box->move(ad->x() + ad->width() - box->width() - 10, f.image4()->y() + 8);
}

} // namespace

bool IsDetailsCategory(const QString& caption)
{
    for (const char* c : kDetailsCategories)
        if (caption == QLatin1String(c))
            return true;
    return false;
}

// Drops everything through "\kestranas\" (11 characters) and then takes the name before its first
// dot. For example, "E:\kestranas\53A.jpg" gives data root + "\richtext\53A.rtf". For emblems the
// first five characters of the file name are used instead. Without that folder in the path, the
// whole photoFile is used as the name.
QString DetailsPathOf(const QString& photoFile, const QString& caption)
{
    const qsizetype at = photoFile.indexOf(QLatin1String("\\kestranas\\"));
    const QString name = at >= 0 ? photoFile.mid(at + 11) : photoFile;
    const QString base = caption == QLatin1String("Kestrana Emblems ") ? name.left(5) : name.section(u'.', 0, 0);
    return g.gsDataRoot + kRichText + base + QStringLiteral(".rtf");
}

// Reads the global photograph path, so it must be set before the details are asked for.
QString PhotoDetailsPath()
{
    return DetailsPathOf(g.gsPhotoFile, SelectionCaption());
}

bool IsTunerCategory(const QString& caption)
{
    for (const TunerRow& row : kTuners)
        if (caption == QLatin1String(row.selection))
            return true;
    return false;
}

DocumentRequest OptionsRequest(const QString& caption)
{
    return KindRequest(Kind::Options, caption);
}

DocumentRequest StatisticsRequest(const QString& caption)
{
    return KindRequest(Kind::Stats, caption);
}

DocumentRequest ColorsRequest(const QString& caption)
{
    return KindRequest(Kind::Colors, caption);
}

// For example, "1953 " gives "\richtext\nostalgia53.rtf" captioned "Nostalgia 1953". No search
// folder is set, and the viewer is asked to come to the front.
DocumentRequest NostalgiaRequest(const QString& caption)
{
    DocumentRequest req;
    req.caption = DocCaption(QStringLiteral("Nostalgia ") + caption.left(4));
    req.captionViaTitle = false;
    req.relativePath = QStringLiteral("\\richtext\\nostalgia") + caption.mid(2, 2) + QStringLiteral(".rtf");
    req.errorCode = QStringLiteral("ER002");
    req.bringToFront = true;
    return req;
}

// The table is consulted first. Other captions fall back to year names: "2001 " gives
// "\RichText\a1desc.rtf" with captionViaTitle set, and "1953 " gives "\richtext\53desc.rtf"
// without it.
DocumentRequest DescriptionRequest(const QString& caption)
{
    DocumentRequest req;
    req.errorCode = QStringLiteral("ER002");
    req.searchFolder = kRichText;
    const DescRow* row = nullptr;
    for (const DescRow& r : kDescriptions)
        if (caption == QLatin1String(r.selection))
            row = &r;
    if (row) {
        req.caption = DocCaption(QLatin1String(row->title));
        req.captionViaTitle = row->viaTitle;
        req.relativePath = kRichText + QLatin1String(row->document);
    } else if (IsTwentyFirst(caption)) {
        req.caption = DocCaption(QStringLiteral("20") + caption.mid(2, 2) + QStringLiteral(" Description"));
        req.captionViaTitle = true;
        req.relativePath = QStringLiteral("\\RichText\\a") + caption.mid(3, 1) + QStringLiteral("desc.rtf");
    } else {
        req.caption = DocCaption(QStringLiteral("19") + caption.mid(2, 2) + QStringLiteral(" Description"));
        req.captionViaTitle = false;
        req.relativePath = kRichText + caption.mid(2, 2) + QStringLiteral("desc.rtf");
    }
    return req;
}

// Unlike the other buttons, this has no nothing-selected check, because "panYear" has its own row
// (intro.rtf).
void DescClick()
{
    g.gsErrCode = QStringLiteral("ER002");
    OpenDocument(DescriptionRequest(SelectionCaption()));
}

void OptionsClick()
{
    if (SelectionCaption() == kNoSelection)
        return;
    OpenDocument(OptionsRequest(SelectionCaption()));
}

void ColorsClick()
{
    if (SelectionCaption() == kNoSelection)
        return;
    OpenDocument(ColorsRequest(SelectionCaption()));
}

// The statistics button toggles the details box: while the box is visible, a press only hides it.
// Otherwise it is sized to 329 by 106 before PlaceDetailsBox, which positions by its width.
// gsDocTitle is set before the branch, so the tuner and year path also leaves it set.
void StatsClick()
{
    const QString caption = SelectionCaption();
    if (caption == kNoSelection)
        return;
    Form1& f = F();
    g.gsErrCode = QStringLiteral("ER027");
    FocusNextYear();
    RichTextView* box = f.rtbDetails();
    if (box->isVisible()) {
        box->setVisible(false);
        return;
    }
    box->raise();
    box->resize(329, 106);
    PlaceDetailsBox();
    g.gsDocTitle = DocCaption(caption + QStringLiteral(" Statistics"));
    if (IsDetailsCategory(caption)) {
        // Trap runs the first function and, if it fails, the second one, which reports under
        // ER027.
        Trap(
            [&] {
                g.gsDocFile = PhotoDetailsPath();
                LoadDocument(box, g.gsDocFile);
                box->setVisible(true);
            },
            [] {
                g.gsErrCode = QStringLiteral("ER027");
                ReportError();
            });
        return;
    }
    // Statistics for categories not in kDetailsCategories open in the document viewer as an
    // options-like request.
    OpenDocument(KindRequest(Kind::Stats, caption));
}

// Reloads the box at its current size and position rules. The whole path, data root included, is
// lowercased before loading, and a failure is reported under ER002.
void ShowPhotoDetails()
{
    Trap(
        [] {
            LoadDocument(F().rtbDetails(), PhotoDetailsPath().toLower());
            PlaceDetailsBox();
            F().rtbDetails()->setVisible(true);
        },
        [] {
            g.gsErrCode = QStringLiteral("ER002");
            ReportError();
        });
}

// Hides the details box; focus then moves as after the statistics button.
void DetailsClick()
{
    F().rtbDetails()->setVisible(false);
    FocusNextYear();
}

void NostalgiaClick()
{
    const QString caption = SelectionCaption();
    if (caption == kNoSelection)
        return;
    // Records the year code, for example "53" from "1953 ", before the document is tried.
    g.gsCatCode = caption.mid(2, 2);
    const DocumentRequest req = NostalgiaRequest(caption);
    g.gsDocFile = g.gsDataRoot + req.relativePath;
    // The viewer is shown modally only when loading succeeded. Trap gets no failure handler here,
    // and its result selects the message below.
    const bool ok = Trap(
        [&] {
            TxtForm* v = DocViewer();
            v->setWindowTitle(req.caption);
            LoadDocument(v->rtbText(), g.gsDocFile);
            v->raise();
            SetOkBarWidth(false);
        },
        nullptr);
    if (ok) {
        ShowDocViewerModal();
        return;
    }
    // A failed load is answered with this notice instead of an error report, and the main window
    // is re-enabled and the pointer reset, as NoAdvertisement does for adverts.
    g.gsMsg = QStringLiteral("Sorry!\r\n\r\nNostalgia will be included in the final release of the Kestrana Gallerion 2001"
                             "\r\n\r\nTry 1956 to preview this feature.\r\n");
    g.gsAnswer = QString::number(MsgBox(g.gsMsg, mb::OKOnly | mb::Exclamation, QLatin1String(kErrorTitle)));
    F().setEnabled(true);
    SetMousePointer(Pointer::Default);
}

} // namespace kg
