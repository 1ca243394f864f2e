// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File copies over content paths (see paths.h).  Every copy is written to a temporary file
// beside its target and renamed over it only when complete and closed, so a failure (an
// unreadable source, a removed disc, a full disk) never leaves a partial file or destroys
// an earlier copy.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kg {

namespace detail {
class CopyAhead;
}

// Called after each block is written with the bytes copied so far and the file's length;
// returning false cancels the copy.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

// Copies src to dst, replacing dst.  Raises 53 (source missing), 76 (destination folder
// missing), 70 (permission denied) or 61 (disk full).
void CopyFile(const QString& src, const QString& dst);
// The same copy in blocks of `blockSize` bytes, calling `onBlock` after each block is
// written (the gauges of the copy runs; the callback may let pending window events run).
// A cancelled copy leaves nothing at dst but what was there before and returns false.
// Source and destination that are the same file raise 70 and touch nothing.
bool CopyFileInBlocks(const QString& src, const QString& dst, qint64 blockSize, const CopyProgress& onBlock);
// True when both paths name the same existing file or folder (after resolving links).
bool SameFile(const QString& a, const QString& b);

// Copies many files from one folder into another, as a copy run does.  Both folders are
// resolved once and the destination is held open, so each file costs what a plain file
// copy costs (no name resolution per file).  Each copy keeps every guarantee of
// CopyFileInBlocks; a name that is not on disk as given (another case, a folder that went
// away) takes the path of CopyFileInBlocks, with its resolution and its errors.
//
// Given the names it will be asked for, in order, the copier copies the small new files a
// few names ahead to their temporary names on a second thread (see copyahead.h).  Such a
// file is renamed into place, with its progress shown block by block, only when it is asked
// for; a copy made ahead that is never asked for is removed, and one that failed is made
// again here, so that its failure is reported as it would have been.
class FolderCopier {
public:
    // Folders in the program's own form ("E:\kestranas\").  Nothing is raised here: a folder
    // that cannot be resolved or opened makes every copy take the full path.
    FolderCopier(const QString& sourceFolder, const QString& destinationFolder, const QStringList& names = {});
    ~FolderCopier();
    FolderCopier(const FolderCopier&) = delete;
    FolderCopier& operator=(const FolderCopier&) = delete;

    // Copies sourceFolder + name to destinationFolder + name; as CopyFileInBlocks.
    bool copy(const QString& name, qint64 blockSize, const CopyProgress& onBlock);

private:
    qsizetype indexOf(const QString& name);
    bool placeAhead(const QByteArray& temp, qint64 size, const QString& lower, const QString& targetName,
                    const QString& dst, qint64 blockSize, const CopyProgress& onBlock);

    QString m_source, m_destination;      // program form
    QByteArray m_sourceNative;            // native, ending in '/'; empty when unresolved
    QString m_destinationNative;          // native, no trailing '/'
    int m_destinationFd = -1;             // the open destination folder
    QHash<QString, QString> m_sourceNames; // lower-case name -> name in the source folder
    QHash<QString, QString> m_targetNames; // lower-case name -> name in the destination
    QStringList m_names;                   // the names to come, in order
    qsizetype m_position = 0;              // where the last name was found in m_names
    std::unique_ptr<detail::CopyAhead> m_ahead;
};

} // namespace kg
