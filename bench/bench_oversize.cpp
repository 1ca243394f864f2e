// SPDX-License-Identifier: GPL-3.0-or-later
// The oversize picture viewer on a 50-megapixel magazine scan: the time from ShowOversize to
// the first painted frame and the growth of the resident size it costs, against
// libjpeg-turbo's own full-size decode of the same file (djpeg, run here as well), and the
// time of one scroll step.
#include "browser/oversize.h"
#include "controls/picturebox.h"
#include "system/resident.h"
#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr QSize kScanSize(8660, 5774); // 50.0 megapixels

// A scanned magazine page: paper with a faint tint, a large photograph of soft shapes,
// columns of lettering and the grain of the scanner over all of it.
QImage MakeScan()
{
    QImage image(kScanSize, QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    QPainter p(&image);
    QLinearGradient paper(0, 0, w, h);
    paper.setColorAt(0, QColor(246, 240, 226));
    paper.setColorAt(1, QColor(228, 222, 204));
    p.fillRect(image.rect(), paper);
    const QRect photo(w / 12, h / 14, w * 10 / 12, h / 2);
    QRandomGenerator rng(2001);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.fillRect(photo, QColor(40, 60, 110));
    p.setClipRect(photo);
    for (int i = 0; i < 60; ++i) {
        const QPointF centre(photo.x() + rng.bounded(photo.width()), photo.y() + rng.bounded(photo.height()));
        QRadialGradient blob(centre, 200 + rng.bounded(1200));
        blob.setColorAt(0, QColor(rng.bounded(256), rng.bounded(256), rng.bounded(256), 190));
        blob.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(blob);
        p.drawEllipse(centre, blob.radius(), blob.radius() * 0.6);
    }
    p.setClipping(false);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(56);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    for (int column = 0; column < 3; ++column)
        for (int line = 0; line < 30; ++line)
            p.drawText(photo.x() + column * photo.width() / 3, h * 8 / 13 + line * 70,
                       QStringLiteral("Line %1 of column %2: the new model year, seen up close").arg(line).arg(column));
    // Scanner grain: a tile of noise laid over the page.
    QImage grain(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < grain.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(grain.scanLine(y));
        for (int x = 0; x < grain.width(); ++x) {
            const int v = int(rng.bounded(256));
            px[x] = qPremultiply(qRgba(v, v, v, 28));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(image.rect(), QBrush(grain));
    return image;
}

// The scan, written once per process.
const QString& ScanFile()
{
    static std::unique_ptr<QTemporaryDir> dir;
    static QString file;
    if (file.isEmpty()) {
        dir = std::make_unique<QTemporaryDir>();
        file = dir->filePath(QStringLiteral("scan.jpg"));
        if (!MakeScan().save(file, "JPEG", 90))
            std::abort();
        std::printf("Scan %dx%d (%.1f megapixels), %.1f MB\n", kScanSize.width(), kScanSize.height(),
                    kScanSize.width() * double(kScanSize.height()) / 1e6, QFileInfo(file).size() / 1e6);
    }
    return file;
}

// Notices that a widget has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    // Lets events run until the watched widget has been painted (the whole frame is painted
    // and flushed within the same pass).
    void wait()
    {
        QElapsedTimer timer;
        timer.start();
        while (!painted && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!painted)
            std::abort();
    }
};

// Processor time of this thread (ShowOversize runs on it alone), which a busy shared machine
// distorts far less than the wall clock.
double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double g_djpegSeconds = 0, g_firstFrameSeconds = 0, g_growthRatio = 0;
double g_djpegCpu = 0, g_firstFrameCpu = 0;

// libjpeg-turbo's command-line decoder at full size, output thrown away, process start
// included (a few milliseconds against hundreds).
void BM_DjpegFullSize(benchmark::State& state)
{
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (djpeg.isEmpty()) {
        state.SkipWithError("djpeg not installed (package libjpeg-turbo-progs)");
        return;
    }
    double total = 0;
    const double cpuBefore = kgbench::CpuSeconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (kgbench::RunProcess(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), ScanFile()}) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
        const double s = kgbench::Seconds(start);
        state.SetIterationTime(s);
        total += s;
    }
    g_djpegSeconds = total / double(state.iterations());
    g_djpegCpu = (kgbench::CpuSeconds(RUSAGE_CHILDREN) - cpuBefore) / double(state.iterations());
}
BENCHMARK(BM_DjpegFullSize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// ShowOversize on the scan until the viewer has painted its first frame; each opening starts
// from a closed viewer, as the advertisement button does.
void BM_FirstFrame(benchmark::State& state)
{
    double total = 0, growth = 0, decoded = 0, cpu = 0;
    for (auto _ : state) {
        kg::CloseOversize();
        QCoreApplication::processEvents();
        const qint64 before = kg::ResidentBytes();
        PaintWatch watch;
        const double cpuStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        kg::ShowOversize(QStringLiteral("The Kestrana Gallerion    1984 Advertisement"), ScanFile());
        kg::OversizeViewer()->picChild()->installEventFilter(&watch);
        watch.wait();
        const double s = kgbench::Seconds(start);
        cpu += ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(s);
        total += s;
        growth = std::max(growth, double(kg::ResidentBytes() - before));
        decoded = double(kg::OversizeViewer()->picChild()->picture().sizeInBytes());
        kg::OversizeViewer()->picChild()->removeEventFilter(&watch);
    }
    kg::CloseOversize();
    g_firstFrameSeconds = total / double(state.iterations());
    g_firstFrameCpu = cpu / double(state.iterations());
    g_growthRatio = growth / decoded;
    state.counters["decoded_MB"] = decoded / 1e6;
    state.counters["rss_growth_MB"] = growth / 1e6;
    state.counters["growth_ratio"] = g_growthRatio;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One step of the horizontal scroll bar (its small change) until the frame is painted again.
void BM_ScrollStep(benchmark::State& state)
{
    kg::ShowOversize(QStringLiteral("The Kestrana Gallerion    1984 Advertisement"), ScanFile());
    kg::FrmScroll* w = kg::OversizeViewer();
    PaintWatch first;
    w->picChild()->installEventFilter(&first);
    first.wait();
    w->picChild()->removeEventFilter(&first);
    QScrollBar* bar = w->HScroll1();
    for (auto _ : state) {
        PaintWatch watch;
        w->picChild()->installEventFilter(&watch);
        const int next = bar->value() + bar->singleStep() > bar->maximum() ? 0 : bar->value() + bar->singleStep();
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(next);
        watch.wait();
        state.SetIterationTime(kgbench::Seconds(start));
        w->picChild()->removeEventFilter(&watch);
    }
    kg::CloseOversize();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    const auto app = kgbench::StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    ScanFile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_djpegSeconds > 0 && g_firstFrameSeconds > 0)
        std::printf("First frame / djpeg full-size decode: %.2f wall clock, %.2f processor time (target under 1.5)\n",
                    g_firstFrameSeconds / g_djpegSeconds, g_firstFrameCpu / g_djpegCpu);
    if (g_growthRatio > 0)
        std::printf("Resident growth / decoded image: %.2f (target under 1.3)\n", g_growthRatio);
    return 0;
}
