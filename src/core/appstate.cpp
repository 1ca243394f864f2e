// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/appstate.h"

#include <QStringList>

namespace kg {

AppState g;

void ResetAppState()
{
    // Assigning a default AppState puts every field back to its initializer.
    g = AppState{};
    Err().Clear();
}

bool IsHwiCommandLine(const QStringList& argsAfterProgram)
{
    // The arguments are joined with spaces, so "HW I" in two arguments does not match.
    return argsAfterProgram.join(u' ') == QLatin1String("HWI");
}

QString EscapeAmpersands(const QString& text)
{
    QString result;
    QString rest = text;
    qsizetype pos;
    while ((pos = rest.indexOf(u'&')) >= 0) {
        result += rest.left(pos + 1);
        result += u'&';
        rest = rest.mid(pos + 1);
    }
    return result + rest;
}

} // namespace kg
