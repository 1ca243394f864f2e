// SPDX-License-Identifier: GPL-3.0-or-later
// The Kestrana Gallerion 2001: the program starts in its splash window.
#include "core/appstate.h"
#include "core/form1.h"
#include "core/form2.h"
#include "system/designfont.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kg::kAppTitle));
    // The captions' face before any window is built; without it the system's face stays.
    kg::InstallDesignFont();
    // The program ends only through its own exit paths, never because the splash closed
    // before the main window opened.
    QApplication::setQuitOnLastWindowClosed(false);
    kg::g.gbHWI = kg::IsHwiCommandLine(QApplication::arguments().mid(1));
    if (!kg::LoadSplash()->Load())
        return 0;
    // For the installation test: with KESTRANA_EXIT_WHEN_SHOWN set, the program prints
    // "main window shown" and ends as soon as its main window is on the screen.
    QTimer shown;
    if (qEnvironmentVariableIsSet("KESTRANA_EXIT_WHEN_SHOWN")) {
        QObject::connect(&shown, &QTimer::timeout, [] {
            if (kg::MainWindow() && kg::MainWindow()->isVisible()) {
                std::puts("main window shown");
                std::fflush(stdout);
                QApplication::exit(0);
            }
        });
        shown.start(50);
    }
    return QApplication::exec();
}
