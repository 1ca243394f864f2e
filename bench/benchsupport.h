#pragma once
// Small helpers shared by the benchmark programs.
#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace kgbench
