// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/stepping.h"

#include "browser/documents.h"
#include "browser/hooks.h"
#include "browser/photodisplay.h"
#include "browser/selection.h"
#include "controls/panel3d.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/runtime.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include "richtext/richtextview.h"

namespace kg {

namespace {

// The folder part of a photograph path; its position in the path is where the file names begin,
// and every file-name slice in this file is measured from it.
const QString kPhotoFolder = QStringLiteral("\\kestranas\\");

Form1& F()
{
    return *MainWindow();
}

// Photographs of 2000 and 2001 are stored under the codes "A0" and "A1", so the year codes "00"
// and "01" are turned into those before any comparison with a file's code.
void NormaliseYearCode()
{
    if (g.gsCatCode == QLatin1String("00"))
        g.gsCatCode = QStringLiteral("A0");
    else if (g.gsCatCode == QLatin1String("01"))
        g.gsCatCode = QStringLiteral("A1");
}

void SetNamePos()
{
    // Gives a 1-based position: indexOf counts from 0, so "E:\kestranas\…" yields 2 + 1 = 3. If
    // the folder is not found it yields 0.
    g.giNamePos = int(g.gsPhotos(1).indexOf(kPhotoFolder)) + 1;
}

QString CodeOf(const QString& path)
{
    // Start g.giNamePos + 10 is the 0-based index of the folder plus its 11 characters, the first
    // character of the name. For "E:\kestranas\87A.JPG" that is 3 + 10 = 13, and the result is
    // "87".
    return path.mid(g.giNamePos + 10, 2);
}

// Shows catalogue entry i: picture, number within its run, and file name.
void ShowPhoto(int i)
{
    ShowPhotoInImage4(i);
    F().panPhoto()->setCaption(g.gsPhotoNum(i));
    if (g.gbShowNames)
        F().txtFile()->setText(g.gsPhotos(i).mid(g.giNamePos + 10, 12));
    g.gsPhotoFile = g.gsPhotos(i);
}

void AfterStep()
{
    // Focus moves first; the details box is refreshed only while it is visible.
    FocusAfterStep();
    if (F().rtbDetails()->isVisible())
        ShowPhotoDetails();
    UpdateScreenSaverButtons();
}

// Runs a step; a run-time failure is reported with the step's code and ends the step.
bool Trapped(const char* code, const std::function<void()>& body)
{
    // Returns Trap's result. NextPhoto takes false to mean the step failed, and then does not
    // wrap.
    return Trap(body, [code] {
        g.gsErrCode = QLatin1String(code);
        ReportError();
    });
}

} // namespace

void FocusAfterStep()
{
    Form1& f = F();
    const QString& code = g.gsCatCode;
    int target;
    // "A0" (2000) leads to button 48 (2001). "A1" leads back to button 1. Any code sorting above
    // "99", such as a letter code, also leads to button 1.
    if (code == QLatin1String("A0")) {
        target = 48;
    } else if (code == QLatin1String("A1")) {
        f.yearButton(1)->setEnabled(true);
        target = 1;
    } else if (code > QLatin1String("99")) {
        target = 1;
    } else {
        const int value = code.toInt();
        // "53" - 51 = 2, the 1954 button. "84" - 52 = 32, the 1985 button, because 1983 has no
        // button. "99" - 52 = 47, the 2000 button.
        target = code < QLatin1String("84") ? value - 51 : value - 52;
    }
    // The button may be null for a target outside 1 … 48.
    if (QPushButton* b = f.yearButton(target))
        b->setFocus();
}

void NextPhoto()
{
    if (!MainWindow())
        return;
    // A second pass runs only after the first reached the end without a match, starting again from
    // the first photograph.
    for (int pass = 0; pass < 2; ++pass) {
        if (SelectionCaption() == QLatin1String("panYear")) {
            F().yearButton(1)->setEnabled(true);
            F().yearButton(1)->setFocus();
            return;
        }
        // After a backward step g.giPhoto sits one before the photograph shown, so it is put back
        // on it.
        if (g.gbStepBack) {
            g.gbStepBack = false;
            ++g.giPhoto;
        }
        g.gbStepFwd = true;
        bool shown = false;
        const bool ok = Trapped("ER012", [&] {
            NormaliseYearCode();
            SetNamePos();
            for (; g.giPhoto <= g.giPhotoCount; ++g.giPhoto) {
                // This looks at the entry after g.giPhoto. At g.giPhoto == count it reads the
                // extra empty entry, which matches no code.
                if (CodeOf(g.gsPhotos(g.giPhoto + 1)) != g.gsCatCode)
                    continue;
                // Right after a year is chosen, the first match is the photograph already shown,
                // so it is skipped once.
                if (g.gbNewYear) {
                    g.gbNewYear = false; // the photograph already on display
                    continue;
                }
                // g.giPhoto ends on the index of the photograph shown. For example, at 5 with
                // entry 6 matching, it becomes 6 and photograph 6 is shown.
                ++g.giPhoto;
                shown = true; // counted as shown even if the picture fails: the step moved on
                ShowPhoto(g.giPhoto);
                break;
            }
            if (!shown)
                return;
            g.giPhotoShown = g.giPhoto;
            AfterStep();
        });
        if (shown || !ok)
            return;
        g.giPhoto = 0; // wrap around to the first photograph of the run
    }
}

void PrevPhoto()
{
    if (!MainWindow())
        return;
    g.gbNewYear = false;
    // After a forward step g.giPhoto is the photograph shown, so the search starts one before it.
    if (g.gbStepFwd)
        --g.giPhoto;
    g.gbStepBack = true;
    // Zero or below starts the search at the last photograph.
    if (g.giPhoto <= 0)
        g.giPhoto = g.giPhotoCount;
    Trapped("ER011", [&] {
        for (int pass = 0; pass < 2; ++pass) {
            NormaliseYearCode();
            SetNamePos();
            for (; g.giPhoto >= 1; --g.giPhoto) {
                // Unlike NextPhoto, this checks entry g.giPhoto itself. It then leaves g.giPhoto
                // one below the shown photograph, which is why g.giPhotoShown is set to g.giPhoto
                // + 1.
                if (CodeOf(g.gsPhotos(g.giPhoto)) != g.gsCatCode)
                    continue;
                ShowPhoto(g.giPhoto);
                --g.giPhoto;
                g.giPhotoShown = g.giPhoto + 1;
                g.gbStepFwd = false;
                AfterStep();
                return;
            }
            g.giPhoto = g.giPhotoCount; // wrap around to the last photograph of the run
        }
    });
}

void NamesClick()
{
    Form1& f = F();
    // On the year panel the menu item does nothing.
    if (SelectionCaption() == QLatin1String("panYear"))
        return;
    QAction* item = f.menuItem(QStringLiteral("mnuNames"));
    if (g.gbShowNames) {
        item->setText(QStringLiteral("Show File &Names"));
        g.gbShowNames = false;
        f.txtFile()->setVisible(false);
        return;
    }
    g.gbShowNames = true;
    item->setText(QStringLiteral("Hide File &Names"));
    // Before any step the name position may not be set, so it is taken from the file on display.
    if (g.giPhoto == 0)
        g.giNamePos = int(g.gsPhotoFile.indexOf(kPhotoFolder)) + 1;
    f.txtFile()->setText(g.gsPhotoFile.mid(g.giNamePos + 10));
    f.txtFile()->setVisible(true);
    // Raising keeps the box above the picture.
    f.txtFile()->raise();
}

// Switches the names off the same way NamesClick does, but it also does so on the year panel.
void TxtFileClick()
{
    Form1& f = F();
    f.menuItem(QStringLiteral("mnuNames"))->setText(QStringLiteral("Show File &Names"));
    g.gbShowNames = false;
    f.txtFile()->setVisible(false);
}

} // namespace kg
