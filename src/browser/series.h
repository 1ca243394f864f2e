// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The illustrated series: the main window's hidden panel SSpnlHarrowby with the 42
// illustrations of the series, each opened in the oversize picture viewer, and the
// document about the illustrator.
#include "viewer/opener.h"

#include <QString>

namespace kg {

class Panel3D;

inline constexpr int kSeriesEntries = 42;

// Fills the panel with its title, entries, picture and buttons (once, when the main window
// is built).
void BuildSeriesPanel(Panel3D* panel);

// The menu item mnuHarrowby: places the panel, brings it to the front and shows it.
void HarrowbyMenuClick();
// An entry's button Command1(n) or its title: opens illustration n (1 … 42).
void IllustrationClick(int n);
// SSCommand7: the illustrator document in the document viewer.
void HarrowbyDocumentClick();
// The illustrator document as that button opens it.
DocumentRequest HarrowbyRequest();
// SSCommand8: hides the panel.
void SeriesCloseClick();

// The stored title of entry n, as its label holds it ("22  Acceptance && Refinement").
QString SeriesTitle(int n);
// The content path of illustration n under the data root ("\OverSize\st009.jpg").
QString IllustrationPath(int n);

} // namespace kg
