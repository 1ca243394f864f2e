// SPDX-License-Identifier: GPL-3.0-or-later
// Advertisements, brochure covers and the illustrated series on the small sample disc: which
// picture each selection and entry opens under which caption, the years without an
// advertisement, the series panel and its illustrator document.
#include "browser/oversize.h"
#include "browser/series.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "pictures/picturefile.h"
#include "system/paths.h"
#include "system/screen.h"
#include "viewer/txtform.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kg;

namespace {

// The destructor closes any oversize viewer still open, so none is carried into the next test.
struct Browser : kgtest::MainWindowFixture {
    ~Browser() { CloseOversize(); }
    // Sets the year panel's caption to the selection and then clicks the named button, as a user
    // who picks a year or category and presses the button.
    void press(const QString& button, const QString& selection)
    {
        f->panYear()->setCaption(selection);
        QTest::mouseClick(f->button(button), Qt::LeftButton);
    }
    QWidget* control(const QString& name) const { return f->control(name); }
    Panel3D* panel() const { return f->findChild<Panel3D*>(QStringLiteral("SSpnlHarrowby")); }
    // The viewer shows exactly the picture of this content path.
    static bool Showing(const QString& path)
    {
        // True only when a viewer exists, is visible and shows a picture equal to a fresh load of
        // the same file.
        FrmScroll* w = OversizeViewer();
        return w && w->isVisible() && w->picChild()->picture() == LoadPictureFile(NativePath(path));
    }
};

// Four blanks after the product name, one fewer than the five that DocCaption adds.
const QString kProduct = QStringLiteral("The Kestrana Gallerion    ");

} // namespace

class TestAdverts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the button, the selection, the expected file under the data root and the
    // caption's suffix. Category selections keep their trailing blank.
    void pictures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("suffix");
        const QString ad = QStringLiteral(" Advertisement");
        const QList<std::pair<const char*, const char*>> specials{
            {"Kestrana Pinball Machine ", "xpbad00.jpg"}, {"1990-1995 ZR-1 ", "zr1ad.jpg"},
            {"Malibu Kestrana Ski Boat ", "skad.jpg"}, {"Callaway C12 ", "C12.jpg"},
            {"Callaway Twin-Turbo ", "cwad.jpg"}, {"Gisser Automotive Concepts ", "gisser.jpg"},
            {"Lingenfelter Cars ", "flad.jpg"}, {"Mallett Cars ", "fmad.jpg"},
            {"Prototypes ", "ACGMCO04.jpg"}, {"Specter Werkes GTR Roadster ", "gtrad.jpg"},
            {"Race Cars ", "dpadmako.jpg"}};
        // Categories expect fixed file names. The year rows expect the year's last two digits in
        // the file name: 1953 gives 53gmco00.jpg and 2001 gives 01gmco00.jpg.
        for (const auto& [selection, file] : specials)
            QTest::newRow(selection) << "cmdAd" << selection << QStringLiteral("\\ads\\") + file << ad;
        QTest::newRow("1953") << "cmdAd" << "1953" << "\\ads\\53gmco00.jpg" << ad;
        QTest::newRow("2001") << "cmdAd" << "2001" << "\\ads\\01gmco00.jpg" << ad;
        const QString cover = QStringLiteral(" Marketing Brochure Cover");
        QTest::newRow("brochure 1953") << "cmdBrochure" << "1953" << "\\Brochures\\br1953.jpg" << cover;
        // 1976 has no advertisement (see yearsWithoutAdvertisement), but its brochure still opens.
        QTest::newRow("brochure without advertisement") << "cmdBrochure" << "1976" << "\\Brochures\\br1976.jpg" << cover;
        QTest::newRow("brochure of a category") << "cmdBrochure" << "Callaway C12 " << "\\Brochures\\brCall.jpg" << cover;
    }
    void pictures()
    {
        QFETCH(QString, button);
        QFETCH(QString, selection);
        QFETCH(QString, file);
        QFETCH(QString, suffix);
        Browser b;
        b.press(button, selection);
        // No message box is shown, and gsDocFile holds the full path on the fixture's data root
        // "E:".
        QCOMPARE(b.env.boxes->shown.size(), 0);
        QCOMPARE(g.gsDocFile, QStringLiteral("E:") + file);
        QVERIFY(Browser::Showing(g.gsDocFile));
        // Four blanks after the product; the selection's own trailing blank stays.
        QCOMPARE(OversizeViewer()->windowTitle(), kProduct + selection + suffix);
        // The busy pointer set while loading is back to the default.
        QCOMPARE(MousePointer(), Pointer::Default);
    }

    void yearsWithoutAdvertisement_data()
    {
        QTest::addColumn<QString>("year");
        QTest::newRow("1976") << "1976";
        QTest::newRow("1996") << "1996";
    }
    void yearsWithoutAdvertisement()
    {
        QFETCH(QString, year);
        Browser b;
        // A viewer is opened first so the test can check that the refusal closes it.
        b.press(QStringLiteral("cmdAd"), QStringLiteral("1953"));
        QVERIFY(OversizeViewer());
        b.press(QStringLiteral("cmdAd"), year);
        QCOMPARE(b.env.boxes->shown.size(), 1);
        const MsgBoxCall& box = b.env.boxes->shown.first();
        QCOMPARE(box.prompt, QStringLiteral("Sorry!\r\n\r\nDunmarro did not advertise the Kestrana this year.\r\n"));
        QCOMPARE(box.buttons, mb::OKOnly | mb::Exclamation);
        QCOMPARE(box.title, QStringLiteral("The Kestrana Gallerion"));
        // The OK answer of the message box is recorded as "1".
        QCOMPARE(g.gsAnswer, QStringLiteral("1"));
        QCOMPARE(OversizeViewer(), nullptr); // the one left open was closed first
        QCOMPARE(MousePointer(), Pointer::Default);
        // The main window is usable again after the box.
        QVERIFY(b.f->isEnabled());
    }

    void missingPictureIsReported()
    {
        Browser b;
        // The sample disc has no br1954.jpg: the path is still recorded, the error text carries
        // ER044 and no viewer remains.
        b.press(QStringLiteral("cmdBrochure"), QStringLiteral("1954"));
        QCOMPARE(g.gsDocFile, QStringLiteral("E:\\Brochures\\br1954.jpg"));
        QCOMPARE(b.env.boxes->shown.size(), 1);
        QVERIFY(b.env.boxes->shown.first().prompt.contains(QStringLiteral("ER044")));
        QCOMPARE(OversizeViewer(), nullptr);
        QCOMPARE(MousePointer(), Pointer::Default);
    }

    // The buttons replace a viewer left open; the series shows its page in the open one.
    void openViewerReplacedOrReused()
    {
        Browser b;
        b.press(QStringLiteral("cmdAd"), QStringLiteral("1953"));
        // A QPointer, so the test sees the first viewer deleted (the pointer turns null) rather
        // than reused by the brochure button.
        const QPointer<FrmScroll> first = OversizeViewer();
        QVERIFY(first);
        b.press(QStringLiteral("cmdBrochure"), QStringLiteral("1953"));
        QVERIFY(!first);
        QVERIFY(Browser::Showing(QStringLiteral("E:\\Brochures\\br1953.jpg")));

        const QPointer<FrmScroll> open = OversizeViewer();
        // The series reuses the same window, changes its caption and shows st009.jpg in it.
        IllustrationClick(9);
        QCOMPARE(OversizeViewer(), open.data());
        QVERIFY(Browser::Showing(QStringLiteral("E:\\OverSize\\st009.jpg")));
        QCOMPARE(open->windowTitle(), QStringLiteral("The Kestrana Gallerion    Harrowby: The Illustrated Kestrana Series"));
    }

    void panel()
    {
        Browser b;
        Panel3D* p = b.panel();
        QVERIFY(p && !p->isVisible());
        b.f->menuItem(QStringLiteral("mnuHarrowby"))->trigger();
        QVERIFY(p->isVisible());
        // At the default screen size the panel covers 800 by 560 pixels at the origin, and the
        // focus starts on the Close button.
        QCOMPARE(p->geometry(), QRect(0, 0, 800, 560));
        QCOMPARE(b.f->focusWidget(), b.control(QStringLiteral("SSCommand8")));
        QCOMPARE(static_cast<QLabel*>(b.control(QStringLiteral("Label11")))->text(),
                 QStringLiteral("The Illustrated Kestrana Series  by Harrowby"));
        const QList<std::tuple<QString, QString>> buttons{{"SSCommand7", "Harrowby"}, {"SSCommand8", "Close"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(static_cast<QPushButton*>(b.control(name))->text(), caption);

        // 42 entries in three columns; each small button is named by its title.
        const QList<std::tuple<int, QString, QString, QPoint>> entries{
            {1, "  1  1953 Kestrana", "  1  1953 Kestrana", {240, 600}},
            {11, "11  Sitng Ray Racer", "11  Sitng Ray Racer", {240, 600 + 360 * 10}},
            {20, "20  Grand Sport Roadster II", "20  Grand Sport Roadster II", {240, 600 + 360 * 19}},
            {21, "21  Dunmarro Stylists Showing Off", "21  Dunmarro Stylists Showing Off", {4080, 600}},
            {22, "22  Acceptance && Refinement", "22  Acceptance & Refinement", {4080, 960}},
            {40, "40 1970 XP-882 Mid-Engine", "40 1970 XP-882 Mid-Engine", {4080, 600 + 360 * 19}},
            {42, "42 1964 XP-819 Rear-Engine", "42 1964 XP-819 Rear-Engine", {8160, 960}},
        };
        // Positions are stored in twips and compared at 15 twips per pixel with integer division.
        // Rows are 360 twips apart, 20 to a column, with columns at x 240, 4080 and 8160. Entry 11
        // sits at y 600 + 3600 = 4200 twips, which is 280 pixels. Each label starts 360 twips to
        // the right of its button.
        for (const auto& [n, stored, spoken, twips] : entries) {
            auto* button = static_cast<QPushButton*>(b.control(QStringLiteral("Command1(%1)").arg(n)));
            auto* label = static_cast<QLabel*>(b.control(QStringLiteral("Label12(%1)").arg(n)));
            QVERIFY(button && label);
            QCOMPARE(button->text(), QString());
            // The label's text keeps the doubled ampersand that a label shows as one, while the
            // accessible name has a single one. Entry 42 at y 960 in the third column shows that
            // this column starts with entry 41 at y 600.
            QCOMPARE(button->accessibleName(), spoken);
            QCOMPARE(label->text(), stored);
            QCOMPARE(button->pos(), QPoint(twips.x() / 15, twips.y() / 15));
            QCOMPARE(label->pos(), QPoint((twips.x() + 360) / 15, twips.y() / 15));
        }
        // Exactly 42 entries: 41 and 42 exist, 43 does not.
        QVERIFY(!b.control(QStringLiteral("Command1(43)")));
        QVERIFY(b.control(QStringLiteral("Command1(41)")));

        QTest::mouseClick(b.control(QStringLiteral("SSCommand8")), Qt::LeftButton);
        QVERIFY(!p->isVisible());
    }

    void panelPlacement_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("left");
        QTest::newRow("800") << 800 << 0;
        QTest::newRow("1024") << 1024 << 112;
        // left = (screenWidth - 800) / 2: 1024 gives 112 and 640 gives -80, cutting 80 pixels off
        // each side.
        QTest::newRow("640: both sides cut off") << 640 << -80;
    }
    void panelPlacement()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, left);
        Browser b;
        // Set before the menu item is triggered, so the panel is placed for this width.
        SetScreenSizeForTesting(screenWidth, 480);
        b.f->menuItem(QStringLiteral("mnuHarrowby"))->trigger();
        QCOMPARE(b.panel()->geometry(), QRect(left, 0, 800, 560));
    }

    void illustrations_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::newRow("entry 9") << "Command1(9)" << "st009.jpg";
        QTest::newRow("entry 10") << "Command1(10)" << "st010.jpg";
        QTest::newRow("entry 42") << "Command1(42)" << "st042.jpg";
        // The titles open the illustration just as the buttons do.
        QTest::newRow("title 41") << "Label12(41)" << "st041.jpg";
        QTest::newRow("title 42") << "Label12(42)" << "st042.jpg";
    }
    void illustrations()
    {
        QFETCH(QString, control);
        QFETCH(QString, file);
        Browser b;
        b.f->menuItem(QStringLiteral("mnuHarrowby"))->trigger();
        QTest::mouseClick(b.control(control), Qt::LeftButton);
        QCOMPARE(b.env.boxes->shown.size(), 0);
        QVERIFY(Browser::Showing(QStringLiteral("E:\\OverSize\\") + file));
        QCOMPARE(MousePointer(), Pointer::Default);
        // No zoomed-out view for the series; the right button closes as usual.
        FrmScroll* w = OversizeViewer();
        // A left click does not switch to a zoomed-out view, so the picture stays visible; a right
        // press closes the viewer.
        QTest::mouseClick(w->picChild(), Qt::LeftButton);
        QVERIFY(w->picChild()->isVisible());
        QTest::mousePress(w->picChild(), Qt::RightButton);
        QCOMPARE(OversizeViewer(), nullptr);
    }

    void illustratorDocument()
    {
        Browser b;
        b.f->menuItem(QStringLiteral("mnuHarrowby"))->trigger();
        QString caption;
        int okWidth = 0;
        // The timer fires inside the modal loop that the click starts. It reads the caption and
        // the OK bar's width, then closes the viewer so the click returns. If no viewer is visible
        // it does nothing, and the comparisons below fail.
        QTimer::singleShot(0, [&] {
            if (!DocViewerLoaded() || !DocViewer()->isVisible())
                return;
            caption = DocViewer()->windowTitle();
            okWidth = DocViewer()->SSCommand1()->width();
            DocViewer()->close();
        });
        QTest::mouseClick(b.control(QStringLiteral("SSCommand7")), Qt::LeftButton);
        // Five blanks from DocCaption, and the OK bar at its fixed 481 pixels.
        QCOMPARE(caption, QStringLiteral("The Kestrana Gallerion     The Illustrated Kestrana"));
        QCOMPARE(okWidth, 481);
        QCOMPARE(b.env.boxes->shown.size(), 0);

        // With the data root moved, the document cannot be found and the error is reported under
        // ER029.
        g.gsDataRoot = b.env.programFolder(); // no illustrator document there
        QTest::mouseClick(b.control(QStringLiteral("SSCommand7")), Qt::LeftButton);
        QCOMPARE(b.env.boxes->shown.size(), 1);
        QVERIFY(b.env.boxes->shown.first().prompt.startsWith(QStringLiteral("Error number: ER029\r\n\r\n Unable to load text file.")));
    }
};

QTEST_MAIN(TestAdverts)
#include "test_adverts.moc"
