// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: loading and closing, the status-bar and help items, the
// clicks and keys on its own surface and controls, and the one window's lifetime.
#include "core/form1.h"

#include "browser/documents.h"
#include "browser/selection.h"
#include "browser/stepping.h"
#include "catalogue/catalogue.h"
#include "controls/mediacontrol.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1internal.h"
#include "core/form2.h"
#include "core/mainwindowlink.h"
#include "richtext/richtextview.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/process.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/settings.h"
#include "system/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace kg {

namespace {

// QPointer becomes null by itself when the window is deleted, so the accessors below return
// nullptr once it is gone.
QPointer<Form1> g_main;

const QString kSettingsSection = QStringLiteral("Settings");

QString AppName() { return QString::fromLatin1(kAppTitle); }

} // namespace

namespace form1 {

// Index in parentheses of a control-array name ("mnuArt(3)" -> 3), -1 without one.
int IndexOf(const QString& name, const QString& array)
{
    // For "mnuArt(3)" with "mnuArt", mid(7, 1) gives "3". A name with "()" or non-digits between
    // the brackets fails toInt and gives -1.
    if (!name.startsWith(array + u'(') || !name.endsWith(u')'))
        return -1;
    bool ok = false;
    const int i = name.mid(array.size() + 1, name.size() - array.size() - 2).toInt(&ok);
    return ok ? i : -1;
}

} // namespace form1

QString Form1::HelpFile()
{
    return ProgramFolder() + QStringLiteral("/Kestrana2001.html");
}

QWidget* Form1::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

QAction* Form1::menuItem(const QString& name) const
{
    return m_items.value(name);
}

QPushButton* Form1::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

QPushButton* Form1::yearButton(int k) const
{
    return findChild<QPushButton*>(QStringLiteral("cmdYR(%1)").arg(k));
}

void Form1::Load()
{
    // Doubling the ampersands makes the item show them literally instead of treating them as
    // mnemonics.
    if (QAction* mag = menuItem(QStringLiteral("mnuMag(1)")))
        mag->setText(EscapeAmpersands(mag->text()));
    SetMousePointer(Pointer::Default);
    UnloadSplash();
    if (g.gbHWI)
        control(QStringLiteral("ReloadArray"))->setVisible(true);
    g.gsDocFile = g.gsDataRoot + QStringLiteral("\\richtext\\desc.rtf");
    m_frame1->raise();
    // Settings are stored in twips and converted to pixels only when used; without saved values,
    // the window opens at 0, 0 with the full screen size.
    const int left = GetSettingNumber(AppName(), kSettingsSection, QStringLiteral("MainLeft"), 0);
    const int top = GetSettingNumber(AppName(), kSettingsSection, QStringLiteral("MainTop"), 0);
    const int width = GetSettingNumber(AppName(), kSettingsSection, QStringLiteral("MainWidth"), ScreenWidthTwips());
    const int height = GetSettingNumber(AppName(), kSettingsSection, QStringLiteral("MainHeight"), ScreenHeightTwips());
    move(TwipsToPx(left), TwipsToPx(top));
    resize(TwipsToPx(width), TwipsToPx(height));
    show();
}

void Form1::HideStatusClick()
{
    // The item's caption doubles as the state: "HideStatusBar" means the taskbar is currently
    // shown, so clicking it hides the taskbar.
    QAction* item = menuItem(QStringLiteral("mnuHideStatus"));
    // The taskbar handle is looked up again on each click, not kept from an earlier one.
    g.ghTaskbar = FindTaskbar();
    if (item->text() != QLatin1String("HideStatusBar")) {
        ShowTaskbar(this);
        item->setText(QStringLiteral("HideStatusBar"));
        return;
    }
    // Hiding the taskbar makes the window full screen: it covers the whole screen from
    // 0, 0 and the desktop's panels, which is what placing it at 0, 0 a little larger than
    // the screen does on a desktop with a taskbar window.
    HideTaskbar(this);
    item->setText(QStringLiteral("ShowStatusBar"));
}

void Form1::ContentsClick()
{
    // The help document lives beside the program; the desktop's viewer shows it.
    const QString file = HelpFile();
    if (!QFile::exists(file)) {
        MsgBox(QStringLiteral("Unable to open the help file:\r\n") + file, mb::OKOnly | mb::Exclamation);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void Form1::BareClick()
{
    FirstClick();
}

void Form1::ReloadArrayClick()
{
    // Maintenance: read the photograph folder again and show the next photograph.
    LoadPhotoArray();
    NextPhoto();
}

void Form1::QueryUnload()
{
    // Each step is passed as its own entry, so the media close, taskbar restore and settings save
    // are separate calls.
    IgnoreErrors({
        [&] { m_media->command(QStringLiteral("close")); },
        [&] { ShowTaskbar(this); },
        [&] {
            // A minimized window's position and size are not its normal ones, so they are not
            // saved.
            if (!isMinimized()) {
                SaveSetting(AppName(), kSettingsSection, QStringLiteral("MainLeft"), QString::number(PxToTwips(x())));
                SaveSetting(AppName(), kSettingsSection, QStringLiteral("MainTop"), QString::number(PxToTwips(y())));
                SaveSetting(AppName(), kSettingsSection, QStringLiteral("MainWidth"), QString::number(PxToTwips(width())));
                SaveSetting(AppName(), kSettingsSection, QStringLiteral("MainHeight"), QString::number(PxToTwips(height())));
            }
        },
    });
    EndProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // m_unloading ensures QueryUnload runs only once, even when a close arrives again during the
    // program's end; the close is always accepted.
    if (!m_unloading) {
        m_unloading = true;
        QueryUnload();
    }
    event->accept();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A full-screen window is the hidden-taskbar state itself; any other resize brings the
    // taskbar back.
    QAction* item = menuItem(QStringLiteral("mnuHideStatus"));
    // item may be null before the menu exists; the isFullScreen test keeps the full-screen state
    // set by HideTaskbar from undoing itself.
    if (item && item->text() != QLatin1String("HideStatusBar") && !isFullScreen()) {
        ShowTaskbar(this);
        item->setText(QStringLiteral("HideStatusBar"));
    }
}

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Minimizing or restoring brings the taskbar back, as resizing does.
        QAction* item = menuItem(QStringLiteral("mnuHideStatus"));
        if (item && item->text() != QLatin1String("HideStatusBar") && (isMinimized() || !isFullScreen())) {
            ShowTaskbar(this);
            item->setText(QStringLiteral("HideStatusBar"));
        }
    } else if (event->type() == QEvent::ActivationChange && !isActiveWindow() && g.gbSlideShow) {
        if (m_panYear->caption() != QLatin1String("panYear"))
            m_image4->setVisible(true);
        RestoreMainWindow();
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the bare client area still reaches the base handler, while clicks on the details
    // and the file name are consumed.
    if (watched == m_client && event->type() == QEvent::MouseButtonPress) {
        BareClick();
    } else if (m_rtbDetails && watched == m_rtbDetails->viewport() && event->type() == QEvent::MouseButtonPress) {
        DetailsClick();
        return true;
    } else if (watched == m_txtFile && event->type() == QEvent::MouseButtonPress) {
        TxtFileClick();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        // Key presses on buttons named cmdYR(k) with k of 1 or more are forwarded; comma and '<'
        // both pass 188, and period and '>' both pass 190.
        const int k = form1::IndexOf(watched->objectName(), QStringLiteral("cmdYR"));
        if (k >= 1) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            // Space is not consumed, so the button also receives it after YearButtonKey.
            case Qt::Key_Space: YearButtonKey(k, 32); break;
            case Qt::Key_Comma:
            case Qt::Key_Less: YearButtonKey(k, 188); return true;
            case Qt::Key_Period:
            case Qt::Key_Greater: YearButtonKey(k, 190); return true;
            default: break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

Form1* MainWindow()
{
    return g_main.data();
}

Form1* LoadMainWindow()
{
    // The window is built and loaded only once; later calls return the same window.
    if (!g_main) {
        g_main = new Form1;
        g_main->Load();
    }
    return g_main.data();
}

void UnloadMainWindow()
{
    if (g_main) {
        Form1* w = g_main.data();
        // The pointer is cleared before hide and delete, so code that runs during teardown already
        // finds no main window.
        g_main.clear();
        w->hide();
        delete w;
    }
}

QWidget* LoadedMainWindow()
{
    return g_main.data();
}

void FocusYearButton(int index)
{
    if (!g_main)
        return;
    // Nothing happens if the window is not loaded or has no button with this index.
    if (QPushButton* b = g_main->yearButton(index))
        b->setFocus();
}

} // namespace kg
