// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy panel pnlProgress of the main window: the free-space check, the panel itself and
// the copy button that runs a photo or movie copy into the program folder.
#include "copies/copyfolders.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kg {

class Form1;
class Gauge;
class Panel3D;

struct CopyPanelControls {
    Panel3D* panel = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    Gauge* ProgressGuage = nullptr;
    Gauge* ProgressGuage2 = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Fills the main window's hidden pnlProgress with its controls (once, at construction).
void BuildCopyPanel(Form1& f);
// The panel's controls on the loaded main window; all null when none is loaded.
CopyPanelControls CopyPanel();

// File menu: "&Copy CD-ROM photos to hard drive" and "&Copy CD-ROM movies to hard drive".
void CopyPhotosMenuClick();
void CopyMoviesMenuClick();

// The space check for the run g.gbCopyPhotos selects, then the panel, idle, focus on Cancel.
void ShowCopyPanel();
// Free bytes on the file system that receives the copies (the program folder's); 0 after
// the "Internal GetDisk error!" box when it cannot be asked.
qint64 GetDriveSpace();
// "###,###,###": digits grouped by three with commas, nothing at all for zero.
QString FormatThousands(qint64 value);
QString NotEnoughSpaceMessage(qint64 freeBytes, qint64 requiredBytes);

// The panel's buttons.
void CopyButtonClick();
void CopyCancelClick();

// Creates the destination folder; when it exists already, asks whether to copy again and
// sets g.gbCopyDeclined unless the answer is OK.
void MakeCopyFolder(const QString& folder);

// How the last run the panel was shown for ended; the screen-saver installer reads it when
// its wait for a photo run is over.
enum class CopyOutcome { Pending, Completed, Incomplete, Declined, Cancelled, NoSpace, Refused };
CopyOutcome LastCopyOutcome();
// Whether the panel is on screen (shown, or copying).
bool CopyPanelOpen();

// Tests replace the free-space query (bytes free for a native folder); nullptr restores it.
void SetFreeSpaceQueryForTesting(std::function<qint64(const QString&)> query);

} // namespace kg
