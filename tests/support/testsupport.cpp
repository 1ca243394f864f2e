// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "catalogue/catalogue.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "viewer/txtform.h"
#include "system/paths.h"
#include "system/process.h"
#include "system/screen.h"
#include "system/designfont.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace kgtest {

bool WriteSmallDisc(const QString& folder)
{
    QProcess p;
    // Starts the sample-disc writer whose path is fixed at build time through KG_SAMPLEDISC,
    // asking it to write the small disc into folder.
    p.start(QStringLiteral(KG_SAMPLEDISC), {QStringLiteral("--small"), folder});
    // Three outcomes count as failure: no finish within 120000 ms, an abnormal exit such as a
    // crash, or a non-zero exit code.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("sample disc writer failed: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString SharedSmallDisc()
{
    // Both statics live until the test program exits, so every Environment in one program gets the
    // same folder and the disc is written at most once.
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        // The flag is set before writing, so a failed write is never retried; qFatal ends the
        // program in that case.
        written = true;
        if (!WriteSmallDisc(dir.path()))
            qFatal("cannot write the sample disc");
    }
    return dir.path();
}

namespace {

// Runs this test program's `function` as uid/gid from `program`; the child's exit code, or
// -1 when it could not be started.
int RunAs(const QString& program, const char* function, uid_t uid, gid_t gid, const QString& home)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments({QString::fromLatin1(function)});
    // The child starts from the parent's environment, with HOME, TMPDIR and XDG_RUNTIME_DIR moved
    // to the fresh folder that belongs to the target user.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(name), home);
    child.setProcessEnvironment(env);
    // Forwarded channels put the child's test output in the parent's log, which the message "see
    // above" relies on.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // This runs in the child before the program starts: groups are cleared and the gid set while
    // still root, because after setuid the other two calls would be refused; geteuid catches a
    // drop that reported success but left root.
    child.setChildProcessModifier([uid, gid] {
        // Exit code 125: the privileges could not be dropped (the case must not run as root).
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
            ::_exit(125);
    });
    child.start();
    if (!child.waitForStarted(30000))
        return -1;
    child.waitForFinished(240000);
    // -2 stands for a child that did not end with a normal exit, such as one killed by a signal.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}

} // namespace

bool RunsUnprivileged()
{
    // Any user but root runs the case here, so true lets the caller carry on.
    if (::geteuid() != 0)
        return true;
    // This name is passed as the child's only argument, which QTest takes as the one test function
    // to run.
    const char* function = QTest::currentTestFunction();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        QTest::qFail("running as root and there is no user \"nobody\" to run the case as", __FILE__, __LINE__);
        return false;
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    QTemporaryDir home;
    // The folder is given to that user so the child can write its HOME and TMPDIR there; chown
    // needs root, which holds on this path.
    if (!home.isValid() || ::chown(QFile::encodeName(home.path()).constData(), uid, gid) != 0) {
        QTest::qFail("cannot make a folder for the user \"nobody\"", __FILE__, __LINE__);
        return false;
    }
    qInfo("running %s as the user \"nobody\" (uid %u)", function, unsigned(uid));
    int code = RunAs(QCoreApplication::applicationFilePath(), function, uid, gid, home.path());
    if (code == -1) {
        // The test program lies where that user cannot reach it: run a copy of it.
        const QString copy = home.path() + QStringLiteral("/") + QCoreApplication::applicationName();
        // The copy gets read and execute bits for others so the dropped user can start it; if
        // copying fails, code stays -1.
        if (QFile::copy(QCoreApplication::applicationFilePath(), copy)
            && QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther))
            code = RunAs(copy, function, uid, gid, home.path());
    }
    // 125 comes from the child modifier, -1 and -2 from RunAs, other values from the case itself;
    // false is returned even on success so the caller's body never runs as root.
    if (code != 0) {
        const QByteArray why = code == 125  ? QByteArray("could not drop to the user \"nobody\"")
                               : code == -1 ? QByteArray("could not start the test program as the user \"nobody\"")
                               : code == -2 ? QByteArray("the case crashed or hung as the user \"nobody\"")
                                            : QByteArray("the case failed as the user \"nobody\" (see above)");
        QTest::qFail(why.constData(), __FILE__, __LINE__);
    }
    return false;
}

void Environment::SetDrives(const QString& table)
{
    qputenv("KESTRANA_DRIVES", table.toLocal8Bit());
    kg::ResetDriveTable();
}

void Environment::SetMounts(const QByteArray& table, const QString& root)
{
    // Removing the variable makes drive lookup use the mount table given here instead.
    qunsetenv("KESTRANA_DRIVES");
    kg::SetMountTableForTesting(table, root);
    kg::ResetDriveTable();
}

Environment::Environment(bool withDisc)
{
    // The program's own caption face, as at start-up (loaded once per test program).
    static const bool fontInstalled = !kg::InstallDesignFont().isEmpty();
    Q_UNUSED(fontInstalled);
    // Settings and runtime files share one temporary folder, deleted with this Environment.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", m_config.path().toLocal8Bit());
    kg::ResetAppState();
    kg::ResetEndProgram();
    kg::SetProgramFolderForTesting(m_program.path());
    kg::SetScreenSizeForTesting(0, 0);
    boxes = std::make_shared<kg::ScriptedMsgBox>();
    kg::SetMsgBoxService(boxes);
    // The hook captures this, so the destructor has to clear it before the object is gone.
    kg::SetEndProgramHook([this] { ++endCalls; });
    if (withDisc) {
        m_disc = SharedSmallDisc();
        SetDrives(QStringLiteral("E=") + m_disc);
    } else {
        SetDrives(QString());
    }
}

Environment::~Environment()
{
    // Undoes the global services and test overrides, so a later Environment in the same program
    // starts from the defaults.
    kg::ReleaseInstanceLock();
    kg::SetMsgBoxService(nullptr);
    kg::SetEndProgramHook(nullptr);
    kg::SetProgramFolderForTesting(QString());
    kg::SetMountTableForTesting(std::nullopt);
    kg::SetScreenSizeForTesting(0, 0);
    kg::SetMousePointer(kg::Pointer::Default);
}

MainWindowFixture::MainWindowFixture()
{
    // env is a member, so it is built before this body runs and drive E: already maps to the small
    // disc.
    kg::g.gsDataRoot = kg::g.gsPhotoRoot = QStringLiteral("E:");
    kg::LoadPhotoArray();
    kg::g.gbFirstClick = true;
    kg::SetScreenSizeForTesting(800, 600);
    f = kg::LoadMainWindow();
    // An active window lets key and focus events from the tests reach it.
    QApplication::setActiveWindow(f);
}

MainWindowFixture::~MainWindowFixture()
{
    kg::UnloadDocViewer();
    kg::UnloadMainWindow();
}

} // namespace kgtest
