// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/resolution.h"

#include "core/appstate.h"
#include "system/msgbox.h"
#include "system/screen.h"
#include "system/twips.h"

namespace kg {

// The blank stands where a minus sign would go, so 800 gives " 800" and -5 gives "-5". The message
// adds no blank of its own after "at" and "by".
QString NumberText(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString ResolutionAdvice()
{
    // The twips come from pixels times 15, so dividing by 15 gives back the screen's logical pixel
    // size exactly: 15360 twips show as 1024.
    const int width = TwipsToPx(ScreenWidthTwips());
    const int height = TwipsToPx(ScreenHeightTwips());
    const char* const lines[] = {
        "The optimum setting for the Kestrana Gallerion is 800 by 600 pixels.",
        "",
        "Also, The Kestrana Gallerion requires that the Small Fonts display setting is selected.",
        "",
        "To change your resolution and font size settings perform the following steps:",
        "    1)  Click the right mouse button while the cursor is on the Windows desktop.",
        "    2)  Select the Properties option from the window that will be displayed.",
        "    3)  Select the Settings tab.",
        "    4)  Adjust the Screen area Slide control to 800x600.",
        "    5)  You may also want to set the Colors to the highest level allowed by your",
        "         graphics card.",
        "    6)  To change the font size setting:",
        "          Click the Advanced button on the bottom right of the above window.",
        "          Select Small Fonts from the font size drop-down list box.",
        "",
        "You may now have to re-start your computer for the new settings to take affect.",
    };
    // The heading is followed by two line breaks, then each advice line with its own break. A 1024
    // × 768 screen starts "Your current screen resolution is set at 1024 by 768".
    QString msg = QStringLiteral("Your current screen resolution is set at ") + NumberText(width) +
                  QStringLiteral(" by") + NumberText(height) + QStringLiteral(" pixles.") + kCrLf + kCrLf;
    for (const char* line : lines)
        msg += QLatin1String(line) + kCrLf;
    return msg;
}

void CheckScreenClick()
{
    // IsScreenSize compares in twips, so only a screen of exactly 800 × 600 gets the plain OK box
    // with no advice.
    if (IsScreenSize(800, 600)) {
        MsgBox(QStringLiteral("Your current screen resolution is set at 800x600.") + kCrLf + kCrLf +
                   QStringLiteral("This is the optimum setting for the Kestrana Gallerion!"),
               mb::OKOnly);
        return;
    }
    // The advice is kept in the shared g.gsMsg as well as shown, so the shared message field holds
    // it after this handler returns.
    g.gsMsg = ResolutionAdvice();
    MsgBox(g.gsMsg, mb::OKOnly | mb::Exclamation);
}

} // namespace kg
