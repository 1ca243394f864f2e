// SPDX-License-Identifier: GPL-3.0-or-later
// The About window and the screen-resolution advice of the menus.
#include "controls/panel3d.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/about.h"
#include "system/msgbox.h"
#include "system/resolution.h"
#include "system/screen.h"
#include "system/twips.h"
#include "testsupport.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kg;

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // The About window is modal, so the menu trigger below blocks in its event loop; a zero-delay
    // timer fires inside that loop to inspect the window and press OK.
    void aboutWindowIsModalAndClosesWithOk()
    {
        kgtest::MainWindowFixture fx;
        // A main window larger than the About window leaves room for the centring check.
        fx.f->resize(900, 700);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            FrmAbout* w = AboutWindow();
            QVERIFY(w && w->isVisible());
            // seen is set only after the window is found visible, so a window that never appeared
            // fails at QVERIFY(seen) below.
            seen = true;
            QVERIFY(w->isModal());
            QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(w->windowFlags() & Qt::Tool); // no task-bar entry
            QCOMPARE(w->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
            // The expected size is written in twips and converted with TwipsToPx, so it follows
            // whatever pixel scale that conversion uses.
            QCOMPARE(w->size(), QSize(TwipsToPx(9345), TwipsToPx(6990)));
            // Centred by the main window's size, whatever its position.
            QCOMPARE(w->pos(), QPoint((fx.f->frameGeometry().width() - w->width()) / 2,
                                      (fx.f->frameGeometry().height() - w->height()) / 2));
            // The two trailing spaces of the second caption are part of the expected text.
            const QList<std::pair<const char*, QString>> captions{
                {"SSPanel5", "The"}, {"SSPanel1", "Kestrana Gallerion  "}, {"SSPanel4", "2001"}};
            for (const auto& [name, caption] : captions)
                QCOMPARE(w->findChild<Panel3D*>(name)->caption(), caption);
            for (const char* name : {"SSPanel3", "Image1", "panAbout", "Picture2"})
                QVERIFY2(w->findChild<QWidget*>(name), name);
            // The image must sit inside panel SSPanel3, not just anywhere in the window.
            QCOMPARE(w->findChild<QWidget*>("Image1")->parentWidget()->objectName(), QStringLiteral("SSPanel3"));
            // The program's own identification: five lines, the fourth empty, the licence
            // and its warranty disclaimer in the second and third; each line is drawn.
            auto* identification = w->findChild<Panel3D*>("panOrvane");
            const QStringList lines = identification->caption().split(u'\n');
            // Comparing with AboutIdentification keeps the drawn caption and that function from
            // drifting apart.
            QCOMPARE(lines, AboutIdentification());
            QCOMPARE(lines.size(), 5);
            QCOMPARE(lines[0], QStringLiteral("The Kestrana Gallerion 2001"));
            QVERIFY(lines[1].contains(QStringLiteral("GNU GPL 3 or later")));
            QVERIFY(lines[2].contains(QStringLiteral("ABSOLUTELY NO WARRANTY")));
            QVERIFY(lines[3].isEmpty());
            // The single-line flag has to be off for the newline-separated caption to show as
            // separate lines.
            QVERIFY(!(identification->captionFlags() & Qt::TextSingleLine));
            auto* ok = w->findChild<QPushButton*>("SSCommand1");
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            ok->click();
        });
        fx.f->menuItem(QStringLiteral("mnuAbout"))->trigger(); // returns once the window closed
        QVERIFY(seen);
        // Pending events are handled first, so whatever closing the window queued has run before
        // the check.
        QCoreApplication::processEvents();
        QVERIFY(!AboutWindow());
    }

    // Sizes other than 800 x 600 give a first line with two spaces before the width and the
    // spelling "pixles", matched exactly as shown.
    void resolutionAdvice_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("800 x 600") << 800 << 600 << "Your current screen resolution is set at 800x600.";
        QTest::newRow("1024 x 768")
            << 1024 << 768 << "Your current screen resolution is set at  1024 by 768 pixles.";
        QTest::newRow("640 x 480") << 640 << 480 << "Your current screen resolution is set at  640 by 480 pixles.";
    }
    void resolutionAdvice()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, firstLine);
        kgtest::MainWindowFixture fx;
        // Set after the fixture, which sets 800 x 600, so the menu command sees this row's size.
        SetScreenSizeForTesting(width, height);
        fx.f->menuItem(QStringLiteral("mnuCheckScreen"))->trigger();
        // The fixture's scripted boxes record each call instead of showing a window, so exactly
        // one recorded box is expected.
        QCOMPARE(fx.env.boxes->shown.size(), 1);
        const MsgBoxCall box = fx.env.boxes->shown.first();
        QCOMPARE(box.title, QLatin1String(kAppTitle));
        const QStringList lines = box.prompt.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), firstLine);
        // The optimum size gets a plain OK box of three lines, with no icon and no instructions.
        if (width == 800) {
            QCOMPARE(box.buttons, mb::OKOnly);
            QCOMPARE(lines, (QStringList{firstLine, "", "This is the optimum setting for the Kestrana Gallerion!"}));
            return;
        }
        QCOMPARE(box.buttons, mb::OKOnly | mb::Exclamation);
        // The advice text is also left in g.gsMsg, and must equal the prompt shown.
        QCOMPARE(box.prompt, g.gsMsg);
        // Splitting "a\r\n" on CR LF gives "a" and an empty part, so eighteen terminated lines
        // give 19 parts, the last one empty.
        QCOMPARE(lines.size(), 19); // eighteen lines, each ending in a line break
        QCOMPARE(lines[1], QString());
        QCOMPARE(lines[2], QStringLiteral("The optimum setting for the Kestrana Gallerion is 800 by 600 pixels."));
        QCOMPARE(lines[10], QStringLiteral("    4)  Adjust the Screen area Slide control to 800x600."));
        QCOMPARE(lines[12], QStringLiteral("         graphics card."));
        QCOMPARE(lines[17],
                 QStringLiteral("You may now have to re-start your computer for the new settings to take affect."));
        QCOMPARE(lines[18], QString());
    }

    void numberText()
    {
        // A leading space stands where a minus sign would go: 1024 gives " 1024", 0 gives " 0",
        // and -5 gives "-5" with no extra space.
        QCOMPARE(NumberText(1024), QStringLiteral(" 1024"));
        QCOMPARE(NumberText(0), QStringLiteral(" 0"));
        QCOMPARE(NumberText(-5), QStringLiteral("-5"));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
