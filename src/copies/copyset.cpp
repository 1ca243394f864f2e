// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/copyset.h"

#include "catalogue/layout.h"
#include "system/filedelete.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/userfolders.h"

#include <QSet>

namespace kg {

namespace {

QString RecordPath(const MediaCopies& copies)
{
    // The record lives inside the copy folder it describes, next to the copies.
    return ContentPath(*copies.copy, QString::fromLatin1(kCopySetRecord));
}

} // namespace

bool CopySetComplete(const MediaCopies& copies)
{
    bool complete = false;
    // The handler is empty: any failure while reading leaves complete false.
    Trap(
        [&] {
            if (!FileExists(RecordPath(copies)))
                return;
            const QStringList listed =
                QString::fromUtf8(ReadWholeFile(NativePath(RecordPath(copies)))).split(u'\n', Qt::SkipEmptyParts);
            QSet<QString> present;
            // Names are compared in lower case, so a listed "a.jpg" is matched by a file A.JPG.
            for (const QString& name : FindAll(ContentPath(*copies.copy, QString::fromLatin1(copies.pattern))))
                present.insert(name.toLower());
            // A record that lists nothing never counts as complete. Example: if the record lists
            // a.jpg and b.jpg but only a.jpg is present, the result is false.
            complete = !listed.isEmpty();
            for (const QString& name : listed)
                complete = complete && present.contains(name.toLower());
        },
        [] {});
    return complete;
}

void RecordCopySet(const MediaCopies& copies, const QStringList& names)
{
    // Written last: the copies it vouches for are on the disk before it is.
    FlushToDisk(ContentPath(*copies.copy, QString()));
    // The names are joined one per line, with a final newline.
    ReplaceWholeFile(NativePath(RecordPath(copies)), names.join(u'\n').toUtf8() + '\n');
}

void ForgetCopySet(const MediaCopies& copies)
{
    // When there is no record, nothing is deleted.
    if (FileExists(RecordPath(copies)))
        DeleteFile(RecordPath(copies));
}

} // namespace kg
