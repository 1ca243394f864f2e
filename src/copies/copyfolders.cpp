// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/copyfolders.h"

#include "catalogue/layout.h"
#include "system/files.h"
#include "system/runtime.h"

namespace kg {

// True when the two folders have the same path text, or SameFile finds the folders or their roots
// to be one file.
bool CopyFolderIsContent(const ContentFolder& discFolder, const ContentFolder& copyFolder)
{
    // An empty name gives the folder's own path.
    const QString disc = ContentPath(discFolder, QString());
    const QString copy = ContentPath(copyFolder, QString());
    if (disc == copy)
        return true;
    // same starts false and stays false unless the first function passed to Trap sets it.
    bool same = false;
    Trap([&] { same = SameFile(disc, copy) || SameFile(RootPath(discFolder.root), RootPath(copyFolder.root)); },
         [] {});
    return same;
}

bool CopiesPresent(const ContentFolder& copyFolder, const QString& pattern)
{
    bool found = false;
    // found is true only when FindFirst gives a nonempty name for the pattern in the copy folder.
    Trap([&] { found = !FindFirst(ContentPath(copyFolder, pattern)).isEmpty(); }, [] {});
    return found;
}

} // namespace kg
