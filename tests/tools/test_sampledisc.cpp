// SPDX-License-Identifier: GPL-3.0-or-later
// The sample disc writer: the small fixture has the files the other tests rely on, in
// their real formats, and is the same byte for byte on every run.
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSampleDisc : public QObject {
    Q_OBJECT

    QTemporaryDir first_, second_;

    // Starts the program named by KG_SAMPLEDISC and waits up to 60 seconds; returns -1 on a
    // timeout or a crash, and otherwise the exit code, with standard error copied into err only
    // when err is given.
    static int Run(const QStringList& args, QByteArray* err = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(KG_SAMPLEDISC), args);
        if (!p.waitForFinished(60000))
            return -1;
        if (err)
            *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // A file that cannot be opened reads as empty, so comparing it with a header or with another
    // file fails.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // The small disc is written twice into separate folders, so the determinism test can compare
    // the two runs.
    void initTestCase()
    {
        QVERIFY(first_.isValid() && second_.isValid());
        QCOMPARE(Run({"--small", first_.path()}), 0);
        QCOMPARE(Run({"--small", second_.path()}), 0);
    }

    // Each file starts with its format's signature; the names are spelled as on disk.
    void filesHaveTheirFormats_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("form"); // the RIFF form type at offset 8
        // Each row gives a file, the bytes it must start with and, for RIFF files only, the form
        // type expected at offset 8; FF D8 FF begins every JPEG file.
        QTest::newRow("lower-case photo") << "kestranas/a0a.jpg" << QByteArray("\xFF\xD8\xFF") << QByteArray();
        QTest::newRow("mixed-case photo") << "kestranas/53b.jpg" << QByteArray("\xFF\xD8\xFF") << QByteArray();
        QTest::newRow("non-ASCII name") << "kestranas/55\u00e9.jpg" << QByteArray("\xFF\xD8\xFF") << QByteArray();
        QTest::newRow("upper-case clip art") << "clipart/1954.JPG" << QByteArray("\xFF\xD8\xFF") << QByteArray();
        QTest::newRow("rich text") << "RichText/zrdesc.rtf" << QByteArray("{\\rtf1") << QByteArray();
        QTest::newRow("year document") << "RichText/53desc.rtf" << QByteArray("{\\rtf1\\ansi") << QByteArray();
        QTest::newRow("wave") << "wav/passby.wav" << QByteArray("RIFF") << QByteArray("WAVEfmt ");
        QTest::newRow("movie") << "movies/1953.avi" << QByteArray("RIFF") << QByteArray("AVI LIST");
        QTest::newRow("not a photo") << "kestranas/readme.txt" << QByteArray("Sample") << QByteArray();
    }
    void filesHaveTheirFormats()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, form);
        const QByteArray bytes = Read(first_.filePath(file));
        QVERIFY2(bytes.startsWith(head), qPrintable(file));
        // An empty form type means the file has no RIFF form to check.
        if (!form.isEmpty())
            QCOMPARE(bytes.mid(8, form.size()), form);
    }

    void photographsDecodeExceptTheTruncatedOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("56A") << "kestranas/56A.jpg" << true;
        QTest::newRow("56B truncated") << "kestranas/56B.JPG" << false;
        QTest::newRow("emblem") << "embfront/emb53f.jpg" << true;
    }
    void photographsDecodeExceptTheTruncatedOne()
    {
        QFETCH(QString, file);
        QFETCH(bool, decodes);
        QImageReader reader(first_.filePath(file));
        // QImageReader::read returns a null image when decoding fails, which only the truncated
        // photograph must do.
        QCOMPARE(!reader.read().isNull(), decodes);
    }

    void outputIsDeterministic()
    {
        // Each file of the first run is compared byte for byte with the file at the same relative
        // path in the second; a file missing from the second reads as empty and fails.
        QDirIterator it(first_.path(), QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(first_.path()).relativeFilePath(path);
            QVERIFY2(Read(path) == Read(second_.filePath(relative)), qPrintable(relative));
            ++files;
        }
        // Counting the second run's files back down to zero catches a file that only the second
        // run wrote.
        QDirIterator other(second_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (other.hasNext()) {
            other.next();
            --files;
        }
        QCOMPARE(files, 0);
    }

    void passbyAndFailures()
    {
        QTemporaryDir dir;
        const QString wav = dir.filePath("passby.wav");
        // --passby writes the wave file on its own, and bytes 8 to 11 must be "WAVE".
        QCOMPARE(Run({"--passby", wav}), 0);
        QCOMPARE(Read(wav).mid(8, 4), QByteArray("WAVE"));

        // A folder below a plain file cannot be created, whoever runs the test.
        QByteArray err;
        // The target lies below a plain file, so the folder cannot be made; the program must exit
        // non-zero and say "cannot" on standard error, and an unknown option must also fail.
        QVERIFY(Run({"--small", wav + "/disc"}, &err) != 0);
        QVERIFY(err.contains("cannot"));
        QVERIFY(Run({"--bogus"}) != 0);
    }
};

QTEST_MAIN(TestSampleDisc)
#include "test_sampledisc.moc"
