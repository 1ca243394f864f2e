// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a photo folder of 500 MB (the sample disc's photographs repeated) into the program
// folder with the copy run of the copy panel, against `cp -r` of the same folder in the same
// run, from a warm cache.  The copy run's figures include both gauges: how often each moved.
#include "benchsupport.h"
#include "controls/gauge.h"
#include "copies/copypanel.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/process.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// KG_COPY_BENCH_MB sets another size (for a quick look).
const qint64 kFolderBytes = qEnvironmentVariableIntValue("KG_COPY_BENCH_MB") > 0
    ? qEnvironmentVariableIntValue("KG_COPY_BENCH_MB") * 1024LL * 1024
    : 500LL * 1024 * 1024;
constexpr qint64 kPhotoBytes = 128 * 1024;

struct Setup {
    QTemporaryDir root;
    QString disc, program, cpTarget;
    bool ok = false;

    Setup()
    {
        disc = root.path() + "/disc";
        program = root.path() + "/program";
        cpTarget = root.path() + "/cp-target";
        const QString sample = root.path() + "/sample";
        if (kgbench::RunProcess(QStringLiteral(KG_SAMPLEDISC), {QStringLiteral("--small"), sample}) != 0)
            return;
        // Each photograph of the folder is sample photographs joined up to 128 KB.
        QByteArray pool;
        const QDir photos(sample + "/kestranas");
        for (const QString& name : photos.entryList({"*.jpg", "*.JPG"}, QDir::Files)) {
            QFile f(photos.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                pool += f.readAll();
        }
        if (pool.isEmpty() || !QDir().mkpath(disc + "/kestranas") || !QDir().mkpath(program))
            return;
        qint64 offset = 0;
        for (int i = 0; qint64(i) * kPhotoBytes < kFolderBytes; ++i) {
            QByteArray bytes;
            while (bytes.size() < kPhotoBytes) {
                bytes += pool.mid(offset % pool.size(), kPhotoBytes - bytes.size());
                offset += 4099;
            }
            // Named as on the sample disc: the catalogue's names are in capitals, the disc's
            // extension is not.
            QFile f(QStringLiteral("%1/kestranas/%2%3.jpg").arg(disc).arg(i % 2 ? "53" : "54").arg(i, 5, 10, QChar('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return;
        }
        qputenv("KESTRANA_DRIVES", ("E=" + disc).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toLocal8Bit());
        kg::ResetDriveTable();
        kg::SetProgramFolderForTesting(program);
        kg::SetMsgBoxService(std::make_shared<kg::ScriptedMsgBox>());
        kg::SetEndProgramHook([] {});
        kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
        kg::LoadMainWindow();
        ok = true;
    }
};

Setup& Folder()
{
    static Setup setup;
    return setup;
}

// The CPU time of every timed copy of each kind, for the ratio printed at the end.
std::vector<double> g_copyRunCpu, g_cpCpu;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Repeat3(benchmark::internal::Benchmark* b)
{
    b->Repetitions(3)->ReportAggregatesOnly(true);
}

void BM_CopyRun(benchmark::State& state)
{
    Setup& s = Folder();
    if (!s.ok) {
        state.SkipWithError("cannot write the photo folder");
        return;
    }
    const kg::CopyPanelControls panel = kg::CopyPanel();
    int fileMoves = 0, runMoves = 0;
    const auto f = QObject::connect(panel.ProgressGuage->bar(), &QProgressBar::valueChanged, [&] { ++fileMoves; });
    const auto r = QObject::connect(panel.ProgressGuage2->bar(), &QProgressBar::valueChanged, [&] { ++runMoves; });
    double thread = 0, process = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(s.program + "/kestranas").removeRecursively();
        kg::g.gbCopyPhotos = true;
        kg::ShowCopyPanel();
        const double t0 = kgbench::CpuSeconds(RUSAGE_THREAD), p0 = kgbench::CpuSeconds(RUSAGE_SELF);
        state.ResumeTiming();
        kg::CopyButtonClick();
        state.PauseTiming();
        thread += kgbench::CpuSeconds(RUSAGE_THREAD) - t0;
        g_copyRunCpu.push_back(kgbench::CpuSeconds(RUSAGE_SELF) - p0);
        process += g_copyRunCpu.back();
        state.ResumeTiming();
    }
    state.counters["thread_cpu_ms"] = thread * 1000 / double(state.iterations());
    state.counters["process_cpu_ms"] = process * 1000 / double(state.iterations());
    QObject::disconnect(f);
    QObject::disconnect(r);
    if (kg::LastCopyOutcome() != kg::CopyOutcome::Completed)
        state.SkipWithError("the copy run did not complete");
    state.SetBytesProcessed(state.iterations() * kFolderBytes);
    state.counters["file_gauge_moves"] = double(fileMoves) / double(state.iterations());
    state.counters["run_gauge_moves"] = double(runMoves) / double(state.iterations());
}
BENCHMARK(BM_CopyRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Apply(Repeat3);

void BM_CpR(benchmark::State& state)
{
    Setup& s = Folder();
    if (!s.ok) {
        state.SkipWithError("cannot write the photo folder");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(s.cpTarget).removeRecursively();
        const double c0 = kgbench::CpuSeconds(RUSAGE_CHILDREN);
        state.ResumeTiming();
        if (kgbench::RunProcess(QStringLiteral("cp"), {QStringLiteral("-r"), s.disc + "/kestranas", s.cpTarget}) != 0) {
            state.SkipWithError("cp failed");
            return;
        }
        g_cpCpu.push_back(kgbench::CpuSeconds(RUSAGE_CHILDREN) - c0);
        cpu += g_cpCpu.back();
    }
    state.counters["cp_cpu_ms"] = cpu * 1000 / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * kFolderBytes);
}
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Apply(Repeat3);

// Prints both medians and the copy run's time as a multiple of cp's, then the CPU times
// (the copy run's process, cp's).  The copy run copies small files on two threads, so its
// CPU time is the sum of both and exceeds its real time.
void PrintRatio(const kgbench::TimesReporter::Times& times)
{
    const auto ours = times.find("BM_CopyRun/iterations:1/repeats:3/real_time_median");
    const auto cp = times.find("BM_CpR/iterations:1/repeats:3/real_time_median");
    if (ours != times.end() && cp != times.end() && cp->second > 0)
        std::printf("%lld MB photo folder: copy run %.0f ms, cp -r %.0f ms, ratio %.2f\n",
                    static_cast<long long>(kFolderBytes >> 20), ours->second, cp->second, ours->second / cp->second);
    const double ourCpu = Median(g_copyRunCpu), cpCpu = Median(g_cpCpu);
    if (cpCpu > 0)
        std::printf("CPU time: copy run %.0f ms, cp -r %.0f ms, ratio %.2f\n", ourCpu * 1000, cpCpu * 1000, ourCpu / cpCpu);
}

} // namespace

int main(int argc, char** argv)
{
    // The two kinds of copy take turns (unless the command line says otherwise), so that a
    // machine that gets busier or quieter during the run weighs on both alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + std::min(argc, 1), interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    const auto app = kgbench::StartBenchmarks(count, args.data());
    if (!app)
        return 1;
    // A first copy of each kind, untimed, warms the cache.
    if (Folder().ok) {
        kg::g.gbCopyPhotos = true;
        kg::ShowCopyPanel();
        kg::CopyButtonClick();
        kgbench::RunProcess(QStringLiteral("cp"), {QStringLiteral("-r"), Folder().disc + "/kestranas", Folder().cpTarget});
    }
    kgbench::TimesReporter reporter(PrintRatio);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    kg::UnloadMainWindow();
    return 0;
}
