#pragma once
// Small helpers shared by the benchmark programs.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kgbench {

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
