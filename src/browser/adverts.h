// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advertisement and the brochure cover of the current selection, shown in the oversize
// picture viewer.
#include <QString>

namespace kg {

// The two top-row buttons cmdAd and cmdBrochure.
void AdClick();
void BrochureClick();

} // namespace kg
