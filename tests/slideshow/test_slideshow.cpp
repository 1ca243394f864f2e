// SPDX-License-Identifier: GPL-3.0-or-later
// The slide-show window on the small sample disc: its controls and layouts, the opening,
// Exit back to the main window, the close box, the clipboard offer, and content that is
// missing or broken.
#include "slidefixture.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>

using namespace kg;
using namespace slidetest;

// Each slot opens its own Show. Slots that change the disc set the E drive to a temporary tree and
// reload the arrays with LoadPhotoArray before opening the show.
class TestSlideShow : public QObject {
    Q_OBJECT
private slots:
    void designWindow()
    {
        Show t;
        // All places are given in twips and turned into pixels with TwipsRect. accessibleName
        // holds each control's caption.
        QVERIFY(t.run([](frmSlide* s) {
            QCOMPARE(s->windowTitle(), QStringLiteral("Kestrana Gallerion Slide Show"));
            QCOMPARE(s->size(), QSize(800, 600));
            const QList<std::tuple<QString, QRect, QString, QString>> controls{
                {"SSCommand1", TwipsRect(3720, 7560, 2295, 255), "Beginning", "Jump to Slide 1"},
                {"SSCommand2", TwipsRect(6000, 7560, 2295, 255), "Middle", "Jump to Middle"},
                {"Option1(0)", TwipsRect(8640, 7560, 975, 195), "Photos", "Show Photos"},
                {"Option1(1)", TwipsRect(10920, 7560, 975, 195), "ClipArt", "Show ClipArt"},
                {"Option1(2)", TwipsRect(9720, 7560, 1095, 195), "Insignias", "Show Emblems & Scripts"},
                {"cmdExit", TwipsRect(9840, 8220, 1935, 375), "Exit", ""},
                {"PnlCoStar", TwipsRect(120, 8220, 3975, 375), "The Kestrana Gallerion  2001", ""},
                {"panInterval", TwipsRect(10440, 7905, 1290, 255), " 1 second", ""},
                {"SpinInterval", TwipsRect(9480, 7905, 975, 255), "Set Slide Show Delay", "Set Slide Show Delay"},
                {"mmSlide", TwipsRect(3720, 7800, 4560, 330), "", "[Bkwd] [Fwd] [Play] [Pause] [Jump Bkwd] [Jump Fwd] [Exit]"},
                {"Picture2", TwipsRect(1800, 1920, 2415, 1335), "Picture2", "Click the Right mouse button to copy"},
                {"Image1", TwipsRect(160, 140, 11640, 7050), "Image1", "Click the Right mouse button to copy"},
            };
            for (const auto& [name, place, text, tip] : controls) {
                QWidget* w = s->findChild<QWidget*>(name);
                QVERIFY2(w, qPrintable(name));
                QCOMPARE(w->geometry(), place);
                // An empty text means the control's caption is not compared. Its tooltip is always
                // compared, even when empty.
                if (!text.isEmpty())
                    QCOMPARE(w->accessibleName(), text);
                QCOMPARE(w->toolTip(), tip);
            }
            QCOMPARE(s->Option1(0)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QVERIFY(s->Option1(0)->font().bold());
            // The bar: seven buttons named by their tooltip words, Pause alone disabled.  The
            // buttons cover the bar, so a pointer resting on any of them shows the bar's tooltip.
            QStringList names, enabled;
            // Hidden children of the bar are skipped. The tooltip is hidden before each synthetic
            // hover so that QToolTip::text reports the tooltip this button's event raised.
            for (QAbstractButton* b : s->mmSlide()->findChildren<QAbstractButton*>())
                if (!b->isHidden()) {
                    names << b->accessibleName();
                    if (b->isEnabled())
                        enabled << b->accessibleName();
                    QToolTip::hideText();
                    const QPoint at = b->rect().center();
                    QHelpEvent hover(QEvent::ToolTip, at, b->mapToGlobal(at));
                    QApplication::sendEvent(b, &hover);
                    QCOMPARE(QToolTip::text(), QStringLiteral("[Bkwd] [Fwd] [Play] [Pause] [Jump Bkwd] [Jump Fwd] [Exit]"));
                }
            QToolTip::hideText();
            QCOMPARE(names, (QStringList{"Bkwd", "Fwd", "Play", "Pause", "Jump Bkwd", "Jump Fwd", "Exit"}));
            QCOMPARE(enabled, (QStringList{"Bkwd", "Fwd", "Play", "Jump Bkwd", "Jump Fwd", "Exit"}));
            // Before Play, Timer1 is stopped (interval 0), Timer3 runs every 10 ms and the delay
            // is one second.
            QCOMPARE(TimerInterval(s->Timer1()), 0);
            QCOMPARE(TimerInterval(s->Timer3()), 10);
            QCOMPARE(g.glSlideDelay, 1000);
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
        }));
    }

    void compactLayout_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("compact");
        // Only the 640 x 480 screen gets the compact layout. 800 x 600 and larger keep the design
        // places.
        QTest::newRow("640 x 480") << QSize(640, 480) << true;
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false;
    }
    void compactLayout()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, compact);
        Show t;
        // Must come before run, since the layout is chosen when the show opens.
        SetScreenSizeForTesting(screen.width(), screen.height());
        QVERIFY(t.run([&](frmSlide* s) {
            // {control, compact place, design place} in twips.
            const QList<std::tuple<QString, QRect, QRect>> places{
                {"SSCommand1", {3320, 5900, 1377, 255}, {3720, 7560, 2295, 255}},
                {"SSCommand2", {4697, 5900, 1377, 255}, {6000, 7560, 2295, 255}},
                {"mmSlide", {3320, 6140, 2736, 330}, {3720, 7800, 4560, 330}},
                {"PnlCoStar", {120, 6500, 3500, 375}, {120, 8220, 3975, 375}},
                {"StatusDate", {3620, 6500, 1500, 375}, {6000, 8220, 1935, 375}},
                {"StatusDay", {5120, 6500, 1500, 375}, {4080, 8220, 1935, 375}},
                {"StatusTime", {6620, 6500, 1500, 375}, {7920, 8220, 1935, 375}},
                {"cmdExit", {8120, 6500, 1400, 375}, {9840, 8220, 1935, 375}},
                {"Option1(0)", {6240, 5900, 975, 195}, {8640, 7560, 975, 195}},
                {"Option1(1)", {8520, 5900, 975, 195}, {10920, 7560, 975, 195}},
                {"Option1(2)", {7320, 5900, 1095, 195}, {9720, 7560, 1095, 195}},
                {"panInterval", {8020, 6200, 774, 255}, {10440, 7905, 1290, 255}},
                {"SpinInterval", {8856, 6200, 585, 255}, {9480, 7905, 975, 255}},
                {"Picture4", {2160, 5260, 2673, 975}, {2160, 3960, 4455, 975}},
                {"pnlPhotoNumber", {120, 5680, 1215, 255}, {120, 7320, 1215, 255}},
            };
            for (const auto& [name, small, design] : places) {
                // Chooses the expected twips rectangle for the row's screen and converts it
                // exactly like the design places.
                const QRect tw = compact ? small : design;
                QCOMPARE(s->findChild<QWidget*>(name)->geometry(), TwipsRect(tw.x(), tw.y(), tw.width(), tw.height()));
            }
        }));
    }

    void opening_data()
    {
        QTest::addColumn<int>("yearButton"); // 0: nothing selected in the main window
        QTest::addColumn<int>("slide");
        QTest::addColumn<QString>("label");
        // With nothing selected the show opens at 0 with the year and counter panels hidden,
        // though Image1 still holds a picture. Selecting year button 2 opens at photograph 4,
        // captioned 1954.
        QTest::newRow("nothing on display") << 0 << 0 << "";
        QTest::newRow("1954 on display") << 2 << 4 << "1954";
    }
    void opening()
    {
        QFETCH(int, yearButton);
        QFETCH(int, slide);
        QFETCH(QString, label);
        Show t;
        if (yearButton)
            t.select(yearButton);
        QVERIFY(t.run([&](frmSlide* s) {
            QVERIFY(s->Option1(0)->isChecked());
            QVERIFY(s->Image1()->hasPicture());
            QCOMPARE(g.giPhoto, slide);
            QCOMPARE(s->panYear()->isVisible(), slide > 0);
            QCOMPARE(s->pnlPhotoNumber()->isVisible(), slide > 0);
            if (slide > 0) {
                QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(slide));
                QCOMPARE(s->panYear()->caption(), label);
            }
            Show::bar(s, frmSlide::kFwd);
            // Fwd always moves one on, so from 0 it shows photograph 1.
            QCOMPARE(g.giPhoto, slide + 1);
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(slide + 1));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
        // The fixture's Leave guard closes the show after the body, so afterwards nothing may be
        // loaded and gbSlideShow must be false.
        QVERIFY(!SlideShowLoaded());
        QVERIFY(!g.gbSlideShow);
    }

    // The first show is left while Play is on. The second run must still find a visible show, or
    // run returns false.
    void secondShowOpens()
    {
        // A show left while playing must not leave the main window thinking one still runs.
        Show t;
        QVERIFY(t.run([](frmSlide* s) { Show::bar(s, frmSlide::kPlay); }));
        QVERIFY(t.run([](frmSlide* s) { QVERIFY(s->isVisible()); }));
    }

    // toPhoto names the photograph to step onto: the body sets giPhoto one below it, so the single
    // Fwd lands on it. The checks then cover the main window's year caption, the photo's number
    // within its category, focus, the two-letter category code and the text of the Statistics
    // button, which reads "Features" for FM. ClipArt and Insignias rows leave the main window's
    // file and picture untouched.
    void exitToMainWindow_data()
    {
        QTest::addColumn<int>("yearButton");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("toPhoto"); // Photos mode: step forward to this photograph
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stats");
        QTest::newRow("Photos, same year") << 1 << 0 << "53B.JPG" << "1953" << "2" << "53B.JPG" << "cmdYR(2)" << "53" << "Statistics";
        QTest::newRow("Photos, 1999") << 1 << 0 << "99A.JPG" << "1999" << "1" << "99A.JPG" << "cmdYR(47)" << "99" << "Statistics";
        QTest::newRow("Photos, 2000") << 1 << 0 << "A0B.JPG" << "2000" << "2" << "A0B.JPG" << "cmdYR(48)" << "00" << "Statistics";
        QTest::newRow("Photos, 2001") << 1 << 0 << "A1A.JPG" << "2001" << "1" << "A1A.JPG" << "cmdYR(1)" << "01" << "Statistics";
        QTest::newRow("Photos, Mallett") << 1 << 0 << "FMA.JPG" << "Mallett Cars " << "1" << "FMA.JPG" << "cmdYR(2)" << "FM" << "Features";
        QTest::newRow("Photos, museum") << 1 << 0 << "MNA.JPG" << "The National Kestrana Museum " << "1" << "MNA.JPG" << "cmdYR(2)" << "MN" << "Statistics";
        QTest::newRow("ClipArt") << 2 << 1 << "" << "1954" << "1" << "" << "cmdYR(3)" << "54" << "Statistics";
        QTest::newRow("Insignias") << 2 << 2 << "" << "1954" << "1" << "" << "cmdYR(3)" << "54" << "Statistics";
    }
    void exitToMainWindow()
    {
        QFETCH(int, yearButton);
        QFETCH(int, mode);
        QFETCH(QString, toPhoto);
        QFETCH(QString, caption);
        QFETCH(QString, number);
        QFETCH(QString, file);
        QFETCH(QString, focus);
        QFETCH(QString, code);
        QFETCH(QString, stats);
        Show t;
        t.select(yearButton);
        const QString fileBefore = t.f->txtFile()->text();
        const QImage before = t.f->image4()->picture();
        QVERIFY(t.run([&](frmSlide* s) {
            if (mode)
                Show::mode(s, mode);
            // The loop has no break, so the last matching name wins. When no name matches, giPhoto
            // keeps its opening value.
            if (!toPhoto.isEmpty())
                for (int k = 1; k <= g.giPhotoCount; ++k)
                    if (Name(g.gsPhotos(k)) == toPhoto)
                        g.giPhoto = k - 1;
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kExit);
            QVERIFY(!SlideShowLoaded());
        }));
        QCOMPARE(t.f->panYear()->caption(), caption);
        QCOMPARE(t.f->panPhoto()->caption(), number);
        QCOMPARE(t.f->txtFile()->text(), file.isEmpty() ? fileBefore : file);
        if (file.isEmpty())
            QCOMPARE(t.f->image4()->picture(), before);
        else
            QCOMPARE(Name(g.gsPhotoFile), file);
        QCOMPARE(Focused(), focus);
        QCOMPARE(g.gsCatCode, code);
        QCOMPARE(t.f->button("cmdStats")->text(), stats);
        // Exit must clear both flags, or the next show would open thinking one is still running.
        QVERIFY(!g.gbSlideNoAsk && !g.gbSlideShow);
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    void exitWithoutSelectionAndStatusExit()
    {
        // With nothing selected, Exit from the bar leaves the year caption at its design text
        // "panYear".
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kExit);
        }));
        QCOMPARE(t.f->panYear()->caption(), QStringLiteral("panYear"));
        QVERIFY(!SlideShowLoaded());
        // The status line's Exit leaves the main window exactly as it was.
        t.select(2);
        const QImage before = t.f->image4()->picture();
        QVERIFY(t.run([](frmSlide* s) {
            Show::bar(s, frmSlide::kFwd);
            // The status line's Exit, unlike the bar's, leaves the 1954 caption, number and
            // picture unchanged even after a Fwd.
            QTest::mouseClick(s->cmdExit(), Qt::LeftButton);
            QVERIFY(!SlideShowLoaded());
        }));
        QCOMPARE(t.f->panYear()->caption(), QStringLiteral("1954"));
        QCOMPARE(t.f->panPhoto()->caption(), QStringLiteral("1"));
        QCOMPARE(t.f->image4()->picture(), before);
    }

    void closeBox_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // Under the preset answer, OK lets the close box shut the show and Cancel keeps it loaded.
        QTest::newRow("OK") << int(mb::OK) << true;
        QTest::newRow("Cancel") << int(mb::Cancel) << false;
    }
    void closeBox()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Show t;
        // Opened from the menu: no question.
        QVERIFY(t.run([](frmSlide* s) { QVERIFY(s->close()); }));
        QVERIFY(t.env.boxes->shown.isEmpty());
        // Loaded some other way, the close box asks.
        g.gbSlideNoAsk = false;
        // The answer is queued before close() because the box is answered during the call.
        t.env.boxes->answer(answer);
        // SlideShow() loads the show again, this time outside the menu, so the cleared flag makes
        // the close box ask.
        SlideShow()->close();
        QCOMPARE(t.env.boxes->shown.size(), 1);
        QCOMPARE(t.env.boxes->shown[0].prompt, QStringLiteral("Exit the Kestrana Gallerion?"));
        QCOMPARE(t.env.boxes->shown[0].buttons, mb::OKCancel | mb::Question);
        QCOMPARE(t.env.boxes->shown[0].title, QStringLiteral("The Kestrana Gallerion 2001"));
        QCOMPARE(g.giAnswer, answer);
        QCOMPARE(SlideShowLoaded(), !closes);
        // Restores the flag and closes the show, so a Cancel row does not leave a loaded show to
        // later slots.
        g.gbSlideNoAsk = true;
        CloseSlideShow();
    }

    // A right press on a slide picture asks; Yes puts that picture on the clipboard (the
    // stretching slide image as well as the picture boxes of an insignia page), No leaves
    // the clipboard as it was, and a left click asks nothing.
    void rightPressCopiesThePicture()
    {
        Show t;
        t.select(1);
        QVERIFY(t.run([&](frmSlide* s) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            const auto copyAnswered = [&](PictureControl* picture, int answer) {
                QVERIFY(picture->hasPicture());
                // The clipboard is seeded with text so that a No answer can prove it was left
                // alone.
                clipboard->setText(QStringLiteral("held before"));
                const qsizetype before = t.env.boxes->shown.size();
                t.env.boxes->answer(answer);
                QTest::mousePress(picture, Qt::RightButton);
                QCOMPARE(t.env.boxes->shown.size(), before + 1);
                const MsgBoxCall& ask = t.env.boxes->shown.last();
                QCOMPARE(ask.prompt, QStringLiteral("Would you like to copy this image to the Windows Clipboard?"));
                QCOMPARE(ask.buttons, mb::YesNo | mb::Question);
                QCOMPARE(ask.title, QStringLiteral("The Kestrana Gallerion 2001"));
                QCOMPARE(g.giAnswer, answer);
                if (answer == mb::Yes) {
                    QVERIFY(!clipboard->image().isNull());
                    // Both images are converted to one format before comparing, so only the pixels
                    // count, not how the clipboard stores them.
                    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32),
                             picture->picture().convertToFormat(QImage::Format_RGB32));
                } else {
                    QCOMPARE(clipboard->text(), QStringLiteral("held before"));
                }
                QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
            };
            const qsizetype before = t.env.boxes->shown.size();
            QTest::mouseClick(s->Image1(), Qt::LeftButton);
            QCOMPARE(t.env.boxes->shown.size(), before);
            // No runs before Yes; each call re-seeds the clipboard, so the Yes check cannot pass
            // on an earlier copy.
            for (int answer : {int(mb::No), int(mb::Yes)})
                copyAnswered(s->Image1(), answer);
            Show::mode(s, 2);
            Show::bar(s, frmSlide::kFwd); // page 53: the nose emblem and script are shown
            for (int answer : {int(mb::No), int(mb::Yes)})
                copyAnswered(s->Picture3(), answer);
        }));
    }

    void brokenAndMissingContent()
    {
        // Two photographs, the second cut short; an empty clip-art folder; no graphics.
        Disc disc({"kestranas/53A.jpg", "kestranas/53B.jpg!"}, {"clipart"});
        // SetDrives points E at the temporary tree and LoadPhotoArray reloads from it, giving two
        // photographs and no clip art.
        Show t;
        kgtest::Environment::SetDrives("E=" + disc.dir.path());
        LoadPhotoArray();
        QCOMPARE(g.giPhotoCount, 2);
        QCOMPARE(g.giClipCount, 0);
        t.select(1); // 53A.jpg on display
        QVERIFY(t.run([&](frmSlide* s) {
            QCOMPARE(t.codes(), QStringList{"ER039"}); // the Photos title picture
            Show::bar(s, frmSlide::kFwd); // the truncated one
            QCOMPARE(g.giPhoto, 2);
            Show::bar(s, frmSlide::kPlay);
            // There is no photograph 3, so this tick shows nothing new. The next wraps to 1, as in
            // playWrapsAtTheEnd.
            PhotoAdvance(); // photograph 3 does not exist: wraps
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), QStringLiteral("1 of 2"));
            PhotoAdvance(); // the truncated one again
            Show::bar(s, frmSlide::kPause);
            Show::mode(s, 1);
            // With no clip art, Play does not start: Pause stays disabled.
            Show::bar(s, frmSlide::kPlay); // nothing to play
            QVERIFY(!s->mmSlide()->buttonEnabled(frmSlide::kPause));
            Show::bar(s, frmSlide::kFwd);
            QTest::mouseClick(s->SSCommand1(), Qt::LeftButton);
            QTest::mouseClick(s->SSCommand2(), Qt::LeftButton);
            Show::mode(s, 2);
            Show::bar(s, frmSlide::kFwd); // insignia pages never report
            // These are all the codes reported so far, in order, beginning with the one from the
            // opening.
            QCOMPARE(t.codes(), (QStringList{"ER039", "ER014", "ER016", "ER039", "ER019", "ER014", "ER019", "ER019", "ER039"}));
            Show::mode(s, 0);
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kFwd);
            // The main window cannot show the truncated photograph either; Exit reports it
            // and still leaves the show.
            Show::bar(s, frmSlide::kExit);
            QVERIFY(!SlideShowLoaded());
        }));
        // Skips the nine codes above, leaving those from the switch back to Photos, the two Fwd
        // clicks and Exit.
        QCOMPARE(t.codes().mid(9), (QStringList{"ER039", "ER014", "ER017"}));
        QCOMPARE(t.f->panYear()->caption(), QStringLiteral("1953"));
        QCOMPARE(t.f->panPhoto()->caption(), QStringLiteral("1"));
    }

    void emptyCatalogue()
    {
        // All three folders exist but are empty.
        Disc disc({}, {"kestranas", "clipart", "graphics"});
        Show t;
        kgtest::Environment::SetDrives("E=" + disc.dir.path());
        LoadPhotoArray();
        QVERIFY(t.run([&](frmSlide* s) {
            // Cleared so that only the codes from the four presses below are compared.
            t.env.boxes->shown.clear();
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kJumpBkwd);
            QTest::mouseClick(s->SSCommand2(), Qt::LeftButton);
            Show::bar(s, frmSlide::kPlay);
            QCOMPARE(t.codes(), (QStringList{"ER014", "ER013", "ER016", "ER016"}));
            // Even with nothing to show, the status Exit still unloads the show.
            QTest::mouseClick(s->cmdExit(), Qt::LeftButton);
            QVERIFY(!SlideShowLoaded());
        }));
    }
};

QTEST_MAIN(TestSlideShow)
#include "test_slideshow.moc"
