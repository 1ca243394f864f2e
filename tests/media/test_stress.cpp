// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of media operations in random order, as fast as a person clicks and faster, over
// the sound panel and the movie window in one process: new effects before the last one has
// loaded, movies chosen, played, paused, stopped, rewound and closed, good files, missing
// ones and damaged ones.  A watchdog thread ends the program if the GUI thread stops moving;
// the run must finish without a crash and without the memory it holds growing.  The seed is
// printed; KG_STRESS_SEED replays a run.
#include "controls/mediacontrol.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "media/frmmovie.h"
#include "media/soundpanel.h"
#include "system/resident.h"
#include "mediatestsupport.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <malloc.h>

using namespace kg;

namespace {

constexpr int kOperations = 2000;
constexpr int kMaxGapMs = 30;
constexpr int kWarmUp = 200; // operations before the memory is first taken
constexpr int kStallSeconds = 30;

constexpr double kMb = 1024.0 * 1024.0;

struct Memory {
    double resident; // MB the process has in memory
    double heap;     // MB of the C heap in use, every heap and mapped block counted
};

// Ends the process when `beat` has not moved for kStallSeconds: a frozen GUI thread.
class Watchdog {
public:
    explicit Watchdog(quint32 seed) : m_seed(seed), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void beat(int operation) { m_operation = operation; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        int last = -1;
        while (!m_wake.wait_for(lock, std::chrono::seconds(kStallSeconds), [this] { return m_done; })) {
            const int now = m_operation;
            if (now == last) {
                std::fprintf(stderr, "media stress: no progress for %d s at operation %d (seed %u)\n", kStallSeconds,
                             now, m_seed);
                std::abort();
            }
            last = now;
        }
    }

    quint32 m_seed;
    std::atomic<int> m_operation{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The memory in the same quiet state at both ends of the run: no movie window, no effect
// playing, the players' pending work done and freed memory handed back.  What the run keeps
// shows in the heap in use.  The resident size also moves, in steps of about 10 MB either way,
// with the stacks of the engine's finished threads that the C library keeps for new ones
// (measured: the heap in use grew 0.6 MB over 1,500 operations while the resident size went
// up and down by 20 MB), so it is printed but is no measure of growth.
Memory QuietMemory()
{
    UnloadMovieWindow();
    StopEffect();
    Settle(1500);
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {double(ResidentBytes()) / kMb, double(heap.uordblks + heap.hblkhd) / kMb};
}

} // namespace

class TestStress : public QObject {
    Q_OBJECT
private slots:
    void randomOperations()
    {
        kgtest::MainWindowFixture fixture;
        const quint32 seed = qEnvironmentVariableIsSet("KG_STRESS_SEED")
                                 ? qEnvironmentVariable("KG_STRESS_SEED").toUInt()
                                 : QRandomGenerator::global()->generate();
        std::printf("media stress: seed %u\n", seed);
        std::fflush(stdout);
        QRandomGenerator random(seed);

        // Effects 0 and 1 are good, 2 is cut in its header, 3 is text, 4 is missing; so are
        // movies 0 and 1 against 2 and 4 (6 and 7 are missing too).
        QTemporaryDir root;
        const QString disc = fixture.env.discFolder();
        const QByteArray wave = mediatest::ReadBytes(disc + "/wav/backfrng.wav");
        const QByteArray movie = mediatest::ReadBytes(disc + "/movies/1953.avi");
        QVERIFY(!wave.isEmpty() && !movie.isEmpty());
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/backfrng.wav"), wave));
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/car_door.wav"), mediatest::ReadBytes(disc + "/wav/car_door.wav")));
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/carhorns.wav"), wave.left(30)));
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/horns.wav"), "RIFF....WAVE, as text\r\n"));
        QVERIFY(mediatest::WriteBytes(root.filePath("movies/1953.avi"), movie));
        QVERIFY(mediatest::WriteBytes(root.filePath("movies/63CarLife.avi"), movie));
        QVERIFY(mediatest::WriteBytes(root.filePath("movies/65Bonanza.avi"), movie.left(300)));
        QVERIFY(mediatest::WriteBytes(root.filePath("movies/84C4Intro.avi"), "RIFF....AVI not a movie"));
        g.gsDataRoot = root.path();
        g.gsMovieDir = root.path() + "\\movies\\";
        ShowSoundPanel();

        const int movieIndexes[] = {0, 1, 2, 4, 6, 7};
        const MediaControl::Button bar[] = {MediaControl::Button::Play, MediaControl::Button::Pause,
                                            MediaControl::Button::Stop, MediaControl::Button::Prev};
        Memory before{};
        QElapsedTimer clock;
        clock.start();
        {
            Watchdog watchdog(seed);
            for (int n = 0; n < kOperations; ++n) {
                watchdog.beat(n);
                if (n == kWarmUp)
                    before = QuietMemory();
                const int roll = random.bounded(100);
                FrmMovie* w = MovieWindow();
                if (roll < 40) {
                    PlayEffect(random.bounded(5));
                } else if (roll < 45) {
                    StopEffect();
                } else if (!w || roll < 48) {
                    if (!w) {
                        w = LoadMovieWindow();
                        w->show();
                    } else {
                        UnloadMovieWindow();
                    }
                } else if (roll < 70) {
                    w->optMovie(movieIndexes[random.bounded(6)])->click();
                } else if (w->MMControl1()->isVisible()) {
                    w->MMControl1()->button(bar[random.bounded(4)])->click();
                }
                Settle(random.bounded(kMaxGapMs + 1));
            }
        }
        const Memory after = QuietMemory();
        const double growth = after.heap - before.heap;
        std::printf("media stress: %d operations, seed %u, %.1f s, heap in use %.2f MB -> %.2f MB (%+.2f MB), "
                    "resident %.1f MB -> %.1f MB, %lld boxes\n",
                    kOperations, seed, static_cast<double>(clock.elapsed()) / 1000.0, before.heap, after.heap, growth,
                    before.resident, after.resident, static_cast<long long>(fixture.env.boxes->shown.size()));
        std::fflush(stdout);

        // The program still answers: the next effect plays to its end.
        QSignalSpy finished(fixture.f->MMControl1(), &MediaControl::finished);
        PlayEffect(1);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 10000);
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer has an allocator of its own: the C heap's figures say
        // nothing there (the leak checker does).
#else
        QVERIFY2(growth < 5.0, qPrintable(QStringLiteral("the heap in use grew by %1 MB").arg(growth)));
#endif
    }
};

QTEST_MAIN(TestStress)
#include "test_stress.moc"
