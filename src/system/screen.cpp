// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/screen.h"

#include "system/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kg {

namespace {
// This test size is used only when both values are positive, so 0, 0 (or either value zero) falls
// back to the real screen.
int g_testW = 0, g_testH = 0;
Pointer g_pointer = Pointer::Default;
bool g_taskbarHidden = false;

// The test size comes first, then the primary screen's size. When there is no screen at all, 800 ×
// 600 is used.
QSize ScreenPx()
{
    if (g_testW > 0 && g_testH > 0)
        return QSize(g_testW, g_testH);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->size();
    return QSize(800, 600);
}
} // namespace

// Pixels times 15: a screen 1024 pixels wide is 15360 twips.
int ScreenWidthTwips() { return PxToTwips(ScreenPx().width()); }
int ScreenHeightTwips() { return PxToTwips(ScreenPx().height()); }

void SetScreenSizeForTesting(int widthPx, int heightPx)
{
    g_testW = widthPx;
    g_testH = heightPx;
}

bool IsScreenSize(int width, int height)
{
    return ScreenWidthTwips() == PxToTwips(width) && ScreenHeightTwips() == PxToTwips(height);
}

// Setting the pointer it already has does nothing. Otherwise every stacked override cursor is
// popped, and Hourglass pushes exactly one wait cursor, so there is never more than one. Without
// an application object only the stored state changes.
void SetMousePointer(Pointer p)
{
    if (p == g_pointer)
        return;
    g_pointer = p;
    if (!qApp)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (p == Pointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

Pointer MousePointer() { return g_pointer; }

long FindTaskbar() { return 1; }

// The flag is set even when no window is given.
void HideTaskbar(QWidget* mainWindow)
{
    g_taskbarHidden = true;
    if (mainWindow)
        mainWindow->showFullScreen();
}

void ShowTaskbar(QWidget* mainWindow)
{
    // Leaves full screen; a minimized window stays minimized.
    if (g_taskbarHidden && mainWindow && (mainWindow->windowState() & Qt::WindowFullScreen))
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowFullScreen);
    // The flag is cleared in every case, whether or not a window was changed.
    g_taskbarHidden = false;
}

bool TaskbarHidden() { return g_taskbarHidden; }

} // namespace kg
