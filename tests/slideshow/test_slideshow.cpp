// The slide show driven through its window on the small sample disc: the opening, the three
// modes and their index moves, labels, "Beginning" and "Middle", Play and Pause with the
// timers fired by hand, the delay cycle, the clock, Exit back to the main window, insignia
// pages and content that is missing or broken.
#include "browser/selection.h"
#include "catalogue/categories.h"
#include "catalogue/catalogue.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "slideshow/frmslide.h"
#include "slideshow/insignia.h"
#include "slideshow/navigation.h"
#include "slideshow/slidemodes.h"
#include "slideshow/slidetimers.h"
#include "system/screen.h"
#include "system/twips.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kg;

namespace {

using Body = std::function<void(frmSlide*)>;

QString Focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A content tree of our own: the folders and tiny pictures named, plus a truncated JPEG
// wherever a name ends in "!" (the mark is dropped from the file name).
struct Disc {
    QTemporaryDir dir;
    explicit Disc(const QStringList& files, const QStringList& folders = {})
    {
        for (const QString& folder : folders)
            QDir(dir.path()).mkpath(folder);
        for (QString file : files) {
            const bool truncated = file.endsWith(u'!');
            file.remove(u'!');
            QDir(dir.path()).mkpath(QFileInfo(file).path());
            QImage image(48, 32, QImage::Format_RGB32);
            image.fill(QColor(40, 90, 160));
            QVERIFY(image.save(dir.filePath(file), "JPEG"));
            if (truncated) {
                QFile f(dir.filePath(file));
                QVERIFY(f.resize(f.size() / 2));
            }
        }
    }
};

struct Show : kgtest::MainWindowFixture {
    // Opens the show from the menu, runs `body` while it is on screen and leaves it with
    // the status line's Exit if the body did not leave it.  False when the show never
    // appeared.
    bool run(const Body& body)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            struct Leave {
                ~Leave()
                {
                    if (SlideShowLoaded()) {
                        g.gbSlideNoAsk = true;
                        CloseSlideShow();
                    }
                }
            } leave;
            if (!SlideShowLoaded() || !SlideShow()->isVisible())
                return;
            ran = true;
            QApplication::setActiveWindow(SlideShow()); // as the window manager does
            body(SlideShow());
        });
        f->menuItem("mnuSlideShow")->trigger();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(f);
        return ran;
    }
    void select(int yearButton) { QTest::mouseClick(f->yearButton(yearButton), Qt::LeftButton); }
    static void bar(frmSlide* s, MediaControl::Button b) { QTest::mouseClick(s->mmSlide()->button(b), Qt::LeftButton); }
    static void mode(frmSlide* s, int i) { QTest::mouseClick(s->Option1(i), Qt::LeftButton); }
    QStringList codes() const
    {
        QStringList c;
        for (const MsgBoxCall& b : env.boxes->shown)
            c << b.prompt.section(u'\n', 0, 0).remove(QStringLiteral("Error number: ")).trimmed();
        return c;
    }
};

QString Name(const QString& path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

QString Counter(int i)
{
    return QStringLiteral("%1 of %2").arg(i).arg(g.giPhotoCount);
}

MediaControl::Button BarButton(const QString& name)
{
    const QHash<QString, MediaControl::Button> buttons{
        {"Bkwd", frmSlide::kBkwd}, {"Fwd", frmSlide::kFwd}, {"Jump Bkwd", frmSlide::kJumpBkwd},
        {"Jump Fwd", frmSlide::kJumpFwd}};
    return buttons.value(name);
}

} // namespace

class TestSlideShow : public QObject {
    Q_OBJECT
private slots:
    void designWindow()
    {
        Show t;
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
                if (!text.isEmpty())
                    QCOMPARE(w->accessibleName(), text);
                QCOMPARE(w->toolTip(), tip);
            }
            QCOMPARE(s->Option1(0)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QVERIFY(s->Option1(0)->font().bold());
            // The bar: seven buttons named by their tooltip words, Pause alone disabled.
            QStringList names, enabled;
            for (QAbstractButton* b : s->mmSlide()->findChildren<QAbstractButton*>())
                if (!b->isHidden()) {
                    names << b->accessibleName();
                    if (b->isEnabled())
                        enabled << b->accessibleName();
                }
            QCOMPARE(names, (QStringList{"Bkwd", "Fwd", "Play", "Pause", "Jump Bkwd", "Jump Fwd", "Exit"}));
            QCOMPARE(enabled, (QStringList{"Bkwd", "Fwd", "Play", "Jump Bkwd", "Jump Fwd", "Exit"}));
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
        QTest::newRow("640 x 480") << QSize(640, 480) << true;
        QTest::newRow("800 x 600") << QSize(800, 600) << false;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false;
    }
    void compactLayout()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, compact);
        Show t;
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
            QCOMPARE(g.giPhoto, slide + 1);
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(slide + 1));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
        QVERIFY(!SlideShowLoaded());
        QVERIFY(!g.gbSlideShow);
    }

    void secondShowOpens()
    {
        // A show left while playing must not leave the main window thinking one still runs.
        Show t;
        QVERIFY(t.run([](frmSlide* s) { Show::bar(s, frmSlide::kPlay); }));
        QVERIFY(t.run([](frmSlide* s) { QVERIFY(s->isVisible()); }));
    }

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
        QTest::newRow("Jump Fwd to count - 1") << "Jump Fwd" << -22 << -2;
        QTest::newRow("Jump Fwd onto the last wraps") << "Jump Fwd" << -21 << 1;
        QTest::newRow("Jump Bkwd") << "Jump Bkwd" << 24 << 4;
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
            const auto at = [](int i) { return i > 0 ? i : g.giPhotoCount + 1 + i; };
            g.giPhoto = at(from);
            Show::bar(s, BarButton(move));
            QCOMPARE(g.giPhoto, at(to));
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(at(to)));
            QCOMPARE(s->panYear()->caption(), SlideCaptionForCode(Name(g.gsPhotos(at(to))).left(2)));
            QVERIFY(s->panYear()->isVisible());
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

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
            QCOMPARE(g.giNamePos, 52);
            if (from)
                g.giNamePos = from;
            Show::bar(s, BarButton(move));
            QCOMPARE(g.giNamePos, to);
            QCOMPARE(s->panYear()->caption(), InsigniaPageOf(to).label);
            QVERIFY(s->panYear()->isVisible());
        }));
        // Most badges are not on the small disc: their boxes stay empty and nothing is said.
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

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
            Show::bar(s, frmSlide::kFwd);
            const int w = s->width();
            QVERIFY(!s->Image1()->isVisible() && !s->Picture2()->isVisible());
            QVERIFY(s->Picture3()->isVisible() && s->Picture3()->hasPicture());
            QVERIFY(s->Picture4()->isVisible() && s->Picture4()->hasPicture());
            QVERIFY(s->Picture3()->x() >= w / 2);
            QCOMPARE(s->Picture3()->y(), TwipsToPx(60));
            QVERIFY(s->Picture4()->geometry().bottom() < s->panYear()->y());
            g.giNamePos = 55;
            Show::bar(s, frmSlide::kFwd);
            QVERIFY(s->Image1()->isVisible() && s->Image1()->hasPicture() && !s->Image1()->stretch());
            QVERIFY(s->Image1()->geometry().right() < w / 2);
            g.giNamePos = 59;
            Show::bar(s, frmSlide::kFwd);
            for (QWidget* box : {static_cast<QWidget*>(s->Image1()), static_cast<QWidget*>(s->Picture2())})
                QVERIFY(box->isVisible());
            QVERIFY(!s->Picture2()->hasPicture() && !s->Picture3()->hasPicture());
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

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
    void clipArtLabels()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        const QStringList got{ClipArtStepLabel(SlideMove::Fwd, name), ClipArtStepLabel(SlideMove::Bkwd, name),
                              ClipArtStepLabel(SlideMove::JumpBkwd, name), ClipArtStepLabel(SlideMove::JumpFwd, name),
                              ClipArtAdvanceLabel(name)};
        QCOMPARE(got, labels);
    }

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
                QCOMPARE(g.giNamePos, label == "1953" ? 53 : 78);
                QVERIFY(s->Picture4()->isVisible());
                QCOMPARE(s->Picture4()->geometry().bottom() + 1, s->mmSlide()->y() - TwipsToPx(300));
            }
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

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
            PhotoAdvance(); // a stopped timer's late tick changes nothing
            Show::bar(s, frmSlide::kFwd);
            QCOMPARE(s->pnlPhotoNumber()->caption(), Counter(4));
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1954"));
        }));
    }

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
            g.giNamePos = 82;
            InsigniaAdvance();
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1984 "));
        }));
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    void delayCycle()
    {
        const QList<int> up{2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 1};
        Show t;
        QVERIFY(t.run([&](frmSlide* s) {
            SpinButton* spin = s->SpinInterval();
            for (int seconds : up) {
                QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upRect().center());
                QCOMPARE(g.glSlideDelay, seconds * 1000);
                QCOMPARE(s->panInterval()->caption(), QStringLiteral("%1 seconds").arg(seconds));
            }
            for (int seconds : {60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 4, 3, 2, 1, 60}) {
                QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downRect().center());
                QCOMPARE(g.glSlideDelay, seconds * 1000);
            }
            QCOMPARE(s->panInterval()->caption(), QStringLiteral("60 seconds"));
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
            // A new delay takes effect at the next Play.
            Show::bar(s, frmSlide::kPlay);
            QCOMPARE(TimerInterval(s->Timer1()), 60000);
        }));
    }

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
            QCOMPARE(s->StatusTime()->caption().right(3), QTime::currentTime().hour() < 12 ? " am" : " pm");
        }));
    }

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
        QVERIFY(!g.gbSlideNoAsk && !g.gbSlideShow);
        QVERIFY(t.env.boxes->shown.isEmpty());
    }

    void exitWithoutSelectionAndStatusExit()
    {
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
        t.env.boxes->answer(answer);
        SlideShow()->close();
        QCOMPARE(t.env.boxes->shown.size(), 1);
        QCOMPARE(t.env.boxes->shown[0].prompt, QStringLiteral("Exit the Kestrana Gallerion?"));
        QCOMPARE(t.env.boxes->shown[0].buttons, mb::OKCancel | mb::Question);
        QCOMPARE(t.env.boxes->shown[0].title, QStringLiteral("The Kestrana Gallerion 2001"));
        QCOMPARE(g.giAnswer, answer);
        QCOMPARE(SlideShowLoaded(), !closes);
        g.gbSlideNoAsk = true;
        CloseSlideShow();
    }

    void rightPressOffersTheClipboard()
    {
        Show t;
        QVERIFY(t.run([](frmSlide* s) {
            QStringList calls;
            frmSlide::SetClipboardOfferForTesting([&] { calls << g.gsMouseBtn + u' ' + Focused(); });
            QTest::mouseClick(s->Image1(), Qt::LeftButton);
            QTest::mousePress(s->Image1(), Qt::RightButton);
            Show::mode(s, 2);
            Show::bar(s, frmSlide::kFwd); // page 53: the nose emblem and script are shown
            QTest::mousePress(s->Picture3(), Qt::RightButton);
            QTest::mouseClick(s->Picture4(), Qt::LeftButton);
            frmSlide::SetClipboardOfferForTesting(nullptr);
            QCOMPARE(calls, (QStringList{"2 Image1", "2 Picture3"}));
            QCOMPARE(Focused(), QStringLiteral("SSCommand1"));
        }));
    }

    void brokenAndMissingContent()
    {
        // Two photographs, the second cut short; an empty clip-art folder; no graphics.
        Disc disc({"kestranas/53A.jpg", "kestranas/53B.jpg!"}, {"clipart"});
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
            PhotoAdvance(); // photograph 3 does not exist: wraps
            PhotoAdvance();
            QCOMPARE(s->pnlPhotoNumber()->caption(), QStringLiteral("1 of 2"));
            PhotoAdvance(); // the truncated one again
            Show::bar(s, frmSlide::kPause);
            Show::mode(s, 1);
            Show::bar(s, frmSlide::kPlay); // nothing to play
            QVERIFY(!s->mmSlide()->buttonEnabled(frmSlide::kPause));
            Show::bar(s, frmSlide::kFwd);
            QTest::mouseClick(s->SSCommand1(), Qt::LeftButton);
            QTest::mouseClick(s->SSCommand2(), Qt::LeftButton);
            Show::mode(s, 2);
            Show::bar(s, frmSlide::kFwd); // insignia pages never report
            QCOMPARE(t.codes(), (QStringList{"ER039", "ER014", "ER016", "ER039", "ER019", "ER014", "ER019", "ER019", "ER039"}));
            Show::mode(s, 0);
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kFwd);
            // The main window cannot show the truncated photograph either; Exit reports it
            // and still leaves the show.
            Show::bar(s, frmSlide::kExit);
            QVERIFY(!SlideShowLoaded());
        }));
        QCOMPARE(t.codes().mid(9), (QStringList{"ER039", "ER014", "ER017"}));
        QCOMPARE(t.f->panYear()->caption(), QStringLiteral("1953"));
        QCOMPARE(t.f->panPhoto()->caption(), QStringLiteral("1"));
    }

    void emptyCatalogue()
    {
        Disc disc({}, {"kestranas", "clipart", "graphics"});
        Show t;
        kgtest::Environment::SetDrives("E=" + disc.dir.path());
        LoadPhotoArray();
        QVERIFY(t.run([&](frmSlide* s) {
            t.env.boxes->shown.clear();
            Show::bar(s, frmSlide::kFwd);
            Show::bar(s, frmSlide::kJumpBkwd);
            QTest::mouseClick(s->SSCommand2(), Qt::LeftButton);
            Show::bar(s, frmSlide::kPlay);
            QCOMPARE(t.codes(), (QStringList{"ER014", "ER013", "ER016", "ER016"}));
            QTest::mouseClick(s->cmdExit(), Qt::LeftButton);
            QVERIFY(!SlideShowLoaded());
        }));
    }
};

QTEST_MAIN(TestSlideShow)
#include "test_slideshow.moc"
