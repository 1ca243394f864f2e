// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared test set-up: a temporary content disc from the sample-disc writer, a temporary
// settings folder and program folder, the scripted message boxes and an observable
// EndProgram.
#include "system/msgbox.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kg {
class Form1;
}

namespace kgtest {

// Writes the small sample disc into `folder`; false on error.
bool WriteSmallDisc(const QString& folder);

// The folder of the small disc shared by the tests of one program (written once).
QString SharedSmallDisc();

class Environment {
public:
    // Resets the application state, installs the scripted boxes and the EndProgram hook,
    // points settings and the program folder at temporary folders, and maps the shared
    // small disc as drive E: (or no drives at all).
    explicit Environment(bool withDisc = true);
    ~Environment();

    QString discFolder() const { return m_disc; }
    QString programFolder() const { return m_program.path(); }
    QString configFolder() const { return m_config.path(); }
    std::shared_ptr<kg::ScriptedMsgBox> boxes;
    int endCalls = 0;

    // Maps drive letters, e.g. "E=/x;F=/y".
    static void SetDrives(const QString& table);
    // Finds the drives as a user's are found, without KESTRANA_DRIVES: from the mount table
    // `table` (the text of /proc/self/mounts), its mount points taken below `root`.
    static void SetMounts(const QByteArray& table, const QString& root);

private:
    QString m_disc;
    QTemporaryDir m_program;
    QTemporaryDir m_config;
};

// For what set-up installs: skips the test with the reason where it may be missing, and
// fails it in CI (CI=true), where a skip would hide a check that did not run.
#define KG_SKIP_UNLESS_CI(reason)                                                                  \
    do {                                                                                           \
        const QString why = (reason);                                                              \
        if (qgetenv("CI") == "true")                                                               \
            QFAIL(qPrintable(QStringLiteral("required in CI: ") + why));                           \
        QSKIP(qPrintable(why));                                                                    \
    } while (false)

// Permission cases mean nothing to root, who reads and writes every file.  Run as root, this
// runs the current test function again in a child process of this test program that has
// dropped to the user "nobody" (its HOME and TMPDIR a fresh folder of that user's), records
// the child's result, and returns false: the caller returns.  Run as anyone else it returns
// true and the caller goes on with the case itself.
bool RunsUnprivileged();
#define KG_RUN_UNPRIVILEGED()                                                                      \
    do {                                                                                           \
        if (!kgtest::RunsUnprivileged())                                                           \
            return;                                                                                \
    } while (false)

// The program as a user meets it after start-up: the small disc as drive E:, the catalogue
// loaded, an 800 x 600 screen and the main window shown, waiting for its first click.
// Unloads the document viewer and the main window at the end.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();
    Environment env;
    kg::Form1* f = nullptr;
};

} // namespace kgtest
