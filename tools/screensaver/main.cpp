// SPDX-License-Identifier: GPL-3.0-or-later
// Kestrana2001.scr: shows the Kestrana photographs the screen-saver installation chose, one
// after another, each for the chosen number of seconds.
//
//   Kestrana2001.scr                  full screen; a key press, a click or a mouse movement
//                                     ends it
//   Kestrana2001.scr -root            as an XScreenSaver display program: draws into the
//                                     window named by XSCREENSAVER_WINDOW, or else into the
//                                     root window; XScreenSaver ends it
//   Kestrana2001.scr -window-id ID    draws into window ID (decimal or 0x hexadecimal)
//
// It reads "Interval" and "KestranasDir" from the settings the installation wrote
// ("SCRNSAVE: The Kestrana Gallerion 2001", section "Settings").  Off X11 (Wayland, no
// display server) the two embedded modes fall back to full screen.
#include "copies/saverwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <optional>

namespace {

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<WId> ParseWindowId(const QString& text)
{
    bool ok = false;
    const qulonglong id = text.trimmed().toULongLong(&ok, 0);
    if (!ok || id == 0)
        return std::nullopt;
    return WId(id);
}

std::optional<WId> RootWindow()
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return std::nullopt;
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (!it.rem)
        return std::nullopt;
    return WId(it.data->root);
}

QSize WindowSize(WId window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return {};
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(window)), nullptr);
    if (!reply)
        return {};
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

const char* const kUsage = "usage: Kestrana2001.scr [-root | -window-id ID]\n";

// A bad command line: what is wrong, then how the program is called.  Exit code 2.
int BadArguments(const QString& what)
{
    std::fprintf(stderr, "Kestrana2001.scr: %s\n%s", qPrintable(what), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrana2001"));

    std::optional<WId> host;
    const QStringList args = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("-root") || a == QLatin1String("--root")) {
            host = ParseWindowId(qEnvironmentVariable("XSCREENSAVER_WINDOW"));
            if (!host)
                host = RootWindow();
        } else if (a == QLatin1String("-window-id") || a == QLatin1String("--window-id")) {
            if (i + 1 == args.size())
                return BadArguments(QStringLiteral("%1 needs a window id").arg(a));
            host = ParseWindowId(args.at(++i));
            if (!host)
                return BadArguments(QStringLiteral("\"%1\" is not a window id (a decimal or 0x hexadecimal number)").arg(args.at(i)));
            // On X11 the window must be there; elsewhere the program falls back to full screen.
            if (X11Connection() && !WindowSize(*host).isValid())
                return BadArguments(QStringLiteral("there is no window %1 on the display").arg(args.at(i)));
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a.compare(QLatin1String("/s"), Qt::CaseInsensitive) != 0) {
            return BadArguments(QStringLiteral("unknown argument \"%1\"").arg(a));
        }
    }

    const QSize hostSize = host ? WindowSize(*host) : QSize();
    kg::SaverWindow window(kg::ReadSaverShow(), !hostSize.isValid());
    QObject::connect(&window, &kg::SaverWindow::ended, &app, &QCoreApplication::quit);
    if (hostSize.isValid()) {
        // A child of the other program's window, filling it.
        window.setAttribute(Qt::WA_NativeWindow);
        window.winId();
        window.windowHandle()->setParent(QWindow::fromWinId(*host));
        window.setGeometry(QRect(QPoint(0, 0), hostSize));
        window.show();
    } else {
        window.showFullScreen();
        window.activateWindow();
    }
    return app.exec();
}
