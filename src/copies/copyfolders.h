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

// True when the disc's folder and the copy folder are the same folder: the program was
// started with "HWI" (the program folder is the content) or a drive letter maps to the
// folder the program writes.  Copying into such a folder would delete its own sources and
// removing it would delete the content, so both are refused.
bool CopyFolderIsContent(const ContentFolder& discFolder, const ContentFolder& copyFolder);

// True when the folder the program writes holds at least one file matching
// "<copy folder>\<pattern>"; a failing look-up counts as none.
bool CopiesPresent(const ContentFolder& copyFolder, const QString& pattern);

} // namespace kg
