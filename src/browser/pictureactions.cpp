// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/pictureactions.h"

#include "browser/selection.h"
#include "controls/panel3d.h"
#include "controls/picturecontrol.h"
#include "copies/ssphoto.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "richtext/richtextview.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/runtime.h"
#include "system/screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace kg {

namespace {

// The walk through the collection by clicks on the photograph: after `from` comes `to`,
// shown through the category set-up or, for the collectibles and art prints, the way
// their menus show them.  `yearButton` is the year button the walk then counts from: 0 for
// a category (the walk continues after the last year button), 1 for 1953.
struct WalkRow {
    const char* from;
    const char* to;
    bool throughMenu;
    int yearButton;
};

constexpr WalkRow kWalk[] = {
    {"2001", "1990-1995 ZR-1 ", false, 0},
    {"1990-1995 ZR-1 ", "Callaway C12 ", false, 0},
    {"Callaway C12 ", "Callaway Twin-Turbo ", false, 0},
    {"Callaway Twin-Turbo ", "Gisser Automotive Concepts ", false, 0},
    {"Gisser Automotive Concepts ", "Lingenfelter Cars ", false, 0},
    {"Lingenfelter Cars ", "Mallett Cars ", false, 0},
    {"Mallett Cars ", "Prototypes ", false, 0},
    {"Prototypes ", "Race Cars ", false, 0},
    {"Race Cars ", "Malibu Kestrana Ski Boat ", false, 0},
    {"Malibu Kestrana Ski Boat ", "Specter Werkes GTR Roadster ", false, 0},
    {"Specter Werkes GTR Roadster ", "Custom Kestranas", false, 0},
    {"Custom Kestranas", "Additional Clip Art ", true, 0},
    {"Additional Clip Art ", "Ferrowyn Art Print ", true, 0},
    {"Ferrowyn Art Print ", "Telmaris Art Print ", true, 0},
    {"Telmaris Art Print ", "National Kestrana Museum Print ", true, 0},
    {"National Kestrana Museum Print ", "Quillon Art Print ", true, 0},
    {"Quillon Art Print ", "Car Stuff Kestrana Calendars ", true, 0},
    {"Car Stuff Kestrana Calendars ", "Kestrana Holiday Cards ", true, 0},
    {"Kestrana Holiday Cards ", "Kestrana Monopoly Game ", true, 0},
    {"Kestrana Monopoly Game ", "Danbury Mint Die-cast Model ", true, 0},
    {"Danbury Mint Die-cast Model ", "Franklin Mint Collector Knives ", true, 0},
    {"Franklin Mint Collector Knives ", "Franklin Mint Collector Plates ", true, 0},
    {"Franklin Mint Collector Plates ", "Franklin Mint Die-cast Models ", true, 0},
    {"Franklin Mint Die-cast Models ", "Franklin Mint Fuel Injected Engine ", true, 0},
    {"Franklin Mint Fuel Injected Engine ", "Franklin Mint Kestrana Pocket Watch ", true, 0},
    {"Franklin Mint Kestrana Pocket Watch ", "Kestrana Metal Signs ", true, 0},
    {"Kestrana Metal Signs ", "Revell-Monogram Models ", true, 0},
    {"Revell-Monogram Models ", "Kestrana Pinball Machine ", true, 0},
    {"Kestrana Pinball Machine ", "Kestrana Coin ", true, 0},
    {"Kestrana Coin ", "Kestrana Philately ", true, 0},
    {"Kestrana Philately ", "Kestrana Rubber Stamps ", true, 0},
    {"Kestrana Rubber Stamps ", "Hoyle Kestrana Playing Cards ", true, 0},
    {"Hoyle Kestrana Playing Cards ", "Kestrana Emblems ", true, 0},
    {"Kestrana Emblems ", "Miscellany ", true, 0},
    {"Miscellany ", "Top Ten Kestrana People ", true, 0},
    {"Top Ten Kestrana People ", "1953", false, 1},
};

const WalkRow* WalkRowOf(const QString& caption)
{
    for (const WalkRow& row : kWalk)
        if (caption == QLatin1String(row.from))
            return &row;
    return nullptr;
}

// Puts the picture or text of a control on the cleared clipboard: a text box its selected
// text, a combo box or list its text, a picture box or image control its picture; any
// other control nothing.
void CopyFromControl(QWidget* w)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        clipboard->setText(line->selectedText());
    else if (auto* text = qobject_cast<QTextEdit*>(w))
        clipboard->setText(text->textCursor().selectedText());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        clipboard->setText(plain->textCursor().selectedText());
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        clipboard->setText(combo->currentText());
    else if (auto* list = qobject_cast<QListWidget*>(w))
        clipboard->setText(list->currentItem() ? list->currentItem()->text() : QString());
    else if (auto* picture = qobject_cast<PictureControl*>(w); picture && picture->hasPicture())
        clipboard->setImage(picture->picture());
}

// The copy question; the answer goes to giAnswer.  True for Yes.
bool AskToCopyPicture()
{
    g.giAnswer = MsgBox(QStringLiteral("Would you like to copy this image to the Windows Clipboard?"),
                        mb::YesNo | mb::Question, QString::fromLatin1(kAppTitle));
    return g.giAnswer == mb::Yes;
}

} // namespace

void CopyPictureToClipboard()
{
    if (g.gsMouseBtn.trimmed().toInt() != 2)
        return;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (AskToCopyPicture())
        CopyFromControl(focused.data());
}

void OfferPictureCopy(PictureControl* picture)
{
    const QPointer<PictureControl> source = picture;
    if (AskToCopyPicture())
        CopyFromControl(source.data());
}

void PhotoPress(Qt::MouseButton button)
{
    if (button != Qt::RightButton) {
        NextSelectionClick();
        return;
    }
    // The folder may exist already, or its parent may not be writable: the window
    // opens all the same, and an add then reports why it cannot copy.
    IgnoreErrors({
        [] { MakeFolder(ScreenSaverFolder()); },
        [] { ShowScreenSaverPhotoWindow(); },
    });
}

void NextSelectionClick()
{
    Form1* f = MainWindow();
    if (!f)
        return;
    g.gbYearClicked = true;
    SetMousePointer(Pointer::Hourglass);
    f->rtbDetails()->setVisible(false);
    g.giNextYear = g.giYear == 48 ? 1 : g.giYear + 1;
    if (const WalkRow* row = WalkRowOf(SelectionCaption())) {
        f->panYear()->setCaption(QString::fromLatin1(row->to));
        g.giNextYear = row->yearButton ? row->yearButton : 48;
        if (row->throughMenu)
            ShowSpecialCategory();
        else
            ShowCategory();
    } else {
        f->panYear()->setCaption(YearButtonCaption(g.giNextYear));
        ShowCategory();
    }
    FocusYearButtonAfter(g.giNextYear);
    g.giPhoto = 0;
    f->panPhoto()->setCaption(QStringLiteral("1"));
    g.gbStepFwd = false;
    g.gbStepBack = false;
    SetMousePointer(Pointer::Default);
    g.giYear = g.giNextYear;
}

} // namespace kg
