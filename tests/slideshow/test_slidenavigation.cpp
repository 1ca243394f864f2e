// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the slide show: the index moves of the three modes, clip-art labels,
// insignia pages, "Beginning" and "Middle", the keys, Play and Pause with the timers fired by
// hand, the delay cycle and the clock.
#include "slidefixture.h"

using namespace kg;
using namespace slidetest;

// Rows of the data-driven slots are fed one at a time by QTest. The window bodies set g's indexes
// (giPhoto, giNamePos, giPhotoCount) directly before pressing a control, so each row starts from a
// chosen position instead of walking there. Timers are never left to run: the advance functions
// are called by hand in place of their ticks.
class TestSlideNavigation : public QObject {
    Q_OBJECT
private slots:
    // Positive indexes count from the first photograph and negative ones from the end, so the rows
    // hold for any number of photographs on the disc. The jumps move by 20: 2 goes to 22 and 24
    // goes to 4.
    void photoMoves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("from"); // counted from the end when negative: -1 is the last
        QTest::addColumn<int>("to");
        QTest::newRow("Fwd") << "Fwd" << 3 << 4;
        QTest::newRow("Fwd from the last") << "Fwd" << -1 << 1;
        QTest::newRow("Bkwd") << "Bkwd" << 5 << 4;
        QTest::newRow("Bkwd from the first") << "Bkwd" << 1 << -1;
        QTest::newRow("Jump Fwd") << "Jump Fwd" << 2 << 22;
        // -22 is count - 21, and adding 20 gives count - 1 (the row's -2), which is still in
        // range, so there is no wrap.
        QTest::newRow("Jump Fwd to count - 1") << "Jump Fwd" << -22 << -2;
        // -21 is count - 20, and adding 20 lands exactly on the last photograph. That case goes to
        // 1 instead, so a forward jump never shows the last one.
        QTest::newRow("Jump Fwd onto the last wraps") << "Jump Fwd" << -21 << 1;
        QTest::newRow("Jump Bkwd") << "Jump Bkwd" << 24 << 4;
        // 21 - 20 = 1 is still in range. In the next row, 20 - 20 = 0 wraps to the last
        // photograph.
        QTest::newRow("Jump Bkwd from 21") << "Jump Bkwd" << 21 << 1;
        QTest::newRow("Jump Bkwd from 20") << "Jump Bkwd" << 20 << -1;
    }
    void photoMoves()
    {
        QFETCH(QString, move);
        QFETCH(int, from);
        QFETCH(int, to);
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            // Turns a row's index into a real one as count + 1 + i. With 30 photographs, -1 gives
            // 30 and -22 gives 9.
            const auto at = [](int i) { return i > 0 ? i : g.giPhotoCount + 1 + i; };
            // Set directly, without showing that photograph first. The bar button works only from
            // the index.
            g.giPhoto = at(from);
            Show::bar(s, BarButton(move));
            QCOMPARE(g.giPhoto, at(to));
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(at(to)));
            // The year caption comes from the first two characters of the new photograph's file
            // name. Name cuts the path after the last backslash, and SlideCaptionForCode maps the
            // code.
            QCOMPARE(s->panYear()->caption(), SlideCaptionForCode(Name(g.gsPhotos(at(to))).left(2)));
            QVERIFY(s->panYear()->isVisible());
            // Clicking the bar must hand focus back to the Beginning button.
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    // The labels are the first four characters of the clip-art name plus a space, such as "Bonu "
    // and "skke ". There are five items, so Fwd from 5 and Bkwd from 1 wrap around the ends.
    void clipArtMoves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("label");
        // The small disc's clip art, sorted: 1953.jpg 1954.JPG 2001.jpg Bonus.jpg skkesta.jpg
        QTest::newRow("Fwd after the switch") << "Fwd" << 0 << 1 << "1953 ";
        QTest::newRow("Fwd from the last") << "Fwd" << 5 << 1 << "1953 ";
        QTest::newRow("Bkwd from the first") << "Bkwd" << 1 << 5 << "skke ";
        QTest::newRow("Bkwd") << "Bkwd" << 5 << 4 << "Bonu ";
        QTest::newRow("Jump Fwd wraps") << "Jump Fwd" << 1 << 1 << "1953 ";
        QTest::newRow("Jump Bkwd wraps") << "Jump Bkwd" << 3 << 5 << "skke ";
    }
    void clipArtMoves()
    {
        QFETCH(QString, move);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, label);
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            Show::mode(s, 1);
            // Switching to ClipArt leaves Image1 stretching. The move itself must turn stretching
            // off, size Image1 to its picture, place it 1000 twips from the top and line panYear
            // up with its left edge.
            QVERIFY(s->Image1()->stretch());
            g.giPhoto = from;
            Show::bar(s, BarButton(move));
            QCOMPARE(g.giPhoto, to);
            QCOMPARE(s->panYear()->caption(), label);
            QVERIFY(!s->Image1()->stretch());
            QCOMPARE(s->Image1()->size(), s->Image1()->picture().size());
            QCOMPARE(s->Image1()->y(), TwipsToPx(1000));
            QCOMPARE(s->panYear()->x(), s->Image1()->x());
            QVERIFY(s->Image1()->isVisible() && s->panYear()->isVisible());
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    // Insignia pages are counted in g.giNamePos, not giPhoto. The rows show the pages skip some
    // numbers: Fwd goes 82 to 84 and Bkwd goes 84 to 82. Pages 53 and 102 are the two ends, where
    // the moves wrap. Jumps also land on listed pages: 78 to 84, 93 to 98 and 63 to 58. A jump
    // past an end wraps, so 98 goes to 53 and 62 goes to 102.
    void insigniaMoves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("first Fwd after the switch") << "Fwd" << 0 << 53;
        QTest::newRow("Fwd 82") << "Fwd" << 82 << 84;
        QTest::newRow("Fwd 101") << "Fwd" << 101 << 102;
        QTest::newRow("Fwd 102") << "Fwd" << 102 << 53;
        QTest::newRow("Bkwd 84") << "Bkwd" << 84 << 82;
        QTest::newRow("Bkwd 53") << "Bkwd" << 53 << 102;
        QTest::newRow("Jump Fwd 78") << "Jump Fwd" << 78 << 84;
        QTest::newRow("Jump Fwd 93") << "Jump Fwd" << 93 << 98;
        QTest::newRow("Jump Fwd 98") << "Jump Fwd" << 98 << 53;
        QTest::newRow("Jump Bkwd 88") << "Jump Bkwd" << 88 << 82;
        QTest::newRow("Jump Bkwd 63") << "Jump Bkwd" << 63 << 58;
        QTest::newRow("Jump Bkwd 62") << "Jump Bkwd" << 62 << 102;
    }
    void insigniaMoves()
    {
        QFETCH(QString, move);
        QFETCH(int, from);
        QFETCH(int, to);
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            Show::mode(s, 2);
            // The mode switch parks the page at 52, one before the first page. A row's from of 0
            // keeps it there, so the first Fwd shows 53.
            QCOMPARE(g.giNamePos, 52);
            if (from)
                g.giNamePos = from;
            Show::bar(s, BarButton(move));
            QCOMPARE(g.giNamePos, to);
            // The caption must be the label that InsigniaPageOf gives for the new page.
            QCOMPARE(s->panYear()->caption(), InsigniaPageOf(to).label);
            QVERIFY(s->panYear()->isVisible());
        }));
        // Most badges are not on the small disc: their boxes stay empty and nothing is said.
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    // An empty string in the files column means the page has no file of that kind. Page 100 uses
    // "00" in its file names and page 102 uses "zr1".
    void insigniaPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("files"); // rear, side, nose, script
        QTest::addColumn<QString>("label");
        QTest::newRow("53") << 53 << QStringList{"", "", "\\embfront\\emb53f.jpg", "\\scripts\\scri53.jpg"} << "1953 ";
        QTest::newRow("56") << 56 << QStringList{"\\embrear\\emb56r.jpg", "", "\\embfront\\emb56f.jpg", "\\scripts\\scri56.jpg"} << "1956 ";
        QTest::newRow("74") << 74 << QStringList{"", "\\embside\\emb74s.jpg", "\\embfront\\emb74f.jpg", "\\scripts\\scri74.jpg"} << "1974 ";
        QTest::newRow("81") << 81 << QStringList{"\\embrear\\emb81r.jpg", "", "\\embfront\\emb81f.jpg", "\\scripts\\scri81.jpg"} << "1981 ";
        QTest::newRow("92") << 92 << QStringList{"\\embrear\\emb92r.jpg", "\\embside\\emb91s.jpg", "\\embfront\\emb92f.jpg", "\\scripts\\scri92.jpg"} << "1992 ";
        QTest::newRow("93") << 93 << QStringList{"\\embrear\\emb93r.jpg", "\\embside\\emb93s.jpg", "\\embfront\\emb93f.jpg", "\\scripts\\scri93.jpg"} << "1993 ";
        QTest::newRow("100") << 100 << QStringList{"\\embrear\\emb00r.jpg", "\\embside\\emb00s.jpg", "\\embfront\\emb00f.jpg", "\\scripts\\scri00.jpg"} << "2000 ";
        QTest::newRow("102") << 102 << QStringList{"\\embrear\\embzr1r.jpg", "\\embside\\embzr1s.jpg", "\\embfront\\embzr1f.jpg", "\\scripts\\scrizr1.jpg"} << "1990-1995 ZR-1 ";
    }
    // Checks InsigniaPageOf alone, with no window open. The fields are listed in the same rear,
    // side, nose, script order as the column.
    void insigniaPages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, files);
        QFETCH(QString, label);
        const InsigniaPage p = InsigniaPageOf(page);
        QCOMPARE((QStringList{p.rear, p.side, p.nose, p.script}), files);
        QCOMPARE(p.label, label);
    }

    void insigniaPageOnScreen()
    {
        // Page 53 of the small disc: nose emblem and script shown and placed, no rear or
        // side emblem; page 56 adds the rear emblem; page 60 has none of its files, so its
        // boxes are shown empty.
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            Show::mode(s, 2);
            // The first Fwd after the switch lands on page 53. Rear and side boxes (Image1,
            // Picture2) must be hidden, and the nose emblem (Picture3) and script (Picture4) shown
            // with pictures.
            Show::bar(s, frmSlide::kFwd);
            const int w = s->width();
            QVERIFY(!s->Image1()->isVisible() && !s->Picture2()->isVisible());
            QVERIFY(s->Picture3()->isVisible() && s->Picture3()->hasPicture());
            QVERIFY(s->Picture4()->isVisible() && s->Picture4()->hasPicture());
            // The nose emblem sits in the right half of the window, 60 twips from the top. The
            // script must end above the year panel.
            QVERIFY(s->Picture3()->x() >= w / 2);
            QCOMPARE(s->Picture3()->y(), TwipsToPx(60));
            QVERIFY(s->Picture4()->geometry().bottom() < s->panYear()->y());
            // 55 followed by Fwd gives page 56. Its rear emblem goes into Image1, unstretched and
            // wholly in the left half.
            g.giNamePos = 55;
            Show::bar(s, frmSlide::kFwd);
            QVERIFY(s->Image1()->isVisible() && s->Image1()->hasPicture() && !s->Image1()->stretch());
            QVERIFY(s->Image1()->geometry().right() < w / 2);
            // 59 followed by Fwd gives page 60, whose files are all absent from the small disc.
            // The boxes are still shown, only empty, and no message box is raised.
            g.giNamePos = 59;
            Show::bar(s, frmSlide::kFwd);
            for (QWidget* box : {static_cast<QWidget*>(s->Image1()), static_cast<QWidget*>(s->Picture2())})
                QVERIFY(box->isVisible());
            QVERIFY(!s->Picture2()->hasPicture() && !s->Picture3()->hasPicture());
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    // Columns are in the order Fwd, Bkwd, Jump Bkwd, Jump Fwd, advance. The label depends on the
    // name's prefix, its letter case and the move. "Cw" gets the long Twin-Turbo label on every
    // move but Jump Bkwd, and "CW" on every move but Fwd. "Zr" gives the ZR-1 label everywhere.
    // Step labels end in a space, while the short advance labels ("Call", "Salt", "Zora", "1953")
    // have none.
    void clipArtLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("labels"); // Fwd, Bkwd, Jump Bkwd, Jump Fwd, advance
        const QString ski = "Malibu Kestrana Ski Boat ", tt = "Callaway Twin-Turbo ", zr = "1990-1995 ZR-1 ";
        QTest::newRow("Cw") << "CwTurbo.jpg" << QStringList{tt, tt, "CwTu ", tt, tt};
        QTest::newRow("CW") << "CWTurbo.jpg" << QStringList{"CWTu ", tt, tt, tt, tt};
        QTest::newRow("Ca") << "Calla.jpg" << QStringList{"Call ", tt, "Call ", tt, "Call"};
        QTest::newRow("sk") << "skboat.jpg" << QStringList{"skbo ", "skbo ", "skbo ", "skbo ", ski};
        QTest::newRow("Sa") << "Salt.jpg" << QStringList{ski, ski, ski, ski, "Salt"};
        QTest::newRow("Zr") << "Zr1.jpg" << QStringList{zr, zr, zr, zr, zr};
        QTest::newRow("Zo") << "Zora.jpg" << QStringList{zr, zr, zr, zr, "Zora"};
        QTest::newRow("year") << "1953.jpg" << QStringList{"1953 ", "1953 ", "1953 ", "1953 ", "1953"};
    }
    // Calls the label functions directly, with no window, so only name handling is under test.
    void clipArtLabels()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        const QStringList got{ClipArtStepLabel(SlideMove::Fwd, name), ClipArtStepLabel(SlideMove::Bkwd, name),
                              ClipArtStepLabel(SlideMove::JumpBkwd, name), ClipArtStepLabel(SlideMove::JumpFwd, name),
                              ClipArtAdvanceLabel(name)};
        QCOMPARE(got, labels);
    }

    // count is 0 when the list keeps its length on the disc. Middle of 5 lands on 2, of 7 on 4,
    // and of 1 stays on 1. For insignias, giPhoto stays 0 and the page is checked through
    // giNamePos instead.
    void beginningAndMiddle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count"); // the list cut to this length (0: as on the disc)
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("Photos Beginning") << 0 << 0 << "SSCommand1" << 1 << "1953";
        QTest::newRow("Photos Middle of 5") << 0 << 5 << "SSCommand2" << 2 << "1953";
        QTest::newRow("Photos Middle of 7") << 0 << 7 << "SSCommand2" << 4 << "1954";
        QTest::newRow("Photos Middle of 1") << 0 << 1 << "SSCommand2" << 1 << "1953";
        QTest::newRow("ClipArt Beginning") << 1 << 0 << "SSCommand1" << 1 << "1953";
        QTest::newRow("ClipArt Middle of 5") << 1 << 0 << "SSCommand2" << 2 << "1954";
        QTest::newRow("Insignias Beginning") << 2 << 0 << "SSCommand1" << 0 << "1953";
        QTest::newRow("Insignias Middle") << 2 << 0 << "SSCommand2" << 0 << "1978";
    }
    void beginningAndMiddle()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QString, button);
        QFETCH(int, index);
        QFETCH(QString, label);
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            Show::mode(s, mode);
            // Cut after the mode switch, so the Middle button sees the shortened length.
            if (count)
                g.giPhotoCount = count;
            QTest::mouseClick(s->findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(g.giPhoto, index);
            QCOMPARE(s->panYear()->caption(), label);
            QVERIFY(s->panYear()->isVisible());
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
            if (mode == 0)
                QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(index));
            if (mode == 2) {
                // Beginning shows page 53 and Middle shows page 78, each with the script box
                // visible.
                QCOMPARE(g.giNamePos, label == "1953" ? 53 : 78);
                QVERIFY(s->Picture4()->isVisible());
                // QRect::bottom is top + height - 1, so adding 1 gives the edge that must sit
                // exactly 300 twips above the bar.
                QCOMPARE(s->Picture4()->geometry().bottom() + 1, s->mmSlide()->y() - TwipsToPx(300));
            }
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    // With nothing selected the show opens at 0. Two periods step forward to 2, a comma steps
    // back, and other keys leave the index alone.
    void keysOnBeginning()
    {
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            QTest::keyClick(s->SSCommand1(), Qt::Key_Period);
            QTest::keyClick(s->SSCommand1(), Qt::Key_Period);
            QCOMPARE(g.giPhoto, 2);
            QTest::keyClick(s->SSCommand1(), Qt::Key_Comma);
            QCOMPARE(g.giPhoto, 1);
            QTest::keyClick(s->SSCommand1(), Qt::Key_A);
            QCOMPARE(g.giPhoto, 1);
        }));
    }

    // PhotoAdvance stands in for Timer1's tick. Play must load Timer1 with glSlideDelay, enable
    // Pause and disable Fwd, the mode buttons, Beginning and the delay spinner. Pause must zero
    // the interval and undo all of that.
    void playTicksPauseFwd()
    {
        Show t;
        t.select(1); // 1953: photograph 1 on display
        QVERIFY(t.run([](frmSlide* s) {
            g.glSlideDelay = 2000;
            Show::bar(s, frmSlide::kPlay);
            QCOMPARE(TimerInterval(s->Timer1()), 2000);
            const MediaControl* bar = s->mmSlide();
            QVERIFY(bar->buttonEnabled(frmSlide::kPause) && !bar->buttonEnabled(frmSlide::kFwd));
            QVERIFY(!s->Option1(1)->isEnabled() && !s->SSCommand1()->isEnabled() && !s->SpinInterval()->isEnabled());
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(2));
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(3));
            Show::bar(s, frmSlide::kPause);
            QCOMPARE(g.giPhoto, 3);
            QCOMPARE(TimerInterval(s->Timer1()), 0);
            QVERIFY(!bar->buttonEnabled(frmSlide::kPause) && bar->buttonEnabled(frmSlide::kFwd));
            QVERIFY(s->Option1(1)->isEnabled() && s->SpinInterval()->isEnabled());
            // After Pause the call leaves giPhoto at 3. The following Fwd therefore shows 4, the
            // first 1954 photograph on the small disc.
            PhotoAdvance(); // a stopped timer's late tick changes nothing
            Show::bar(s, frmSlide::kFwd);
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(4));
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1954"));
        }));
    }

    // From count - 1, the first tick shows the last photograph. The second passes the end and
    // shows nothing new, and only the third shows 1, so wrapping costs one extra tick.
    void playWrapsAtTheEnd()
    {
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            g.giPhoto = g.giPhotoCount - 1;
            Show::bar(s, frmSlide::kPlay);
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(g.giPhotoCount));
            PhotoAdvance(); // past the last: nothing new
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(g.giPhotoCount));
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(1));
        }));
    }

    // ClipArt plays on Timer2 and Insignias on Timer4, both at 1000 ms. Play in ClipArt hides
    // Image1 until the first tick. Pausing before the mode switch is what leaves Timer2 at 0
    // afterwards.
    void playOtherModes()
    {
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            Show::mode(s, 1);
            Show::bar(s, frmSlide::kPlay);
            QVERIFY(!s->Image1()->isVisible() && !s->Image1()->stretch());
            QCOMPARE(TimerInterval(s->Timer2()), 1000);
            ClipArtAdvance();
            QVERIFY(s->Image1()->isVisible());
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1953"));
            // The caption is the long label that clipArtLabels expects ClipArtAdvanceLabel to give
            // names beginning with "sk".
            g.giPhoto = 5;
            ClipArtAdvance();
            QCOMPARE(s->panYear()->caption(), QStringLiteral("Malibu Kestrana Ski Boat "));
            Show::bar(s, frmSlide::kPause);
            Show::mode(s, 2);
            Show::bar(s, frmSlide::kPlay);
            QCOMPARE(TimerInterval(s->Timer4()), 1000);
            QCOMPARE(TimerInterval(s->Timer2()), 0);
            InsigniaAdvance();
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1953 "));
            // As with the Fwd rows, the advance from 82 skips 83 and shows page 84, labelled "1984
            // ".
            g.giNamePos = 82;
            InsigniaAdvance();
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1984 "));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    void delayCycle()
    {
        // Going up, the delay steps by one second to 5, then by five to 60, then wraps to 1. The
        // start is 1000 ms, as designWindow checks.
        const QList<int> up{2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 1};
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            SpinButton* spin = s->SpinInterval();
            for (int seconds : up) {
                QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upRect().center());
                QCOMPARE(g.glSlideDelay, seconds * 1000);
                QCOMPARE(s->panInterval()->caption(), QStringLiteral("%1 seconds").arg(seconds));
            }
            // Going down from 1 first wraps to 60, then retraces the steps to 1 and wraps again to
            // 60.
            for (int seconds : {60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 4, 3, 2, 1, 60}) {
                QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downRect().center());
                QCOMPARE(g.glSlideDelay, seconds * 1000);
            }
            QCOMPARE(s->panInterval()->caption(), QStringLiteral("60 seconds"));
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
            // A new delay takes effect at the next Play.
            Show::bar(s, frmSlide::kPlay);
            // The spinner only stores glSlideDelay; Timer1 takes the value when Play is pressed.
            QCOMPARE(TimerInterval(s->Timer1()), 60000);
        }));
    }

    // The separator is read from position 2 of each result, so only the digit fields and the am/pm
    // suffix are fixed. Times are 12-hour: hour 0 shows 12 am and hour 12 shows 12 pm. The date is
    // month, day and a two-digit year, and dayName(6) is Qt's Saturday.
    void clock()
    {
        const auto joined = [](QStringList parts, QChar sep) { return parts.join(sep); };
        const QString t1 = ClockTime(QTime(15, 7, 9));
        QCOMPARE(t1.size(), 11);
        const QChar sep = t1.at(2);
        QCOMPARE(t1, joined({"03", "07", "09 pm"}, sep));
        QCOMPARE(ClockTime(QTime(0, 5, 0)), joined({"12", "05", "00 am"}, sep));
        QCOMPARE(ClockTime(QTime(12, 0, 1)), joined({"12", "00", "01 pm"}, sep));
        const QString d = ClockDate(QDate(2001, 6, 9));
        QCOMPARE(d, joined({"06", "09", "01"}, d.at(2)));
        QCOMPARE(ClockDay(QDate(2001, 6, 9)), QLocale::system().dayName(6, QLocale::LongFormat));
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            ClockTick();
            QCOMPARE(s->StatusDate()->caption(), ClockDate(QDate::currentDate()));
            // Only the am/pm suffix of the live clock is compared, since the seconds may change
            // between the tick and the check.
            QCOMPARE(s->StatusTime()->caption().right(3), QTime::currentTime().hour() < 12 ? " am" : " pm");
        }));
    }

};

QTEST_MAIN(TestSlideNavigation)
#include "test_slidenavigation.moc"
