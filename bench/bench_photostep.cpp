// Photo stepping: showing the next photograph of a run of 12-megapixel camera pictures in the
// 776×470 photo box.  A warm step (the picture was decoded ahead) against a cold one (decoded
// on the spot), with libjpeg-turbo's own command-line decoder at 1/4 scale as the yardstick
// for the cold step (the process start it includes is measured on its own too).
#include "browser/photoloader.h"
#include "controls/pictures.h"
#include "benchsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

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

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_WarmStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(60);

// Step to a photograph nothing was decoded ahead for.
void BM_ColdStep(benchmark::State& state)
{
    const QStringList& run = Run();
    kg::PhotoLoader loader;
    int i = 0;
    for (auto _ : state) {
        loader.clear();
        const QString next = run[i++ % run.size()];
        const auto start = std::chrono::steady_clock::now();
        const QImage image = loader.load(next, kBoxSize);
        state.SetIterationTime(Seconds(start));
        if (image.size() != kBoxSize)
            std::abort();
    }
}
BENCHMARK(BM_ColdStep)->Unit(benchmark::kMillisecond)->UseManualTime();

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Run();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
