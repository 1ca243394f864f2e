// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/selection.h"

#include "browser/hooks.h"
#include "browser/photodisplay.h"
#include "browser/stepping.h"
#include "catalogue/categories.h"
#include "catalogue/layout.h"
#include "controls/designcontrol.h"
#include "controls/panel3d.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/runtime.h"
#include "system/screen.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include "richtext/richtextview.h"

#include <array>
#include <initializer_list>

namespace kg {

namespace {

// The twelve top-row buttons, as bits.
enum Btn : unsigned {
    // Bit i stands for the button named kButtonNames[i], so this order and that array's order must
    // agree: Desc is bit 0 (cmdDesc), Brochure bit 11 (cmdBrochure).
    Desc = 1u << 0, Options = 1u << 1, Stats = 1u << 2, Colors = 1u << 3, Script = 1u << 4,
    EmbRear = 1u << 5, EmbSide = 1u << 6, Emblem = 1u << 7, ClipArt = 1u << 8, Ad = 1u << 9,
    Nostalgia = 1u << 10, Brochure = 1u << 11,
};
// 0xFFE sets bits 1 to 11, every button but Desc; 0xFFF below sets all twelve bits 0 to 11.
constexpr unsigned kAllButDesc = 0xFFEu;
constexpr unsigned kAll = 0xFFFu;
constexpr std::array<const char*, 12> kButtonNames{
    "cmdDesc", "cmdOptions", "cmdStats", "cmdColors", "cmdScript", "cmdEmbRear",
    "cmdEmbSide", "cmdEmblem", "cmdClipArt", "cmdAd", "cmdNostalgia", "cmdBrochure",
};

// A separate bit set from Btn: it names the four insignia picture controls a panel row hides, not
// buttons.
enum Pic : unsigned { PicClipArt = 1, PicEmblem = 2, PicEmbRear = 4, PicEmbSide = 8 };

// What a selection disables; the first row naming the caption wins.
struct PanelRow {
    // The row applies when the selection equals any one of these captions exactly, trailing space
    // included.
    std::initializer_list<const char*> captions;
    // Buttons turned off after SetPanelButtons has enabled every button but Desc.
    unsigned disabled;
    unsigned hiddenPictures;
    // True when cmdStats is captioned "Details" instead of "Statistics".
    bool statsDetails;
};
// Searched in order and only the first matching row is applied, so a caption listed in two rows
// would take the earlier one.
const PanelRow kPanelRows[] = {
    {{"Mallett Cars "}, Options | Colors | ClipArt | Nostalgia | Brochure, 0, false},
    {{"Lingenfelter Cars "}, Stats | Options | Colors | ClipArt | Nostalgia | Brochure,
     PicClipArt | PicEmblem | PicEmbRear | PicEmbSide, false},
    {{"Gisser Automotive Concepts "}, ClipArt | Emblem | EmbRear | EmbSide | Nostalgia | Brochure,
     PicClipArt | PicEmblem | PicEmbRear | PicEmbSide, false},
    {{"Callaway C12 "}, Options | Colors | ClipArt | Nostalgia | Brochure, PicClipArt, false},
    {{"Callaway Twin-Turbo "}, Ad | Nostalgia | Brochure, 0, false},
    {{"Malibu Kestrana Ski Boat "}, Nostalgia | Brochure, 0, false},
    {{"Car Stuff Kestrana Calendars ", "Kestrana Monopoly Game ", "Franklin Mint Collector Knives ",
      "Franklin Mint Collector Plates ", "Kestrana Coin ", "Kestrana Rubber Stamps ", "Top Ten Kestrana People "},
     kAllButDesc, 0, false},
    {{"Kestrana Holiday Cards ", "Danbury Mint Die-cast Model ", "Franklin Mint Die-cast Models ",
      "Franklin Mint Fuel Injected Engine ", "Franklin Mint Kestrana Pocket Watch ", "Kestrana Metal Signs ",
      "Revell-Monogram Models ", "Kestrana Philately ", "National Kestrana Museum ",
      "National Kestrana Museum Print ", "Ferrowyn Art Print ", "Telmaris Art Print ", "Quillon Art Print "},
     kAllButDesc & ~Stats, 0, true},
    {{"Kestrana Pinball Machine ", "Specter Werkes GTR Roadster "}, kAllButDesc & ~Ad, 0, false},
    {{"Prototypes "}, kAll & ~(Stats | Ad), 0, false},
    {{"Kestrana Emblems ", "Custom Kestranas"}, kAll & ~Stats, 0, false},
    {{"Race Cars "}, kAll & ~(Script | Emblem), 0, false},
    {{"Additional Clip Art ", "Hoyle Kestrana Playing Cards ", "Miscellany "}, kAll, 0, false},
};

// Menu items whose handler leaves a fixed set of buttons enabled.
struct FixedMenu {
    const char* item;
    const char* caption;
    // Applied to all twelve buttons: a set bit enables the button, a clear bit disables it, Desc
    // included.
    unsigned enabled;
    bool statsDetails;
    // Error code stored in gsErrCode before the menu's steps run and reported if they fail.
    const char* code;
};
constexpr std::array<FixedMenu, 5> kFixedMenus{{
    {"mnuMus(1)", "National Kestrana Museum ", Desc | Stats, true, "ER009"},
    {"mnuMus(2)", "Kestrana Americana ", Desc | Stats, true, "ER009"},
    {"mnuTopTen", "Top Ten Kestrana People ", Desc, false, "ER054"},
    {"mnuEmblems", "Kestrana Emblems ", Stats, false, "ER058"},
    {"mnuMiscellany", "Miscellany ", 0, false, "ER058"},
}};

// The collectibles whose statistics button stays disabled.
const char* const kNoStatsSpecials[] = {
    "Franklin Mint Collector Knives ", "Kestrana Coin ", "Franklin Mint Collector Plates ",
    "Franklin Mint Kestrana Pocket Watch ", "Hoyle Kestrana Playing Cards ", "Car Stuff Kestrana Calendars ",
};

// Dereferences MainWindow() without a check; the click handlers below return early when it is null
// before reaching any helper.
Form1& F()
{
    return *MainWindow();
}

QPushButton* Button(const char* name)
{
    return F().button(QLatin1String(name));
}

// Only the buttons whose bit is in `touched` change; each of them is enabled exactly when its bit
// is also in `enabledMask`. SetButtons(0, Nostalgia | Brochure) disables bits 10 and 11 and leaves
// the other ten as they were; SetButtons(Ad, Ad) enables Ad alone.
void SetButtons(unsigned enabledMask, unsigned touched)
{
    for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (touched & (1u << i))
            Button(kButtonNames[i])->setEnabled(enabledMask & (1u << i));
}

void SetSelection(const QString& caption)
{
    F().panYear()->setCaption(caption);
}

void EnableAndFocusYear(int k)
{
    QPushButton* b = F().yearButton(k);
    b->setEnabled(true);
    b->setFocus();
}

// The steps that end every selection path.
void Tail()
{
    // Runs after ShowCategory has copied the found photo's index into giPhotoShown, so zeroing
    // giPhoto here leaves the shown photo recorded while stepping restarts with panPhoto reading
    // "1".
    g.giPhoto = 0;
    F().panPhoto()->setCaption(QStringLiteral("1"));
    g.gbStepFwd = false;
    g.gbStepBack = false;
    SetMousePointer(Pointer::Default);
}

QString PhotoCodeAt(int index)
{
    // giNamePos is one past the 0-based index of "\kestranas\" (11 characters), so giNamePos + 10
    // is the first character after that folder. If the folder starts at index 20, giNamePos is 21
    // and the code is read at 31.
    return g.gsPhotos(index).mid(g.giNamePos + 10, 2);
}

} // namespace

QString SelectionCaption()
{
    return F().panYear()->caption();
}

QString YearButtonCaption(int k)
{
    // 1 to 30 give 1953 to 1982, and 31 to 46 add 53 instead of 52, giving 1984 to 1999, so 1983
    // has no button. 47 and 48 give "2000" and "2001".
    if (k <= 46)
        return QStringLiteral("19") + QString::number(k + 52 < 83 ? k + 52 : k + 53);
    return QStringLiteral("200") + QString::number(k - 47);
}

void ShowCategory()
{
    Form1& f = F();
    SetCaption(Button("cmdDesc"), QStringLiteral("Description"));
    f.menuItem(QStringLiteral("mnuNames"))->setEnabled(true);
    f.rtbDetails()->setVisible(false);
    g.gbNewYear = true;
    const QString caption = SelectionCaption();
    // A provisional value: RestoreMainWindow resets it, and the category lookup below overwrites
    // it again at the end.
    g.gsCatCode = caption.mid(2, 2);
    RestoreMainWindow();
    QPushButton* stats = Button("cmdStats");
    SetCaption(stats, QStringLiteral("Statistics"));
    QString code;
    if (const Category* c = FindCategoryByCaption(caption)) {
        const QString statsCaption = QString::fromLatin1(c->statsCaption);
        // Only "Details" or "Features" replace the default "Statistics" caption; any other stats
        // caption in the table is ignored.
        if (statsCaption == QLatin1String("Details") || statsCaption == QLatin1String("Features"))
            SetCaption(stats, statsCaption);
        code = QString::fromLatin1(c->code);
    } else {
        // No category of that caption: a year caption gives its last two digits, so "1953" gives
        // "53".
        code = caption.mid(2, 2);
    }
    // Years 2000 and 2001 would give "00" and "01"; they become "A0" and "A1". For example,
    // "2001".mid(2, 2) is "01", which is stored as "A1".
    if (code == QLatin1String("00"))
        code = QStringLiteral("A0");
    else if (code == QLatin1String("01"))
        code = QStringLiteral("A1");
    g.gsCatCode = code;
    // The position is taken from entry 1 alone and used for every entry, so every path is read as
    // if its folder sat at that same offset. It is 0 when the list has no entry 1.
    g.giNamePos = int(g.gsPhotos.ubound() >= 1 ? g.gsPhotos(1).indexOf(QLatin1String("\\kestranas\\")) + 1 : 0);

    bool found = false;
    // The loop stops at the first photo whose code matches. With no match, giPhoto ends at
    // giPhotoCount + 1, and that value reaches giPhotoShown below.
    for (g.giPhoto = 1; g.giPhoto <= g.giPhotoCount; ++g.giPhoto) {
        if (PhotoCodeAt(g.giPhoto) == g.gsCatCode) {
            g.gsPhotoFile = g.gsPhotos(g.giPhoto);
            // Twelve characters starting at the name, the part after "\kestranas\".
            if (g.gbShowNames)
                f.txtFile()->setText(g.gsPhotoFile.mid(g.giNamePos + 10, 12));
            found = true;
            break;
        }
    }
    if (!found) {
        g.gsErrCode = QStringLiteral("ER023");
        ReportError();
        f.image4()->setVisible(false);
    } else {
        // A photo that cannot be loaded is reported with the same ER023 as a missing one and hides
        // Image4, so the previous photograph does not stay visible under the new selection.
        Trap([&] {
                 ShowPhotoInImage4(g.giPhoto);
                 f.image4()->setVisible(true);
             },
             [&] {
                 g.gsErrCode = QStringLiteral("ER023");
                 ReportError();
                 f.image4()->setVisible(false);
             });
    }
    g.giPhotoShown = g.giPhoto;
    UpdateScreenSaverButtons();
}

void RestoreMainWindow()
{
    Form1& f = F();
    g.gbSlideShow = false;
    f.setEnabled(true);
    Button("cmdDesc")->setEnabled(true);
    const QString caption = SelectionCaption();
    // A caption of "panYear" skips the button, insignia and year-bar set-up; the slide-show and
    // document windows are still closed.
    if (caption != QLatin1String("panYear")) {
        SetPanelButtons();
        // SetPanelButtons has run just before, so this disables two more buttons on top of
        // whatever its rows left.
        if (caption == QLatin1String("1990-1995 ZR-1 ")) {
            SetButtons(0, Nostalgia | Brochure);
            g.gsCatCode = QStringLiteral("AZ");
        } else {
            g.gsCatCode = caption.mid(2, 2);
        }
        RefreshInsigniaBoxes();
        // giLoop is a global and is left at 49 when the loop ends.
        for (g.giLoop = 1; g.giLoop <= 48; ++g.giLoop)
            f.yearButton(g.giLoop)->setEnabled(true);
    }
    CloseSlideShowWindow();
    CloseDocumentViewer();
}

void SetPanelButtons()
{
    Form1& f = F();
    f.spinButton1()->setVisible(true);
    f.panPhoto()->setVisible(true);
    f.panYear()->setVisible(true);
    // Desc's bit is left out of `touched`, so its state here is whatever RestoreMainWindow set.
    SetButtons(kAllButDesc, kAllButDesc);
    const QString caption = SelectionCaption();
    for (const PanelRow& row : kPanelRows) {
        bool match = false;
        for (const char* c : row.captions)
            match = match || caption == QLatin1String(c);
        if (!match)
            continue;
        SetButtons(0, row.disabled);
        const std::pair<unsigned, const char*> pictures[] = {
            {PicClipArt, "picClipArt"}, {PicEmblem, "picEmblem"}, {PicEmbRear, "picEmbRear"}, {PicEmbSide, "picEmbSide"}};
        // Pictures are only hidden here, never shown again.
        for (const auto& [bit, name] : pictures)
            if (row.hiddenPictures & bit)
                f.control(QLatin1String(name))->setVisible(false);
        if (row.statsDetails)
            SetCaption(Button("cmdStats"), QStringLiteral("Details"));
        break;
    }
}

void ShowSpecialCategory()
{
    SetMousePointer(Pointer::Hourglass);
    ShowCategory();
    Tail();
    const QString caption = SelectionCaption();
    for (const char* c : kNoStatsSpecials)
        if (caption == QLatin1String(c))
            Button("cmdStats")->setEnabled(false);
    SetCaption(Button("cmdStats"), QStringLiteral("Details"));
    // Desc, Stats and Ad are left out; Stats may already be off from the check above.
    SetButtons(0, Nostalgia | Brochure | Options | Colors | ClipArt | Script | Emblem | EmbRear | EmbSide);
    // The pinball machine ends with only Desc and Ad enabled; every other special category has Ad
    // disabled.
    if (caption == QLatin1String("Kestrana Pinball Machine ")) {
        SetButtons(0, Stats);
        SetButtons(Ad, Ad);
    } else {
        SetButtons(0, Ad);
    }
    F().rtbDetails()->setVisible(false);
    // With giYear at 0, the next year walk and FocusNextYear both start from button 1, the 1953
    // button.
    g.giYear = 0;
    EnableAndFocusYear(1);
}

void FocusNextYear()
{
    FocusYearButtonAfter(g.giYear);
}

void FocusYearButtonAfter(int k)
{
    // Wraps from 48 to 1; a k of 0 also gives button 1.
    F().yearButton(k == 48 ? 1 : k + 1)->setFocus();
}

void YearButtonClick(int k)
{
    if (k < 1 || k > 48 || !MainWindow())
        return;
    g.gbYearClicked = true;
    SetMousePointer(Pointer::Hourglass);
    F().rtbDetails()->setVisible(false);
    SetSelection(YearButtonCaption(k));
    ShowCategory();
    FocusYearButtonAfter(k);
    Tail();
    // Stored last, after the focus has already moved to the next button.
    g.giYear = k;
}

void YearButtonKey(int k, int keyCode)
{
    switch (keyCode) {
    case 32:
        // Space selects only while gbYearClicked is false. YearButtonClick sets the flag and
        // nothing here clears it, so after one click or space, further spaces do nothing.
        if (g.gbYearClicked)
            return;
        YearButtonClick(k); // sets gbYearClicked
        return;
    case 188: PrevPhoto(); return;
    case 190: NextPhoto(); return;
    default: return;
    }
}

void FirstClick()
{
    // A one-time start: gbFirstClick is cleared, so later calls return at once.
    if (!g.gbFirstClick || !MainWindow())
        return;
    g.gbFirstClick = false;
    SetMousePointer(Pointer::Hourglass);
    g.giNextYear = 1;
    EnableAndFocusYear(2);
    SetSelection(QStringLiteral("1953"));
    ShowCategory();
    // The 1953 button is disabled because it is the current selection; button 2 takes the focus.
    F().yearButton(1)->setEnabled(false);
    F().yearButton(2)->setFocus();
    Tail();
    g.giYear = g.giNextYear;
}

void SpecialtyClick(int i)
{
    // An index with no category in the Specialty menu does nothing.
    const Category* c = CategoryOfMenuItem(CategoryMenu::Specialty, i);
    if (!c || !MainWindow())
        return;
    SetMousePointer(Pointer::Hourglass);
    SetSelection(QString::fromLatin1(c->caption));
    ShowCategory();
    Tail();
    g.giYear = 0;
    EnableAndFocusYear(1);
}

// The collectibles and art prints: the caption of the menu item's category, then the
// special-category tail.
static void SelectSpecial(CategoryMenu menu, int i)
{
    const Category* c = CategoryOfMenuItem(menu, i);
    if (!c || !MainWindow())
        return;
    SetSelection(QString::fromLatin1(c->caption));
    ShowSpecialCategory();
}

void KestaStuffClick(int i)
{
    SelectSpecial(CategoryMenu::KestaStuff, i);
}

void ArtClick(int i)
{
    SelectSpecial(CategoryMenu::Artwork, i);
}

void FixedMenuClick(const QString& item)
{
    const FixedMenu* menu = nullptr;
    // No break: the last matching entry would win, but the item names are unique.
    for (const FixedMenu& m : kFixedMenus)
        if (item == QLatin1String(m.item))
            menu = &m;
    if (!menu || !MainWindow())
        return;
    // The code is set before Trap as well as in its handler, so a failure inside any step has it
    // in place.
    g.gsErrCode = QString::fromLatin1(menu->code);
    Trap([&] {
             // Uses the previous giYear, before it is set to 0 below.
             FocusNextYear();
             F().rtbDetails()->setVisible(false);
             SetSelection(QString::fromLatin1(menu->caption));
             SetMousePointer(Pointer::Hourglass);
             ShowCategory();
             Tail();
             g.giYear = 0;
             // mnuEmblems leaves only Stats enabled; mnuMiscellany disables all twelve buttons,
             // Desc included.
             SetButtons(menu->enabled, kAll);
             if (menu->statsDetails)
                 SetCaption(Button("cmdStats"), QStringLiteral("Details"));
         },
         [&] {
             g.gsErrCode = QString::fromLatin1(menu->code);
             ReportError();
         });
}

} // namespace kg

namespace kg {

bool SelectByCaption(const QString& caption)
{
    // Non-numeric text gives toInt() 0. The round-trip comparison accepts only the exact caption a
    // button shows, so "1953" passes but " 1953" does not.
    if (const int k = ButtonOfYear(caption.toInt()); k > 0 && caption == YearButtonCaption(k)) {
        YearButtonClick(k);
        return true;
    }
    const Category* c = FindCategoryByCaption(caption);
    if (!c)
        return false;
    switch (c->menu) {
    case CategoryMenu::Specialty: SpecialtyClick(c->menuIndex); return true;
    case CategoryMenu::KestaStuff: KestaStuffClick(c->menuIndex); return true;
    case CategoryMenu::Artwork: ArtClick(c->menuIndex); return true;
    // Categories that are not on any menu cannot be selected this way. Other menus fall through to
    // the fixed menu items below.
    case CategoryMenu::None: return false;
    default: break;
    }
    for (const FixedMenu& m : kFixedMenus)
        if (caption == QLatin1String(m.caption)) {
            FixedMenuClick(QLatin1String(m.item));
            return true;
        }
    return false;
}

} // namespace kg
