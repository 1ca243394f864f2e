// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and movies on the small sample disc: from a click on an effect to the main
// window's media control playing it, and from choosing a movie to its first frame on the
// movie window's display, each cold (the first of its kind in the process, once the media
// engine is up; its start is measured on its own) and warm.  A thousand clicks, faster than a
// person clicks, report the resident size before and after, so that a leak that grows with
// the clicks shows.
#include "controls/mediacontrol.h"
#include "controls/videodisplay.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "catalogue/catalogue.h"
#include "media/frmmovie.h"
#include "media/soundpanel.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/screen.h"
#include "system/resident.h"
#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

QTemporaryDir& Disc()
{
    static QTemporaryDir dir;
    return dir;
}

// Processes events until `done` holds or `ms` pass; returns whether it held.
template <class F>
bool WaitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

double ResidentKb()
{
    return double(kg::ResidentBytes()) / 1024.0;
}

QPushButton* Effect(int i)
{
    return kg::MainWindow()->findChild<QPushButton*>(QStringLiteral("SSCommand2(%1)").arg(i));
}

// A click on effect i until the player runs: the file decoded and its sound flowing out.
bool ClickToPlaying(int i, double* seconds)
{
    kg::MediaControl* media = kg::MainWindow()->MMControl1();
    QElapsedTimer t;
    t.start();
    Effect(i)->click();
    const bool ok = WaitFor([&] { return media->isRunning(); }, 5000);
    *seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    return ok;
}

// Bringing up the media engine (libmpv and its threads) with the first file the process
// opens.  In the program the start-up sound pays this behind the splash window, so the
// first effect a user clicks finds the engine running.
void BM_BackendStartCold(benchmark::State& state)
{
    for (auto _ : state) {
        kg::MediaControl media;
        media.setDeviceType(QStringLiteral("WaveAudio"));
        media.setFileName(Disc().filePath(QStringLiteral("wav/backfrng.wav")));
        QElapsedTimer t;
        t.start();
        media.command(QStringLiteral("open"));
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_BackendStartCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void EffectClick(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!ClickToPlaying(n++ % 2, &seconds)) {
            state.SkipWithError("the effect did not start playing within five seconds");
            break;
        }
        state.SetIterationTime(seconds);
    }
    kg::MainWindow()->MMControl1()->command(QStringLiteral("close"));
}
void BM_EffectClickCold(benchmark::State& state) { EffectClick(state); }
void BM_EffectClickWarm(benchmark::State& state) { EffectClick(state); }
BENCHMARK(BM_EffectClickCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_EffectClickWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// Choosing the first movie (the window open, nothing playing) until a frame is on PicMovie.
void MovieChoice(benchmark::State& state)
{
    kg::g.gsMovieDir = QStringLiteral("E:\\movies\\");
    for (auto _ : state) {
        kg::FrmMovie* w = kg::LoadMovieWindow();
        w->show();
        QCoreApplication::processEvents();
        bool framed = false;
        QObject::connect(w->PicMovie(), &kg::VideoDisplay::frameShown, w, [&] { framed = true; });
        QElapsedTimer t;
        t.start();
        w->optMovie(0)->click();
        const bool ok = WaitFor([&] { return framed; }, 5000);
        state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
        kg::UnloadMovieWindow();
        QCoreApplication::processEvents();
        if (!ok) {
            state.SkipWithError("no frame reached the display within five seconds");
            break;
        }
    }
}
void BM_MovieFirstFrameCold(benchmark::State& state) { MovieChoice(state); }
void BM_MovieFirstFrameWarm(benchmark::State& state) { MovieChoice(state); }
BENCHMARK(BM_MovieFirstFrameCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_MovieFirstFrameWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Clicks, one every 30 ms across the disc's effects (one of them missing, which reports
// its error to the scripted box): 200 to warm up, then 1,000; resident size in kB.
void BM_RapidClicksResident(benchmark::State& state)
{
    auto clicks = [](int count) {
        for (int n = 0; n < count; ++n) {
            Effect(n % 3)->click();
            WaitFor([] { return false; }, 30);
        }
        kg::MainWindow()->MMControl1()->command(QStringLiteral("close"));
        // The engine hands freed memory back a second after the last file was let go.
        WaitFor([] { return false; }, 1500);
    };
    for (auto _ : state) {
        clicks(200);
        const double before = ResidentKb();
        clicks(1000);
        const double after = ResidentKb();
        state.counters["clicks"] = 1000;
        state.counters["rss_before_kB"] = before;
        state.counters["growth_kB"] = after - before;
    }
}
BENCHMARK(BM_RapidClicksResident)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    const auto app = kgbench::StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    if (kgbench::RunProcess(QStringLiteral(KG_SAMPLEDISC), {QStringLiteral("--small"), Disc().path()}) != 0) {
        std::fprintf(stderr, "cannot write the sample disc\n");
        return 1;
    }
    qputenv("KESTRANA_DRIVES", ("E=" + Disc().path()).toLocal8Bit());
    kg::ResetDriveTable();
    kg::SetMsgBoxService(std::make_shared<kg::ScriptedMsgBox>());
    kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
    kg::LoadPhotoArray();
    kg::SetScreenSizeForTesting(800, 600);
    kg::Form1* f = kg::LoadMainWindow();
    f->show();
    kg::ShowSoundPanel();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kg::UnloadMovieWindow();
    kg::UnloadMainWindow();
    return 0;
}
