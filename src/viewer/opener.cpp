// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/opener.h"

#include "core/appstate.h"
#include "core/errorreport.h"
#include "richtext/richtextview.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "viewer/findbar.h"
#include "viewer/txtform.h"

#include <QPushButton>
#include <QStringList>

#include <array>

namespace kg {

namespace {

// One row of the reference table: the name of the menu item or button that selects it, the title
// that follows the product caption, the path under the data root, the error code to report when it
// cannot be shown, and two flags that are copied into the request.
struct ReferenceRow {
    const char* item;
    const char* title;
    const char* path;
    const char* code;
    bool front;            // brought to the front of the z-order before it is shown
    bool viaTitle = false; // caption through gsDocTitle instead of set on the viewer
};

// The rows are in menu order, and ReferenceMenuItems and ReferenceRequests keep that order.
// FindRow returns the first row whose item matches, so an item name listed twice would reach only
// its first row. The SSCommand5 row is reached only through OpenScreenSaverHelp.
constexpr std::array<ReferenceRow, 33> kReference{{
    // Help menu
    {"mnuIntro", "Introduction", "\\RichText\\intro.rtf", "ER007", false, true},
    {"mnuNotice", "Notice", "\\richtext\\notice.rtf", "ER025", false},
    {"mnuCredits", "Credits", "\\richtext\\credits.rtf", "ER010", false},
    {"mnuContrib", "Contributions", "\\richtext\\contrib.rtf", "ER053", false},
    // Literature menu: all but the books and catalogues come to the front
    {"mnuDalworth1(0)", "Shark Quarterly Interview with Dalworth", "\\richtext\\Dalworth.rtf", "ER008", true},
    {"mnuPellison", "Pellison Interview with Dalworth", "\\richtext\\Pellison.rtf", "ER008", true},
    {"mnuArticles(1)", "Hand Signals and Other Greetings", "\\richtext\\wave.rtf", "ER008", true},
    {"mnuArticles(2)", "Commemorating the C4", "\\RichText\\lt4.rtf", "ER008", true},
    {"mnuArticles(3)", "Long Live the King", "\\richtext\\theking.rtf", "ER008", true},
    {"mnuArticles(4)", "Save the Wave", "\\richtext\\savewave.rtf", "ER008", true},
    {"mnuArticles(5)", "The Ten Second Trip", "\\richtext\\10second.rtf", "ER008", true},
    {"mnuArticles(6)", "Sometimes You Just Get Caught Up In The Moment", "\\richtext\\moment.rtf", "ER008", true},
    {"mnuBooks", "Books", "\\RichText\\books.rtf", "ER004", false},
    {"mnuCatalogs", "Catalogs", "\\richtext\\catalogs.rtf", "ER005", false},
    {"mnuMag(1)", "Magazines", "\\richtext\\magcaprs.rtf", "ER008", true},
    {"mnuMag(2)", "Magazines", "\\richtext\\magCF.rtf", "ER008", true},
    {"mnuMag(3)", "Magazines", "\\richtext\\magCJRNL.rtf", "ER008", true},
    {"mnuMag(4)", "Magazines", "\\richtext\\magsweden.rtf", "ER008", true},
    {"mnuMag(5)", "Magazines", "\\richtext\\magQTRLY.rtf", "ER008", true},
    {"mnuMag(6)", "Magazines", "\\richtext\\magCRSTR.rtf", "ER008", true},
    {"mnuMag(7)", "Magazines", "\\richtext\\magCTRDR.rtf", "ER008", true},
    {"mnuMag(8)", "Magazines", "\\richtext\\magVONLY.rtf", "ER008", true},
    {"mnuMag(9)", "Magazines", "\\richtext\\magShark.rtf", "ER008", true},
    {"mnuMag(10)", "Magazines", "\\richtext\\magylady.rtf", "ER008", true},
    {"mnuMag(11)", "Magazines", "\\richtext\\magKESTA.rtf", "ER008", true},
    {"mnuMag(12)", "Magazines", "\\richtext\\magVues.rtf", "ER008", true},
    {"mnuMag(13)", "Magazines", "\\richtext\\magycar.rtf", "ER008", true},
    // Miscellaneous menu: all but the advertising checklist come to the front
    {"mnuADs", "Kestrana Advertising Checklist ", "\\RichText\\KestranaAds.rtf", "ER004", false},
    {"mnuEngines", "Kestrana Engines", "\\RichText\\ENGINES.rtf", "ER006", true},
    {"mnuGlossary", "Kestrana Glossary", "\\richtext\\glossary.rtf", "ER051", true},
    {"mnuTimeLine", "Kestrana Timeline", "\\richtext\\timeline.rtf", "ER043", true},
    {"MnuIDKesta", "Identification Guide", "\\RichText\\idkesta.rtf", "ER050", true},
    // The screen-saver panel's help button
    {"SSCommand5", "Install Screen Saver Help", "\\richtext\\sshelp.rtf", "ER052", false},
}};

// A linear, case-sensitive comparison of whole names that returns nullptr when no row matches;
// "mnuMag(3)", for example, finds the row of magCJRNL.rtf.
const ReferenceRow* FindRow(const QString& item)
{
    for (const ReferenceRow& r : kReference)
        if (item == QLatin1String(r.item))
            return &r;
    return nullptr;
}

// The fields the table lacks keep their DocumentRequest defaults: modal, the OK bar filling its
// row, no search folder and no find words. The Credits row, for example, gives the caption
// DocCaption("Credits"), the path "\richtext\credits.rtf", the code ER010 and bringToFront false.
DocumentRequest ReferenceRequest(const ReferenceRow& r)
{
    DocumentRequest req;
    req.caption = DocCaption(QString::fromLatin1(r.title));
    req.captionViaTitle = r.viaTitle;
    req.relativePath = QString::fromLatin1(r.path);
    req.errorCode = QString::fromLatin1(r.code);
    req.bringToFront = r.front;
    return req;
}

// The words are tried in order. Each OpenFindBar call replaces the field's text and searches
// again, so the bar stays on the first word with at least one hit. When no word has a hit, it
// stays open on the last word with none; an empty list never opens it.
void OpenFindBarOn(TxtForm* v, const QStringList& words)
{
    for (const QString& w : words) {
        v->OpenFindBar(w);
        if (v->findBar()->hitCount() > 0)
            return;
    }
}

} // namespace

// NativePath turns the content path into a file-system path. A false return from loadFile becomes
// a thrown run-time error, which the Trap in OpenDocument catches.
void LoadDocument(RichTextView* view, const QString& path)
{
    if (!view->loadFile(NativePath(path)))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Unable to read the document"));
}

// Calling DocViewer loads the viewer if it is not loaded yet, and the bar's height is left as it
// is. For example, with fixed false, a 513-pixel text view and a 25-pixel print button give a bar
// 513 - 25 - 4 = 484 pixels wide.
void SetOkBarWidth(bool fixed)
{
    TxtForm* v = DocViewer();
    const int width = fixed ? 481 : v->rtbText()->width() - v->cmdPrint()->width() - 4;
    v->SSCommand1()->resize(width, v->SSCommand1()->height());
}

// Every row except SSCommand5, a button of the screen-saver panel, in table order.
QStringList ReferenceMenuItems()
{
    QStringList items;
    for (const ReferenceRow& r : kReference)
        if (QLatin1String(r.item) != QLatin1String("SSCommand5"))
            items << QLatin1String(r.item);
    return items;
}

// Unlike ReferenceMenuItems, this includes the SSCommand5 row. That row is built by
// ReferenceRequest alone, so it lacks the search folder and the non-modal setting that
// OpenScreenSaverHelp adds.
QList<DocumentRequest> ReferenceRequests()
{
    QList<DocumentRequest> requests;
    for (const ReferenceRow& r : kReference)
        requests.append(ReferenceRequest(r));
    return requests;
}

bool OpenDocument(const DocumentRequest& request)
{
    // Set before anything runs, so an error raised anywhere in the Trap body is reported under
    // this request's code.
    g.gsErrCode = request.errorCode;
    bool shown = false;
    Trap(
        [&] {
            // The caption: through gsDocTitle, which the viewer takes only when it loads, or
            // set on the viewer (which loads it, hidden, if it is not loaded yet).
            if (request.captionViaTitle)
                g.gsDocTitle = request.caption;
            else
                DocViewer()->setWindowTitle(request.caption);
            // The data root plus the relative path: a root "E:" with "\richtext\credits.rtf" gives
            // "E:\richtext\credits.rtf".
            g.gsDocFile = g.gsDataRoot + request.relativePath;
            // With a search folder, gsDocFile first serves as the path handed to FindFirst, and
            // the file then loaded is the folder plus the name it returned. An empty result is
            // reported under the request's code and ends the body, leaving shown false.
            if (!request.searchFolder.isEmpty()) {
                const QString found = FindFirst(g.gsDocFile);
                if (found.isEmpty()) {
                    ReportError();
                    return;
                }
                g.gsDocFile = g.gsDataRoot + request.searchFolder + found;
            }
            TxtForm* v = DocViewer();
            // The modal path loads first, so a failed load leaves the window unshown. shown is set
            // before ShowDocViewerModal because that call returns only after the viewer has
            // closed.
            if (request.modal) {
                LoadDocument(v->rtbText(), g.gsDocFile);
                SetOkBarWidth(request.fixedOkWidth);
                OpenFindBarOn(v, request.findWords);
                if (request.bringToFront)
                    v->raise();
                shown = true;
                ShowDocViewerModal();
            } else {
                // The non-modal path shows the window before loading, so a failed load happens
                // while it is visible and the handler hides it. The OK bar gets the focus both
                // before and after the load.
                SetOkBarWidth(request.fixedOkWidth);
                v->show();
                v->SSCommand1()->setFocus();
                LoadDocument(v->rtbText(), g.gsDocFile);
                v->SSCommand1()->setFocus();
                shown = true;
            }
        },
        [&] {
            // The viewer is not shown; it may stay loaded and hidden until the next opening.
            if (DocViewerLoaded())
                DocViewer()->hide();
            // Reset because the modal path sets shown before ShowDocViewerModal, which can still
            // raise.
            shown = false;
            // Set again so the report carries this request's code even if the body changed
            // gsErrCode.
            g.gsErrCode = request.errorCode;
            ReportError();
        });
    return shown;
}

bool OpenReferenceDocument(const QString& menuItem)
{
    const ReferenceRow* r = FindRow(menuItem);
    // Returns false without any report when the name is unknown or is the screen-saver help
    // button, which only OpenScreenSaverHelp serves.
    if (!r || menuItem == QLatin1String("SSCommand5"))
        return false;
    return OpenDocument(ReferenceRequest(*r));
}

bool OpenScreenSaverHelp()
{
    // Looked up first and shown without waiting, so that the screen-saver panel and the
    // main window stay usable beside it.
    DocumentRequest req = ReferenceRequest(*FindRow(QStringLiteral("SSCommand5")));
    // The folder that the name found by FindFirst is joined to; modal false sends OpenDocument
    // down the show-then-load path.
    req.searchFolder = QStringLiteral("\\richtext\\");
    req.modal = false;
    return OpenDocument(req);
}

} // namespace kg
