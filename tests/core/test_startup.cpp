// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown: the disc search, the second instance, the start-up sound, and
// restoring and storing the main window's place.
#include "controls/mediacontrol.h"
#include "copies/copyset.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "core/form2.h"
#include "system/paths.h"
#include "system/process.h"
#include "system/screen.h"
#include "system/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

namespace {

// The settings are stored under this name. The main window's title, checked in
// windowPlaceRestoredAndStored, has two blanks before the year instead.
const QString kApp = QStringLiteral("The Kestrana Gallerion 2001");
const QString kSection = QStringLiteral("Settings");

// Creates an empty photo file in root's kestranas folder, making the folder first. A failed open
// makes QVERIFY record the failure and return from this helper.
void TouchPhoto(const QString& root, const QString& name)
{
    QDir(root).mkpath(QStringLiteral("kestranas"));
    QFile f(root + QStringLiteral("/kestranas/") + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Loads the splash and runs its Load. False means the start-up ended the program, as it does for a
// second instance or when the no-disc box is cancelled.
bool RunSplash()
{
    Form2* splash = LoadSplash();
    const bool ok = splash->Load();
    return ok;
}

// Timer1 is stopped first so it cannot fire and open the main window during teardown. Posted
// deferred deletions are then delivered, so objects queued with deleteLater are really gone before
// the next test.
void FinishSplash()
{
    if (Form2* s = Splash()) {
        s->Timer1()->stop();
        UnloadSplash();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so no splash, timer or main window carries over into the
    // next one.
    void cleanup()
    {
        FinishSplash();
        UnloadMainWindow();
    }

    // drives lists letter=kind entries separated by ';'. dataRoot is the expected "X:" root.
    // photoRootIsProgram says whether photos must be read from the program folder instead of the
    // disc.
    void discSearch_data()
    {
        // Each drive: letter, what it holds ("photos", "empty", "missing" folder).
        QTest::addColumn<QString>("drives");
        QTest::addColumn<QString>("copies"); // on the hard drive: "", "set" (recorded complete), "unrecorded"
        QTest::addColumn<QString>("dataRoot");
        QTest::addColumn<bool>("photoRootIsProgram");
        QTest::newRow("disc in E") << "E=photos" << "" << "E:" << false;
        // Listing order does not matter: G comes first in the string, but E is found.
        QTest::newRow("first letter wins") << "G=photos;E=photos" << "" << "E:" << false;
        QTest::newRow("not-ready and empty drives skipped") << "D=missing;E=empty;F=photos" << "" << "F:" << false;
        QTest::newRow("copies on the hard drive") << "F=photos" << "set" << "F:" << true;
        // Left by a run that stopped part-way, or by a program that recorded no set.
        QTest::newRow("copies not recorded complete") << "F=photos" << "unrecorded" << "F:" << false;
    }
    // Each drive letter maps to a folder in a temporary directory. A "missing" drive gets no
    // folder, an "empty" one gets a folder with no photo, and a "photos" one gets
    // kestranas/53A.JPG.
    void discSearch()
    {
        QFETCH(QString, drives);
        QFETCH(QString, copies);
        QFETCH(QString, dataRoot);
        QFETCH(bool, photoRootIsProgram);
        kgtest::Environment env(false);
        QTemporaryDir media;
        QStringList table;
        for (const QString& d : drives.split(u';')) {
            // d.mid(2) skips the letter and the '=', so "F=photos" gives letter "F" and kind
            // "photos".
            const QString letter = d.left(1), kind = d.mid(2);
            const QString folder = media.path() + u'/' + letter;
            if (kind != QLatin1String("missing"))
                QDir().mkpath(folder);
            if (kind == QLatin1String("photos"))
                TouchPhoto(folder, QStringLiteral("53A.JPG"));
            table << letter + u'=' + folder;
        }
        kgtest::Environment::SetDrives(table.join(u';'));
        if (!copies.isEmpty())
            TouchPhoto(env.programFolder(), QStringLiteral("53a.jpg"));
        // A copy on the hard drive is used as the photo root only once RecordCopySet has recorded
        // the set as complete. The "unrecorded" row leaves the photo root on the disc.
        if (copies == QLatin1String("set"))
            RecordCopySet(kPhotoCopies, {QStringLiteral("53a.jpg")});

        QVERIFY(RunSplash());
        QCOMPARE(g.gsDataRoot, dataRoot);
        QCOMPARE(g.gsPhotoRoot, photoRootIsProgram ? ProgramFolder() : dataRoot);
        QVERIFY(env.boxes->shown.isEmpty());
        QVERIFY(g.gbFirstClick);
        // A successful search arms Timer1 at 5000 ms and loads the catalogue, which here counts
        // the single touched photo.
        QVERIFY(Splash()->Timer1()->isActive());
        QCOMPARE(Splash()->Timer1()->interval(), 5000);
        QCOMPARE(g.giPhotoCount, 1);
    }

    void noDiscRetryThenCancel()
    {
        kgtest::Environment env(false);
        QTemporaryDir media;
        // The first Retry finds nothing again; while the second box is up the disc is
        // inserted, so the next search succeeds.
        env.boxes->answer(mb::Retry);
        env.boxes->answer(mb::Retry);
        // onShow runs while each box is up. It checks that the splash is hidden then, and it
        // provides the disc only during the second box, so the first Retry fails again.
        env.boxes->onShow = [&](const MsgBoxCall&) {
            QVERIFY(!Splash() || !Splash()->isVisible());
            if (env.boxes->shown.size() == 2) {
                TouchPhoto(media.path(), QStringLiteral("53A.JPG"));
                kgtest::Environment::SetDrives(QStringLiteral("H=") + media.path());
            }
        };
        QVERIFY(RunSplash());
        QCOMPARE(env.boxes->shown.size(), 2);
        QVERIFY(env.boxes->shown.first().prompt.contains(QLatin1String("ER001")));
        QCOMPARE(env.boxes->shown.first().buttons, int(mb::RetryCancel));
        QCOMPARE(g.gsDataRoot, QStringLiteral("H:"));
        QVERIFY(Splash()->isVisible());
        FinishSplash();

        // Cancel ends the program and stores nothing.
        kgtest::Environment env2(false);
        env2.boxes->answer(mb::Cancel);
        QVERIFY(!RunSplash());
        QCOMPARE(env2.endCalls, 1);
        QVERIFY(!QFile::exists(SettingsFile(kApp)));
        QVERIFY(!Splash());
    }

    // Without KESTRANA_DRIVES: the user inserts the disc while the box is up, the desktop
    // mounts it beside a memory stick, and Retry finds it on the letter after the stick's.
    void discMountedBeforeRetry()
    {
        kgtest::Environment env(false);
        QTemporaryDir root;
        // No disc is mounted at first; the mount table shows only the root file system, relative
        // to the temporary root.
        kgtest::Environment::SetMounts("/dev/vda1 / ext4 rw 0 0\n", root.path());
        env.boxes->answer(mb::Retry);
        env.boxes->answer(mb::Cancel); // a second box would mean the disc was not found
        env.boxes->onShow = [&](const MsgBoxCall&) {
            QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/media/kim/BACKUP")));
            TouchPhoto(root.path() + QStringLiteral("/media/kim/KESTRANA 2001"), QStringLiteral("53A.JPG"));
            // The mount table escapes blanks in octal, as /proc/mounts does, so "KESTRANA\0402001"
            // stands for the folder "KESTRANA 2001" made just above.
            SetMountTableForTesting("/dev/vda1 / ext4 rw 0 0\n/dev/sdb1 /media/kim/BACKUP vfat rw 0 0\n"
                                    "/dev/sr0 /media/kim/KESTRANA\\0402001 iso9660 ro 0 0\n",
                                    root.path());
        };
        QVERIFY(RunSplash());
        QCOMPARE(env.boxes->shown.size(), 1);
        QCOMPARE(g.gsDataRoot, QStringLiteral("E:"));
        // DriveFolder maps the letter back to the decoded mount point, including its blank.
        QCOMPARE(DriveFolder(u'E'), std::optional<QString>(root.path() + QStringLiteral("/media/kim/KESTRANA 2001")));
    }

    void hwiSkipsTheSearch()
    {
        kgtest::Environment env(false);
        // With gbHWI set, the disc search is skipped and both roots are the program folder.
        g.gbHWI = true;
        QVERIFY(RunSplash());
        QVERIFY(env.boxes->shown.isEmpty());
        QCOMPARE(g.gsDataRoot, ProgramFolder());
        QCOMPARE(g.gsPhotoRoot, ProgramFolder());
        Splash()->Timer1Timer();
        QVERIFY(MainWindow()->control(QStringLiteral("ReloadArray"))->isVisible());
        QCOMPARE(g.giPhotoCount, 0);
        // The photo is added only after the main window is open, so the count stays 0 until
        // ReloadArray is clicked. The loaded path is stored with backslashes and an upper-case
        // name, although the file on disk is "53a.jpg".
        TouchPhoto(env.programFolder(), QStringLiteral("53a.jpg"));
        QTest::mouseClick(MainWindow()->control(QStringLiteral("ReloadArray")), Qt::LeftButton);
        QCOMPARE(g.giPhotoCount, 1);
        QCOMPARE(g.gsPhotos(1), env.programFolder() + QStringLiteral("\\kestranas\\53A.JPG"));
    }

    void secondInstanceRefused()
    {
        kgtest::Environment env;
        // Holding the instance lock in this process makes the start-up behave as a second
        // instance. tryLock(0) returns at once rather than waiting.
        QLockFile other(InstanceLockPath());
        QVERIFY(other.tryLock(0));
        QVERIFY(!RunSplash());
        QCOMPARE(env.endCalls, 1);
        QCOMPARE(env.boxes->shown.size(), 1);
        QCOMPARE(env.boxes->shown.first().prompt, QStringLiteral("The Kestrana Gallerion is already running!"));
        QCOMPARE(env.boxes->shown.first().buttons, int(mb::OKOnly | mb::Critical | mb::SystemModal));
        QCOMPARE(env.boxes->shown.first().title, kApp);
        QVERIFY(g.gsDataRoot.isEmpty()); // nothing else ran
        // The lock is released so later tests can start normally.
        other.unlock();
    }

    void startupSound()
    {
        kgtest::Environment env;
        QVERIFY(RunSplash());
        QCOMPARE(g.gsErrCode, QStringLiteral("ER037")); // the catalogue load ran after the missing sound
        // The missing sound is named in backslash form under the program folder. It is not opened,
        // and the start-up still goes on.
        QCOMPARE(g.gsWavFile, ProgramFolder() + QStringLiteral("\\passby.wav"));
        QVERIFY(!Splash()->MMControl1()->isOpen());
        FinishSplash();

        kgtest::Environment env2;
        QVERIFY(QFile::copy(env2.discFolder() + QStringLiteral("/wav/passby.wav"),
                            env2.programFolder() + QStringLiteral("/passby.wav")));
        // QFile::copy keeps the source's permissions, so the copy is made owner read/write here.
        QFile::setPermissions(env2.programFolder() + QStringLiteral("/passby.wav"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(RunSplash());
        QCOMPARE(Splash()->MMControl1()->deviceType(), QStringLiteral("WaveAudio"));
        // Once the file exists, the media control opens it as WaveAudio, named by its slash path.
        QCOMPARE(Splash()->MMControl1()->fileName(), env2.programFolder() + QStringLiteral("/passby.wav"));
        QVERIFY(Splash()->MMControl1()->isOpen());
    }

    void windowPlaceRestoredAndStored()
    {
        // First start: no stored keys, the window covers the screen from 0, 0.
        kgtest::Environment env;
        // With an 800 x 600 screen, the stored size is used, unlike the 1024 x 768 case in
        // compactLayoutReplacesTheStoredSize.
        SetScreenSizeForTesting(800, 600); // the designed layout: the stored size stands
        QVERIFY(RunSplash());
        Splash()->Timer1Timer();
        Form1* main = MainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("The Kestrana Gallerion  2001"));
        QCOMPARE(main->pos(), QPoint(0, 0));
        QCOMPARE(main->size(), QSize(800, 600));
        QCOMPARE(g.gsDocFile, QStringLiteral("E:\\richtext\\desc.rtf"));
        QCOMPARE(MousePointer(), Pointer::Default);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Splash()); // the main window's load closed the splash

        main->move(30, 45);
        main->resize(700, 500);
        QTest::mouseClick(main->control(QStringLiteral("cmdExit")), Qt::LeftButton);
        QCOMPARE(env.endCalls, 1);
        // The place is stored at 15 units per pixel: left 30 → 450, top 45 → 675, width 700 →
        // 10500 and height 500 → 7500.
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainLeft")), QStringLiteral("450"));
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainTop")), QStringLiteral("675"));
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainWidth")), QStringLiteral("10500"));
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainHeight")), QStringLiteral("7500"));
        UnloadMainWindow();

        // Next start restores them; a key that is not a number falls back to its default.
        SaveSetting(kApp, kSection, QStringLiteral("MainTop"), QStringLiteral("abc"));
        ResetAppState();
        ResetEndProgram();
        ReleaseInstanceLock();
        QVERIFY(RunSplash());
        Splash()->Timer1Timer();
        main = MainWindow();
        // MainLeft 450 restores x = 30, while the non-numeric MainTop falls back to 0.
        QCOMPARE(main->pos(), QPoint(30, 0));
        QCOMPARE(main->size(), QSize(700, 500));

        // Closing it minimized stores nothing; every exit path runs the same handler.
        main->showMinimized();
        QVERIFY(main->isMinimized());
        main->menuItem(QStringLiteral("mnuExit"))->trigger();
        QCOMPARE(env.endCalls, 2);
        // The minimized exit left the "abc" written above unchanged.
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainTop")), QStringLiteral("abc"));
    }

    void compactLayoutReplacesTheStoredSize()
    {
        kgtest::Environment env;
        // On a 1024 x 768 screen, the main window opens at the origin narrower than 700 px, and
        // mnuHideStatus is hidden.
        SetScreenSizeForTesting(1024, 768);
        QVERIFY(RunSplash());
        Splash()->Timer1Timer();
        QCOMPARE(MainWindow()->pos(), QPoint(0, 0));
        QVERIFY(MainWindow()->width() < 700);
        QVERIFY(!MainWindow()->menuItem(QStringLiteral("mnuHideStatus"))->isVisible());
    }

    void everyExitPathEnds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("mnuExit") << "mnuExit";
        QTest::newRow("mnuExit2") << "mnuExit2";
        QTest::newRow("close box") << "close";
    }
    // Each path, whether one of the two exit menu items or closing the window, must end the
    // program once and write the settings file.
    void everyExitPathEnds()
    {
        QFETCH(QString, path);
        kgtest::Environment env;
        QVERIFY(RunSplash());
        Splash()->Timer1Timer();
        Form1* main = MainWindow();
        if (path == QLatin1String("close"))
            main->close();
        else
            main->menuItem(path)->trigger();
        QCOMPARE(env.endCalls, 1);
        QVERIFY(QFile::exists(SettingsFile(kApp)));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
