// Every sound and movie encoding of a disc of the time plays through the media control to
// its end, headless and with no sound device: the sample-disc writer makes one file of each.
#include "controls/mediacontrol.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtEndian>

using kg::MediaControl;

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The format tag of a wave file's "fmt " chunk (it follows the RIFF header directly).
int WaveTag(const QByteArray& wav)
{
    return wav.mid(12, 4) == "fmt " ? qFromLittleEndian<quint16>(wav.constData() + 20) : -1;
}

// The compression code of an AVI file's video stream format.
QByteArray VideoCompression(const QByteArray& avi)
{
    const qsizetype strf = avi.indexOf("strf");
    return strf < 0 ? QByteArray() : avi.mid(strf + 8 + 16, 4);
}

} // namespace

class TestFormats : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QProcess p;
        p.start(QStringLiteral(KG_SAMPLEDISC), {QStringLiteral("--formats"), m_dir.path()});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData()); // ffmpeg: scripts/setup.sh
    }

    void playsToItsEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tag");            // wave format tag
        QTest::addColumn<QByteArray>("fourcc");  // AVI video compression
        QTest::newRow("16-bit PCM") << "pcm16.wav" << 1 << QByteArray();
        QTest::newRow("8-bit PCM") << "pcm8.wav" << 1 << QByteArray();
        QTest::newRow("IMA ADPCM") << "ima-adpcm.wav" << 0x11 << QByteArray();
        QTest::newRow("Microsoft ADPCM") << "ms-adpcm.wav" << 2 << QByteArray();
        QTest::newRow("A-law") << "alaw.wav" << 6 << QByteArray();
        QTest::newRow("mu-law") << "mulaw.wav" << 7 << QByteArray();
        QTest::newRow("Motion JPEG") << "mjpeg.avi" << 0 << QByteArray("MJPG");
        QTest::newRow("Cinepak") << "cinepak.avi" << 0 << QByteArray("cvid");
        QTest::newRow("Microsoft Video 1") << "msvideo1.avi" << 0 << QByteArray("MSVC");
    }
    void playsToItsEnd()
    {
        QFETCH(QString, file);
        QFETCH(int, tag);
        QFETCH(QByteArray, fourcc);
        const QString path = m_dir.filePath(file);
        const QByteArray bytes = Read(path);
        const bool movie = !fourcc.isEmpty();
        if (movie)
            QCOMPARE(VideoCompression(bytes), fourcc);
        else
            QCOMPARE(WaveTag(bytes), tag);

        QVideoWidget display;
        display.resize(160, 120);
        display.show();
        QSignalSpy frames(display.videoSink(), &QVideoSink::videoFrameChanged);
        MediaControl media;
        QSignalSpy finished(&media, &MediaControl::finished);
        media.setDeviceType(movie ? "AVIVideo" : "WaveAudio");
        media.setDisplayWidget(&display);
        media.setFileName(path);
        media.command("open");
        media.command("play");
        QVERIFY(media.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 || !media.lastError().isEmpty(), 10000);
        QVERIFY2(media.lastError().isEmpty(), qPrintable(media.lastError()));
        if (movie)
            QVERIFY(frames.count() > 0);
    }

    // No encoder of Indeo exists to make a sample, but the decoders of its three versions
    // are installed.
    void indeoDecodersInstalled()
    {
        for (const char* decoder : {"avdec_indeo3", "avdec_indeo4", "avdec_indeo5"}) {
            QProcess p;
            p.start(QStringLiteral("gst-inspect-1.0"), {QString::fromLatin1(decoder)});
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, decoder);
        }
    }
};

QTEST_MAIN(TestFormats)
#include "test_formats.moc"
