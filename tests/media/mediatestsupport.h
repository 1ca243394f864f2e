// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers of the media tests: files written on the spot and bounded waits on the
// movie window, which is shown modally.
#include "media/frmmovie.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTimer>
#include <functional>

namespace mediatest {

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `action` on the movie window once it is shown and `ready` holds, polling every 10 ms.
// After five seconds without that, the window is closed so that the modal loop ends, and
// `*timedOut` is set.
inline void WhenMovieWindow(const std::function<bool(kg::FrmMovie*)>& ready,
                            const std::function<void(kg::FrmMovie*)>& action, bool* timedOut, int tries = 500)
{
    QTimer::singleShot(10, [=] {
        kg::FrmMovie* w = kg::MovieWindow();
        if (w && w->isVisible() && ready(w)) {
            action(w);
            return;
        }
        if (tries > 0) {
            WhenMovieWindow(ready, action, timedOut, tries - 1);
            return;
        }
        *timedOut = true;
        if (w)
            w->close();
    });
}

} // namespace mediatest
