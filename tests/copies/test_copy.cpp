// SPDX-License-Identifier: GPL-3.0-or-later
// The copy panel and the copy runs on the small sample disc and on small discs made for one
// case: the free-space check, the gauges, the re-copy question, the browser and the movie
// folder after a run, removal of the copies, and runs that must not end as successes.
#include "browser/stepping.h"
#include "controls/gauge.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
#include "copies/copyrun.h"
#include "copies/copyset.h"
#include "copies/removal.h"
#include "media/frmmovie.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/copyahead.h"
#include "system/paths.h"
#include "system/settings.h"
#include "copyfixture.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kg;

using kgtest::Copies;
using kgtest::Files;
using kgtest::ReadAll;
using kgtest::Write;
using kgtest::kRecord;

class TestCopy : public QObject {
    Q_OBJECT
private slots:
    void panelAndSpaceCheck_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<QString>("message");
        // Shared opening of every shortage message. The numbers follow as have, need and total,
        // with thousands separators.
        const QString head = "Not enough available hard disk space to perform copy." + kCrLf + kCrLf
            + "Free some up and try again." + kCrLf + kCrLf;
        // 50,000,000 free plus 70,000,000 more gives the photo run's 120,000,000-byte total.
        QTest::newRow("photos, 50 MB free") << true << qint64(50000000)
            << head + "You have:  50,000,000 bytes" + kCrLf + kCrLf + "You need:   70,000,000 bytes more" + kCrLf
                + kCrLf + "For a total of:   120,000,000 bytes free." + kCrLf;
        // Free space equal to the total is enough: no message.
        QTest::newRow("photos, exactly enough") << true << qint64(120000000) << QString();
        // 3,000,000,000 bytes exceeds a 32-bit signed int, so the free bytes must be handled as
        // 64-bit.
        QTest::newRow("photos, more than 2 GB free") << true << qint64(3000000000) << QString();
        // 439,999,999 free is one byte below the movie run's 440,000,000 total, so the message
        // asks for 1 more byte.
        QTest::newRow("movies, one byte short") << false << qint64(439999999)
            << head + "You have:  439,999,999 bytes" + kCrLf + kCrLf + "You need:   1 bytes more" + kCrLf + kCrLf
                + "For a total of:   440,000,000 bytes free." + kCrLf;
        QTest::newRow("movies, 5 GB free") << false << qint64(5000000000) << QString();
    }
    void panelAndSpaceCheck()
    {
        QFETCH(bool, photos);
        QFETCH(qint64, freeBytes);
        QFETCH(QString, message);
        Copies c;
        QString askedFor;
        // Replaces the real free-space query. The lambda records the folder asked about and
        // reports the row's free bytes. The Copies fixture resets the query on both construction
        // and destruction.
        SetFreeSpaceQueryForTesting([&](const QString& folder) {
            askedFor = folder;
            return freeBytes;
        });
        c.trigger(photos ? "mnuCopy" : "mnuCopyMovies");
        // The file system asked is the one that receives the copies.
        QCOMPARE(askedFor, ProgramFolder());
        const CopyPanelControls p = c.panel();
        // On a shortage, exactly one critical OK box with the program's title is shown. The panel
        // stays hidden, and the outcome records NoSpace.
        if (!message.isEmpty()) {
            QCOMPARE(c.prompts(), QStringList{message});
            QCOMPARE(c.env.boxes->shown.first().buttons, mb::OKOnly | mb::Critical);
            QCOMPARE(c.env.boxes->shown.first().title, QStringLiteral("The Kestrana Gallerion"));
            QVERIFY(!p.panel->isVisible());
            QCOMPARE(LastCopyOutcome(), CopyOutcome::NoSpace);
            return;
        }
        QVERIFY(c.env.boxes->shown.isEmpty());
        QVERIFY(p.panel->isVisible());
        QCOMPARE(g.gbCopyPhotos, photos);
        QCOMPARE(p.Label2->text(), photos ? QStringLiteral("Copy photos from CD-ROM to hard drive")
                                          : QStringLiteral("Copy Movies from CD-ROM to hard drive"));
        QCOMPARE(p.cmdCopy->text(), photos ? QStringLiteral("Copy Photos") : QStringLiteral("Copy Movies"));
        QCOMPARE(p.cmdCopy->accessibleName(), p.cmdCopy->text());
        // The panel is centred horizontally in frame1 and placed 60 pixels below the cmdDesc
        // button.
        QCOMPARE(p.panel->pos(), QPoint((c.f->frame1()->width() - p.panel->width()) / 2,
                                        c.f->button("cmdDesc")->y() + 60));
        // Focus starts on Cancel. Both gauges start at zero.
        QCOMPARE(QApplication::focusWidget(), p.cmdCancel);
        QCOMPARE(p.ProgressGuage->percent(), 0);
        QCOMPARE(p.ProgressGuage2->percent(), 0);
        // Cancelling hides the panel before any copy, so neither content folder is created.
        QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
        QVERIFY(!p.panel->isVisible());
        QVERIFY(!QDir(c.program("/kestranas")).exists() && !QDir(c.program("/movies")).exists());
    }

    void spaceQueryFails()
    {
        Copies c;
        // A query that throws must not escape. It is reported as an internal error, and the
        // shortage message follows.
        SetFreeSpaceQueryForTesting([](const QString&) -> qint64 { throw RuntimeError(rterr::DiskNotReady, "Disk not ready"); });
        c.trigger("mnuCopy");
        QCOMPARE(c.prompts().size(), 2);
        QCOMPARE(c.prompts().at(0), QStringLiteral("Internal GetDisk error!"));
        // "You have:" is followed by three spaces and no digits. This is consistent with the free
        // bytes formatting as an empty string, as zero does in thousands.
        QVERIFY(c.prompts().at(1).contains("You have:   bytes" + kCrLf));
        QVERIFY(!c.panel().panel->isVisible());
    }

    void thousands_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Zero formats as an empty string, not "0".
        QTest::newRow("zero prints nothing") << qint64(0) << QString();
        QTest::newRow("three digits") << qint64(999) << QStringLiteral("999");
        QTest::newRow("four digits") << qint64(1000) << QStringLiteral("1,000");
        // Grouping works past 32 bits.
        QTest::newRow("past 32 bits") << qint64(5000000000) << QStringLiteral("5,000,000,000");
    }
    void thousands()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(FormatThousands(value), text);
    }

    void gauges()
    {
        Copies c;
        // The first file, 60,000 bytes, spans more than one copy block. The second, 10,000 bytes,
        // is smaller than one.
        const QString disc = c.ownDisc({{"53a.jpg", 60000}, {"54a.jpg", 10000}});
        QList<int> file, run;
        const CopyPanelControls p = c.panel();
        connect(p.ProgressGuage->bar(), &QProgressBar::valueChanged, [&](int v) { file << v; });
        connect(p.ProgressGuage2->bar(), &QProgressBar::valueChanged, [&](int v) { run << v; });
        int runAtMessage = -1;
        // Reads the run gauge at the moment the success box appears, to show the gauge is already
        // full by then.
        c.env.boxes->onShow = [&](const MsgBoxCall&) { runAtMessage = p.ProgressGuage2->percent(); };
        c.copyRun("mnuCopy");
        // Two blocks and a tail, then the second file, shorter than a block: its tail alone.
        QCOMPARE(file, (QList<int>{42, 83, 100}));
        // The run is far smaller than its nominal size: the run gauge moves only at the end.
        QCOMPARE(run, QList<int>{100});
        QCOMPARE(runAtMessage, 100);
        // Only the first file's two whole blocks are taken off the bytes left. Neither tail is
        // counted.
        QCOMPARE(g.glCopyBytesLeft, kPhotoRunBytes - 2 * kCopyBlock);
        // Only whole blocks show the file being copied.
        QCOMPARE(p.Text1->text(), QStringLiteral("E:\\kestranas\\53A.JPG"));
        // Copies are named in upper case while the disc holds lower case names. Their bytes must
        // match.
        QCOMPARE(ReadAll(c.program("/kestranas/53A.JPG")), ReadAll(disc + "/kestranas/53a.jpg"));
        QCOMPARE(ReadAll(c.program("/kestranas/54A.JPG")), ReadAll(disc + "/kestranas/54a.jpg"));
    }

    void gaugeValues()
    {
        // One and two blocks of a 60,000-byte file read 42% and 83%, matching the file gauge
        // values seen in gauges.
        QCOMPARE(FileGaugeValue(1, 60000), 42);
        QCOMPARE(FileGaugeValue(2, 60000), 83);
        QCOMPARE(RunGaugeValue(kPhotoRunBytes - 60000000, kPhotoRunBytes), 50);
        // A run larger than nominal passes 100; the gauge shows its full bar.
        QCOMPARE(RunGaugeValue(-kMovieRunBytes / 10, kMovieRunBytes), 110);
    }

    void photoRunThenBrowser()
    {
        Copies c;
        const int photos = g.giPhotoCount;
        QVERIFY(photos > 0);
        // Set beforehand so the test can check that a completed run clears the busy flag.
        g.gbCopyBusy = true;
        c.copyRun("mnuCopy");
        QCOMPARE(c.prompts(), QStringList{"Photos successfully copied!" + kCrLf});
        QCOMPARE(c.env.boxes->shown.first().buttons, mb::OKOnly | mb::Exclamation);
        QCOMPARE(c.env.boxes->shown.first().title, QStringLiteral("The Kestrana Gallerion"));
        // Every photo is copied, plus one more file: the record of the set.
        QCOMPARE(Files(c.program("/kestranas")).size(), photos + 1); // and the record of the set
        QVERIFY(CopySetComplete(kPhotoCopies));
        QVERIFY(!c.panel().panel->isVisible());
        QVERIFY(c.f->isEnabled());
        QVERIFY(!g.gbCopyBusy);
        QCOMPARE(LastCopyOutcome(), CopyOutcome::Completed);
        // The catalogue now reads the copies, and so does the browser.
        QCOMPARE(g.gsPhotoRoot, ProgramFolder());
        QCOMPARE(g.giPhotoCount, photos);
        QVERIFY(g.gsPhotos(1).startsWith(ProgramFolder() + "\\kestranas\\"));
        // Clicking the first year button must load a "53" photo from the copies, with the same
        // bytes as the disc's file at the same relative path.
        QTest::mouseClick(c.f->yearButton(1), Qt::LeftButton);
        QVERIFY(g.gsPhotoFile.startsWith(ProgramFolder() + "\\kestranas\\53"));
        QVERIFY(c.f->image4()->hasPicture());
        QCOMPARE(ReadAll(NativePath(g.gsPhotoFile)), ReadAll(NativePath("E:" + g.gsPhotoFile.mid(ProgramFolder().size()))));
    }

    void secondRunAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK copies again") << int(mb::OK);
        QTest::newRow("Cancel touches nothing") << int(mb::Cancel);
    }
    void secondRunAsks()
    {
        QFETCH(int, answer);
        Copies c;
        const QString disc = c.ownDisc({{"53A.JPG", 30000}, {"54A.JPG", 100}});
        c.copyRun("mnuCopy");
        // Alters a copy after the first run, so the second run shows whether it really copied
        // again.
        Write(c.program("/kestranas/53A.JPG"), "changed");
        c.env.boxes->shown.clear();
        // The preset answer is given to the re-copy question.
        c.env.boxes->answer(answer);
        c.copyRun("mnuCopy");
        QCOMPARE(c.prompts().first(), "These files have already been copied" + kCrLf + "to your hard drive." + kCrLf
                                          + kCrLf + "Would you like to copy them again?");
        QCOMPARE(c.env.boxes->shown.first().buttons, mb::OKCancel | mb::Question);
        QCOMPARE(c.env.boxes->shown.first().title, QString::fromLatin1(kAppTitle));
        const CopyPanelControls p = c.panel();
        QVERIFY(!p.panel->isVisible());
        // Whatever the answer, the panel ends hidden with both its buttons enabled again.
        QVERIFY(p.cmdCopy->isEnabled() && p.cmdCancel->isEnabled());
        if (answer == mb::OK) {
            QCOMPARE(c.prompts().last(), "Photos successfully copied!" + kCrLf);
            QCOMPARE(ReadAll(c.program("/kestranas/53A.JPG")), ReadAll(disc + "/kestranas/53A.JPG"));
        } else {
            QCOMPARE(c.prompts().size(), 1);
            QCOMPARE(ReadAll(c.program("/kestranas/53A.JPG")), QByteArray("changed"));
            QCOMPARE(LastCopyOutcome(), CopyOutcome::Declined);
        }
        // Both answers leave the same three entries: the record and the two copies.
        QCOMPARE(Files(c.program("/kestranas")), (QStringList{kRecord, "53A.JPG", "54A.JPG"}));
    }

    void moviesRunAndRemoval()
    {
        Copies c;
        // Before any copies exist, the movie window plays from the disc.
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
        c.copyRun("mnuCopyMovies");
        QCOMPARE(c.prompts(), QStringList{"Movies successfully copied!" + kCrLf});
        const QStringList movies = Files(c.env.discFolder() + "/movies");
        QVERIFY(!movies.isEmpty());
        QCOMPARE(Files(c.program("/movies")), QStringList{kRecord} + movies);
        QCOMPARE(c.panel().ProgressGuage2->percent(), 100);
        // The movie window plays from the copies now, and from the disc once they are gone.
        QCOMPARE(ChooseMovieFolder(), ProgramFolder() + "\\movies\\");
        c.env.boxes->shown.clear();
        // Yes confirms the removal question. A success message must follow.
        c.env.boxes->answer(mb::Yes);
        c.trigger("mnuRemoveMovies");
        QCOMPARE(c.prompts(), (QStringList{"Would you like to remove all Kestrana Gallerion movies from your hard drive?",
                                           "All movies successfully removed!"}));
        QCOMPARE(c.env.boxes->shown.first().buttons, mb::YesNo | mb::Question);
        QVERIFY(!QDir(c.program("/movies")).exists());
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
        // Removing movies does not end the program, unlike the photo removal below, and the disc's
        // movies stay untouched.
        QCOMPARE(c.env.endCalls, 0);
        QVERIFY(Files(c.env.discFolder() + "/movies") == movies);
    }

    void removePhotos_data()
    {
        QTest::addColumn<bool>("withCopies");
        QTest::addColumn<int>("answer");
        QTest::newRow("copies, Yes") << true << int(mb::Yes);
        QTest::newRow("no copies, Yes") << false << int(mb::Yes);
        QTest::newRow("copies, No") << true << int(mb::No);
    }
    void removePhotos()
    {
        QFETCH(bool, withCopies);
        QFETCH(int, answer);
        Copies c;
        // A file in the screen-saver folder. Photo removal must leave it in every row.
        Write(c.program("/sskestas/53A.JPG"), "chosen");
        if (withCopies) {
            c.copyRun("mnuCopy");
            c.env.boxes->shown.clear();
        }
        const QStringList before = Files(c.program("/kestranas"));
        c.env.boxes->answer(answer);
        c.trigger("mnuRemove");
        QCOMPARE(c.prompts().first(), QStringLiteral("Would you like to remove all Kestrana Gallerion photos from your hard drive?"));
        QCOMPARE(Files(c.program("/sskestas")), QStringList{"53A.JPG"});
        if (answer == mb::No) {
            QCOMPARE(c.prompts().size(), 1);
            QCOMPARE(Files(c.program("/kestranas")), before);
            QCOMPARE(c.env.endCalls, 0);
            return;
        }
        // The removal succeeds and gives the same message even when no copies existed ("no copies,
        // Yes").
        QCOMPARE(c.prompts().last(),
                 "All Photos Successfully Removed!" + kCrLf + kCrLf
                     + "You must now exit and re-enter the Kestrana Gallerion to allow " + kCrLf
                     + "the software to find the photos on the cdrom drive." + kCrLf + kCrLf
                     + "You must also re-install the Kestrana Gallerion Screen Saver " + kCrLf
                     + "if you have previously installed it.");
        QCOMPARE(c.env.boxes->shown.last().buttons, mb::OKOnly);
        QVERIFY(!QDir(c.program("/kestranas")).exists());
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
        // The main window's own shutdown: its place is stored, then the program ends.
        QCOMPARE(c.env.endCalls, 1);
        QVERIFY(!GetSetting(QString::fromLatin1(kAppTitle), "Settings", "MainWidth").isEmpty());
        QVERIFY(!Files(c.env.discFolder() + "/kestranas").isEmpty());
    }

    // Under "HWI" the program folder is the content: no copy run and no removal touches it.
    void contentInProgramFolderIsRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("folder");
        QTest::newRow("copy photos") << "mnuCopy" << "kestranas";
        QTest::newRow("copy movies") << "mnuCopyMovies" << "movies";
        QTest::newRow("remove photos") << "mnuRemove" << "kestranas";
        QTest::newRow("remove movies") << "mnuRemoveMovies" << "movies";
    }
    void contentInProgramFolderIsRefused()
    {
        QFETCH(QString, item);
        QFETCH(QString, folder);
        Copies c;
        // Fills the program's content folder from the disc, so that refusing can be seen as
        // leaving the files untouched.
        QVERIFY(QDir().mkpath(c.program('/' + folder)));
        for (const QString& name : Files(c.env.discFolder() + '/' + folder))
            QVERIFY(QFile::copy(c.env.discFolder() + '/' + folder + '/' + name, c.program('/' + folder + '/' + name)));
        const QStringList before = Files(c.program('/' + folder));
        QVERIFY(!before.isEmpty());
        g.gbHWI = true;
        g.gsDataRoot = g.gsPhotoRoot = ProgramFolder();
        // Yes is preset, so any confirmation question that appeared would not block the run. Only
        // the single refusal box may appear.
        c.env.boxes->answer(mb::Yes);
        c.f->menuItem(item)->trigger();
        QCOMPARE(c.prompts().size(), 1);
        QVERIFY2(c.prompts().first().contains("own folder"), qPrintable(c.prompts().first()));
        QVERIFY(!c.panel().panel->isVisible());
        QCOMPARE(Files(c.program('/' + folder)), before);
        QCOMPARE(c.env.endCalls, 0);
    }

    // A file that fails is reported and the run goes on; the run does not end as a success,
    // the copies are not read (not by the browser now, not at the next start, not by the
    // movie window), and an earlier good copy is as it was.
    void incompleteRunIsNotRead_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("photos") << true;
        QTest::newRow("movies") << false;
    }
    void incompleteRunIsNotRead()
    {
        QFETCH(bool, photos);
        Copies c;
        const QString folder = photos ? "kestranas" : "movies";
        const QStringList names = photos ? QStringList{"53A.JPG", "54A.JPG", "55A.JPG"}
                                         : QStringList{"1953.avi", "63CarLife.avi", "65Bonanza.avi"};
        const QString disc = c.ownDisc({{names[0], 30000}, {names[1], 30000}, {names[2], 30000}}, folder);
        const char* item = photos ? "mnuCopy" : "mnuCopyMovies";
        // A first, complete run leaves a recorded set and the good copies that the failed run must
        // not spoil.
        c.copyRun(item);
        QVERIFY(CopySetComplete(photos ? kPhotoCopies : kMovieCopies));
        QHash<QString, QByteArray> earlier;
        for (const QString& name : names)
            earlier[name] = ReadAll(c.program('/' + folder + '/' + name));
        c.env.boxes->shown.clear();
        c.env.boxes->answer(mb::OK);
        // The source of the run's last file disappears while its first one is being copied.
        QString gone;
        // Runs at the first event-loop turn inside the second run, while the first file is being
        // copied (giLoop is 1). It deletes the source of the run's last file.
        QTimer::singleShot(0, [&] {
            gone = photos ? g.gsPhotos(g.giPhotoCount).section(u'\\', -1) : g.gsMovies(g.giMovieCount);
            QVERIFY(g.giLoop == 1 && QFile::remove(disc + '/' + folder + '/' + gone));
        });
        c.copyRun(item);
        // Three boxes: the re-copy question, the "File not found" report, and the summary of the
        // incomplete run.
        QVERIFY2(c.prompts().size() == 3, qPrintable(c.prompts().join("|")));
        QVERIFY(c.prompts().at(1).startsWith("File not found"));
        QCOMPARE(c.env.boxes->shown.at(1).buttons, mb::OKOnly);
        const QString What = photos ? "Photos" : "Movies", what = photos ? "photos" : "movies";
        QCOMPARE(c.prompts().at(2), What + " were not copied completely!" + kCrLf + kCrLf
                                        + "1 of 3 files could not be copied." + kCrLf
                                        + "The " + what + " are read from the CD-ROM until a copy run completes.");
        // The copy of the vanished file keeps the bytes from the earlier run.
        QCOMPARE(ReadAll(c.program('/' + folder + '/' + gone)), earlier[gone]);
        QStringList sorted = names;
        sorted.sort();
        // The names sort as listed. Only the three copies remain: the record was removed and no
        // partial file was left.
        QCOMPARE(Files(c.program('/' + folder)), sorted); // no record, no partial file
        QCOMPARE(LastCopyOutcome(), CopyOutcome::Incomplete);
        QVERIFY(c.f->isEnabled());
        // What the start-up and the movie window decide from.
        QVERIFY(!CopySetComplete(kPhotoCopies) && !CopySetComplete(kMovieCopies));
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
        if (photos)
            QVERIFY(g.gsPhotos(1).startsWith("E:\\kestranas\\"));
    }

    // Copies made by a program that recorded no set: not read, not deleted; copying again
    // records them, and removing them deletes them.
    void setWithoutRecord()
    {
        Copies c;
        // Writes one copy and records the set, and then deletes the record to mimic copies left
        // with no record.
        kgtest::WriteCopySet(kMovieCopies, c.program("/movies"), {"1953.avi"});
        QVERIFY(QFile::remove(c.program("/movies/") + kRecord));
        QVERIFY(!CopySetComplete(kMovieCopies));
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
        QCOMPARE(Files(c.program("/movies")), QStringList{"1953.avi"});
        c.env.boxes->answer(mb::OK);
        c.copyRun("mnuCopyMovies");
        // Existing files trigger the re-copy question even without a record. OK copies again, and
        // that run records the set.
        QVERIFY(c.prompts().first().startsWith("These files have already been copied"));
        QCOMPARE(c.prompts().last(), "Movies successfully copied!" + kCrLf);
        QCOMPARE(ChooseMovieFolder(), ProgramFolder() + "\\movies\\");
        // A record whose files are no longer all there does not count.
        QVERIFY(QFile::remove(c.program("/movies/1953.avi")));
        QVERIFY(!CopySetComplete(kMovieCopies));
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
    }

    // The disc is removed mid-run: one report, and the run ends there.  Small files may
    // have been read whole before it went: those, and only those, are in place, complete.
    void discVanishesMidRun_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small files") << 1000;
        // One byte past the copy-ahead limit, so these files are not read whole in advance.
        QTest::newRow("large files") << int(detail::CopyAhead::kLargestFile + 1);
    }
    void discVanishesMidRun()
    {
        QFETCH(int, size);
        Copies c;
        QList<std::pair<QString, int>> photos;
        QStringList names;
        for (const char* year : {"53", "54"})
            for (const char* letter : {"A", "B", "C", "D", "E"})
                names << QStringLiteral("%1%2.JPG").arg(year, letter);
        for (const QString& name : names)
            photos.append({name, size});
        const QString disc = c.ownDisc(photos);
        // Renaming the folder on the disc at the first event-loop turn makes every later source
        // path fail. The files stay readable under "gone" for the comparison below.
        QTimer::singleShot(0, [disc] { QDir(disc).rename("kestranas", "gone"); });
        c.copyRun("mnuCopy");
        const QStringList copied = Files(c.program("/kestranas"));
        // The copies present are a leading part of the names in copy order, and fewer than all
        // ten.
        QCOMPARE(copied, names.mid(0, copied.size()));
        QVERIFY(copied.size() < names.size());
        // With large files only the first file, already being copied, completes.
        if (size > detail::CopyAhead::kLargestFile)
            QCOMPARE(copied, QStringList{"53A.JPG"});
        for (const QString& name : copied)
            QCOMPARE(ReadAll(c.program("/kestranas/" + name)), ReadAll(disc + "/gone/" + name));
        // One report: the run's own, saying why it stopped.
        QCOMPARE(c.prompts().size(), 1);
        QVERIFY2(c.prompts().first().startsWith("Photos were not copied completely!" + kCrLf + kCrLf + "File not found: E:\\kestranas\\"),
                 qPrintable(c.prompts().first()));
        // The count of failures is 10 minus the number of files copied.
        QVERIFY(c.prompts().first().contains(
            QStringLiteral("%1 of 10 files could not be copied.").arg(names.size() - copied.size())));
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
        QVERIFY(!CopySetComplete(kPhotoCopies));
    }

    // A program folder that cannot take the copies: said so, nothing copied, no question.
    void destinationCannotBeMade()
    {
        Copies c;
        // A plain file where the copies' folder belongs keeps the folder from being made. The file
        // must be left as it was.
        Write(c.program("/kestranas"), "a file in the way");
        c.copyRun("mnuCopy");
        QCOMPARE(c.prompts().size(), 1);
        QVERIFY(c.prompts().first().startsWith("The folder for the copies cannot be created:"));
        QCOMPARE(ReadAll(c.program("/kestranas")), QByteArray("a file in the way"));
        QVERIFY(!c.panel().panel->isVisible());
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
    }
};

QTEST_MAIN(TestCopy)
#include "test_copy.moc"
