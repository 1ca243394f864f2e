// SPDX-License-Identifier: GPL-3.0-or-later
// A booklet printed through a real CUPS queue: a private cupsd (its own configuration,
// socket and spool in a temporary folder, reached through CUPS_SERVER) with a raw queue
// whose backend writes every job to a numbered file.  Where cupsd cannot be started the test
// is skipped, saying why; in CI (CI=true), whose set-up installs CUPS, it fails instead.
#include "bookletfixture.h"
#include "pdfcheck.h"
#include "system/printer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kgtest;

namespace {

// The queue's backend: "kgjob:/folder" copies job N to /folder/job-0000N.pdf.
const char* const kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct kgjob "Unknown" "Kestrana test queue"'; exit 0; fi
out=${DEVICE_URI#kgjob:}
n=$(printf %05d "$1")
if [ -n "$6" ]; then cp "$6" "$out/job-$n.tmp"; else cat > "$out/job-$n.tmp"; fi
mv "$out/job-$n.tmp" "$out/job-$n.pdf"
)";

// Returns true only if opening, a complete write and setting the permissions all succeed. It stops
// at the first failing step.
bool WriteFile(const QString& path, const QByteArray& data, QFile::Permissions permissions)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.setPermissions(permissions);
}

} // namespace

// `initTestCase` starts one cupsd for the whole class under `m_root`, sets up the kgtest queue,
// and points CUPS_SERVER at it. `cleanupTestCase` stops that server again. The single test prints
// through this queue and reads back the files the backend leaves in `m_jobs`.
class TestCups : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    // The cupsd process started in the foreground. It is still running at cleanup unless it
    // already exited or was never started.
    QProcess m_cupsd;
    // The folder the kgjob backend writes job files into. It is also the queue's device URI path.
    QString m_jobs;

    QString path(const QString& name) const { return m_root.path() + u'/' + name; }
    // Returns an empty string when the log cannot be read. Its text is added to the message when
    // cupsd fails to start.
    QString errorLog() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    // Runs a CUPS client tool against the private server; its error output when it failed.
    QString client(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.start(tool, args);
        // A timeout after 30 seconds, a crash or a nonzero exit all count as failure. An empty
        // result means success.
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return QString();
    }

private slots:
    void initTestCase()
    {
        const QStringList sbin{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        // cupsd and lpadmin are searched for only in /usr/sbin and /sbin.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
        const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            KG_SKIP_UNLESS_CI(QStringLiteral("cupsd or lpadmin is not installed (scripts/setup.sh installs "
                                            "cups-daemon and cups-client)"));

        // cupsd hands jobs to its backends as another user: the folders must be reachable.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(m_root.path(), open);
        for (const char* dir : {"spool", "tmp", "cache", "state", "log", "jobs", "bin/backend", "bin/filter"})
            QDir().mkpath(path(QLatin1String(dir)));
        m_jobs = path(QStringLiteral("jobs"));
        // The jobs folder is writable by everyone, because the backend may run as a user other
        // than the test's own.
        QFile::setPermissions(m_jobs, open | QFile::WriteGroup | QFile::WriteOther);
        // The system's CUPS helper folders are linked into the private ServerBin. The backend and
        // filter folders stay private, so the backend folder holds only kgjob.
        for (const char* dir : {"daemon", "notifier", "monitor", "driver", "cgi-bin"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(dir), path(QStringLiteral("bin/") + QLatin1String(dir)));
        const QString socket = path(QStringLiteral("cups.sock"));
        // cupsd listens only on a socket file under `m_root`, with authentication off and every
        // request allowed.
        const QByteArray conf = QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                               "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                               "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                               "    Allow all\n  </Limit>\n</Policy>\n")
                                    .arg(socket)
                                    .toLocal8Bit();
        // `arg` replaces every "%1", so all the server's folders and logs lie under `m_root`.
        const QByteArray files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                                "StateDir %1/state\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                                                "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                                "PageLog %1/log/page_log\n")
                                     .arg(m_root.path())
                                     .toLocal8Bit();
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(WriteFile(path(QStringLiteral("cupsd.conf")), conf, readable));
        QVERIFY(WriteFile(path(QStringLiteral("cups-files.conf")), files, readable));
        // Run as root (the owner) when cupsd runs as root, so it may write the job files.
        QVERIFY(WriteFile(path(QStringLiteral("bin/backend/kgjob")), kBackend,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // Merged channels let `readAll` collect both output streams for the skip message.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // "-f" keeps cupsd in the foreground so QProcess can watch it; "-c" and "-s" name the two
        // private configuration files.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
        m_cupsd.waitForStarted(15000);
        const QDeadlineTimer deadline(15000);
        // The loop polls for the socket for up to 15 seconds and stops early if cupsd exits.
        while (!QFile::exists(socket) && m_cupsd.state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(50);
        if (!QFile::exists(socket) || m_cupsd.state() != QProcess::Running) {
            KG_SKIP_UNLESS_CI(QStringLiteral("a private cupsd could not be started: ")
                             + QString::fromLocal8Bit(m_cupsd.readAll()) + errorLog() + m_cupsd.errorString());
        }

        // CUPS_SERVER is set here so that both lpadmin and the application reach the private
        // server. PRINTER and LPDEST are removed so that neither can choose a different
        // destination.
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        // The raw queue kgtest, enabled with "-E", passes each job unchanged to the kgjob backend.
        QString failed = client(lpadmin, {QStringLiteral("-p"), QStringLiteral("kgtest"), QStringLiteral("-E"),
                                          QStringLiteral("-v"), QStringLiteral("kgjob:") + m_jobs,
                                          QStringLiteral("-m"), QStringLiteral("raw")});
        if (failed.isEmpty())
            failed = client(lpadmin, {QStringLiteral("-d"), QStringLiteral("kgtest")});
        if (!failed.isEmpty())
            KG_SKIP_UNLESS_CI(QStringLiteral("the private cupsd refused the test queue: ") + failed);
    }

    void cleanupTestCase()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            // If cupsd has not stopped 10 seconds after `terminate`, it is killed.
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
        qunsetenv("CUPS_SERVER");
    }

    void bookletIsOneJobPerDocumentInOrder()
    {
        // `false` leaves KESTRANA_PRINT_PDF unset, so the printer resolves to the native kgtest
        // queue, as the next two checks confirm.
        Booklet b(false);
        QCOMPARE(kg::Printer::Instance().Device()->outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(kg::Printer::Instance().Device()->printerName(), QStringLiteral("kgtest"));
        b.print({3, 4}, QStringLiteral("1999"), QStringLiteral("2001"));
        // Printing to a queue writes no file, so only the success message is shown.
        QCOMPARE(b.prompts(), QStringList{QStringLiteral("Booklet printed!\r\n")}); // no file to announce

        const QStringList expected{"99desc", "99", "A0desc", "A0", "A1desc", "A1"};
        QStringList jobs;
        // cupsd hands jobs to the backend asynchronously, so the test polls the jobs folder for up
        // to 60 seconds.
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            // The backend pads job numbers to five digits, so name order is job order: job-00009
            // sorts before job-00010.
            jobs = QDir(m_jobs).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
            if (jobs.size() >= expected.size())
                break;
            QThread::msleep(100);
        }
        QCOMPARE(jobs.size(), expected.size());
        for (int i = 0; i < jobs.size(); ++i)
            QCOMPARE(Markers(PdfText(m_jobs + u'/' + jobs[i])), QStringList{expected[i]});
    }
};

QTEST_MAIN(TestCups)
#include "test_cups.moc"
