// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the benchmark programs.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cmath>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kgbench {

// The start of every benchmark program: the offscreen platform unless one is set (under Xvfb,
// QT_QPA_PLATFORM=xcb paints as on a desktop), the application object, and Google Benchmark's
// flags.  Null after an unknown argument, which is reported; keep the result alive in main().
inline std::unique_ptr<QApplication> StartBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return nullptr;
    return app;
}

// Processor seconds (user and system) of `who`: RUSAGE_SELF (the process), RUSAGE_THREAD
// (this thread) or RUSAGE_CHILDREN (the children that have ended).
inline double CpuSeconds(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall-clock seconds since `since`.
inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The whole of main() for a benchmark program with no set-up or summary of its own.
inline int RunBenchmarks(int& argc, char** argv)
{
    const auto app = StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs a program to its end with its output discarded; its exit code, or -1 when it did not
// start, crashed or ran for more than a minute.
inline int RunProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// A camera-like picture: a smooth two-way colour gradient with soft shapes over it, lettering,
// and fine sensor-like noise, so that it compresses like a photograph rather than like a
// flat test card.
inline QImage CameraPhoto(QSize size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(1000 + index));
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = 40 + 180 * x / w + (index * 23) % 30;
            const int g = 60 + 150 * y / h;
            const int b = 200 - 120 * (x + y) / (w + h) + int(20 * std::sin((x + index * 97) * 0.004));
            line[x] = qRgb(r, g, b);
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        QRadialGradient grad(QPointF(rng.bounded(w), rng.bounded(h)), 100 + rng.bounded(500));
        grad.setColorAt(0, QColor(rng.bounded(256), rng.bounded(256), rng.bounded(256), 170));
        grad.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(grad);
        p.setPen(Qt::NoPen);
        p.drawEllipse(grad.center(), grad.radius(), grad.radius() * 0.7);
    }
    QFont font = p.font();
    font.setPixelSize(90);
    p.setFont(font);
    p.setPen(QColor(250, 250, 240));
    for (int row = 0; row < 8; ++row)
        p.drawText(120, 300 + row * 320,
                   QStringLiteral("Photograph %1 / row %2 - the quick brown fox").arg(index).arg(row));
    p.end();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(rng.bounded(21)) - 10;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}
// The console report, and at its end `finish` with the real time of every run by name
// (aggregates such as ".../real_time_median" included), for figures that compare runs.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    using Times = std::map<std::string, double>;
    explicit TimesReporter(std::function<void(const Times&)> finish) : m_finish(std::move(finish)) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_finish(m_times);
    }

private:
    std::function<void(const Times&)> m_finish;
    Times m_times;
};

} // namespace kgbench
