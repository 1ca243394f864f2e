#pragma once
// The copy runs: every photo of the catalogue or every movie of the movie list copied from
// the data root into the program folder, file by file, with both gauges of the copy panel.
#include <QtGlobal>

namespace kg {

// Gauges advance per whole block of this many bytes.
inline constexpr qint64 kCopyBlock = 25000;

struct CopyRunResult {
    int total = 0;  // files the run had to copy
    int failed = 0; // files that were not copied (including those a lost disc left untried)
    bool complete() const { return failed == 0; }
};

// The photo run over g.gsPhotos (rebuilt from the disc first) and the movie run over
// g.gsMovies (LoadMovieList).  Each disables the main window for its length, reports every
// file that fails with its own description and goes on with the next one; a source folder
// that can no longer be read (the disc was removed) ends the run after that one report.  A
// complete run ends with "Photos successfully copied!" / "Movies successfully copied!", any
// other with how many files could not be copied.
CopyRunResult CopyPhotos();
CopyRunResult CopyMovies();

// The gauges' values after whole block `block` of a file of `length` bytes, and after the
// run's nominal bytes left have come down to `bytesLeft` (not limited to 100 here).
int FileGaugeValue(qint64 block, qint64 length);
int RunGaugeValue(qint64 bytesLeft, qint64 nominalBytes);

} // namespace kg
