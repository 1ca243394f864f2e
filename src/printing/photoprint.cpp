// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/photoprint.h"

#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "pictures/picturefile.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/printer.h"
#include "system/printsetup.h"
#include "system/runtime.h"
#include "system/twips.h"

namespace kg {

namespace {
// Put before each heading line to set it in from the left edge of the page.
const QString kIndent = QStringLiteral("            "); // twelve blanks
}

void PrintPhotoClick()
{
    // The answer is kept in the shared g.giAnswer; any button other than OK ends the handler
    // before a job is opened.
    g.giAnswer = MsgBox(QStringLiteral("Would you like to print this photograph?"), mb::OKCancel | mb::Question);
    if (g.giAnswer != mb::OK)
        return;
    Form1* f = MainWindow();
    if (!f)
        return;
    StretchImage* image4 = f->image4();
    Printer& printer = Printer::Instance();
    QString pdf;
    Trap(
        [&] {
            if (!image4->hasPicture()) // shown and printed
                image4->setPicture(LoadPictureFile(NativePath(g.gsDataRoot + QStringLiteral("\\graphics\\emb99.jpg"))));
            // Eight blank lines move the heading down the page; the loop counts with the shared
            // g.giLoop, which it leaves at 9.
            for (g.giLoop = 1; g.giLoop <= 8; ++g.giLoop)
                printer.Print(QStringLiteral(" "));
            printer.Print(kIndent + QLatin1String(kAppTitle));
            printer.Print(QStringLiteral(" "));
            printer.Print(kIndent + f->panYear()->caption());
            printer.Print(QStringLiteral(" "));
            // The picture as Image4 shows it, one screen pixel (device-independent: a picture
            // decoded for a screen of ratio 2 has two pixels to each) to 15 twips.
            const QSize shown = image4->pictureSize();
            // The picture is placed at the left edge, 3000 twips from the top, below the heading
            // lines.
            printer.PaintPicture(image4->picture(), 0, 3000, PxToTwips(shown.width()), PxToTwips(shown.height()));
            // pdf is set only here, so it stays empty when any step above fails.
            pdf = printer.EndDoc();
        },
        [&] {
            // The description is taken before the job is ended, because ending it runs under
            // IgnoreErrors and may itself fail.
            const QString why = Err().Description;
            IgnoreErrors({[&] { printer.EndDoc(); }});
            MsgBox(QStringLiteral("Unable to print the photograph.\r\n\r\n") + why, mb::OKOnly | mb::Exclamation,
                   QLatin1String(kErrorTitle));
        });
    // Reached after a success and after a failure alike; only a job that EndDoc wrote to a file
    // leaves pdf non-empty.
    AnnouncePrintout(pdf, QStringLiteral("photograph"));
}

void PrintSetupClick()
{
    // Passing the shared printer's device lets the dialog change the printer that later jobs use.
    ShowPrinterSetup(Printer::Instance().Device(), MainWindow());
}

} // namespace kg
