// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printrichtext.h"

#include "richtext/richtextview.h"
#include "system/printer.h"

#include <QPainter>

namespace kg {

QString PrintRichText(RichTextView* view, int leftMargin, int topMargin, int rightMargin, int bottomMargin)
{
    Printer& printer = Printer::Instance();
    printer.Print(QStringLiteral(" ")); // opens the job
    const int offsetX = printer.DeviceToTwips(printer.PhysicalOffsetX());
    const int offsetY = printer.DeviceToTwips(printer.PhysicalOffsetY());
    // The drawing rectangle, relative to the printable area.
    const int left = leftMargin - offsetX;
    const int top = topMargin - offsetY;
    const int right = (printer.PageWidthTwips() - rightMargin) - offsetX;
    const int bottom = (printer.PageHeightTwips() - bottomMargin) - offsetY;
    const QRectF area(printer.TwipsToDevice(left), printer.TwipsToDevice(top), printer.TwipsToDevice(right - left),
                      printer.TwipsToDevice(bottom - top));
    const int length = view->textLength();
    int first = 0;
    for (;;) {
        const int next = view->formatRange(printer.Painter(), area, first, true);
        // The view always places at least one line; a range that does not move on ends
        // the job rather than printing empty pages for ever.
        if (next >= length || next <= first)
            break;
        first = next;
        printer.NewPage();
        printer.Print(QStringLiteral(" "));
    }
    return printer.EndDoc();
}

} // namespace kg
