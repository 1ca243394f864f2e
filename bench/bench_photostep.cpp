// SPDX-License-Identifier: GPL-3.0-or-later
// Photo stepping: showing the next photograph of a run of 12-megapixel camera pictures in the
// 776×470 photo box.  A warm step (the picture was decoded ahead) against a cold one (decoded
// on the spot, at device pixel ratio 1 and 2), with libjpeg-turbo's own command-line decoder
// at 1/4 scale as the yardstick for the cold step (the process start it includes is measured
// on its own too).  Then the whole step and the whole selection in the main window, painting
// included, plain and with the screen-saver photo window open and two emblem boxes shown (run
// with QT_SCALE_FACTOR=2 for a screen of ratio 2).
#include "browser/insignia.h"
#include "browser/selection.h"
#include "browser/stepping.h"
#include "catalogue/catalogue.h"
#include "controls/picturebox.h"
#include "copies/ssphoto.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "pictures/photoloader.h"
#include "pictures/picturefile.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/screen.h"
#include "benchsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr QSize kPhotoSize(4256, 2832);
constexpr QSize kBoxSize(776, 470);
constexpr int kRunLength = 6;


// The run of photographs, written once per process.
const QStringList& Run()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QStringList files;
    if (files.isEmpty()) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < kRunLength; ++i) {
            const QString path = dir->filePath(QStringLiteral("53%1.JPG").arg(i));
            if (!kgbench::CameraPhoto(kPhotoSize, i).save(path, "JPEG", 90))
                std::abort();
            files << path;
        }
        std::printf("Run of %d photographs %dx%d, %.1f MB each\n", kRunLength, kPhotoSize.width(),
                    kPhotoSize.height(), QFileInfo(files.front()).size() / 1e6);
    }
    return files;
}

// Step to the next photograph after it was decoded ahead: only the load() is timed (by
// hand, as the decode ahead between the timed steps costs far more than the step).
void BM_WarmStep(benchmark::State& state)
{
    const QStringList& run = Run();
    kg::PhotoLoader loader;
    int i = 0;
    for (auto _ : state) {
        const QString next = run[i++ % run.size()];
        loader.clear();
        loader.prefetch({next}, kBoxSize);
        loader.waitForIdle();
        if (!loader.isReady(next, kBoxSize))
            std::abort();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loader.load(next, kBoxSize));
        state.SetIterationTime(kgbench::Seconds(start));
    }
}
BENCHMARK(BM_WarmStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

// Step to a photograph nothing was decoded ahead for, on a screen of device pixel ratio 1
// and 2 (the box then has four times the pixels).
void BM_ColdStep(benchmark::State& state)
{
    const QStringList& run = Run();
    const qreal ratio = qreal(state.range(0));
    const QSize pixels = kg::DevicePixels(kBoxSize, ratio);
    kg::PhotoLoader loader;
    int i = 0;
    for (auto _ : state) {
        loader.clear();
        const QString next = run[i++ % run.size()];
        const auto start = std::chrono::steady_clock::now();
        const QImage image = loader.load(next, kBoxSize, ratio);
        state.SetIterationTime(kgbench::Seconds(start));
        if (image.size() != pixels)
            std::abort();
    }
}
BENCHMARK(BM_ColdStep)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

// For scale: the same photograph decoded at its own size.
void BM_FullSizeDecode(benchmark::State& state)
{
    const QStringList& run = Run();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kg::LoadPictureFile(run[i++ % run.size()]));
}
BENCHMARK(BM_FullSizeDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// libjpeg-turbo's own scaled decode (1/4 gives 1064×708, the smallest DCT scale that still
// covers the 776×470 box), process start included.
void BM_Djpeg(benchmark::State& state)
{
    const QStringList& run = Run();
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg not installed (package libjpeg-turbo-progs)");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const QStringList args{QStringLiteral("-scale"), QStringLiteral("1/4"),
                               QStringLiteral("-outfile"), QStringLiteral("/dev/null"),
                               run[i++ % run.size()]};
        if (kgbench::RunProcess(djpeg, args) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
    }
}
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process start alone, to take out of the djpeg figure.
void BM_ProcessStart(benchmark::State& state)
{
    const QString trueProgram = QStandardPaths::findExecutable(QStringLiteral("true"));
    for (auto _ : state)
        if (kgbench::RunProcess(trueProgram, {}) != 0) {
            state.SkipWithError("true failed");
            return;
        }
}
BENCHMARK(BM_ProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window on a content tree whose photographs are the run above (code "53") and
// whose 1953 emblems exist, with a program folder of its own; 1953 is selected.
class MainWindowOnRun {
public:
    static MainWindowOnRun& Get()
    {
        static MainWindowOnRun instance;
        return instance;
    }
    kg::Form1* f = nullptr;

    // 0: plain; 1: the screen-saver photo window open and the nose and rear emblems shown;
    // 2: only the emblems; 3: only the window; 4: the window loaded but hidden, which leaves
    // the work of setting its buttons without the cost of a second window on the screen.
    // `flips`: the first photograph of the run is in the window's selection, so that the
    // window's add and remove buttons change (and are repainted) on two steps in six.
    void Decorate(int mode, bool flips = false)
    {
        const QString selected = m_program.filePath("sskestas/530.JPG");
        if (flips != QFile::exists(selected)) {
            if (flips)
                QFile::copy(Run().front(), selected);
            else
                QFile::remove(selected);
        }
        const bool on = mode != 0;
        for (kg::Insignia which : {kg::Insignia::Nose, kg::Insignia::Rear}) {
            const bool shown = !f->findChild<kg::PictureBox*>(kg::InsigniaBoxName(which))->isHidden();
            if (shown != (on && mode < 3))
                kg::InsigniaButtonClick(which);
        }
        if (on && mode != 2)
            kg::ShowScreenSaverPhotoWindow();
        else
            kg::UnloadScreenSaverPhotoWindow();
        if (mode == 4)
            kg::LoadedSSPhotoWindow()->hide();
        QCoreApplication::processEvents();
    }

private:
    MainWindowOnRun()
    {
        const QDir root(m_content.path());
        root.mkpath("embfront");
        root.mkpath("graphics");
        QFile::link(QFileInfo(Run().front()).absolutePath(), root.filePath("kestranas"));
        QImage emblem(180, 110, QImage::Format_RGB32);
        emblem.fill(QColor(120, 20, 20));
        emblem.save(root.filePath("embfront/emb53f.jpg"), "JPEG", 90);
        emblem.fill(QColor(20, 20, 120));
        emblem.save(root.filePath("graphics/norear.jpg"), "JPEG", 90);
        QDir(m_program.path()).mkpath("sskestas");

        qputenv("KESTRANA_DRIVES", ("E=" + m_content.path()).toLocal8Bit());
        kg::ResetDriveTable();
        kg::SetProgramFolderForTesting(m_program.path());
        kg::SetMsgBoxService(std::make_shared<kg::ScriptedMsgBox>());
        kg::SetScreenSizeForTesting(800, 600);
        kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
        kg::LoadPhotoArray();
        f = kg::LoadMainWindow();
        kg::YearButtonClick(1);
        kg::Photos().waitForIdle();
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_content;
    QTemporaryDir m_program;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A step or a selection in the main window, plain and decorated in turns of a dozen, so
// that both meet the same load on the machine: `action` is timed until the window has
// painted its result.  The first two turns warm up, and the first two of each turn, which
// may still see the events of opening or closing the window, are not counted.  Reports the
// medians and their ratio.
void PlainAgainstDecorated(benchmark::State& state, const std::function<void()>& action, int decoration,
                           bool flips)
{
    MainWindowOnRun& w = MainWindowOnRun::Get();
    std::vector<double> plain, decorated;
    int turn = 0;
    for (auto _ : state) {
        const int mode = (turn / 12) % 2 ? decoration : 0;
        if (turn % 12 == 0)
            w.Decorate(mode, flips);
        kg::Photos().waitForIdle();
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        action();
        QCoreApplication::processEvents();
        const double t = kgbench::Seconds(start);
        if (turn >= 24 && turn % 12 >= 2)
            (mode ? decorated : plain).push_back(t);
        state.SetIterationTime(t);
        ++turn;
    }
    w.Decorate(0);
    state.counters["plain_us"] = Median(plain) * 1e6;
    state.counters["decorated_us"] = Median(decorated) * 1e6;
    state.counters["ratio"] = Median(decorated) / Median(plain);
}

// One step to the next photograph of the run (decoded ahead, as a person stepping at a
// reading pace finds it), plain against decorated (see Decorate: the decoration, and whether
// the window's buttons change on some steps).
void BM_MainWindowStep(benchmark::State& state)
{
    PlainAgainstDecorated(state, [] { kg::NextPhoto(); }, int(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_MainWindowStep)
    ->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({3, 0})->Args({3, 1})->Args({4, 0})
    ->ArgNames({"decoration", "flips"})
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(960);

// The year 1953 chosen again on the year bar: its first photograph (remembered), the
// refresh of the visible boxes (their files unchanged) and of the screen-saver buttons.
void BM_MainWindowSelect(benchmark::State& state)
{
    PlainAgainstDecorated(state, [] { kg::YearButtonClick(1); }, int(state.range(0)), false);
}
BENCHMARK(BM_MainWindowSelect)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(960);

// The parts of a decorated step on their own: the update of the screen-saver buttons when
// they keep their state (one look at the selection folder), and the repaint of the window
// when its add and remove buttons change.
void BM_ScreenSaverButtons(benchmark::State& state)
{
    MainWindowOnRun& w = MainWindowOnRun::Get();
    w.Decorate(3);
    for (auto _ : state)
        kg::RefreshScreenSaverButtons();
    w.Decorate(0);
}
BENCHMARK(BM_ScreenSaverButtons)->Unit(benchmark::kMicrosecond);

void BM_ScreenSaverButtonsChange(benchmark::State& state)
{
    MainWindowOnRun& w = MainWindowOnRun::Get();
    w.Decorate(3);
    bool inSelection = false;
    for (auto _ : state) {
        kg::LoadedSSPhotoWindow()->SetInSelection(inSelection = !inSelection);
        QCoreApplication::processEvents();
    }
    w.Decorate(0);
}
BENCHMARK(BM_ScreenSaverButtonsChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // QT_QPA_PLATFORM=xcb under Xvfb paints as on a desktop; offscreen otherwise.
    const auto app = kgbench::StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    Run();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kg::UnloadScreenSaverPhotoWindow();
    kg::UnloadMainWindow();
    return 0;
}
