// SPDX-License-Identifier: GPL-3.0-or-later
// The disc search: the time to build the index (on its own thread) for the full sample
// disc and for a generated disc of 10,000 documents, the resident memory the 10,000-
// document index adds, and the time from a keystroke in the "Search the disc" window to
// its updated result list, median over 100 queries on the 10,000-document index.
//
// The sample disc is written once into a temporary folder by the sample-disc writer,
// unless KG_BENCH_DISC names a full sample disc already written.  The generated documents
// are RTF files written into a temporary folder.
#include "catalogue/catalogue.h"
#include "core/appstate.h"
#include "search/discsearch.h"
#include "search/searchwindow.h"
#include "system/paths.h"
#include "system/resident.h"
#include "benchsupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kGenerated = 10000;

QString g_disc;     // the sample disc's folder
QString g_generated; // the folder of the generated documents

// A vocabulary of invented words, a few accented, plus years and codes.
QStringList Vocabulary()
{
    static const char* const syllables[] = {"ka", "res", "to", "vin", "mar", "lo", "quen", "dra", "sel", "ith",
                                            "bor", "an", "cé", "zü", "tor", "ell", "ost", "rin", "va", "gul"};
    QStringList words;
    QRandomGenerator rng(7);
    while (words.size() < 6000) {
        QString w;
        const int n = 2 + int(rng.bounded(3));
        for (int i = 0; i < n; ++i)
            w += QString::fromUtf8(syllables[rng.bounded(int(std::size(syllables)))]);
        words << w;
    }
    for (int y = 1953; y <= 2001; ++y)
        words << QString::number(y);
    words << QStringLiteral("ZR-1") << QStringLiteral("LT-4") << QStringLiteral("L88");
    return words;
}

QByteArray RtfEscaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode()) + "?";
    }
    return out;
}

// 10,000 documents of 8 paragraphs of 50 words each, common words mixed with rare ones.
bool WriteGeneratedDocuments(const QString& folder)
{
    const QStringList vocab = Vocabulary();
    static const char* const common[] = {"the", "car", "engine", "year", "model", "with", "and", "body", "coupé",
                                         "convertible", "owner", "club", "drive", "road", "speed", "paint"};
    QRandomGenerator rng(11);
    for (int d = 0; d < kGenerated; ++d) {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Document " +
                         QByteArray::number(d) + "}\\par\n";
        for (int p = 0; p < 8; ++p) {
            QString para;
            for (int w = 0; w < 50; ++w) {
                // Zipf-like: the first words of the vocabulary are the most frequent.
                const double u = rng.generateDouble();
                const QString word = rng.bounded(3) == 0
                                         ? QString::fromUtf8(common[rng.bounded(int(std::size(common)))])
                                         : vocab[int(std::pow(u, 3.0) * (vocab.size() - 1))];
                para += word + (w % 12 == 11 ? QStringLiteral(". ") : QStringLiteral(" "));
            }
            rtf += (p % 3 == 0 ? "{\\i " : "{") + RtfEscaped(para) + "}\\par\n";
        }
        rtf += "}";
        QFile f(QDir(folder).filePath(QStringLiteral("doc%1.rtf").arg(d, 5, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size())
            return false;
    }
    return true;
}

QList<kg::DiscEntry> GeneratedEntries()
{
    QList<kg::DiscEntry> entries;
    for (int d = 0; d < kGenerated; ++d) {
        kg::DiscEntry e;
        e.title = QStringLiteral("Document %1").arg(d);
        e.fileName = QStringLiteral("doc%1.rtf").arg(d, 5, 10, QLatin1Char('0'));
        entries << e;
    }
    return entries;
}

// Builds the index of `search` and waits for it; false when it did not finish in time.
bool BuildAndWait(kg::DiscSearch& search, const QString& folder, const QList<kg::DiscEntry>& entries)
{
    QEventLoop loop;
    QObject::connect(&search.indexer(), &kg::DiscIndexer::ready, &loop, &QEventLoop::quit);
    search.startIndexOn(folder, entries);
    if (!search.indexer().isReady())
        loop.exec();
    return search.indexer().isReady();
}

void BM_IndexSampleDisc(benchmark::State& state)
{
    const QList<kg::DiscEntry> entries = kg::DiscEntries();
    const QString folder = kg::NativePath(kg::g.gsDataRoot + QStringLiteral("\\richtext"));
    int rows = 0;
    const double cpuStart = kgbench::CpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        kg::DiscSearch search(nullptr);
        if (!BuildAndWait(search, folder, entries)) {
            state.SkipWithError("the index did not finish");
            return;
        }
        rows = search.indexer().index()->rowCount();
    }
    // Processor time of the whole process per build: the reading thread's, nearly all.
    state.counters["cpu_ms"] = (kgbench::CpuSeconds(RUSAGE_SELF) - cpuStart) * 1000 / double(state.iterations());
    state.counters["entries"] = double(entries.size());
    state.counters["indexed"] = rows;
}
BENCHMARK(BM_IndexSampleDisc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_IndexGenerated10k(benchmark::State& state)
{
    const QList<kg::DiscEntry> entries = GeneratedEntries();
    double addedMb = -1, sqliteMb = 0;
    const double cpuStart = kgbench::CpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        const qint64 before = kg::ResidentBytes();
        const qint64 sqliteBefore = kg::SqliteMemoryUsed();
        {
            kg::DiscSearch search(nullptr);
            if (!BuildAndWait(search, g_generated, entries)) {
                state.SkipWithError("the index did not finish");
                return;
            }
            // The first build only: later ones reuse the memory the first one freed.
            if (addedMb < 0)
                addedMb = double(kg::ResidentBytes() - before) / 1e6;
            sqliteMb = double(kg::SqliteMemoryUsed() - sqliteBefore) / 1e6;
        }
    }
    state.counters["cpu_ms"] = (kgbench::CpuSeconds(RUSAGE_SELF) - cpuStart) * 1000 / double(state.iterations());
    state.counters["documents"] = kGenerated;
    state.counters["rss_added_MB"] = addedMb;
    state.counters["sqlite_MB"] = sqliteMb;
}
BENCHMARK(BM_IndexGenerated10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// 100 queries as typed: the last keystroke of each is timed, from the key event to the
// filled list.
void BM_KeystrokeToResults10k(benchmark::State& state)
{
    kg::DiscSearch search(nullptr);
    if (!BuildAndWait(search, g_generated, GeneratedEntries())) {
        state.SkipWithError("the index did not finish");
        return;
    }
    kg::SearchWindow window(&search, nullptr);
    window.show();
    const QStringList vocab = Vocabulary();
    QStringList queries;
    QRandomGenerator rng(3);
    static const char* const fixed[] = {"the", "coupe", "engine year", "\"convertible owner\"", "1963", "ZR-1",
                                        "car club road", "cé", "zürich", "paint speed body"};
    for (const char* q : fixed)
        queries << QString::fromUtf8(q);
    while (queries.size() < 100) {
        const QString a = vocab[int(std::pow(rng.generateDouble(), 2.0) * (vocab.size() - 1))];
        const QString b = vocab[rng.bounded(int(vocab.size()))];
        queries << (queries.size() % 3 == 0 ? a + u' ' + b : a);
    }
    std::vector<double> times, cpu;
    std::vector<std::pair<double, QString>> slowest;
    double results = 0;
    for (auto _ : state) {
        times.clear();
        cpu.clear();
        for (const QString& q : queries) {
            window.queryField()->setText(q.chopped(1));
            const double cpuStart = kgbench::CpuSeconds(RUSAGE_THREAD);
            const auto start = std::chrono::steady_clock::now();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, q.right(1));
            QCoreApplication::sendEvent(window.queryField(), &press);
            times.push_back(kgbench::Seconds(start) * 1000);
            cpu.push_back((kgbench::CpuSeconds(RUSAGE_THREAD) - cpuStart) * 1000);
            slowest.emplace_back(cpu.back(), q);
            results += window.results()->count();
        }
    }
    std::sort(slowest.rbegin(), slowest.rend());
    for (size_t i = 0; i < 3 && i < slowest.size(); ++i)
        std::fprintf(stderr, "slow query %zu: %.1f ms processor time for \"%s\"\n", i + 1, slowest[i].first,
                     qPrintable(slowest[i].second));
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["max_ms"] = times.back();
    state.counters["mean_results"] = results / double(queries.size() * state.iterations());
}
BENCHMARK(BM_KeystrokeToResults10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    const auto app = kgbench::StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    QTemporaryDir work;
    g_disc = qEnvironmentVariable("KG_BENCH_DISC");
    if (g_disc.isEmpty()) {
        g_disc = work.path() + QStringLiteral("/disc");
        if (kgbench::RunProcess(QStringLiteral(KG_SAMPLEDISC), {g_disc}) != 0) {
            std::fprintf(stderr, "the sample-disc writer failed\n");
            return 1;
        }
    }
    g_generated = work.path() + QStringLiteral("/generated");
    if (!QDir().mkpath(g_generated) || !WriteGeneratedDocuments(g_generated)) {
        std::fprintf(stderr, "could not write the generated documents\n");
        return 1;
    }
    qputenv("KESTRANA_DRIVES", ("E=" + g_disc).toLocal8Bit());
    kg::ResetDriveTable();
    kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
    kg::LoadPhotoArray();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
