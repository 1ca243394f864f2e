// SPDX-License-Identifier: GPL-3.0-or-later
// The slide show playing a run of 12-megapixel camera pictures at its shortest delay (one
// second): for every tick, the time from the tick to the picture painted in the slide box,
// with the next photograph decoded ahead during the delay as the show does.  Then the cost of
// an open, paused show, whose clock timer runs every 10 ms: the process's processor time over
// a few seconds of wall-clock time.
#include "catalogue/catalogue.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "pictures/photoloader.h"
#include "slideshow/frmslide.h"
#include "slideshow/navigation.h"
#include "slideshow/slidemodes.h"
#include "slideshow/slidetimers.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr QSize kPhotoSize(4256, 2832);
constexpr int kPhotos = 8;


// The content tree: the run of photographs and the title picture, written once.
struct Content {
    QTemporaryDir dir;
    Content()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("kestranas"));
        root.mkpath(QStringLiteral("clipart"));
        root.mkpath(QStringLiteral("graphics"));
        QImage title(640, 480, QImage::Format_RGB32);
        title.fill(Qt::darkBlue);
        title.save(root.filePath(QStringLiteral("graphics/97emboss.jpg")), "JPEG");
        for (int i = 0; i < kPhotos; ++i)
            if (!kgbench::CameraPhoto(kPhotoSize, i).save(root.filePath(QStringLiteral("kestranas/53%1.jpg").arg(i)), "JPEG", 90))
                std::abort();
        qputenv("KESTRANA_DRIVES", ("E=" + dir.path()).toLocal8Bit());
        kg::ResetDriveTable();
        kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
        kg::LoadPhotoArray();
        std::printf("Run of %d photographs %dx%d, %.1f MB each\n", kg::g.giPhotoCount, kPhotoSize.width(),
                    kPhotoSize.height(), QFileInfo(root.filePath(QStringLiteral("kestranas/530.jpg"))).size() / 1e6);
    }
};

Content& TheContent()
{
    static Content content;
    return content;
}

double Ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The window as the opening leaves it, without the modal loop: Photos mode, shown.
kg::frmSlide* OpenShow()
{
    kg::SetMsgBoxService(std::make_shared<kg::ScriptedMsgBox>());
    kg::g.gbSlideNoAsk = true;
    kg::frmSlide* s = kg::SlideShow();
    kg::g.glSlideDelay = 1000;
    kg::SetTimerInterval(s->Timer1(), 0);
    s->show();
    s->Option1(0)->setChecked(true);
    QCoreApplication::processEvents();
    return s;
}

// Play at the shortest delay; each iteration is one tick.  Between ticks the decode ahead
// gets the delay's time (it is waited for, and its time printed, rather than slept through).
void BM_PlayTick(benchmark::State& state)
{
    TheContent();
    kg::Photos().clear();
    kg::frmSlide* s = OpenShow();
    kg::g.giPhoto = 0;
    kg::PlayClick();
    std::vector<double> ticks, ahead;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        kg::Photos().waitForIdle();
        ahead.push_back(Ms(std::chrono::steady_clock::now() - t0));
        const auto start = std::chrono::steady_clock::now();
        kg::PhotoAdvance();
        s->Image1()->repaint(); // the picture on screen
        const double ms = Ms(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(ms / 1000);
        ticks.push_back(ms);
    }
    kg::PauseClick();
    kg::CloseSlideShow();
    QCoreApplication::processEvents();
    // The first tick's photograph was decoded ahead by Play; ticks past the last photograph
    // show nothing new and are left out of the figures.
    std::vector<double> shown;
    for (size_t i = 0; i < ticks.size(); ++i)
        if ((i + 1) % size_t(kPhotos + 1) != 0)
            shown.push_back(ticks[i]);
    std::sort(shown.begin(), shown.end());
    std::sort(ahead.begin(), ahead.end());
    if (!shown.empty()) {
        state.counters["median_ms"] = shown[shown.size() / 2];
        state.counters["worst_ms"] = shown.back();
        state.counters["ahead_worst_ms"] = ahead.back();
        std::printf("Tick to picture on screen over %zu ticks: median %.2f ms, worst %.2f ms "
                    "(decode ahead, worst wait %.0f ms of the 1000 ms delay)\n",
                    shown.size(), shown[shown.size() / 2], shown.back(), ahead.back());
    }
}
BENCHMARK(BM_PlayTick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3 * (kPhotos + 1));

// An open, paused show: the clock ticks every 10 ms and repaints only when its text changes.
void BM_PausedShowCpu(benchmark::State& state)
{
    TheContent();
    kg::frmSlide* s = OpenShow();
    for (auto _ : state) {
        const double cpu0 = kgbench::CpuSeconds(RUSAGE_SELF);
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop; // waits for events as the application's own loop does
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const double share = 100.0 * (kgbench::CpuSeconds(RUSAGE_SELF) - cpu0) / (wall.elapsed() / 1000.0);
        state.counters["cpu_percent"] = share;
        std::printf("Open, paused show: %.2f %% of one core over %.1f s (clock %s)\n", share,
                    wall.elapsed() / 1000.0, qPrintable(s->StatusTime()->caption()));
    }
    kg::CloseSlideShow();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PausedShowCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return kgbench::RunBenchmarks(argc, argv);
}
