// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The insignia and clip-art boxes of the main window: five small pictures (nose, rear and
// side emblem, script badge, clip art) laid over the photograph by their toggle buttons,
// each picked for the current selection from a table and placed by another.
#include <QString>
#include <Qt>

namespace kg {

enum class Insignia { Nose, Rear, Side, Script, ClipArt };

// The picture a box shows for a selection caption, as a path relative to the data root
// ("\embfront\emb53f.jpg").  The first matching row of the box's table wins; captions are
// compared exactly, trailing blanks included, and the year rows of the rear and side tables
// are ranges in text order.
QString InsigniaPicture(Insignia which, const QString& caption);

// The loaders: each picks its picture for the selection in panYear, loads it into its box,
// places the box, brings it to the front and shows it.  When the load fails, the nose emblem
// and the script leave their box hidden, the rear and side emblems keep theirs as it was.  A
// failure is reported with the box's error code.
void LoadNoseEmblem();
void LoadRearEmblem();
void LoadSideEmblem();
void LoadScriptBadge();
// Loads the clip art of the selection into picClipArt without moving or showing the box;
// a failure leaves the previous picture.
void LoadClipArt();

// The toggle buttons cmdEmblem, cmdEmbRear, cmdEmbSide, cmdScript and cmdClipArt.
void InsigniaButtonClick(Insignia which);
// A left click on a box hides it and moves the focus on to the next year.
void InsigniaBoxClick(Insignia which);
// Any button pressed on a box: the right one offers to copy the box's picture.
void InsigniaBoxPress(Insignia which, Qt::MouseButton button);

// After a change of selection: hides all five boxes for the categories that have no
// insignia, otherwise reloads each visible box (clip art, script, nose, rear, side).
void RefreshVisibleInsignia();

// The names of the box and of its button ("picEmblem", "cmdEmblem").
const char* InsigniaBoxName(Insignia which);
const char* InsigniaButtonName(Insignia which);
inline constexpr Insignia kAllInsignia[] = {Insignia::Nose, Insignia::Rear, Insignia::Side,
                                            Insignia::Script, Insignia::ClipArt};

} // namespace kg
