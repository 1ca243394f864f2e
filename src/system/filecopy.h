#pragma once
// File copies over content paths (see paths.h).  Every copy is written to a temporary file
// beside its target and renamed over it only when complete and closed, so a failure (an
// unreadable source, a removed disc, a full disk) never leaves a partial file or destroys
// an earlier copy.
#include <QHash>
#include <QString>
#include <functional>

namespace kg {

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
class FolderCopier {
public:
    // Folders in the program's own form ("E:\kestranas\").  Nothing is raised here: a folder
    // that cannot be resolved or opened makes every copy take the full path.
    FolderCopier(const QString& sourceFolder, const QString& destinationFolder);
    ~FolderCopier();
    FolderCopier(const FolderCopier&) = delete;
    FolderCopier& operator=(const FolderCopier&) = delete;

    // Copies sourceFolder + name to destinationFolder + name; as CopyFileInBlocks.
    bool copy(const QString& name, qint64 blockSize, const CopyProgress& onBlock);

private:
    QString m_source, m_destination;      // program form
    QByteArray m_sourceNative;            // native, ending in '/'; empty when unresolved
    QString m_destinationNative;          // native, no trailing '/'
    int m_destinationFd = -1;             // the open destination folder
    QHash<QString, QString> m_targetNames; // lower-case name -> name in the destination
};

} // namespace kg
