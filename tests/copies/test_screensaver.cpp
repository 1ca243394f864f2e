// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-saver panel, its installation (photo folder, settings, the program copied into
// the user's system folder, XScreenSaver's list) and the screen-saver program's window.
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "controls/spinbutton.h"
#include "copies/copypanel.h"
#include "copies/copyset.h"
#include "copies/saverinstall.h"
#include "copies/saverpanel.h"
#include "copies/saverwindow.h"
#include "copies/xscreensaver.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/paths.h"
#include "system/screen.h"
#include "system/settings.h"
#include "system/twips.h"
#include "copyfiles.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kg;

namespace {


using kgtest::ReadAll;
using kgtest::Write;

void WritePhoto(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "JPG"));
}

QString SaverSetting(const char* key)
{
    return GetSetting(SaverSettingsApp(), QString::fromLatin1(kSaverSection), QString::fromLatin1(key));
}

// The main window with the screen-saver program beside it, a system folder whose path holds
// a blank, and a home folder of its own.
struct Saver : kgtest::MainWindowFixture {
    // Saves the caller's HOME and XDG_DATA_HOME so the destructor can put them back; each case
    // then works in a home folder of its own.
    Saver() : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        // Clears any free-space query an earlier case installed; the install case later sets one
        // that answers zero.
        SetFreeSpaceQueryForTesting(nullptr);
        // HOME moves to the temporary folder, so files under home(), such as .xscreensaver, are
        // written there and not in the real home.
        qputenv("HOME", m_temp.path().toLocal8Bit());
        // The data folder's path holds a blank ("my data"); installed() lies under it, so every
        // install proves that a path with a blank works.
        qputenv("XDG_DATA_HOME", (m_temp.path() + "/my data").toLocal8Bit());
        // Puts the built screen-saver program beside the program as Kestrana2001.scr; install
        // copies it from there, and installFailures removes it to make the copy fail.
        QFile::copy(QStringLiteral(KG_SCREENSAVER), program("/Kestrana2001.scr"));
    }
    // Runs before m_temp is destroyed, so the environment is restored before the temporary folder
    // goes. An empty saved XDG_DATA_HOME is unset rather than set to an empty value.
    ~Saver()
    {
        qputenv("HOME", m_home);
        if (m_data.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_data);
    }
    // Looks the panel's controls up on each call, so a reopened panel is seen as it is now.
    SaverPanelControls panel() const { return SaverPanel(); }
    QString program(const QString& rel) const { return env.programFolder() + rel; }
    QString home(const QString& rel) const { return m_temp.path() + rel; }
    // The file install must produce: the program under the data folder's kestrana-gallerion
    // folder, with the blank still in the path.
    QString installed() const { return home("/my data/kestrana-gallerion/Kestrana2001.scr"); }
    // Opens the panel through the menu item, the same path a user takes.
    void open() { f->menuItem("mnuSaver")->trigger(); }
    // SSCommand4 is the button that installs; its settings, message and Exit caption are what
    // install() checks.
    void install() { QTest::mouseClick(panel().SSCommand4, Qt::LeftButton); }
    // Collects the prompt of every message box shown, in order, so a case can count reports and
    // read the last one.
    QStringList prompts() const
    {
        QStringList out;
        for (const MsgBoxCall& c : env.boxes->shown)
            out << c.prompt;
        return out;
    }

private:
    QTemporaryDir m_temp;
    QByteArray m_home, m_data;
};

const QByteArray kXss = "# XScreenSaver Preferences File\n"
                        "timeout:\t0:10:00\n"
                        "programs:\t\t\t\t\t\t\t      \\\n"
                        "\t\t\t\tmaze -root\t\t\t\t\t    \\n\\\n"
                        "  GL:\t\t\t\tsuperquadrics -root\t\t    \\n\\\n"
                        "-\t\t\t\tattraction -root\t\t\t    \\n\\\n"
                        "\n"
                        "pointerPollTime: 0:00:05\n";

} // namespace

class TestScreenSaver : public QObject {
    Q_OBJECT
private slots:
    // The panel is hidden until the menu opens it. Cancel gets focus, the delay starts at one
    // second, both warning labels are red, and each button's accessible name equals its text.
    void panelOpens()
    {
        Saver s;
        const SaverPanelControls p = s.panel();
        QVERIFY(!p.panel->isVisible());
        s.open();
        QVERIFY(p.panel->isVisible());
        // Centred horizontally: screen width in twips converted to pixels, minus the panel's
        // width, halved; the top sits 5 px below image4's top.
        QCOMPARE(p.panel->pos(), QPoint((TwipsToPx(ScreenWidthTwips()) - p.panel->width()) / 2, s.f->image4()->y() + 5));
        QCOMPARE(p.SSCommand6->text(), QStringLiteral("Cancel"));
        QCOMPARE(QApplication::focusWidget(), p.SSCommand6);
        QCOMPARE(p.panInterval->caption(), QStringLiteral("1 Second"));
        QCOMPARE(g.glSlideDelay, 1000);
        QVERIFY(p.allPhotos->isChecked());
        QCOMPARE(p.SpinInterval->toolTip(), QStringLiteral("Set Slide Show Delay"));
        for (const char* name : {"Label7", "Label8"})
            QCOMPARE(p.panel->findChild<QLabel*>(name)->palette().color(QPalette::WindowText), QColor(Qt::red));
        for (QPushButton* b : {p.SSCommand4, p.SSCommand5, p.SSCommand6})
            QCOMPARE(b->accessibleName(), b->text());
        QTest::mouseClick(p.SSCommand6, Qt::LeftButton);
        QVERIFY(!p.panel->isVisible());
    }

    // The Selected Photos choice is enabled only when sskestas holds a photo; a folder holding
    // only a text file leaves it disabled.
    void selectedPhotosEnabling_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no selection folder") << QString() << false;
        QTest::newRow("only other files") << "notes.txt" << false;
        QTest::newRow("a photo, any case") << "53A.JPG" << true;
    }
    void selectedPhotosEnabling()
    {
        QFETCH(QString, file);
        QFETCH(bool, enabled);
        Saver s;
        if (!file.isEmpty())
            Write(s.program("/sskestas/" + file), "x");
        s.open();
        QCOMPARE(s.panel().selectedPhotos->isEnabled(), enabled);
    }

    // The rows show 1-second steps below 5 s and 5-second steps from 5 s upward (5 s up gives 10
    // s, but down gives 4 s). Both ends wrap: down from 1 s gives 60 s, up from 60 s gives 1 s.
    void delaySteps_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("up");
        QTest::newRow("1 s") << 1000 << 60000 << 2000;
        QTest::newRow("2 s") << 2000 << 1000 << 3000;
        QTest::newRow("4 s") << 4000 << 3000 << 5000;
        QTest::newRow("5 s") << 5000 << 4000 << 10000;
        QTest::newRow("10 s") << 10000 << 5000 << 15000;
        QTest::newRow("55 s") << 55000 << 50000 << 60000;
        QTest::newRow("60 s") << 60000 << 55000 << 1000;
    }
    void delaySteps()
    {
        QFETCH(int, current);
        QFETCH(int, down);
        QFETCH(int, up);
        QCOMPARE(ShorterSaverDelay(current), down);
        QCOMPARE(LongerSaverDelay(current), up);
    }

    void spinning()
    {
        Saver s;
        s.open();
        const SaverPanelControls p = s.panel();
        SpinButton* spin = p.SpinInterval;
        // Clicks the centre of the up half; the down half is hit the same way below.
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upRect().center());
        QCOMPARE(p.panInterval->caption(), QStringLiteral("2 Seconds"));
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downRect().center());
        // After a spin the caption stays plural even at one second, unlike the "1 Second" shown on
        // opening.
        QCOMPARE(p.panInterval->caption(), QStringLiteral("1 Seconds"));
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->downRect().center());
        QCOMPARE(p.panInterval->caption(), QStringLiteral("60 Seconds"));
        // The global delay is kept in milliseconds, while the caption and the installed Interval
        // are in seconds.
        QCOMPARE(g.glSlideDelay, 60000);
        // Reopening starts again at one second, and that is what is installed.
        s.open();
        QCOMPARE(p.panInterval->caption(), QStringLiteral("1 Second"));
        // A complete copy set means install asks no question about copies.
        kgtest::WriteCopySet(kPhotoCopies, s.program("/kestranas"), {"53A.JPG"});
        s.install();
        QCOMPARE(SaverSetting("Interval"), QStringLiteral("1"));
    }

    // answer 0 queues no reply. run lists, separated by commas, the menu items and copy-panel
    // buttons worked while install waits. folder is the expected KestranasDir; its program: prefix
    // is replaced with ProgramFolder() before comparing.
    void install_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("run"); // what the user does on the copy panel
        QTest::addColumn<QString>("folder");
        QTest::newRow("Selected Photos") << true << false << 0 << "" << "program:\\sskestas\\";
        QTest::newRow("All Photos, copies present") << false << true << 0 << "" << "program:\\kestranas\\";
        // Declining the copy leaves the photos read from E:\kestranas\.
        QTest::newRow("no copies, No") << false << false << int(mb::No) << "" << "E:\\kestranas\\";
        QTest::newRow("no copies, Yes, run completed") << false << false << int(mb::Yes) << "cmdCopy"
                                                       << "program:\\kestranas\\";
        QTest::newRow("no copies, Yes, panel cancelled") << false << false << int(mb::Yes) << "cmdCancel"
                                                         << "E:\\kestranas\\";
        // With zero free space the copy cannot go ahead, so the folder stays on E:.
        QTest::newRow("no copies, Yes, no space") << false << false << int(mb::Yes) << "nospace" << "E:\\kestranas\\";
        // A movie run started from the File menu while the installation waits is not its
        // photo run; a photo run started there in its place is.
        QTest::newRow("no copies, Yes, a movie run instead") << false << false << int(mb::Yes)
                                                             << "mnuCopyMovies,cmdCopy" << "E:\\kestranas\\";
        QTest::newRow("no copies, Yes, movies then photos") << false << false << int(mb::Yes)
                                                            << "mnuCopyMovies,mnuCopy,cmdCopy" << "program:\\kestranas\\";
    }
    void install()
    {
        QFETCH(bool, selected);
        QFETCH(bool, copies);
        QFETCH(int, answer);
        QFETCH(QString, run);
        QFETCH(QString, folder);
        Saver s;
        folder.replace("program:", ProgramFolder());
        if (copies)
            kgtest::WriteCopySet(kPhotoCopies, s.program("/kestranas"), {"53A.JPG"});
        if (selected)
            Write(s.program("/sskestas/53A.JPG"), "chosen");
        s.open();
        s.panel().SSCommand6->setFocus();
        if (selected)
            s.panel().selectedPhotos->setChecked(true);
        // One up-click makes the delay 2 s, hence Interval=2 in every row.
        QTest::mouseClick(s.panel().SpinInterval, Qt::LeftButton, {}, s.panel().SpinInterval->upRect().center());
        if (answer)
            s.env.boxes->answer(answer);
        // Zero free space makes the copy run fail its free-space check.
        if (run == "nospace")
            SetFreeSpaceQueryForTesting([](const QString&) { return qint64(0); });
        else if (!run.isEmpty())
            QTimer::singleShot(0, [&s, run] {
                // Steps starting with mnu trigger main-window menu items; any other step clicks
                // the copy-panel button of that name.
                for (const QString& step : run.split(u',')) {
                    if (step.startsWith("mnu"))
                        s.f->menuItem(step)->trigger();
                    else
                        QTest::mouseClick(CopyPanel().panel->findChild<QPushButton*>(step), Qt::LeftButton);
                }
            });
        s.install();

        QCOMPARE(SaverSetting("KestranasDir"), folder);
        QCOMPARE(SaverSetting("Interval"), QStringLiteral("2"));
        // Whatever the row, no copy run is left busy and the copy panel is closed.
        QVERIFY(!g.gbCopyBusy);
        QVERIFY(!CopyPanelOpen());
        // The photo copies are named exactly when they are there.
        QCOMPARE(QFileInfo::exists(s.program("/kestranas/53A.JPG")), folder == ProgramFolder() + "\\kestranas\\");
        // The program is in the system folder, whole path with its blank, and runs.
        QCOMPARE(ReadAll(s.installed()), ReadAll(QStringLiteral(KG_SCREENSAVER)));
        // The copy must keep its executable bit, or it could not run as a screen saver.
        QVERIFY(QFileInfo(s.installed()).isExecutable());
        QCOMPARE(s.prompts().last(), SaverInstalledMessage());
        QCOMPARE(s.env.boxes->shown.last().buttons, mb::OKOnly);
        QCOMPARE(s.panel().SSCommand6->text(), QStringLiteral("Exit"));
        QVERIFY(s.panel().panel->isVisible());
        const QByteArray ini = ReadAll(SettingsFile(SaverSettingsApp()));
        // The settings file's name and its [Settings] section both come from SaverSettingsApp().
        QVERIFY(SettingsFile(SaverSettingsApp()).endsWith("/SCRNSAVE: The Kestrana Gallerion 2001.ini"));
        QVERIFY(ini.contains("[Settings]") && ini.contains("Interval=2"));
    }

    // The message uses CRLF line ends, 13 in all. Several lines carry trailing blanks that are
    // part of the text, so comparisons include them.
    void installedMessage()
    {
        const QString msg = SaverInstalledMessage();
        QVERIFY(msg.startsWith("The Kestrana Gallerion Screen Saver has been installed!" + kCrLf + kCrLf
                               + "If you have not already done so, you must now activate " + kCrLf
                               + "the Kestrana Gallerion Screen Saver." + kCrLf + kCrLf
                               + "To do this follow these steps:" + kCrLf
                               + "    1) Click the Start button on the Windows desktop " + kCrLf));
        QVERIFY(msg.contains(kCrLf + "    6) Click the dropdown arrow to the left of the Settings button" + kCrLf));
        QVERIFY(msg.endsWith(kCrLf + "    7) Select Kestrana2001                              " + kCrLf
                             + "    8) Click OK                            "));
        QCOMPARE(msg.count(kCrLf), 13);
    }

    // Each row breaks one step of the installation; every row must end in the single ER049 report.
    void installFailures_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::newRow("program missing") << "program";
        QTest::newRow("settings store unwritable") << "settings";
        QTest::newRow("system folder unwritable") << "system";
    }
    void installFailures()
    {
        QFETCH(QString, broken);
        Saver s;
        kgtest::WriteCopySet(kPhotoCopies, s.program("/kestranas"), {"53A.JPG"});
        if (broken == "program")
            QFile::remove(s.program("/Kestrana2001.scr"));
        if (broken == "settings") {
            // A plain file where the config folder should be, so the settings store cannot create
            // its folder.
            Write(s.home("/config-file"), "not a folder");
            qputenv("XDG_CONFIG_HOME", s.home("/config-file").toLocal8Bit());
        }
        if (broken == "system")
            Write(s.home("/my data"), "not a folder");
        s.open();
        s.install();
        // Exactly one prompt: the error; the installed message is not shown.
        QCOMPARE(s.prompts(), QStringList{ErrorMessage("ER049")});
        QCOMPARE(g.gsErrCode, QStringLiteral("ER049"));
        QVERIFY(!QFileInfo::exists(s.installed()));
        // The button becomes Exit only after a successful install.
        QCOMPARE(s.panel().SSCommand6->text(), QStringLiteral("Cancel"));
        // Settings written before the failure stay written.
        if (broken != "settings")
            QCOMPARE(SaverSetting("KestranasDir"), ProgramFolder() + "\\kestranas\\");
    }

    // AddToProgramList inserts the program as the first entry, right after the programs: line. The
    // entry is four tabs, the path (in single quotes if it holds a blank), then " -root \n\" and
    // the file's own line end. Files with no continued programs: list come back unchanged.
    void programListEdit_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray line = "\t\t\t\t/opt/k/Kestrana2001.scr -root \\n\\\n";
        // The first backslash-newline in kXss ends the programs: line; +2 steps past both
        // characters.
        const qsizetype after = kXss.indexOf("\\\n") + 2;
        QTest::newRow("added first in the list") << kXss << "/opt/k/Kestrana2001.scr" << int(ProgramListEdit::Added)
                                                 << QByteArray(kXss).insert(after, line);
        QByteArray listed = QByteArray(kXss).insert(after, line);
        QTest::newRow("listed already") << listed << "/opt/k/Kestrana2001.scr" << int(ProgramListEdit::AlreadyListed)
                                        << listed;
        QByteArray crlf = kXss;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CRLF line ends") << crlf << "/opt/k/Kestrana2001.scr" << int(ProgramListEdit::Added)
                                        << crlf.insert(crlf.indexOf("\\\r\n") + 3,
                                                       "\t\t\t\t/opt/k/Kestrana2001.scr -root \\n\\\r\n");
        QTest::newRow("blank in the path is quoted")
            << kXss << "/home/a b/Kestrana2001.scr" << int(ProgramListEdit::Added)
            << QByteArray(kXss).insert(after, "\t\t\t\t'/home/a b/Kestrana2001.scr' -root \\n\\\n");
        // A programs: resource on one line without a continuation counts as no program list.
        const QByteArray odd = "timeout: 0:10:00\nprograms: maze -root\n";
        QTest::newRow("programs on one line") << odd << "/opt/k/Kestrana2001.scr" << int(ProgramListEdit::NoProgramList)
                                              << odd;
        QTest::newRow("no program list") << QByteArray("lock: False\n") << "/opt/k/Kestrana2001.scr"
                                         << int(ProgramListEdit::NoProgramList) << QByteArray("lock: False\n");
        QTest::newRow("empty file") << QByteArray() << "/opt/k/Kestrana2001.scr" << int(ProgramListEdit::NoProgramList)
                                    << QByteArray();
    }
    void programListEdit()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, program);
        QFETCH(int, edit);
        QFETCH(QByteArray, expected);
        const ProgramListResult r = AddToProgramList(file, program);
        QCOMPARE(int(r.edit), edit);
        QCOMPARE(r.text, expected);
    }

    // The file at ~/.xscreensaver is either the sample, a folder (so it cannot be read as a file),
    // or a one-line list that cannot be edited.
    void installAddsToXScreenSaver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sample file") << "file";
        QTest::newRow("unreadable") << "folder";
        QTest::newRow("odd") << "odd";
    }
    void installAddsToXScreenSaver()
    {
        QFETCH(QString, kind);
        Saver s;
        kgtest::WriteCopySet(kPhotoCopies, s.program("/kestranas"), {"53A.JPG"});
        const QString xss = s.home("/.xscreensaver");
        const QByteArray odd = "programs: maze -root\n";
        if (kind == "folder")
            QDir().mkpath(xss);
        else
            Write(xss, kind == "odd" ? odd : kXss);
        s.open();
        s.install();
        // The second install finds its line already listed, so the file case gains only one entry.
        s.install(); // installing again adds nothing more
        QCOMPARE(s.prompts().last(), SaverInstalledMessage());
        if (kind == "file") {
            // Two prompts: one installed message per install, with no warnings.
            QCOMPARE(s.prompts().size(), 2);
            // The installed path holds the blank from "my data", so the entry is quoted.
            const QByteArray line = "\t\t\t\t'" + s.installed().toUtf8() + "' -root \\n\\\n";
            QCOMPARE(ReadAll(xss), QByteArray(kXss).insert(kXss.indexOf("\\\n") + 2, line));
            return;
        }
        // Four prompts: each install shows the XScreenSaver warning, then the installed message.
        QCOMPARE(s.prompts().size(), 4);
        QVERIFY(s.prompts().first().startsWith("The Kestrana Gallerion Screen Saver could not be added to XScreenSaver:"));
        if (kind == "odd")
            QCOMPARE(ReadAll(xss), odd);
        else
            QVERIFY(QFileInfo(xss).isDir());
        // A failed XScreenSaver edit still counts as an installed saver.
        QCOMPARE(s.panel().SSCommand6->text(), QStringLiteral("Exit"));
    }

    // The screen-saver program's window: the folder's photographs in name order, one per
    // interval, and any key, click or real mouse movement ends it.
    void saverShowsPhotosInOrder()
    {
        kgtest::Environment env;
        QTemporaryDir disc;
        WritePhoto(disc.path() + "/Photos/b.jpg", Qt::blue);
        WritePhoto(disc.path() + "/Photos/A.JPG", Qt::red);
        WritePhoto(disc.path() + "/Photos/c.jpg", Qt::green);
        Write(disc.path() + "/Photos/notes.txt", "not a photo");
        // Maps drive F to the temporary folder. The setting names PHOTOS in upper case while the
        // folder is Photos, and the photos are still found.
        kgtest::Environment::SetDrives("F=" + disc.path());
        // Interval is saved in seconds; 3 gives a 3000 ms timer.
        SaveSetting(SaverSettingsApp(), "Settings", "Interval", "3");
        SaveSetting(SaverSettingsApp(), "Settings", "KestranasDir", "F:\\PHOTOS\\");
        SaverWindow w(ReadSaverShow(), true);
        w.resize(320, 240);
        w.show();
        QCOMPARE(w.timer()->interval(), 3000);
        QVERIFY(w.timer()->isActive());
        QStringList shown;
        // Four ticks over three photos: name order ignores case (A.JPG before b.jpg), notes.txt is
        // skipped, and the fourth tick wraps back to the first.
        for (int i = 0; i < 4; ++i) {
            shown << QFileInfo(w.currentPhoto()).fileName();
            QVERIFY(!w.picture().isNull());
            // Emits the timer's signal at once rather than waiting out the interval.
            QVERIFY(QMetaObject::invokeMethod(w.timer(), "timeout"));
        }
        QCOMPARE(shown, (QStringList{"A.JPG", "b.jpg", "c.jpg", "A.JPG"}));
        QVERIFY(w.message().isEmpty());
    }

    void saverEnds_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ends");
        QTest::newRow("key") << "key" << true;
        QTest::newRow("click") << "click" << true;
        QTest::newRow("mouse moved") << "move" << true;
        QTest::newRow("mouse shaken a little") << "shake" << false;
    }
    void saverEnds()
    {
        QFETCH(QString, input);
        QFETCH(bool, ends);
        // In this environment the window shows a "not installed" message and runs no timer, yet
        // input must still end it.
        kgtest::Environment env(false);
        SaverWindow w(ReadSaverShow(), true);
        w.resize(320, 240);
        w.show();
        QVERIFY(w.message().contains("not installed"));
        QVERIFY(!w.timer()->isActive());
        QSignalSpy ended(&w, &SaverWindow::ended);
        if (input == "key") {
            // A lone Shift press counts as a key.
            QTest::keyClick(&w, Qt::Key_Shift);
        } else if (input == "click") {
            QTest::mouseClick(&w, Qt::LeftButton);
        } else {
            // Two moves from (100,100), the second far pixels to the right; 3 px must not end the
            // saver, 50 px must.
            const int far = input == "move" ? 50 : 3;
            for (QPoint p : {QPoint(100, 100), QPoint(100 + far, 100)}) {
                QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(&w, &move);
            }
        }
        // Ending emits ended exactly once and hides the window.
        QCOMPARE(ended.count(), ends ? 1 : 0);
        QCOMPARE(w.isVisible(), !ends);
    }

    void saverProblems_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("line");
        // The folder exists but holds no photographs; G: is not a mapped drive, so its folder
        // cannot be read.
        QTest::newRow("no photographs") << "E:\\richtext\\" << "There are no photographs in E:\\richtext\\.";
        QTest::newRow("drive not ready") << "G:\\kestranas\\" << "The photo folder G:\\kestranas\\ cannot be read";
    }
    void saverProblems()
    {
        QFETCH(QString, folder);
        QFETCH(QString, line);
        kgtest::Environment env;
        SaveSetting(SaverSettingsApp(), "Settings", "KestranasDir", folder);
        // No Interval is saved in this case, and the show carries 5 seconds along with an empty
        // photo list and the problem text.
        const SaverShow show = ReadSaverShow();
        QVERIFY(show.photos.isEmpty());
        QVERIFY2(show.problem.startsWith(line), qPrintable(show.problem));
        QCOMPARE(show.intervalSeconds, 5);
        SaverWindow w(show, true);
        // The window shows the problem text as is and never starts its timer.
        QCOMPARE(w.message(), show.problem);
        QVERIFY(!w.timer()->isActive());
    }
};

// Creates the application and runs each private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestScreenSaver)
#include "test_screensaver.moc"
