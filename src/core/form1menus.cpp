// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: the menu tree as a table, the menus built from it, and the
// connection of the items whose handlers live in the window itself or in the browser.
#include "core/form1.h"

#include "browser/selection.h"
#include "browser/stepping.h"
#include "catalogue/categories.h"
#include "core/form1internal.h"
#include "viewer/opener.h"

#include <QAction>
#include <QMenuBar>

namespace kg {

namespace {

// The menu tree in order.  Level 0 is a menu of the bar (an action of the bar when it has
// no items), 1 an item of it, 2 an item of the submenu above.  A row without a name is a
// separator.
struct MenuRow {
    // Depth in the tree. buildMenus compares it with the next row's level to decide whether a row
    // has children.
    int level;
    // Becomes the action's objectName and its key in m_items. A null name marks a separator.
    const char* name;
    const char* caption;
    // Only mnuNames uses true, so it is built disabled.
    bool disabled = false;
};

// Rows must stay in tree order. buildMenus attaches each level-1 row to the last level-0 menu and
// each level-2 row to the last level-1 submenu.
QList<MenuRow> MenuTree()
{
    QList<MenuRow> rows{
        {0, "mnuFile", "&File"},
        {1, "mnuCopy", "&Copy CD-ROM photos to hard drive"},
        {1, "mnuRemove", "&Remove photos from hard drive"},
        {1, nullptr, nullptr},
        {1, "mnuCopyMovies", "&Copy CD-ROM movies to hard drive"},
        {1, "mnuRemoveMovies", "&Remove movies from hard drive"},
        {1, nullptr, nullptr},
        {1, "mnuSaver", "&Install Screen saver"},
        {1, "mnuVideo", "Install Intel &Video Software"},
        {1, nullptr, nullptr},
        {1, "mnuPrintPhoto", "Print &Photo"},
        {1, "mnuPrnt", "Print &Booklet"},
        {1, "mnuPrint", "Print &Setup"},
        {1, nullptr, nullptr},
        {1, "mnuCheckScreen", "Check Screen Resolution Setting"},
        {1, nullptr, nullptr},
        {1, "mnuNames", "Show File &Names", true},
        {1, nullptr, nullptr},
        {1, "mnuExit", "E&xit"},
        {0, "mnuSound", "Sound &Effects"},
        {0, "mnuMovies", "&Movies"},
        {0, "mnuLiterature", "&Literature"},
        {1, "mnuTopTen", "Top Ten Kestrana &People"},
        {1, "mnuDalworth1(0)", "&Shark Quarterly Interview with Dalworth"},
        {1, "mnuPellison", "&Pellison Interview with Dalworth"},
        {1, "mnuLitArticles", "Kestrana &Articles"},
        {2, "mnuArticles(1)", "&Hand Signals and Other Greetings"},
        {2, "mnuArticles(2)", "&Commemorating the C4"},
        {2, "mnuArticles(3)", "&Long Live the King!"},
        {2, "mnuArticles(4)", "&Save the Wave"},
        {2, "mnuArticles(5)", "&The Ten second Trip"},
        {2, "mnuArticles(6)", "The &Moment"},
        {1, "mnuBooks", "Kestrana &Books"},
        {1, "mnuCatalogs", "Kestrana &Catalogs"},
        {1, "mnuMagazines", "Kestrana &Magazines"},
        {2, "mnuMag(1)", "Kestrana &Capers"},
        {2, "mnuMag(2)", "Kestrana &Fever"},
        {2, "mnuMag(3)", "Kestrana &Journal"},
        {2, "mnuMag(4)", "Kestrana &Magasinet"},
        {2, "mnuMag(5)", "Kestrana &Quarterly"},
        {2, "mnuMag(6)", "Kestrana &Restorer"},
        {2, "mnuMag(7)", "Kestrana &Trader"},
        {2, "mnuMag(8)", "For &Kestas Only"},
        {2, "mnuMag(9)", "&Shark Quarterly"},
        {2, "mnuMag(10)", "The Yankee &Lady Gazette"},
        {2, "mnuMag(11)", "K&esta Magazine"},
        {2, "mnuMag(12)", "Kesta V&ues"},
        {2, "mnuMag(13)", "&Y-Car On-Line"},
        {0, "mnuMisc", "Mis&cellaneous"},
        {1, "mnuADs", "Kestrana &Advertising Checklist"},
        {1, "mnuEngines", "Kestrana &Engines"},
        {1, "mnuEmblems", "Kestrana Em&blems"},
        {1, "mnuGlossary", "Kestrana &Glossary"},
        {1, "mnuMiscellany", "&Miscellany"},
        {1, "mnuMuseums", "&Kestrana Museums"},
        {2, "mnuMus(1)", "&National Kestrana Museum"},
        {2, "mnuMus(2)", "&Kestrana Americana"},
        {1, "mnuTimeLine", "Kestrana &Timeline"},
        {1, "MnuIDKesta", "Kestrana &Identification Guide"},
        {1, "mnuHarrowby", "&The Illustrated Kestrana"},
    };
    // The three category menus list their categories by menu index.
    struct CategoryMenuRow { const char* name; const char* caption; const char* item; CategoryMenu menu; int count; };
    // Each entry adds a bar menu and count items named from the pattern with index 0 to count − 1.
    // For example, Artwork gets mnuArt(0) to mnuArt(4), with captions from CategoryOfMenuItem.
    const CategoryMenuRow categoryMenus[] = {
        {"mnuArtWork", "&Artwork", "mnuArt(%1)", CategoryMenu::Artwork, 5},
        {"mnustuff(6)", "&Kesta Stuff", "mnukestastuff(%1)", CategoryMenu::KestaStuff, 16},
        {"mnuSpecial(5)", "S&pecialty", "mnuSpecialty(%1)", CategoryMenu::Specialty, 11},
    };
    // MenuRow holds raw pointers, so the generated names must outlive the returned list. Appending
    // moves only the QByteArray handles, not the character data the earlier pointers refer to.
    static QList<QByteArray> names; // keeps the generated item names alive
    for (const CategoryMenuRow& m : categoryMenus) {
        rows.append({0, m.name, m.caption});
        for (int i = 0; i < m.count; ++i) {
            names.append(QString::fromLatin1(m.item).arg(i).toLatin1());
            rows.append({1, names.last().constData(), CategoryOfMenuItem(m.menu, i)->menuCaption});
        }
    }
    // These rows come after the three category menus, so Slide Show, HideStatusBar, Help and Exit
    // are last on the bar.
    rows.append({
        {0, "mnuSlideShow", "&SlideShow"},
        {0, "mnuHideStatus", "HideStatusBar"},
        {0, "mnuHelp", "&Help"},
        {1, "mnuContents", "&Contents"},
        {1, nullptr, nullptr},
        {1, "mnuIntro", "&Introduction"},
        {1, "mnuNotice", "&Notice"},
        {1, "mnuCredits", "C&redits"},
        {1, "mnuContrib", "Contri&butions"},
        {1, nullptr, nullptr},
        {1, "mnuAbout", "&About"},
        {0, "mnuExit2", "Exit"},
    });
    return rows;
}

} // namespace

// Walks MenuTree once and creates the bar's menus, submenus and items. Every named row is
// registered in m_items, and handlers are connected by name afterwards.
void Form1::buildMenus()
{
    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    const QList<MenuRow> rows = MenuTree();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MenuRow& r = rows.at(i);
        // A row has children when the next row is deeper. For example, mnuLitArticles (level 1)
        // followed by mnuArticles(1) (level 2) becomes a submenu.
        const bool hasChildren = i + 1 < rows.size() && rows.at(i + 1).level > r.level;
        // Level 1 rows go into the current bar menu and level 2 rows into the latest submenu. For
        // level-0 rows the value is not used.
        QMenu* parent = r.level == 1 ? menu : submenu;
        if (!r.name) {
            parent->addSeparator();
            continue;
        }
        QAction* action;
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromLatin1(r.caption);
        if (r.level == 0 && hasChildren) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
        } else if (r.level == 0) {
            action = menuBar()->addAction(caption);
        } else if (hasChildren) {
            submenu = parent->addMenu(caption);
            submenu->setObjectName(name);
            action = submenu->menuAction();
        } else {
            action = parent->addAction(caption);
        }
        // Menus are registered through their menuAction, so menuItem() returns menus and items
        // alike.
        action->setObjectName(name);
        action->setEnabled(!r.disabled);
        // QHash::insert replaces an earlier entry of the same name, so names must be unique for
        // every action to be reachable.
        m_items.insert(name, action);
    }

    // Looks the item up by design name and connects its triggered signal to the handler.
    auto on = [this](const char* name, auto handler) {
        connect(m_items.value(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("mnuExit", [this] { close(); });
    on("mnuExit2", [this] { close(); });
    on("mnuHideStatus", [this] { HideStatusClick(); });
    on("mnuContents", [this] { ContentsClick(); });
    on("mnuNames", [] { NamesClick(); });
    on("mnuTopTen", [] { FixedMenuClick(QStringLiteral("mnuTopTen")); });
    on("mnuEmblems", [] { FixedMenuClick(QStringLiteral("mnuEmblems")); });
    on("mnuMiscellany", [] { FixedMenuClick(QStringLiteral("mnuMiscellany")); });
    on("mnuMus(1)", [] { FixedMenuClick(QStringLiteral("mnuMus(1)")); });
    on("mnuMus(2)", [] { FixedMenuClick(QStringLiteral("mnuMus(2)")); });
    // Each reference item opens its own document; the name is captured by value.
    for (const QString& item : ReferenceMenuItems())
        connect(m_items.value(item), &QAction::triggered, this, [item] { OpenReferenceDocument(item); });
    // Category items are connected by the index in their name. IndexOf yields -1 for names without
    // parentheses, such as mnuArtWork itself, so only the generated items match. For example,
    // mnuArt(3) calls ArtClick(3).
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const QString& name = it.key();
        if (int i = form1::IndexOf(name, QStringLiteral("mnuSpecialty")); i >= 0)
            connect(it.value(), &QAction::triggered, this, [i] { SpecialtyClick(i); });
        else if (int j = form1::IndexOf(name, QStringLiteral("mnukestastuff")); j >= 0)
            connect(it.value(), &QAction::triggered, this, [j] { KestaStuffClick(j); });
        else if (int k = form1::IndexOf(name, QStringLiteral("mnuArt")); k >= 0)
            connect(it.value(), &QAction::triggered, this, [k] { ArtClick(k); });
    }
}

} // namespace kg
