// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the copies on the hard drive live and when the copy folders are not copies at all.
// The copy folders hang off the folder the program writes (Root::Writable): the program
// folder, or the per-user folder when the program folder cannot be written (an installed
// program; see WritableProgramFolder in system/userfolders.h).
#include "catalogue/layout.h"

#include <QString>

namespace kg {

// The disc's photo folder (the data root's, whatever the photo root is): the source of a
// photo copy run.
inline constexpr ContentFolder kDiscPhotos{"\\kestranas\\", Root::Data};

// Nominal run sizes: the free space a run needs, and the 100 % mark of the run gauge.
inline constexpr qint64 kPhotoRunBytes = 120000000;
inline constexpr qint64 kMovieRunBytes = 440000000;

// The two kinds of copies on the hard drive, the disc's photographs and its movies, and
// what the copy panel, the copy run and the removal say of them.
struct MediaCopies {
    const ContentFolder* disc; // the folder that is copied
    const ContentFolder* copy; // the folder of its copies
    const char* pattern;       // the copies' files
    qint64 nominal;            // a run's nominal size
    const char* what;          // "photos" / "movies", within a sentence
    const char* What;          // "Photos" / "Movies", opening one
    const char* panelTitle;
    const char* copyButton;
    const char* success; // the message of a run that copied every file
};
inline constexpr MediaCopies kPhotoCopies{&kDiscPhotos, &folders::PhotoCopies, "*.jpg", kPhotoRunBytes,
                                          "photos", "Photos", "Copy photos from CD-ROM to hard drive",
                                          "Copy Photos", "Photos successfully copied!"};
inline constexpr MediaCopies kMovieCopies{&folders::Movies, &folders::MovieCopies, "*.avi", kMovieRunBytes,
                                          "movies", "Movies", "Copy Movies from CD-ROM to hard drive",
                                          "Copy Movies", "Movies successfully copied!"};

// True when the disc's folder and the copy folder are the same folder: the program was
// started with "HWI" (the program folder is the content) or a drive letter maps to the
// folder the program writes.  Copying into such a folder would delete its own sources and
// removing it would delete the content, so both are refused.
bool CopyFolderIsContent(const ContentFolder& discFolder, const ContentFolder& copyFolder);

// True when the folder the program writes holds at least one file matching
// "<copy folder>\<pattern>"; a failing look-up counts as none.  (Whether copies are read is
// CopySetComplete's, in copyset.h.)
bool CopiesPresent(const ContentFolder& copyFolder, const QString& pattern);

} // namespace kg
