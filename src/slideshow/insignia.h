// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Insignia pages: one page per model year with its rear, nose and side emblems and its
// script badge, and one page for the 1990-1995 ZR-1.  Missing pictures leave their boxes
// empty; nothing on a page is ever reported.
#include <QString>

namespace kg {

// The files and label of insignia page p (53 … 82, 84 … 101, 102): relative paths under
// the data root, empty where the page has no such badge.
struct InsigniaPage {
    QString rear, side, nose, script, label;
};
InsigniaPage InsigniaPageOf(int p);

// Builds the page whose number is in giNamePos on the slide-show window.
void ShowInsigniaSlide();
// The pages "Beginning" (1953) and "Middle" (1978) build themselves, placed above the bar.
void ShowBeginningInsignia();
void ShowMiddleInsignia();

} // namespace kg
