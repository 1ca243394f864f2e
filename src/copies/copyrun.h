// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy runs: every photo of the catalogue or every movie of the movie list copied from
// the data root into the program folder, file by file, with both gauges of the copy panel.
#include <QString>

namespace kg {

// Gauges advance per whole block of this many bytes.
inline constexpr qint64 kCopyBlock = 25000;

struct CopyRunResult {
    int total = 0;         // files the run had to copy
    int failed = 0;        // files not copied (including those a lost disc left untried)
    bool recorded = false; // the set was recorded as complete (copyset.h)
    QString stoppedBy;     // the failure that ended the run early, if one did
    bool complete() const { return failed == 0 && recorded; }
};

// The photo run over g.gsPhotos (rebuilt from the disc first) and the movie run over
// g.gsMovies (LoadMovieList).  Each disables the main window for its length, reports every
// file that fails with its own description and goes on with the next one; a failure that
// every further file would share (the disc was removed, the hard disk is full) ends the
// run.  The set is recorded as complete only by a run that copied every file.  A complete
// run ends with "Photos successfully copied!" / "Movies successfully copied!", any other
// with one report of what failed and that the disc is read.
CopyRunResult CopyPhotos();
CopyRunResult CopyMovies();

// The gauges' values after whole block `block` of a file of `length` bytes, and after the
// run's nominal bytes left have come down to `bytesLeft` (not limited to 100 here).
int FileGaugeValue(qint64 block, qint64 length);
int RunGaugeValue(qint64 bytesLeft, qint64 nominalBytes);

} // namespace kg
