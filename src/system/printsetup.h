// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's printer set-up dialog (Qt's print dialog in its set-up form: no page range,
// no copies of a selection).  The choice is written into the given printer only when the
// user accepts; Cancel leaves it untouched.  Tests replace the dialog with a function.
#include <functional>

class QPrinter;
class QWidget;

namespace kg {

// True when the user accepted the dialog.
bool ShowPrinterSetup(QPrinter* printer, QWidget* parent);

// Replaces the dialog (tests); an empty function restores the real one.
using PrinterSetupDialog = std::function<bool(QPrinter* printer)>;
void SetPrinterSetupDialog(PrinterSetupDialog dialog);

} // namespace kg
