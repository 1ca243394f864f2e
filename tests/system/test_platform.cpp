// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer: drive table and path resolution, pattern search, file wrappers,
// settings, runtime failures.
#include "core/appstate.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/process.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

using namespace kg;

namespace {
// Runs f and returns the number carried by a RuntimeError it throws, or 0 when f returns normally;
// exceptions of any other type are not caught and reach the test.
int ErrorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// True only if the file opened for writing and the write reported every byte, so a short write
// fails the QVERIFY that builds the fixture.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // NativePath matches each component of a drive-letter path against the disc folder's real
    // entries without regard to case, and returns the spelling found on disk;
    // "e:\richtext\zrdesc.RTF" becomes discFolder + "/RichText/zrdesc.rtf".
    void pathResolution()
    {
        kgtest::Environment env;
        const QString disc = env.discFolder();
        QCOMPARE(NativePath(QStringLiteral("E:\\RichText\\ZRDESC.rtf")), disc + QStringLiteral("/RichText/zrdesc.rtf"));
        QCOMPARE(NativePath(QStringLiteral("e:\\richtext\\zrdesc.RTF")), disc + QStringLiteral("/RichText/zrdesc.rtf"));
        // The folder's spelling and the file's spelling are each taken from disk: "KESTRANAS"
        // becomes "kestranas" while "53A.JPG" stays, and the next line turns "53B.JPG" into
        // "53b.jpg".
        QCOMPARE(NativePath(QStringLiteral("E:\\KESTRANAS\\53A.JPG")), disc + QStringLiteral("/kestranas/53A.JPG"));
        QCOMPARE(NativePath(QStringLiteral("E:\\kestranas\\53B.JPG")), disc + QStringLiteral("/kestranas/53b.jpg"));
        // A name that does not exist keeps the case it was given.
        QCOMPARE(NativePath(QStringLiteral("E:\\richtext\\Missing\\X.rtf")), disc + QStringLiteral("/RichText/Missing/X.rtf"));
        QVERIFY(FileExists(QStringLiteral("E:\\RichText\\ZRDESC.rtf")));
        QVERIFY(!FileExists(QStringLiteral("E:\\RichText")));      // a folder is not a file
        // The two kinds of lookup treat a drive that is not ready differently: FileExists only
        // answers false, while NativePath throws DiskNotReady, and an empty path throws
        // BadFileName.
        QVERIFY(!FileExists(QStringLiteral("F:\\RichText\\ZRDESC.rtf"))); // not ready: false, no failure
        QCOMPARE(ErrorNumberOf([] { NativePath(QStringLiteral("F:\\x")); }), int(rterr::DiskNotReady));
        QCOMPARE(ErrorNumberOf([] { NativePath(QString()); }), int(rterr::BadFileName));
        // A program-folder root is a native folder followed by the same relative form.
        QCOMPARE(NativePath(disc + QStringLiteral("\\richtext\\desc.rtf")), disc + QStringLiteral("/RichText/desc.rtf"));
    }

    // SetDrives takes entries separated by ';', each a letter, '=' and a folder; the lower-case
    // "e" is accepted as E, and the stray "junk" entry does not stop E from working.
    void driveTable()
    {
        kgtest::Environment env(false);
        QTemporaryDir media;
        QDir(media.path()).mkpath(QStringLiteral("cd"));
        kgtest::Environment::SetDrives(QStringLiteral("e=%1/cd;F=%1/gone;B=%1/cd;junk").arg(media.path()));
        QVERIFY(DriveReady(u'E'));
        QVERIFY(!DriveReady(u'F')); // folder missing
        // B's folder exists and is the same as E's, so the refusal comes from the letter alone.
        QVERIFY(!DriveReady(u'B')); // only D … Z are drives
        QVERIFY(!DriveReady(u'Z'));
    }

    // A drive is found as a user's is: from the mount table, with no KESTRANA_DRIVES.
    void mountDiscovery_data()
    {
        // Each row gives mount-table text in the /proc/mounts layout (device, mount point, type,
        // options, two numbers), the folders made under a temporary root, and the folders expected
        // to become drives D, E and on in that order.
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("folders"); // the mount points that exist
        QTest::addColumn<QStringList>("drives");  // D, E, … in order
        // None of these mount points is created under the test root, and no row expects a letter
        // for any of them.
        const QByteArray system = "sysfs /sys sysfs rw,nosuid 0 0\nproc /proc proc rw 0 0\n"
                                  "/dev/vda1 / ext4 rw,relatime 0 0\ntmpfs /run/user/1000 tmpfs rw 0 0\n"
                                  "/dev/vdb1 /mediafiles ext4 rw 0 0\n/dev/vdc1 /home/kim/mnt/x ext4 rw 0 0\n";
        // The mount points use the standard octal escapes of the mount table, and the expected
        // folders hold the decoded blank, tab and backslash.
        QTest::newRow("escaped blank, tab and backslash")
            << system + "/dev/sdb1 /media/kim/KESTRANA\\0402001 vfat rw,nosuid,nodev 0 0\n"
                        "/dev/sdc1 /media/kim/a\\011b\\134c vfat rw 0 0\n"
            << QStringList{"/media/kim/KESTRANA 2001", "/media/kim/a\tb\\c"}
            << QStringList{"/media/kim/KESTRANA 2001", "/media/kim/a\tb\\c"};
        // The table lists the mounts in one order, but the letters follow the sorted paths: /cdrom
        // gets D, /media/kim/ALFA E, and so on to /run/media/kim/ZULU as H.
        QTest::newRow("letters in the order of the paths")
            << system + "/dev/sdd1 /run/media/kim/ZULU vfat rw 0 0\n/dev/sdc1 /mnt/usb vfat rw 0 0\n"
                        "/dev/sdb1 /media/kim/BRAVO vfat rw 0 0\n/dev/sr1 /cdrom iso9660 ro 0 0\n"
                        "/dev/sdb2 /media/kim/ALFA vfat rw 0 0\n"
            << QStringList{"/run/media/kim/ZULU", "/mnt/usb", "/media/kim/BRAVO", "/cdrom", "/media/kim/ALFA"}
            << QStringList{"/cdrom", "/media/kim/ALFA", "/media/kim/BRAVO", "/mnt/usb", "/run/media/kim/ZULU"};
        QTest::newRow("disc under /media/USER/LABEL")
            << system + "/dev/sr0 /media/kim/KESTRANA udf ro 0 0\n" << QStringList{"/media/kim/KESTRANA"}
            << QStringList{"/media/kim/KESTRANA"};
        QTest::newRow("disc under /run/media/USER/LABEL")
            << system + "tmpfs /run/media tmpfs rw 0 0\n/dev/sr0 /run/media/kim/KESTRANA udf ro 0 0\n"
            << QStringList{"/run/media/kim/KESTRANA"} << QStringList{"/run/media/kim/KESTRANA"};
        // The same mount point listed twice yields a single letter.
        QTest::newRow("read-only ISO 9660 disc, mounted twice over")
            << system + "/dev/sr0 /media/cdrom0 iso9660 ro,nosuid,nodev,noexec,relatime,nojoliet,check=s,map=n,"
                        "blocksize=2048 0 0\n/dev/sr0 /media/cdrom0 iso9660 ro,relatime 0 0\n"
            << QStringList{"/media/cdrom0"} << QStringList{"/media/cdrom0"};
        QTest::newRow("disc mounted on /mnt itself") << system + "/dev/sr0 /mnt iso9660 ro 0 0\n"
                                                     << QStringList{"/mnt"} << QStringList{"/mnt"};
        // Only KESTRANA's folder is created, so the two other mounts in the table get no letter
        // and KESTRANA becomes D.
        QTest::newRow("vanished mounts get no letter")
            << system + "/dev/sdb1 /media/kim/PULLED vfat rw 0 0\n/dev/sdc1 /media/kim/OLD\\040(deleted) vfat rw 0 0\n"
                        "/dev/sr0 /media/kim/KESTRANA iso9660 ro 0 0\n"
            << QStringList{"/media/kim/KESTRANA"} << QStringList{"/media/kim/KESTRANA"};
        QTest::newRow("no media") << system << QStringList{} << QStringList{};
    }
    // SetMounts and MediaFolders are both given the table and the temporary root, so every mount
    // point is looked up under root.path() rather than the real file system.
    void mountDiscovery()
    {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, drives);
        kgtest::Environment env(false);
        QTemporaryDir root;
        for (const QString& folder : folders) {
            // Each holds a photograph, and is read-only, as a disc is.
            QVERIFY(QDir().mkpath(root.path() + folder + QStringLiteral("/kestranas")));
            QFile photo(root.path() + folder + QStringLiteral("/kestranas/53A.JPG"));
            QVERIFY(photo.open(QIODevice::WriteOnly));
            // The owner's write permission is removed from the photo folder and its parent,
            // leaving read and search, so a drive must be accepted when it cannot be written.
            for (const QString& dir : {folder + QStringLiteral("/kestranas"), folder})
                QFile::setPermissions(root.path() + dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        }
        kgtest::Environment::SetMounts(table, root.path());
        QStringList expected;
        for (const QString& drive : drives)
            expected << root.path() + drive;
        QCOMPARE(MediaFolders(table, root.path()), expected);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Drive letters run from D upward by index; the third expected folder, for example, is
            // F.
            const QChar letter(char16_t(u'D' + i));
            QCOMPARE(DriveFolder(letter), std::optional<QString>(expected.at(i)));
            // The pattern is in capitals and lower case while the file on disk is "53A.JPG"; the
            // search must still find it in every drive's folder and return the name as spelled on
            // disk.
            QCOMPARE(FindFirst(QString(letter) + QStringLiteral(":\\KESTRANAS\\*.jpg")), QStringLiteral("53A.JPG"));
        }
        // The letter just after the last one assigned must not be ready; with no media this is D
        // itself.
        QVERIFY(!DriveReady(QChar(char16_t(u'D' + expected.size()))));
        // Owner write is restored on both folders so that QTemporaryDir can delete the tree when
        // it goes out of scope.
        for (const QString& folder : folders) {
            for (const QString& dir : {folder, folder + QStringLiteral("/kestranas")})
                QFile::setPermissions(root.path() + dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // Refusals that root never meets, run as an unprivileged user: a copy into a folder that
    // may not be written fails with 70 and leaves nothing there; an unreadable source too;
    // a drive whose folder cannot be read is not ready.
    void permissionRefusals()
    {
        KG_RUN_UNPRIVILEGED();
        kgtest::Environment env(false);
        QTemporaryDir dir;
        const QString src = dir.path() + QStringLiteral("/a.jpg");
        QVERIFY(WriteFile(src, QByteArray(100000, 'x')));
        const QString ro = dir.path() + QStringLiteral("/ro");
        QVERIFY(QDir().mkpath(ro));
        // The folder keeps read and search for its owner but loses write, so creating a file in it
        // is refused.
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QCOMPARE(ErrorNumberOf([&] { CopyFile(src, ro + QStringLiteral("/c.jpg")); }), int(rterr::PermissionDenied));
        {
            // The copier is given a name list and the source name in capitals while the file on
            // disk is "a.jpg"; the inner block destroys it before the emptiness check, so that
            // check sees the folder after the copier is gone.
            FolderCopier run(dir.path() + QStringLiteral("\\"), ro + QStringLiteral("\\"), {QStringLiteral("A.JPG")});
            QCOMPARE(ErrorNumberOf([&] { run.copy(QStringLiteral("A.JPG"), 25000, {}); }), int(rterr::PermissionDenied));
        }
        // Hidden entries are included, so a hidden temporary file left by the refused copies would
        // also fail the check.
        QCOMPARE(QDir(ro).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        const QString locked = dir.path() + QStringLiteral("/locked.jpg");
        QVERIFY(QFile::copy(src, locked));
        // The source keeps only its owner's write permission, so it cannot be opened for reading,
        // and the destination d.jpg must not appear.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        QCOMPARE(ErrorNumberOf([&] { CopyFile(locked, dir.path() + QStringLiteral("/d.jpg")); }), int(rterr::PermissionDenied));
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/d.jpg")));

        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/cd/kestranas")));
        // The drive's folder exists but carries no permissions at all; an unreadable drive counts
        // as not ready, and both the search and the path lookup report DiskNotReady rather than a
        // permission error.
        QFile::setPermissions(dir.path() + QStringLiteral("/cd"), QFileDevice::Permissions());
        kgtest::Environment::SetDrives(QStringLiteral("G=%1/cd").arg(dir.path()));
        QVERIFY(!DriveReady(u'G'));
        QCOMPARE(ErrorNumberOf([] { FindFirst(QStringLiteral("G:\\kestranas\\*.jpg")); }), int(rterr::DiskNotReady));
        QCOMPARE(ErrorNumberOf([] { NativePath(QStringLiteral("G:\\kestranas\\53A.JPG")); }), int(rterr::DiskNotReady));
        // Permissions are restored so that the temporary folder can be removed.
        for (const char* name : {"/ro", "/cd"})
            QFile::setPermissions(dir.path() + QLatin1String(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void patternSearch()
    {
        kgtest::Environment env(false);
        QTemporaryDir dir;
        // Of these, only "53A.JPG" and "53b.jpg" end in ".jpg" without regard to case; "54.jpeg"
        // and "x.jpg.bak" do not, and "folder.jpg" is made a folder below, which must not be
        // returned either.
        for (const char* n : {"53A.JPG", "53b.jpg", "54.jpeg", "notes.txt", "x.jpg.bak"}) {
            QFile f(dir.path() + u'/' + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
        kgtest::Environment::SetDrives(QStringLiteral("E=") + dir.path());
        QStringList found;
        // FindFirst starts the search and FindNext returns each further name until it returns an
        // empty string; the results are sorted before comparison so the order of the folder
        // listing does not matter.
        for (QString n = FindFirst(QStringLiteral("E:\\*.jpg")); !n.isEmpty(); n = FindNext())
            found << n;
        found.sort();
        QCOMPARE(found, (QStringList{"53A.JPG", "53b.jpg"}));
        QCOMPARE(FindNext(), QString()); // stays at the end
        // A folder that does not exist on a ready drive gives an empty result, while an unknown
        // drive such as Q throws DiskNotReady.
        QCOMPARE(FindFirst(QStringLiteral("E:\\nothing\\*.jpg")), QString());
        // A pattern with no wildcard returns the single entry it names, spelled as on disk.
        QCOMPARE(FindFirst(QStringLiteral("E:\\NOTES.TXT")), QStringLiteral("notes.txt"));
        QCOMPARE(ErrorNumberOf([] { FindFirst(QStringLiteral("Q:\\*.jpg")); }), int(rterr::DiskNotReady));
    }

    // Each row gives a pattern, a name and whether WildcardMatch accepts it: '*' takes any run of
    // characters including none, '?' exactly one, and letters are compared without case, also
    // outside ASCII.
    void wildcards_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("star ext") << "*.jpg" << "53A.JPG" << true;
        QTest::newRow("star needs ext") << "*.jpg" << "53A.jpeg" << false;
        QTest::newRow("prefix") << "53*" << "53b.jpg" << true;
        QTest::newRow("question") << "5?A.jpg" << "53A.jpg" << true;
        QTest::newRow("question needs one") << "5?A.jpg" << "5A.jpg" << false;
        QTest::newRow("stars") << "*a*b*" << "xAyBz" << true;
        QTest::newRow("star empty") << "*" << "" << true;
        QTest::newRow("non-ascii") << "55É*" << "55é.jpg" << true;
    }
    void wildcards()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(WildcardMatch(pattern, name), match);
    }

    void copyNeverLeavesAPartialFile()
    {
        kgtest::Environment env(false);
        QTemporaryDir dir;
        const QString src = dir.path() + QStringLiteral("/a.jpg");
        QVERIFY(WriteFile(src, QByteArray(100000, 'x')));
        // The target is named with a backslash and in capitals, and its length is then read
        // through the lower-case name; both spellings must reach the copy of 100000 bytes.
        CopyFile(src, dir.path() + QStringLiteral("\\B.JPG"));
        QCOMPARE(FileLength(dir.path() + QStringLiteral("\\b.jpg")), qint64(100000));
        QCOMPARE(ErrorNumberOf([&] { CopyFile(dir.path() + QStringLiteral("/none.jpg"), dir.path() + QStringLiteral("/c.jpg")); }),
                 int(rterr::FileNotFound));
        QCOMPARE(ErrorNumberOf([&] { CopyFile(src, dir.path() + QStringLiteral("/no/such/c.jpg")); }),
                 int(rterr::PathNotFound));
        // On Linux every write to /dev/full fails for lack of space, which BinaryFile must report
        // as DiskFull.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            // A full disk fails the copy and the previous copy survives.
            QCOMPARE(ErrorNumberOf([&] { BinaryFile out(QStringLiteral("/dev/full"), BinaryFile::Mode::Write);
                                          out.write(0, QByteArray(4096, 'y')); }),
                     int(rterr::DiskFull));
        }
        // DeleteFiles takes a wildcard and removes a.jpg and the copy regardless of case; a second
        // call with nothing left to match throws FileNotFound.
        DeleteFiles(dir.path() + QStringLiteral("\\*.JPG"));
        QCOMPARE(FindFirst(dir.path() + QStringLiteral("\\*.jpg")), QString());
        QCOMPARE(ErrorNumberOf([&] { DeleteFiles(dir.path() + QStringLiteral("\\*.jpg")); }), int(rterr::FileNotFound));
    }

    void folderCopier()
    {
        kgtest::Environment env(false);
        QTemporaryDir dir;
        const QString src = dir.path() + "/src", dst = dir.path() + "/dst";
        QVERIFY(QDir().mkpath(src) && QDir().mkpath(dst));
        // The write helper fails the test if the file cannot be opened, and the read helper
        // returns an empty array in that case, so a missing copy compares unequal.
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        write(src + "/A.JPG", QByteArray(60000, 'a'));
        write(src + "/b.jpg", "new b");
        write(dst + "/b.jpg", "old b");
        // The existing target gets owner read and write plus read for others, with no group bits,
        // so the later permission check can tell its bits from those of a new file.
        QFile::setPermissions(dst + "/b.jpg", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        {
            FolderCopier copier(src + "\\", dst + "\\");
            // The source's name in another case, and a target already there in another case.
            QVERIFY(copier.copy("a.jpg", 25000, {}));
            QVERIFY(copier.copy("B.JPG", 25000, {}));
            // Cancelled: the earlier copy stays as it was.
            write(src + "/b.jpg", "newer b");
            // With blocks of one byte the callback runs at once and returns false, which cancels
            // the copy; copy returns false and dst/b.jpg must keep "new b", not "newer b".
            QVERIFY(!copier.copy("b.jpg", 1, [](qint64, qint64) { return false; }));
            QCOMPARE(ErrorNumberOf([&] { copier.copy("none.jpg", 25000, {}); }), int(rterr::FileNotFound));
        }
        // Hidden files are listed as well, so a temporary file left by the cancelled copy would
        // show; "a.jpg" takes the case it was asked for, while "B.JPG" replaced the existing
        // "b.jpg" under its old name.
        QCOMPARE(QDir(dst).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.jpg", "b.jpg"}));
        QCOMPARE(read(dst + "/a.jpg"), QByteArray(60000, 'a'));
        QCOMPARE(read(dst + "/b.jpg"), QByteArray("new b"));
        // The replaced copy's permissions are kept (the group's and others' show it).
        QCOMPARE(QFile::permissions(dst + "/b.jpg") & 0x00ff, QFileDevice::ReadOther);
        // The name resolution sees the new files at once.
        QCOMPARE(NativePath(dst + "\\A.JPG"), dst + "/a.jpg");

        // Given the run's names, later small files are copied ahead: only those asked for
        // appear, in full, and nothing is left of the others, nor of a cancelled one.
        QStringList names;
        // Each source file r<i>.jpg holds 5000 + i copies of the letter 'a' + i; r1, for example,
        // is 5001 'b' bytes.
        for (int i = 0; i < 8; ++i) {
            // Asked for in capitals, as the catalogue names them.
            names << QStringLiteral("R%1.JPG").arg(i);
            write(src + QStringLiteral("/r%1.jpg").arg(i), QByteArray(5000 + i, char('a' + i)));
        }
        QVERIFY(QDir().mkpath(dst + "/run"));
        {
            FolderCopier run(src + "\\", dst + "\\run\\", names);
            QVERIFY(run.copy(names.at(0), 1000, {}));
            QThread::msleep(20); // the later ones are made meanwhile
            QList<qint64> seen;
            // r1 is 5001 bytes and the block size is 1000, so progress arrives at five full blocks
            // and a final partial one, giving 1000 through 5000 and then 5001.
            QVERIFY(run.copy(names.at(1), 1000, [&](qint64 done, qint64 total) {
                seen << done;
                return total == 5001;
            }));
            QCOMPARE(seen, (QList<qint64>{1000, 2000, 3000, 4000, 5000, 5001}));
            // The callback cancels r2, which must leave nothing in the destination.
            QVERIFY(!run.copy(names.at(2), 1000, [](qint64, qint64) { return false; }));
        }
        // Only the two completed copies remain, named in the capitals they were asked for; nothing
        // is left of r2 or of r3 to r7.
        QCOMPARE(QDir(dst + "/run").entryList(QDir::Files | QDir::Hidden), (QStringList{"R0.JPG", "R1.JPG"}));
        QCOMPARE(read(dst + "/run/R1.JPG"), QByteArray(5001, 'b'));

        // Copying a folder onto itself touches nothing; a destination that went away fails.
        FolderCopier same(src + "\\", src + "\\");
        // When source and destination are the same folder the copy is refused with
        // PermissionDenied, and the source still holds "newer b".
        QCOMPARE(ErrorNumberOf([&] { same.copy("b.jpg", 25000, {}); }), int(rterr::PermissionDenied));
        QCOMPARE(read(src + "/b.jpg"), QByteArray("newer b"));
        // The destination folder was never created, so the copy reports PathNotFound.
        FolderCopier gone(src + "\\", dst + "\\missing\\");
        QCOMPARE(ErrorNumberOf([&] { gone.copy("b.jpg", 25000, {}); }), int(rterr::PathNotFound));
    }

    void settingsStore()
    {
        kgtest::Environment env(false);
        const QString app = QStringLiteral("SCRNSAVE: The Kestrana Gallerion 2001");
        // A key that was never saved returns the default given; SaveSetting returns true on
        // success, and the settings file lies under the test environment's configuration folder.
        QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("Interval"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        QVERIFY(SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("Interval"), QStringLiteral("10")));
        QVERIFY(SettingsFile(app).startsWith(env.configFolder()));
        QCOMPARE(GetSetting(app, QStringLiteral("Settings"), QStringLiteral("Interval")), QStringLiteral("10"));
        QCOMPARE(GetSettingNumber(app, QStringLiteral("Settings"), QStringLiteral("Interval"), 5), 10);
        // "12x" is not a whole number, so GetSettingNumber falls back to its default of 5 instead
        // of reading the leading 12.
        SaveSetting(app, QStringLiteral("Settings"), QStringLiteral("Interval"), QStringLiteral("12x"));
        QCOMPARE(GetSettingNumber(app, QStringLiteral("Settings"), QStringLiteral("Interval"), 5), 5);
    }

    void runtimeTraps()
    {
        VbList list;
        // After redimPreserve(2), index 2 can be assigned while 0 and 3 both throw
        // SubscriptOutOfRange.
        list.redimPreserve(2);
        list(2) = QStringLiteral("b");
        QCOMPARE(ErrorNumberOf([&] { list(3); }), int(rterr::SubscriptOutOfRange));
        QCOMPARE(ErrorNumberOf([&] { list(0); }), int(rterr::SubscriptOutOfRange));
        int seen = -1;
        // Trap returns false when its first function throws, and calls the handler while Err()
        // still holds that error's number; once Trap has returned, Err().Number is 0 again.
        QVERIFY(!Trap([] { throw RuntimeError(53, QStringLiteral("File not found")); }, [&] { seen = Err().Number; }));
        QCOMPARE(seen, 53);
        QCOMPARE(Err().Number, 0);
        int ran = 0;
        // Both functions run although the first one throws, so ran reaches 2.
        QCOMPARE(IgnoreErrors({[&] { ++ran; throw RuntimeError(5, QString()); }, [&] { ++ran; }}), 1);
        QCOMPARE(ran, 2);
    }

    void shellAndWait()
    {
        // The command line is split with the double-quoted part kept as one argument, and the call
        // waits for the exit code, 3; a program that cannot be started gives -1.
        QCOMPARE(ShellAndWait(QStringLiteral("sh -c \"sleep 0.2; exit 3\"")), 3);
        QCOMPARE(ShellAndWait(QStringLiteral("/no/such/program")), -1);
    }

    void screenSize()
    {
        SetScreenSizeForTesting(800, 600);
        QVERIFY(IsScreenSize(800, 600));
        // 800 pixels give 12000 twips, that is 15 twips per pixel.
        QCOMPARE(ScreenWidthTwips(), 12000);
        SetScreenSizeForTesting(1024, 768);
        QVERIFY(!IsScreenSize(800, 600));
        QVERIFY(IsScreenSize(1024, 768));
        // The final call with zeros replaces the forced 1024 by 768 size.
        SetScreenSizeForTesting(0, 0);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
