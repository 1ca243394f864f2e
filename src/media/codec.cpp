// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/codec.h"

#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/launch.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/process.h"
#include "system/runtime.h"

#include <QPointer>
#include <QWidget>

namespace kg {

namespace {

// Changes a window's enabled state but does nothing for a null pointer, so a main window or
// companion that is absent or already destroyed is skipped.
void SetEnabled(QWidget* window, bool enabled)
{
    if (window)
        window->setEnabled(enabled);
}

} // namespace

QString CodecQuestionText()
{
    return QStringLiteral("If you are experiencing difficulties running the Kestrana movies,") + kCrLf +
           QStringLiteral("you may need to install the Intel Indeo Video Software.") + kCrLf + kCrLf +
           QStringLiteral("Would you like to install this software now?");
}

QString CodecInstallerPath()
{
    return g.gsDataRoot + QStringLiteral("\\IndeoVideo\\iv5play.exe");
}

bool OfferCodecInstaller(QWidget* alsoDisable)
{
    g.gsMsg = CodecQuestionText();
    // The answer is also kept in g.giAnswer; any answer other than Yes returns false before
    // anything is started.
    g.giAnswer = MsgBox(g.gsMsg, mb::YesNo | mb::Question);
    if (g.giAnswer != mb::Yes)
        return false;

    // The movies themselves play without this installer (FFmpeg's decoders in libmpv read
    // Indeo); it runs only because the user asked for it.  How a Windows installer starts
    // on this system is decided in system/launch.h.
    const QPointer<QWidget> other(alsoDisable);
    return Trap(
        [&] {
            g.gsErrCode = QStringLiteral("ER003");
            // An empty command line means the installer cannot be started on this system; it is
            // raised as file-not-found so that the error path reports it under ER003.
            const QString command = LaunchCommandLine(NativePath(CodecInstallerPath()));
            if (command.isEmpty())
                throw RuntimeError(rterr::FileNotFound, QStringLiteral("The installer cannot be started"));
            SetEnabled(MainWindow(), false);
            // `other` is a QPointer, so if the companion window is destroyed while the installer
            // runs it reads as null and SetEnabled skips it.
            SetEnabled(other, false);
            // Both windows stay disabled for as long as ShellAndWait blocks; a result of -1 is
            // taken as the installer never having started.
            const int exitCode = ShellAndWait(command);
            SetEnabled(MainWindow(), true);
            SetEnabled(other, true);
            if (exitCode == -1)
                throw RuntimeError(rterr::FileNotFound, QStringLiteral("The installer cannot be started"));
        },
        [&] {
            SetEnabled(other, true);
            ReportError();
        });
}

void VideoClick()
{
    // From the main window's menu there is no companion window, so only the main window is
    // disabled during the install.
    OfferCodecInstaller();
}

} // namespace kg
