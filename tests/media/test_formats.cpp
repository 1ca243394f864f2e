// SPDX-License-Identifier: GPL-3.0-or-later
// Every sound and movie encoding of a disc of the time plays through the media control, in
// real time, to its end, headless and with no sound device: the sample-disc writer makes one
// file of each, and the small wave encodings at each rate of the time with an odd and an
// even number of samples.
#include "controls/mediacontrol.h"
#include "controls/videodisplay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using kg::MediaControl;
using kg::VideoDisplay;

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a wave file's chunks say about it.
struct WaveFacts {
    int tag = -1;
    int rate = 0;
    int blockAlign = 0;
    qint64 dataBytes = -1;
    qint64 factSamples = -1;
    bool padded = true; // every odd chunk is followed by its pad byte
    double seconds() const
    {
        const qint64 samples = factSamples >= 0 ? factSamples : dataBytes / qMax(1, blockAlign);
        return rate > 0 ? static_cast<double>(samples) / rate : 0;
    }
};

WaveFacts ReadWave(const QByteArray& wav)
{
    WaveFacts w;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const char* body = wav.constData() + at + 8;
        if (id == "fmt " && size >= 16) {
            w.tag = qFromLittleEndian<quint16>(body);
            w.rate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
            w.blockAlign = qFromLittleEndian<quint16>(body + 12);
        } else if (id == "fact" && size >= 4) {
            w.factSamples = qFromLittleEndian<quint32>(body);
        } else if (id == "data") {
            w.dataBytes = size;
        }
        at += 8 + size + (size % 2);
    }
    w.padded = at == wav.size();
    return w;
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

    void soundPlaysForItsLength_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tag"); // wave format tag
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("parity"); // of the sample count; -1: not looked at
        QTest::newRow("16-bit PCM") << "pcm16.wav" << 1 << 22050 << -1;
        const struct {
            const char* name;
            int tag;
        } kEncodings[] = {{"pcm8", 1}, {"ima-adpcm", 0x11}, {"ms-adpcm", 2}, {"alaw", 6}, {"mulaw", 7}};
        for (const auto& e : kEncodings)
            for (int rate : {8000, 11025, 22050})
                for (int parity : {0, 1}) {
                    const QString file = QStringLiteral("%1-%2-%3.wav").arg(e.name).arg(rate).arg(parity ? "odd" : "even");
                    QTest::newRow(qPrintable(file)) << file << e.tag << rate << parity;
                }
    }
    void soundPlaysForItsLength()
    {
        QFETCH(QString, file);
        QFETCH(int, tag);
        QFETCH(int, rate);
        QFETCH(int, parity);
        const QByteArray bytes = Read(m_dir.filePath(file));
        const WaveFacts w = ReadWave(bytes);
        QCOMPARE(w.tag, tag);
        QCOMPARE(w.rate, rate);
        QVERIFY(w.padded);
        if (parity >= 0) {
            const qint64 samples = w.factSamples >= 0 ? w.factSamples : w.dataBytes;
            QCOMPARE(int(samples % 2), parity);
            if (w.factSamples < 0) // 8-bit: an odd sound has an odd data chunk
                QCOMPARE(int(w.dataBytes % 2), parity);
        }

        MediaControl media;
        QSignalSpy finished(&media, &MediaControl::finished);
        media.setDeviceType("WaveAudio");
        media.setFileName(m_dir.filePath(file));
        media.command("open");
        QElapsedTimer clock;
        clock.start();
        media.command("play");
        QVERIFY(media.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 || !media.lastError().isEmpty(), 10000);
        QVERIFY2(media.lastError().isEmpty(), qPrintable(media.lastError()));
        // A sound that "ends" at once has not played: the null output keeps real time too.
        const double played = static_cast<double>(clock.elapsed()) / 1000.0;
        QVERIFY2(played >= 0.85 * w.seconds(), qPrintable(QStringLiteral("%1 s of %2 s").arg(played).arg(w.seconds())));
    }

    // Each movie stands at its first frame on the display once open, plays, and ends.
    void moviePlaysToItsEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("fourcc"); // AVI video compression
        QTest::newRow("Motion JPEG") << "mjpeg.avi" << QByteArray("MJPG");
        QTest::newRow("Cinepak") << "cinepak.avi" << QByteArray("cvid");
        QTest::newRow("Microsoft Video 1") << "msvideo1.avi" << QByteArray("MSVC");
    }
    void moviePlaysToItsEnd()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, fourcc);
        const QString path = m_dir.filePath(file);
        QCOMPARE(VideoCompression(Read(path)), fourcc);

        VideoDisplay display;
        display.resize(160, 120);
        display.show();
        QSignalSpy frames(&display, &VideoDisplay::frameShown);
        MediaControl media;
        QSignalSpy finished(&media, &MediaControl::finished);
        media.setDeviceType("AVIVideo");
        media.setDisplayWidget(&display);
        media.setFileName(path);
        media.command("open");
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 || !media.lastError().isEmpty(), 10000);
        QVERIFY2(media.lastError().isEmpty(), qPrintable(media.lastError()));

        // The first frame is a picture the size of the display: mostly lit, many colours.
        const QImage frame = display.frame();
        QCOMPARE(frame.size(), display.size());
        QSet<QRgb> colours;
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb c = frame.pixel(x, y) & 0xffffff;
                colours.insert(c);
                lit += qGray(c) > 16;
            }
        QVERIFY2(lit > frame.width() * frame.height() / 2, qPrintable(QString::number(lit)));
        QVERIFY2(colours.size() > 16, qPrintable(QString::number(colours.size())));
        QCOMPARE(media.position(), qint64(0));

        media.command("play");
        QVERIFY(media.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(media.position() > 0 || !media.lastError().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 || !media.lastError().isEmpty(), 10000);
        QVERIFY2(media.lastError().isEmpty(), qPrintable(media.lastError()));
        QVERIFY(!media.isPlaying());
    }

    // No encoder of Indeo exists to make a sample, but FFmpeg's decoders of every video codec
    // of the time are there (libmpv plays through the same libavcodec).
    void periodDecodersInstalled()
    {
        QProcess p;
        p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-decoders")});
        QVERIFY(p.waitForFinished(30000));
        const QString list = QString::fromLatin1(p.readAllStandardOutput());
        for (const char* decoder : {"indeo2", "indeo3", "indeo4", "indeo5", "cinepak", "msvideo1", "msrle", "mjpeg",
                                    "adpcm_ima_wav", "adpcm_ms", "pcm_alaw", "pcm_mulaw", "pcm_u8"}) {
            const QRegularExpression line(QStringLiteral("\\s%1\\s").arg(QString::fromLatin1(decoder)));
            QVERIFY2(list.contains(line), decoder);
        }
    }
};

QTEST_MAIN(TestFormats)
#include "test_formats.moc"
