// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding pictures: the file reader's answers for good, broken and missing files, and the
// photo loader: pictures at the shown size, decoding ahead that never changes what a step
// shows or reports, a bounded cache, and clean shutdown with decodes in flight.
#include "pictures/photoloader.h"
#include "pictures/picturefile.h"
#include "system/runtime.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

constexpr QSize kBox(97, 61);

// A small picture with detail in it (so scaling artefacts show), coloured by `hue`.
QImage MakePicture(int hue, QSize size = {640, 480})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 200, 220));
    QPainter p(&image);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv((hue + 30 * i) % 360, 255, 120 + 10 * i));
        p.drawEllipse(QPoint(40 * i + 20, 30 * i + 15), 60, 35);
    }
    return image;
}

QByteArray JpegBytes(bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(MakePicture(40, {200, 100}));
    return bytes;
}

int ErrorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kg::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestPhotoLoader : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_good, m_truncated, m_missing;

    QString write(const QString& name, const QImage& image)
    {
        const QString path = m_dir.filePath(name);
        if (!image.save(path, "JPEG", 90))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_good = write(QStringLiteral("good.jpg"), MakePicture(10));
        m_truncated = write(QStringLiteral("cut.jpg"), MakePicture(200));
        QFile cut(m_truncated);
        QVERIFY(cut.open(QIODevice::ReadWrite));
        QVERIFY(cut.resize(cut.size() / 2));
        m_missing = m_dir.filePath(QStringLiteral("missing.jpg"));
    }

    // The file reader: natural size or the size asked for; a missing file, no picture, or a
    // picture cut short anywhere is refused with its error number.
    void loadPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<int>("error");
        QTest::addColumn<QSize>("size");

        const QByteArray jpeg = JpegBytes(false);
        const QByteArray progressive = JpegBytes(true);
        QVERIFY(jpeg.endsWith("\xFF\xD9"));
        QTest::newRow("jpeg") << jpeg << QSize() << 0 << QSize(200, 100);
        QTest::newRow("jpeg scaled") << jpeg << QSize(50, 25) << 0 << QSize(50, 25);
        QTest::newRow("progressive scaled") << progressive << QSize(100, 50) << 0 << QSize(100, 50);
        QTest::newRow("data after the end marker") << jpeg + QByteArray(100, 'x') << QSize() << 0 << QSize(200, 100);
        QTest::newRow("missing") << QByteArray() << QSize() << 53 << QSize();
        QTest::newRow("empty") << QByteArray("") << QSize() << 481 << QSize();
        QTest::newRow("text") << QByteArray("not a picture at all\n") << QSize() << 481 << QSize();
        QTest::newRow("jpeg cut in half") << jpeg.left(jpeg.size() / 2) << QSize() << 481 << QSize();
        QTest::newRow("jpeg without end marker") << jpeg.chopped(2) << QSize() << 481 << QSize();
        QTest::newRow("progressive cut") << progressive.left(progressive.size() * 3 / 4) << QSize() << 481 << QSize();
    }
    void loadPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, target);
        QFETCH(int, error);
        QFETCH(QSize, size);

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".jpg"));
        if (!bytes.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QImage image;
        QCOMPARE(ErrorNumber([&] { image = kg::LoadPictureFile(path, target); }), error);
        QCOMPARE(image.size(), error ? QSize(0, 0) : size);
    }

    // For a screen of another device pixel ratio a picture is decoded at that many device
    // pixels to each of its own (or of the size asked for) and carries the ratio; one whose
    // device pixels would pass the limit stays at its own pixels, at ratio 1.
    void loadForDeviceRatio_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("carried");
        QTest::addColumn<QSize>("stands"); // its size in device-independent pixels
        const QSize own(201, 99);
        QTest::newRow("own size, 2") << own << QSize() << 2.0 << QSize(402, 198) << 2.0 << own;
        QTest::newRow("own size, 1.5") << own << QSize() << 1.5 << QSize(302, 149) << 1.5 << own;
        QTest::newRow("box, 2") << QSize(640, 480) << kBox << 2.0 << QSize(194, 122) << 2.0 << kBox;
        QTest::newRow("box, 1.25") << QSize(640, 480) << kBox << 1.25 << QSize(121, 76) << 1.25 << kBox;
        QTest::newRow("own size, 1") << own << QSize() << 1.0 << own << 1.0 << own;
        QTest::newRow("no ratio") << own << QSize() << 0.0 << own << 1.0 << own;
        QTest::newRow("past the limit") << QSize(3000, 1000) << QSize() << 8.0 << QSize(3000, 1000) << 1.0
                                        << QSize(3000, 1000);
    }
    void loadForDeviceRatio()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, target);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        QFETCH(qreal, carried);
        QFETCH(QSize, stands);
        const QString path = write(QStringLiteral("ratio.jpg"), MakePicture(70, picture));
        const QImage image = kg::LoadPictureFile(path, target, ratio);
        QCOMPARE(image.size(), pixels);
        QCOMPARE(image.devicePixelRatio(), carried);
        QCOMPARE(image.deviceIndependentSize().toSize(), stands);
    }

    // The ratio is part of what identifies a remembered picture: the same file for two
    // screens is two pictures, each ready for its own screen only.
    void cacheKeepsRatiosApart()
    {
        kg::PhotoLoader loader;
        loader.prefetch({m_good}, kBox, 2.0);
        loader.waitForIdle();
        QVERIFY(loader.isReady(m_good, kBox, 2.0));
        QVERIFY(!loader.isReady(m_good, kBox, 1.0));
        const QImage single = loader.load(m_good, kBox, 1.0);
        const QImage twice = loader.load(m_good, kBox, 2.0);
        QCOMPARE(single.size(), kBox);
        QCOMPARE(twice.size(), kBox * 2);
        QCOMPARE(twice.devicePixelRatio(), 2.0);
        QCOMPARE(loader.cachedCount(), 2);
        QCOMPARE(twice, kg::LoadPictureFile(m_good, kBox, 2.0));
    }

    // Directly, and after decoding ahead (waited for, or still running), a step shows the
    // very pixels (or gets the very failure) that decoding on the spot gives.
    void loadMatchesDirectDecode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<bool>("waitAhead");
        QTest::addColumn<int>("error");
        const struct { const char* name; QString file; int error; } files[] = {
            {"good", m_good, 0}, {"truncated", m_truncated, 481}, {"missing", m_missing, 53}};
        for (const auto& f : files) {
            QTest::addRow("%s direct", f.name) << f.file << false << false << f.error;
            QTest::addRow("%s ahead", f.name) << f.file << true << true << f.error;
            QTest::addRow("%s in flight", f.name) << f.file << true << false << f.error;
        }
    }
    void loadMatchesDirectDecode()
    {
        QFETCH(QString, file);
        QFETCH(bool, ahead);
        QFETCH(bool, waitAhead);
        QFETCH(int, error);
        QCOMPARE(ErrorNumber([&] { kg::LoadPictureFile(file, kBox); }), error);

        kg::PhotoLoader loader;
        if (ahead)
            loader.prefetch({file}, kBox);
        if (waitAhead) {
            loader.waitForIdle();
            QVERIFY(loader.isReady(file, kBox));
        }
        for (int ask = 0; ask < 2; ++ask) { // a remembered failure is thrown every time
            QImage shown;
            QCOMPARE(ErrorNumber([&] { shown = loader.load(file, kBox); }), error);
            if (!error) {
                QCOMPARE(shown.size(), kBox);
                QCOMPARE(shown, kg::LoadPictureFile(file, kBox));
            }
        }
    }

    // A file replaced after it was remembered, or repaired after its failure was remembered,
    // is decoded again.
    void replacedFileIsDecodedAgain()
    {
        kg::PhotoLoader loader;
        const QString path = write(QStringLiteral("replaced.jpg"), MakePicture(300));
        const QImage before = loader.load(path, kBox);
        QVERIFY(MakePicture(120, {800, 600}).save(path, "JPEG", 90));
        QFile file(path); // the copy is newer, whatever the file system's clock resolution
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
        file.close();
        const QImage after = loader.load(path, kBox);
        QVERIFY(after != before);
        QCOMPARE(after, kg::LoadPictureFile(path, kBox));

        const QString broken = m_dir.filePath(QStringLiteral("repaired.jpg"));
        QVERIFY(QFile::copy(m_truncated, broken));
        loader.prefetch({broken}, kBox);
        loader.waitForIdle();
        QCOMPARE(ErrorNumber([&] { loader.load(broken, kBox); }), 481);
        QVERIFY(QFile::remove(broken));
        QVERIFY(QFile::copy(path, broken));
        QCOMPARE(loader.load(broken, kBox), after);
    }

    // Decoding ahead across many photographs keeps the cache within its bounds, and the
    // remembered pictures are still correct.
    void cacheStaysBounded()
    {
        QStringList files;
        for (int i = 0; i < 20; ++i)
            files << write(QStringLiteral("run%1.jpg").arg(i), MakePicture(i * 17));
        kg::PhotoLoader loader(4);
        for (int step = 0; step < files.size(); ++step) {
            QCOMPARE(loader.load(files[step], kBox).size(), kBox);
            loader.prefetch(files.mid(step + 1), kBox);
            QVERIFY(loader.cachedCount() <= 4);
        }
        loader.waitForIdle();
        QVERIFY(loader.cachedCount() <= 4);

        kg::PhotoLoader bytesBound(8, 3 * qint64(kBox.width()) * kBox.height() * 4);
        bytesBound.prefetch(files, kBox);
        bytesBound.waitForIdle();
        QCOMPARE(bytesBound.cachedCount(), 3);
    }

    // Clearing and destroying while decodes are queued and running is clean (run this under
    // the address sanitizer), and clearing forgets every picture.
    void clearAndDestroyWithWorkInFlight()
    {
        QStringList big;
        for (int i = 0; i < 4; ++i)
            big << write(QStringLiteral("big%1.jpg").arg(i), MakePicture(i * 40, {2400, 1600}));
        for (int round = 0; round < 3; ++round) {
            kg::PhotoLoader loader;
            loader.prefetch(big, {});
            loader.clear();
            QCOMPARE(loader.cachedCount(), 0);
            loader.prefetch(big, kBox);
            QCOMPARE(loader.load(big[round], kBox).size(), kBox);
            // destroyed here with decodes still queued or running
        }
        kg::Photos().prefetch(big, kBox); // the shared loader stops with the application
    }
};

QTEST_MAIN(TestPhotoLoader)
#include "test_photoloader.moc"
