// SPDX-License-Identifier: GPL-3.0-or-later
// The whole booklet of the full sample disc printed to PDF through the booklet panel: the
// cover, the introduction and, from 1953 to "ZR-1", every year's description and details.
// Reports the pages printed and the time per 100 pages.
//
// The disc is written once into a temporary folder by the sample-disc writer, unless
// KG_BENCH_DISC names a full sample disc already written (scripts/run-sample.sh leaves one
// in build/sample-disc).
#include "catalogue/catalogue.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "printing/booklet.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/printer.h"
#include "system/process.h"
#include "system/screen.h"
#include "benchsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Runs pdfinfo on the file, waits up to 60 seconds, and reads the number after "Pages:". If there
// is no such line, for instance because pdfinfo is absent or failed, it returns -1.
int PdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Picks, in the panel's list List1(list), the item whose text equals entry exactly. With no match,
// value(0) yields a null item, so the list is left with no current item.
void Select(QWidget* panel, int list, const QString& entry)
{
    auto* l = panel->findChild<QListWidget*>(QStringLiteral("List1(%1)").arg(list));
    l->setCurrentItem(l->findItems(entry, Qt::MatchExactly).value(0));
}

void BM_WholeBooklet(benchmark::State& state)
{
    QTemporaryDir work;
    QString disc = qEnvironmentVariable("KG_BENCH_DISC");
    if (disc.isEmpty()) {
        disc = work.path() + QStringLiteral("/disc");
        // A writer that exits with anything but 0 skips the benchmark before any window is built.
        if (kgbench::RunProcess(QStringLiteral(KG_SAMPLEDISC), {disc}) != 0) {
            state.SkipWithError("the sample-disc writer failed");
            return;
        }
    }
    // Maps drive E to the disc folder before the drive table is reset. Both roots then name that
    // drive.
    qputenv("KESTRANA_DRIVES", ("E=" + disc).toLocal8Bit());
    kg::ResetDriveTable();
    kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
    kg::SetScreenSizeForTesting(800, 600);
    // The scripted boxes record every message instead of showing it. The loop reads them to
    // confirm that each print ended with exactly one box.
    auto boxes = std::make_shared<kg::ScriptedMsgBox>();
    kg::SetMsgBoxService(boxes);
    kg::Form1* f = kg::LoadMainWindow();
    kg::FillBookletYearLists();
    QWidget* panel = f->control(QStringLiteral("pnlPrint"));
    f->menuItem(QStringLiteral("mnuPrnt"))->trigger();
    // Ticks boxes 0, 1, 3 and 4 and leaves 2 unticked. BookletCheckClick then lets the panel act
    // on the new ticks.
    for (int i : {0, 1, 3, 4})
        panel->findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i))->setChecked(true);
    kg::BookletCheckClick();
    // The year range runs from 1953 in the first list to ZR-1 in the second.
    Select(panel, 0, QStringLiteral("1953"));
    Select(panel, 1, QStringLiteral("ZR-1"));

    const QString pdf = work.path() + QStringLiteral("/booklet.pdf");
    qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
    int pages = 0;
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        // The printer and the recorded boxes are cleared on each pass, so that each booklet is
        // judged on its own.
        kg::Printer::Instance().Reset();
        boxes->shown.clear();
        // Only PrintBooklet falls inside this separate clock, which feeds the per-100-page figure.
        const auto start = std::chrono::steady_clock::now();
        kg::PrintBooklet();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        // The check and the pdfinfo count run outside the benchmark's timing.
        state.PauseTiming();
        if (boxes->shown.size() != 1 || boxes->shown.first().prompt != QStringLiteral("Booklet printed!\r\n")) {
            state.SkipWithError(qPrintable(QStringLiteral("the booklet did not print: ") +
                                           (boxes->shown.isEmpty() ? QString() : boxes->shown.first().prompt)));
            break;
        }
        pages = PdfPages(pdf);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    if (runs > 0 && pages > 0) {
        // For example, 3 runs taking 6 s in all with 40 pages give 6 / 3 * 100 / 40 = 5 s per 100
        // pages.
        state.counters["s_per_100_pages"] = seconds / runs * 100.0 / pages;
        std::printf("whole booklet: %d pages, %.2f s per booklet, %.2f s per 100 pages\n", pages, seconds / runs,
                    seconds / runs * 100.0 / pages);
    }
    // Undoes the setup, so the message-box service and PDF target do not outlive the benchmark.
    kg::UnloadMainWindow();
    kg::SetMsgBoxService(nullptr);
    qunsetenv("KESTRANA_PRINT_PDF");
}
BENCHMARK(BM_WholeBooklet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return kgbench::RunBenchmarks(argc, argv);
}
