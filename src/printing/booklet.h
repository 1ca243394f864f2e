// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The booklet panel pnlPrint on the main window: a cover page, the introduction and, for a
// range of model years, each year's description and details documents, printed one job
// per document.
#include <QList>
#include <QString>
#include <QStringList>

namespace kg {

class Form1;

// The 49 entries of both year lists: "1953" … "1982", "1984" … "1999", "2000", "2001",
// "ZR-1".
QStringList BookletYearEntries();

// The code of a list entry, which orders the range and names the documents: "1953" → 53,
// "2000" → 100, "2001" → 101, "ZR-1" → 102; an empty entry (no selection) → 0.
int YearCode(const QString& entry);
// The name part of a code's documents: 53 → "53", 100 → "A0", 101 → "A1", 102 → "ZR".
QString YearNamePart(int code);
// The codes from `from` to `to` in printing order; 83 (there is no 1983) is left out.
QList<int> YearCodesInRange(int from, int to);

// Builds the panel's controls inside the main window's hidden panel "pnlPrint".
void BuildBookletPanel(Form1& f);
// Fills both year lists (the splash's timer does it once at start-up).
void FillBookletYearLists();

// The menu item "Print &Booklet": places and resets the panel and shows it.
void ShowBookletPanel();
// The check boxes' shared click handler: "Print" is enabled when a box is ticked.
void BookletCheckClick();
// "Clear": unticks every box, clears both lists and resets the captions.
void BookletClearClick();
// "Cancel" / "Exit": hides the panel.
void BookletOkClick();
// "Print" / "Print Again": prints the booklet.
void PrintBooklet();

} // namespace kg
