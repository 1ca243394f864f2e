// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prints the whole content of a rich-text view as one print job, page after page, inside
// margins measured in twips from the edges of the sheet.
#include <QString>

namespace kg {

class RichTextView;

// Returns the PDF file the job was written to when it went to one (no printer installed or
// KESTRANA_PRINT_PDF), else an empty string.  Raises run-time error 482 when the printer
// cannot take the job.
QString PrintRichText(RichTextView* view, int leftMargin, int topMargin, int rightMargin, int bottomMargin);

} // namespace kg
