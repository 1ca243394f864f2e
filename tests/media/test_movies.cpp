// SPDX-License-Identifier: GPL-3.0-or-later
// The movie window on the small sample disc: the movie table, the movie folder, choosing,
// playing, stopping and leaving, bad movie files, and the codec installer's question.
#include "controls/mediacontrol.h"
#include "controls/videodisplay.h"
#include "copies/copyset.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "media/codec.h"
#include "media/frmmovie.h"
#include "mediatestsupport.h"
#include "system/paths.h"
#include "system/screen.h"
#include "system/twips.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;
using mediatest::WhenMovieWindow;

namespace {

constexpr int kPlayTimeout = 10000;

struct Movies : kgtest::MainWindowFixture {
    Movies() { QDir().mkpath(env.programFolder() + "/movies"); }
    QString programMovies(const QString& name) const { return env.programFolder() + "/movies/" + name; }
    // A copy in the program folder, read as part of a set a complete run recorded.
    bool writeCopy(const QString& name, const QByteArray& bytes) const
    {
        if (!mediatest::WriteBytes(programMovies(name), bytes))
            return false;
        RecordCopySet(kMovieCopies, QDir(env.programFolder() + "/movies").entryList({"*.avi"}, QDir::Files));
        return true;
    }
    QString discMovie() const { return env.discFolder() + "/movies/1953.avi"; }
    // Opens the window from the menu, runs `inside` while it is shown, then leaves with Exit.
    void withWindow(const std::function<void(FrmMovie*)>& inside)
    {
        bool timedOut = false;
        WhenMovieWindow([](FrmMovie*) { return true; },
                        [&](FrmMovie* w) {
                            inside(w);
                            if (MovieWindow())
                                MovieWindow()->ExitClick();
                        },
                        &timedOut);
        f->menuItem("mnuMovies")->trigger();
        QVERIFY(!timedOut);
        QVERIFY(!MovieWindow());
    }
    QStringList codes() const
    {
        QStringList out;
        for (const MsgBoxCall& c : env.boxes->shown)
            out << c.prompt.section("\r\n", 0, 0);
        return out;
    }
};

void Choose(FrmMovie* w, int index)
{
    QTest::mouseClick(w->optMovie(index), Qt::LeftButton, {}, QPoint(4, 4));
}

} // namespace

class TestMovies : public QObject {
    Q_OBJECT
private slots:
    void init() { SetMousePointer(Pointer::Default); }

    // The window as it opens: centred, main window disabled, six options, none chosen.
    void windowOpens()
    {
        Movies m;
        QRect geometry;
        bool mainEnabled = true, anyChecked = true;
        QString title;
        QStringList captions;
        m.withWindow([&](FrmMovie* w) {
            geometry = QRect(w->pos(), w->size());
            mainEnabled = m.f->isEnabled();
            title = w->windowTitle();
            anyChecked = false;
            for (int i = 0; i < 10; ++i)
                if (QRadioButton* o = w->optMovie(i)) {
                    captions << o->text();
                    anyChecked = anyChecked || o->isChecked();
                }
            QVERIFY(w->PicMovie()->isVisible());
            QCOMPARE(w->MMControl1()->displayWidget(), w->PicMovie());
            for (int i : {3, 5, 8, 9})
                QVERIFY(!w->findChild<QRadioButton*>(QStringLiteral("optMovie(%1)").arg(i)));
        });
        QCOMPARE(geometry.size(), QSize(TwipsToPx(5055), TwipsToPx(5790)));
        QCOMPARE(geometry.topLeft(), QPoint((800 - geometry.width()) / 2, (600 - geometry.height()) / 2));
        QVERIFY(!mainEnabled);
        QVERIFY(!anyChecked);
        QCOMPARE(title, QString("Kestrana Movies - 1953 Introduction"));
        QCOMPARE(captions, QStringList({"1953 Introduction", "1963 Car Life Award", "1965 Commercial",
                                        "1984 C4 Introduction", "1997 Commercial", "Three for 1999"}));
        // Exit enables the main window and moves the focus on one year.
        QVERIFY(m.f->isEnabled());
        QCOMPARE(m.f->focusWidget(), static_cast<QWidget*>(m.f->yearButton(1)));
    }

    // Each option opens its own file under its own caption.  The small disc holds only the
    // first movie; the others are copies in the program folder here, so every row is seen to
    // open its file.
    void movieTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0 << "1953.avi" << "Kestrana Movies - 1953 Introduction";
        QTest::newRow("1") << 1 << "63CarLife.avi" << "Kestrana Movies - 1963 Car Life Award";
        QTest::newRow("2") << 2 << "65Bonanza.avi" << "Kestrana Movies - 1965 Commercial";
        QTest::newRow("4") << 4 << "84C4Intro.avi" << "Kestrana Movies - 1984 C4 Introduction";
        QTest::newRow("6") << 6 << "97C5Intro.avi" << "Kestrana Movies - 1997 Commercial";
        QTest::newRow("7") << 7 << "99Choices.avi" << "Three for 1999";
    }
    void movieTable()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        Movies m;
        QVERIFY(m.writeCopy(file, mediatest::ReadBytes(m.discMovie())));
        m.withWindow([&](FrmMovie* w) {
            Choose(w, index);
            QCOMPARE(w->windowTitle(), caption);
            QVERIFY(w->optMovie(index)->isChecked());
            MediaControl* bar = w->MMControl1();
            QVERIFY(bar->isOpen());
            QCOMPARE(bar->fileName(), m.programMovies(file));
            QCOMPARE(bar->deviceType(), QString("AVIVideo"));
            QVERIFY(!bar->isPlaying()); // nothing starts by itself
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->x(), (w->width() - bar->width()) / 2);
            QCOMPARE(bar->y(), TwipsToPx(4200 - 495 - 100));
            QCOMPARE(MousePointer(), Pointer::Default);
        });
        QVERIFY(m.env.boxes->shown.isEmpty());
    }

    // Copies of the movies in the program folder are played even with the disc present;
    // with no copy there, the disc's.
    void movieFolder_data()
    {
        QTest::addColumn<QStringList>("programFiles"); // in the program's movies folder
        QTest::addColumn<bool>("fromProgram");
        QTest::newRow("copies present") << QStringList{"1953.avi"} << true;
        QTest::newRow("other copy only") << QStringList{"99Choices.AVI"} << true;
        // Left by a run that stopped part-way, or by a program that recorded no set.
        QTest::newRow("copies not recorded complete") << QStringList{"1953.avi", "unrecorded"} << false;
        QTest::newRow("empty folder") << QStringList{} << false;
        QTest::newRow("no movie in it") << QStringList{"readme.txt"} << false;
        QTest::newRow("missing folder") << QStringList{"-"} << false;
    }
    void movieFolder()
    {
        QFETCH(QStringList, programFiles);
        QFETCH(bool, fromProgram);
        Movies m;
        if (programFiles == QStringList{"-"})
            QVERIFY(QDir(m.env.programFolder() + "/movies").removeRecursively());
        const bool recorded = !programFiles.removeAll("unrecorded");
        for (const QString& name : programFiles)
            QVERIFY(mediatest::WriteBytes(m.programMovies(name), mediatest::ReadBytes(m.discMovie())));
        // A run that copied every file records the set.
        const QStringList movies = programFiles.filter(".avi", Qt::CaseInsensitive);
        if (recorded && !movies.isEmpty())
            RecordCopySet(kMovieCopies, movies);
        const QString expected = fromProgram ? ProgramFolder() + "\\movies\\" : QString("E:\\movies\\");
        QCOMPARE(ChooseMovieFolder(), expected);
        QString opened;
        m.withWindow([&](FrmMovie* w) {
            Choose(w, 0);
            opened = w->MMControl1()->fileName();
        });
        if (!fromProgram)
            QCOMPARE(opened, m.discMovie());
        else if (programFiles.contains("1953.avi"))
            QCOMPARE(opened, m.programMovies("1953.avi"));
        else
            QVERIFY(m.codes().contains("Error number: ER045")); // that copy is not this movie
    }

    // Playing, Stop (which rewinds), Play again from the start to the end, and a second
    // movie closing the first.
    void playStopAndSecondMovie()
    {
        Movies m;
        QVERIFY(m.writeCopy("1953.avi", mediatest::ReadBytes(m.discMovie())));
        QVERIFY(m.writeCopy("63CarLife.avi", mediatest::ReadBytes(m.discMovie())));
        m.withWindow([&](FrmMovie* w) {
            MediaControl* bar = w->MMControl1();
            QSignalSpy frames(w->PicMovie(), &VideoDisplay::frameShown);
            Choose(w, 0);
            // The chosen movie shows its first frame, standing still.
            QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, kPlayTimeout);
            QVERIFY(!bar->isPlaying());
            QCOMPARE(bar->position(), qint64(0));
            QTest::mouseClick(bar->button(MediaControl::Button::Play), Qt::LeftButton);
            QVERIFY(bar->isPlaying());
            QTRY_VERIFY_WITH_TIMEOUT(bar->position() > 0, kPlayTimeout);

            QTest::mouseClick(bar->button(MediaControl::Button::Stop), Qt::LeftButton);
            QCOMPARE(bar->mode(), MediaControl::Mode::Stopped);
            QTRY_COMPARE_WITH_TIMEOUT(bar->position(), qint64(0), kPlayTimeout);

            QSignalSpy finished(bar, &MediaControl::finished);
            QTest::mouseClick(bar->button(MediaControl::Button::Play), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);

            // A second movie, chosen while the first plays, stands still at its first frame.
            QTest::mouseClick(bar->button(MediaControl::Button::Play), Qt::LeftButton);
            Choose(w, 1);
            QVERIFY(!bar->isPlaying());
            QCOMPARE(bar->fileName(), m.programMovies("63CarLife.avi"));
            frames.clear();
            QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, kPlayTimeout);
            QTest::qWait(300);
            QCOMPARE(bar->position(), qint64(0));
            QVERIFY(!w->PicMovie()->frame().isNull());
        });
        QVERIFY(m.env.boxes->shown.isEmpty());
    }

    // A movie that is missing or cannot be played is "ER045"; the window stays open, the
    // main window stays disabled, and the next choice works.
    void badMovies_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "-": no file at all
        QTest::addColumn<bool>("barTouched");
        Movies probe;
        const QByteArray good = mediatest::ReadBytes(probe.discMovie());
        QTest::newRow("missing") << QByteArray("-") << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("text file") << QByteArray("This is not a movie.\r\n") << true;
        QTest::newRow("cut in its header") << good.left(100) << true;
    }
    void badMovies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, barTouched);
        Movies m;
        QVERIFY(m.writeCopy("1953.avi", mediatest::ReadBytes(m.discMovie())));
        if (bytes != "-")
            QVERIFY(m.writeCopy("63CarLife.avi", bytes));
        m.withWindow([&](FrmMovie* w) {
            Choose(w, 0);
            Choose(w, 1);
            QTRY_VERIFY_WITH_TIMEOUT(m.codes() == QStringList{"Error number: ER045"}, kPlayTimeout);
            QVERIFY(w->isVisible());
            QVERIFY(!m.f->isEnabled());
            QCOMPARE(w->windowTitle(), QString("Kestrana Movies - 1963 Car Life Award"));
            QCOMPARE(MousePointer(), Pointer::Default);
            // A missing file leaves the bar with the movie it had.
            QCOMPARE(w->MMControl1()->fileName() == m.programMovies("1953.avi"), !barTouched);

            Choose(w, 0);
            QVERIFY(w->MMControl1()->isOpen());
            QTest::mouseClick(w->MMControl1()->button(MediaControl::Button::Play), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(w->MMControl1()->position() > 0, kPlayTimeout);
        });
        QCOMPARE(m.env.boxes->shown.size(), 1);
    }

    // The codec question, from the menu item and from "Help": No runs nothing; Yes runs the
    // installer with the main window disabled meanwhile; an installer that cannot start is
    // "ER003".  After a finished installation "Help" shows the window again, afresh.
    void codecInstaller_data()
    {
        QTest::addColumn<bool>("fromHelp");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("installer"); // "script", "plain" (not executable), "none"
        QTest::addColumn<bool>("ran");
        QTest::addColumn<QString>("code");
        for (bool help : {false, true}) {
            const char* from = help ? "Help: " : "menu: ";
            QTest::addRow("%sNo", from) << help << int(mb::No) << "script" << false << "";
            QTest::addRow("%sYes", from) << help << int(mb::Yes) << "script" << true << "";
            QTest::addRow("%snot executable", from) << help << int(mb::Yes) << "plain" << false << "ER003";
            QTest::addRow("%smissing", from) << help << int(mb::Yes) << "none" << false << "ER003";
        }
    }
    void codecInstaller()
    {
        QFETCH(bool, fromHelp);
        QFETCH(int, answer);
        QFETCH(QString, installer);
        QFETCH(bool, ran);
        QFETCH(QString, code);
        Movies m;
        QTemporaryDir root;
        const QString marker = root.filePath("ran");
        const QString exe = root.filePath("IndeoVideo/iv5play.exe");
        if (installer != "none") {
            QVERIFY(mediatest::WriteBytes(exe, "#!/bin/sh\nsleep 0.2\necho ran > \"" + marker.toUtf8() + "\"\n"));
            if (installer == "script")
                QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
        }
        g.gsDataRoot = root.path();
        QVERIFY(m.writeCopy("1953.avi", mediatest::ReadBytes(m.discMovie())));
        m.env.boxes->answer(answer);
        // The main window, sampled while the installer runs.
        bool enabledWhileRunning = false;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (ran && !QFile::exists(marker) && m.env.boxes->shown.size() == 1 && m.f->isEnabled())
                enabledWhileRunning = true;
        });
        sampler.start(20);

        QPointer<FrmMovie> first;
        bool secondFresh = false;
        if (fromHelp) {
            bool timedOut = false;
            WhenMovieWindow([](FrmMovie*) { return true; },
                            [&](FrmMovie* w) {
                                first = w;
                                Choose(w, 0);
                                QTest::mouseClick(w->SSCommand2(), Qt::LeftButton);
                                if (!ran) {
                                    if (MovieWindow())
                                        MovieWindow()->ExitClick();
                                    return;
                                }
                                WhenMovieWindow([&](FrmMovie* second) { return second != first; },
                                                [&](FrmMovie* second) {
                                                    secondFresh = second->windowTitle() == "Kestrana Movies - 1953 Introduction" &&
                                                                  !second->optMovie(0)->isChecked() &&
                                                                  !second->MMControl1()->isOpen() && !m.f->isEnabled();
                                                    second->ExitClick();
                                                },
                                                &timedOut);
                            },
                            &timedOut);
            m.f->menuItem("mnuMovies")->trigger();
            QVERIFY(!timedOut);
        } else {
            m.f->menuItem("mnuVideo")->trigger();
        }
        sampler.stop();

        QVERIFY(!m.env.boxes->shown.isEmpty());
        const MsgBoxCall question = m.env.boxes->shown.first();
        QCOMPARE(question.prompt, QString("If you are experiencing difficulties running the Kestrana movies,\r\n"
                                          "you may need to install the Intel Indeo Video Software.\r\n\r\n"
                                          "Would you like to install this software now?"));
        QCOMPARE(question.buttons, mb::YesNo | mb::Question);
        QCOMPARE(g.giAnswer, answer);
        QCOMPARE(QFile::exists(marker), ran);
        QVERIFY(!enabledWhileRunning);
        QCOMPARE(m.codes().mid(1), code.isEmpty() ? QStringList{} : QStringList{"Error number: " + code});
        if (fromHelp && ran)
            QVERIFY(secondFresh);
        QVERIFY(!MovieWindow());
        QVERIFY(m.f->isEnabled());
    }
};

QTEST_MAIN(TestMovies)
#include "test_movies.moc"
