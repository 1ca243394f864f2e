// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/saverinstall.h"

#include "controls/designcontrol.h"
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
#include "copies/copyset.h"
#include "copies/saverpanel.h"
#include "copies/xscreensaver.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/settings.h"
#include "system/userfolders.h"

#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kg {

namespace {


bool g_installing = false;

bool CopyRunPending() { return g.gbCopyBusy && CopyPanelOpen() && MainWindow(); }

// Waits, with every window event running, while the photo run the installer started is on
// the copy panel; only a completed photo run clears g.gbCopyBusy.  The wait also ends when
// the panel closes without one (Cancel, a declined re-copy, a refused or incomplete run, a
// movie run started from the File menu in its place) or was never shown (too little
// space): the installer then falls back to the disc's photo folder rather than waiting for
// a run that will not come.
void WaitForCopyRun()
{
    if (!CopyRunPending())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!CopyRunPending())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}

QString ChoosePhotoFolder(const SaverPanelControls& c)
{
    if (c.selectedPhotos->isChecked())
        return ContentPath(folders::SaverPhotos, QString());
    if (CopySetComplete(kPhotoCopies))
        return ContentPath(folders::PhotoCopies, QString());
    g.giAnswer = MsgBox(QStringLiteral("To improve performance, the Kestrana photos may be copied from") + kCrLf
                            + QStringLiteral("the Kestrana Gallerion CDROM to your hard drive before you install")
                            + kCrLf + QStringLiteral("the Kestrana Gallerion Screen Saver.") + kCrLf + kCrLf
                            + QStringLiteral("Would you like to copy the photos now?"),
                        mb::YesNo | mb::Question);
    if (g.giAnswer != mb::Yes)
        return ContentPath(kDiscPhotos, QString());
    g.gbCopyBusy = true;
    g.gbCopyPhotos = true;
    ShowCopyPanel();
    WaitForCopyRun();
    // The copies are named only when the photo run completed and they are read as a set.
    if (!g.gbCopyBusy && CopySetComplete(kPhotoCopies))
        return ContentPath(folders::PhotoCopies, QString());
    g.gbCopyBusy = false;
    return ContentPath(kDiscPhotos, QString());
}

void WriteSaverSetting(const char* key, const QString& value)
{
    if (!SaveSetting(SaverSettingsApp(), QString::fromLatin1(kSaverSection), QString::fromLatin1(key), value))
        throw RuntimeError(rterr::PermissionDenied,
                           QStringLiteral("Permission denied: ") + SettingsFile(SaverSettingsApp()));
}

} // namespace

QString SaverSettingsApp()
{
    return QStringLiteral("SCRNSAVE: ") + QString::fromLatin1(kAppTitle);
}

QString SaverInstalledMessage()
{
    QString msg = QStringLiteral("The Kestrana Gallerion Screen Saver has been installed!") + kCrLf + kCrLf
        + QStringLiteral("If you have not already done so, you must now activate ") + kCrLf
        + QStringLiteral("the Kestrana Gallerion Screen Saver.") + kCrLf + kCrLf
        + QStringLiteral("To do this follow these steps:");
    for (const char* step : {"    1) Click the Start button on the Windows desktop ",
                             "    2) Click the Settings button                    ",
                             "    3) Click on Control Panel                       ",
                             "    4) Double click on the Display icon             ",
                             "    5) Select the Screen Saver tab                  ",
                             "    6) Click the dropdown arrow to the left of the Settings button",
                             "    7) Select Kestrana2001                              ",
                             "    8) Click OK                            "})
        msg += kCrLf + QString::fromLatin1(step);
    return msg;
}

void InstallScreenSaverClick()
{
    const SaverPanelControls c = SaverPanel();
    // A second click while the first installation waits for its copy run is ignored.
    if (!c.SSCommand6 || g_installing)
        return;
    g_installing = true;
    // The receiving folder's whole path, blanks included.
    const QString systemFolder = SystemFolder();
    g.gsErrCode = QStringLiteral("ER049");
    Trap(
        [&] {
            const QString photoFolder = ChoosePhotoFolder(c);
            g.gsErrCode = QStringLiteral("ER049"); // a copy run sets codes of its own
            WriteSaverSetting("Interval", QString::number(g.glSlideDelay / 1000));
            WriteSaverSetting("KestranasDir", photoFolder);
            MakePath(systemFolder);
            const QString installed = systemFolder + u'/' + QString::fromLatin1(kSaverProgramName);
            CopyFile(ProgramFolder() + u'\\' + QString::fromLatin1(kSaverProgramName), installed);
            MakeExecutable(NativePath(installed));
            RegisterWithXScreenSaver(NativePath(installed));
            MsgBox(SaverInstalledMessage(), mb::OKOnly);
            SetCaption(c.SSCommand6, QStringLiteral("Exit"));
        },
        [] { ReportError(); });
    g_installing = false;
}

} // namespace kg
