// SPDX-License-Identifier: GPL-3.0-or-later
// Copy runs and removals that meet a real failure of the hard drive: a full disk, and copies
// that cannot be deleted.  Where the test may mount, the failure is a real file system of
// its own (a small tmpfs, a read-only bind) in a private mount namespace; where it may not,
// the same failure is injected at the file layer, and the test says so in its output.
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
#include "copies/copyset.h"
#include "core/appstate.h"
#include "media/frmmovie.h"
#include "system/filefaults.h"
#include "system/files.h"
#include "system/paths.h"
#include "copyfixture.h"
#include "privatemount.h"

#include <QFileInfo>
#include <QTest>

#include <cerrno>

using namespace kg;
using kgtest::Copies;
using kgtest::Files;
using kgtest::PrivateMount;
using kgtest::ReadAll;
using kgtest::kRecord;

namespace {

// Lifts the injected faults whatever way a case ends.
struct InjectedFaults {
    ~InjectedFaults()
    {
        SetWriteLimitForTesting(-1);
        SetDeleteFaultForTesting(nullptr);
    }
};

QList<std::pair<QString, int>> Sized(const QStringList& names, const QList<int>& sizes)
{
    QList<std::pair<QString, int>> out;
    for (qsizetype i = 0; i < names.size(); ++i)
        out.append({names.at(i), sizes.at(i % sizes.size())});
    return out;
}

} // namespace

class TestCopyFaults : public QObject {
    Q_OBJECT
private slots:
    // The hard disk fills up during a run: the run stops with one report saying so, leaves
    // no partial file and no record, keeps every earlier copy whole, and the set is not read.
    void fullDiskStopsTheRun_data()
    {
        QTest::addColumn<bool>("earlier"); // a complete set is there before the run
        QTest::newRow("over an earlier complete set") << true;
        QTest::newRow("a first run") << false;
    }
    void fullDiskStopsTheRun()
    {
        QFETCH(bool, earlier);
        Copies c;
        // A run's nominal size passes the free-space check; its files then meet the full disk.
        SetFreeSpaceQueryForTesting([](const QString&) { return kPhotoRunBytes; });
        QString why;
        const auto disk = PrivateMount::SmallDisk(c.env.programFolder(), 256 * 1024, why);
        if (!disk)
            qInfo("No small file system can be mounted here (%s): the full disk is injected at the file layer.",
                  qPrintable(why));
        else
            QVERIFY(FreeSpace(c.env.programFolder()) <= 256 * 1024);
        const InjectedFaults faults;
        const QString photos = c.program("/kestranas/");
        QStringList names;
        QHash<QString, QByteArray> before;
        QString disc;
        if (earlier) {
            names = QStringList{"53A.JPG", "53B.JPG", "53C.JPG", "53D.JPG"};
            c.ownDisc(Sized(names, {30000}));
            c.copyRun("mnuCopy");
            QCOMPARE(c.prompts(), QStringList{"Photos successfully copied!" + kCrLf});
            for (const QString& name : names)
                before[name] = ReadAll(photos + name);
            // New versions on the disc; the second is larger than the disk can take.
            disc = c.ownDisc(Sized(names, {30000, 200000, 30000, 30000}), "kestranas", 1);
            c.env.boxes->shown.clear();
            c.env.boxes->answer(mb::OK);
            if (!disk)
                SetWriteLimitForTesting(30000 + 100000);
        } else {
            for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K"})
                names << QStringLiteral("54%1.JPG").arg(QLatin1String(letter));
            disc = c.ownDisc(Sized(names, {30000}));
            if (!disk)
                SetWriteLimitForTesting(200000);
        }
        c.copyRun("mnuCopy");

        const QStringList there = Files(photos);
        QCOMPARE(c.prompts().size(), earlier ? 2 : 1); // the re-copy question, then one report
        const QString report = c.prompts().last();
        QVERIFY2(report.startsWith("Photos were not copied completely!" + kCrLf + kCrLf + "Disk full: "),
                 qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("%1 of %2 files could not be copied.")
                                    .arg(names.size() - (earlier ? 1 : there.size()))
                                    .arg(names.size())));
        QVERIFY(report.endsWith("The photos are read from the CD-ROM until a copy run completes."));
        // No partial file, no record: each file there is a whole copy.
        if (earlier) {
            QCOMPARE(there, names);
            QCOMPARE(ReadAll(photos + "53A.JPG"), ReadAll(disc + "/kestranas/53A.JPG"));
            for (const char* kept : {"53B.JPG", "53C.JPG", "53D.JPG"})
                QCOMPARE(ReadAll(photos + kept), before[kept]);
        } else {
            QVERIFY(there.size() < names.size());
            QCOMPARE(there, names.mid(0, there.size()));
            for (const QString& name : there)
                QCOMPARE(ReadAll(photos + name), ReadAll(disc + "/kestranas/" + name));
        }
        QVERIFY(!CopySetComplete(kPhotoCopies));
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
        QCOMPARE(LastCopyOutcome(), CopyOutcome::Incomplete);
        QVERIFY(c.f->isEnabled());
    }

    // A removal that cannot delete everything says how many files stayed and why, never
    // that it succeeded; what stays is not read as a set.  When the record itself cannot
    // be removed, nothing is deleted and the set is read as before.
    void removalThatFails_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<bool>("recordStays"); // else one copy stays
        QTest::newRow("photos, a copy stays") << true << false;
        QTest::newRow("movies, a copy stays") << false << false;
        QTest::newRow("photos, the record stays") << true << true;
        QTest::newRow("movies, the record stays") << false << true;
    }
    void removalThatFails()
    {
        QFETCH(bool, photos);
        QFETCH(bool, recordStays);
        Copies c;
        const QString folder = photos ? "kestranas" : "movies";
        const QStringList names = photos ? QStringList{"53A.JPG", "54A.JPG", "55A.JPG"}
                                         : QStringList{"1953.avi", "63CarLife.avi", "65Bonanza.avi"};
        c.ownDisc(Sized(names, {3000}), folder);
        c.copyRun(photos ? "mnuCopy" : "mnuCopyMovies");
        const QStringList copied = Files(c.program('/' + folder));
        QCOMPARE(copied.size(), names.size() + 1);
        const QString stuck = recordStays ? kRecord : QStringLiteral("54A.JPG");
        const QString stuckName = recordStays || photos ? stuck : QStringLiteral("63CarLife.avi");
        const QString stuckPath = c.program('/' + folder + '/' + stuckName);
        QString why;
        const auto mount = PrivateMount::ReadOnly(stuckPath, why);
        const InjectedFaults faults;
        if (!mount) {
            qInfo("No read-only bind can be mounted here (%s): the failed deletion is injected at the file layer.",
                  qPrintable(why));
            SetDeleteFaultForTesting([stuckPath](const QString& path) {
                return QFileInfo(path) == QFileInfo(stuckPath) ? EBUSY : 0;
            });
        }
        c.env.boxes->shown.clear();
        c.env.boxes->answer(mb::Yes);
        c.trigger(photos ? "mnuRemove" : "mnuRemoveMovies");

        QCOMPARE(c.prompts().size(), 2);
        const QString report = c.prompts().last();
        const QString What = photos ? "Photos" : "Movies";
        QVERIFY2(report.startsWith(What + " were not removed completely!" + kCrLf + kCrLf
                                   + (recordStays ? "3 files are" : "1 file is") + " still on your hard drive, in"
                                   + kCrLf + NativePath(ContentPath(photos ? folders::PhotoCopies : folders::MovieCopies,
                                                                    QString()))
                                   + kCrLf + kCrLf + "Path/File access error: "),
                 qPrintable(report));
        QVERIFY(report.contains(stuckName + kCrLf));
        QCOMPARE(c.env.boxes->shown.last().buttons, mb::OKOnly | mb::Exclamation);
        if (recordStays) {
            QVERIFY(report.endsWith("Nothing was removed; the copies are read as before."));
            QCOMPARE(Files(c.program('/' + folder)), copied);
            QVERIFY(CopySetComplete(photos ? kPhotoCopies : kMovieCopies));
            QCOMPARE(c.env.endCalls, 0);
            return;
        }
        QVERIFY(report.contains(kCrLf + kCrLf + (photos ? "The photos left there are no longer read."
                                                        : "The movies left there are no longer played")));
        QCOMPARE(Files(c.program('/' + folder)), QStringList{stuckName});
        QVERIFY(!CopySetComplete(photos ? kPhotoCopies : kMovieCopies));
        QCOMPARE(ChooseMovieFolder(), QStringLiteral("E:\\movies\\"));
        // A photo removal that deleted copies ends the program as a complete one does: the
        // running catalogue pointed at them.  At the next start the disc is read.
        QCOMPARE(c.env.endCalls, photos ? 1 : 0);
        if (photos)
            QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
    }
};

QTEST_MAIN(TestCopyFaults)
#include "test_copyfaults.moc"
