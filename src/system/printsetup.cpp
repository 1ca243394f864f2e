// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/printsetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kg {

namespace {
PrinterSetupDialog& Replacement()
{
    // This is empty until a test sets it. An empty std::function tests false, so the real dialog
    // is shown.
    static PrinterSetupDialog dialog;
    return dialog;
}
} // namespace

bool ShowPrinterSetup(QPrinter* printer, QWidget* parent)
{
    if (!printer)
        return false;
    if (Replacement())
        return Replacement()(printer);
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // PrintToFile is the only option passed, so "Print to file" can be chosen in the dialog.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrinterSetupDialog(PrinterSetupDialog dialog)
{
    Replacement() = std::move(dialog);
}

} // namespace kg
