// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the copies on the hard drive are read in place of the disc.
//
// Each copy is written under a temporary name and renamed into place once whole, so no file
// of a set is ever half-written; but a run that stops part-way (a full disk, a removed
// disc) or a removal that fails part-way leaves a set with files missing, and reading such
// a set in place of the disc would lose photographs and movies.  So a set is read only when
// it is recorded as complete: a small record file in the copy folder (kCopySetRecord),
// listing the set's files, written last by a run that copied every file, once those copies
// have reached the disk.  A run removes the record before it touches any file, and a removal
// removes it before it deletes any file: whatever a stopped run or a failed removal leaves
// is never read as a set.  A record whose files are no longer all there does not count.
//
// A copy folder without a record (left by a stopped run or a failed removal, or made by a
// version of the program that wrote no record) is not read: the disc is read instead, and
// the files stay where they are, untouched, until the user copies again (which replaces
// them and writes the record) or removes them.
#include "copies/copyfolders.h"

#include <QStringList>

namespace kg {

// The record's name in the copy folder: hidden, and matched by no pattern of the copies.
inline constexpr const char* kCopySetRecord = ".copyset";

// True when the copy folder of `copies` holds a record and every file it lists (never
// raises; anything unreadable counts as incomplete).
bool CopySetComplete(const MediaCopies& copies);
// Records the set of `names` as complete, after flushing the copies to the disk; raises the
// failure of either step.
void RecordCopySet(const MediaCopies& copies, const QStringList& names);
// Removes the record, so that the set is not read until it is recorded again; nothing to do
// when there is none.  Raises the failure of a record that cannot be removed.
void ForgetCopySet(const MediaCopies& copies);

} // namespace kg
