// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/copypanel.h"

#include "catalogue/catalogue.h"
#include "catalogue/layout.h"
#include "controls/designcontrol.h"
#include "controls/gauge.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "copies/copyfolders.h"
#include "copies/copyrun.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/twips.h"
#include "system/userfolders.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kg {

namespace {


// The outcome of the latest showing of the panel. ShowCopyPanel resets it to Pending, and the
// refusal, space check, Copy and Cancel paths each overwrite it, so LastCopyOutcome reports only
// the most recent of these.
CopyOutcome g_outcome = CopyOutcome::Pending;
// Empty unless a test installs a query, and then GetDriveSpace calls FreeSpace instead.
std::function<qint64(const QString&)> g_freeSpaceQuery;

// The run g.gbCopyPhotos selects.
const MediaCopies& CurrentRun() { return g.gbCopyPhotos ? kPhotoCopies : kMovieCopies; }

template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return MakeControl<T>(parent, QString::fromLatin1(name), left, top, width, height);
}

// Every button of the panel has the same size, so only the name, caption and position differ.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* b = Make<QPushButton>(parent, name, left, top, 3255, 495);
    SetCaption(b, caption);
    return b;
}

// Under "HWI" (or a drive letter mapped to the program folder) the copy would be its own
// source: the run is refused before anything is touched.
bool RefuseRunOntoContent(const MediaCopies& run)
{
    // The check is made both when the panel is shown and again on Copy, so neither path copies a
    // folder onto itself.
    if (!CopyFolderIsContent(*run.disc, *run.copy))
        return false;
    MsgBox(QStringLiteral("The Kestrana Gallerion reads its %1 from its own folder on the hard drive,").arg(
               QLatin1String(run.what))
               + kCrLf + QStringLiteral("so there is nothing to copy.") + kCrLf + kCrLf
               + QStringLiteral("Nothing was changed."),
           mb::OKOnly | mb::Exclamation);
    return true;
}

// Re-enables both buttons that CopyButtonClick disabled, so the next showing starts idle, then
// hides the panel.
void HidePanel(const CopyPanelControls& c)
{
    c.cmdCopy->setEnabled(true);
    c.cmdCancel->setEnabled(true);
    c.panel->setVisible(false);
}

void ReportCopyFolderNotMade(const QString& folder)
{
    MsgBox(QStringLiteral("The folder for the copies cannot be created:") + kCrLf + NativePath(folder) + kCrLf + kCrLf
               + QStringLiteral("Nothing was copied."),
           mb::OKOnly | mb::Critical);
}

} // namespace

void BuildCopyPanel(Form1& f)
{
    auto* panel = qobject_cast<Panel3D*>(f.control(QStringLiteral("pnlProgress")));
    // A panel that already holds Label2 was built before; returning here keeps a second call from
    // adding duplicate controls. The object names given below must match those CopyPanel looks up
    // with findChild.
    if (!panel || panel->findChild<QLabel*>(QStringLiteral("Label2")))
        return;
    panel->setCaption(QString());
    auto* title = Make<QLabel>(panel, "Label2", 1560, 240, 4695, 375);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* label = Make<QLabel>(panel, "Label1", 240, 600, 1215, 255);
    label->setText(QStringLiteral("Copying file:"));
    auto* text = Make<QLineEdit>(panel, "Text1", 1440, 600, 5415, 255);
    text->setFrame(false);
    text->setReadOnly(true);
    text->setAccessibleName(label->text());
    label->setBuddy(text);
    Make<Gauge>(panel, "ProgressGuage", 360, 960, 6495, 375);
    auto* image = Make<StretchImage>(panel, "Image1", 360, 1560, 6540, 2040);
    image->setPicture(StartPicture(image->size()));
    Make<Gauge>(panel, "ProgressGuage2", 360, 3840, 6495, 375);
    // The Copy button starts with no caption; ShowCopyPanel sets it from the selected run.
    QObject::connect(MakeButton(panel, "cmdCopy", QString(), 360, 4320), &QPushButton::clicked, CopyButtonClick);
    QObject::connect(MakeButton(panel, "cmdCancel", QStringLiteral("Cancel"), 3600, 4320), &QPushButton::clicked,
                     CopyCancelClick);
}

// Looks each control up afresh on every call. Any control that is not found stays null, so callers
// test the one they need, such as cmdCopy or panel.
CopyPanelControls CopyPanel()
{
    CopyPanelControls c;
    Form1* f = MainWindow();
    if (!f)
        return c;
    c.panel = qobject_cast<Panel3D*>(f->control(QStringLiteral("pnlProgress")));
    if (!c.panel)
        return c;
    c.Label2 = c.panel->findChild<QLabel*>(QStringLiteral("Label2"));
    c.Text1 = c.panel->findChild<QLineEdit*>(QStringLiteral("Text1"));
    c.ProgressGuage = c.panel->findChild<Gauge*>(QStringLiteral("ProgressGuage"));
    c.ProgressGuage2 = c.panel->findChild<Gauge*>(QStringLiteral("ProgressGuage2"));
    c.cmdCopy = c.panel->findChild<QPushButton*>(QStringLiteral("cmdCopy"));
    c.cmdCancel = c.panel->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    return c;
}

void CopyPhotosMenuClick()
{
    g.gbCopyPhotos = true;
    ShowCopyPanel();
}

void CopyMoviesMenuClick()
{
    g.gbCopyPhotos = false;
    ShowCopyPanel();
}

// Example: 120000000 becomes "120000000"; a comma goes in at index 6 and then at index 3, giving
// "120,000,000". The loop stops at index 0, so no leading comma appears. A negative value is
// grouped by its magnitude and the sign is put back in front.
QString FormatThousands(qint64 value)
{
    if (value == 0)
        return QString();
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

QString NotEnoughSpaceMessage(qint64 freeBytes, qint64 requiredBytes)
{
    return QStringLiteral("Not enough available hard disk space to perform copy.") + kCrLf + kCrLf
        + QStringLiteral("Free some up and try again.") + kCrLf + kCrLf
        + QStringLiteral("You have:  ") + FormatThousands(freeBytes) + QStringLiteral(" bytes") + kCrLf + kCrLf
        + QStringLiteral("You need:   ") + FormatThousands(requiredBytes - freeBytes) + QStringLiteral(" bytes more")
        + kCrLf + kCrLf + QStringLiteral("For a total of:   ") + FormatThousands(requiredBytes)
        + QStringLiteral(" bytes free.") + kCrLf;
}

qint64 GetDriveSpace()
{
    // The file system that receives the copies is that of the folder the program writes;
    // the count is the byte figure itself, 64-bit, so a disk with more than 2 GB free is not
    // taken for full.
    qint64 bytes = 0;
    const QString folder = WritableProgramFolder();
    // Trap runs the query and calls the empty handler on failure; only its success flag is used.
    const bool ok = Trap([&] { bytes = g_freeSpaceQuery ? g_freeSpaceQuery(folder) : FreeSpace(folder); }, [] {});
    if (!ok) {
        MsgBox(QStringLiteral("Internal GetDisk error!"), mb::OKOnly);
        // Zero is below every nominal size, so after this box ShowCopyPanel also shows the
        // not-enough-space message.
        return 0;
    }
    return bytes;
}

void ShowCopyPanel()
{
    // Reset first, so an early return because no window is loaded still leaves Pending and not the
    // previous run's outcome.
    g_outcome = CopyOutcome::Pending;
    const CopyPanelControls c = CopyPanel();
    Form1* f = MainWindow();
    if (!c.cmdCopy || !f)
        return;
    const MediaCopies& run = CurrentRun();
    if (RefuseRunOntoContent(run)) {
        g_outcome = CopyOutcome::Refused;
        return;
    }
    // An installed program's per-user folder that could not be made (a read-only home):
    // nothing can be copied, and a missing folder has no free space to count.
    if (!ContentFolderReadable(RootPath(run.copy->root))) {
        ReportCopyFolderNotMade(RootPath(run.copy->root));
        g_outcome = CopyOutcome::Refused;
        return;
    }
    c.Label2->setText(QString::fromLatin1(run.panelTitle));
    SetCaption(c.cmdCopy, QString::fromLatin1(run.copyButton));

    // Centres the panel horizontally over frame1 and places it 60 units below the top of cmdDesc.
    // Example: a frame 9000 wide and a panel 7200 wide give x = 900.
    c.panel->move((f->frame1()->width() - c.panel->width()) / 2, f->button(QStringLiteral("cmdDesc"))->y() + 60);

    const qint64 freeBytes = GetDriveSpace();
    // Example: a photo run needs 120,000,000 bytes, so 119,999,999 free stops here and the panel
    // stays hidden.
    if (freeBytes < run.nominal) {
        g.gsMsg = NotEnoughSpaceMessage(freeBytes, run.nominal);
        // The box's result is kept as text in gsAnswer.
        g.gsAnswer = QString::number(MsgBox(g.gsMsg, mb::OKOnly | mb::Critical, QString::fromLatin1(kErrorTitle)));
        g_outcome = CopyOutcome::NoSpace;
        return;
    }
    c.ProgressGuage->setPercent(0);
    c.ProgressGuage2->setPercent(0);
    c.panel->setVisible(true);
    c.panel->raise();
    c.cmdCopy->setEnabled(true);
    c.cmdCancel->setEnabled(true);
    c.cmdCancel->setFocus();
}

void MakeCopyFolder(const QString& folder)
{
    // Trap returns true when MakeFolder succeeded, meaning the folder is new and there is nothing
    // to ask.
    if (Trap([&] { MakeFolder(folder); }, [] {}))
        return;
    // When MakeFolder fails, a folder that can be read is taken to exist already; one that cannot
    // be read is taken to be impossible to make.
    if (!ContentFolderReadable(folder)) {
        // Not "already copied": the program folder cannot take the copies (read-only, not
        // ready).  Nothing can be copied, so the run is abandoned with the reason.
        ReportCopyFolderNotMade(folder);
        g.gbCopyDeclined = true;
        return;
    }
    g.giAnswer = MsgBox(QStringLiteral("These files have already been copied") + kCrLf
                            + QStringLiteral("to your hard drive.") + kCrLf + kCrLf
                            + QStringLiteral("Would you like to copy them again?"),
                        mb::OKCancel | mb::Question);
    // Cancel, or any answer other than OK, declines the run.
    if (g.giAnswer != mb::OK)
        g.gbCopyDeclined = true;
}

void CopyButtonClick()
{
    const CopyPanelControls c = CopyPanel();
    if (!c.cmdCopy)
        return;
    const MediaCopies& run = CurrentRun();
    const QString destination = ContentPath(*run.copy, QString());
    // Both buttons are disabled before anything else, so a second click cannot start another run
    // while this one runs.
    c.cmdCopy->setEnabled(false);
    c.cmdCancel->setEnabled(false);
    // Cleared so that a decline from an earlier click does not abort this run.
    g.gbCopyDeclined = false;
    if (RefuseRunOntoContent(run)) {
        g_outcome = CopyOutcome::Refused;
        HidePanel(c);
        return;
    }
    MakeCopyFolder(destination);
    if (g.gbCopyDeclined) {
        g_outcome = CopyOutcome::Declined;
        HidePanel(c);
        return;
    }
    CopyRunResult result;
    if (g.gbCopyPhotos) {
        result = CopyPhotos();
        if (result.complete()) {
            // The browser reads the copies from now on.  A run with failures leaves the
            // catalogue on the disc, where every photograph still is.
            g.gsPhotoRoot = RootPath(folders::PhotoCopies.root);
            LoadPhotoArray();
        }
    } else {
        result = CopyMovies();
    }
    HidePanel(c);
    // Outcomes other than Completed and Incomplete were already set on the early returns above.
    g_outcome = result.complete() ? CopyOutcome::Completed : CopyOutcome::Incomplete;
    // gbCopyBusy stands for the photo run the screen-saver installer waits for: a movie run
    // started meanwhile from the File menu does not end that wait.
    if (result.complete() && g.gbCopyPhotos)
        g.gbCopyBusy = false;
}

// Only hides the panel; ShowCopyPanel left both buttons enabled, so nothing needs restoring.
void CopyCancelClick()
{
    const CopyPanelControls c = CopyPanel();
    if (c.panel)
        c.panel->setVisible(false);
    g_outcome = CopyOutcome::Cancelled;
}

CopyOutcome LastCopyOutcome() { return g_outcome; }

bool CopyPanelOpen()
{
    const CopyPanelControls c = CopyPanel();
    return c.panel && c.panel->isVisible();
}

void SetFreeSpaceQueryForTesting(std::function<qint64(const QString&)> query)
{
    // Passing an empty function makes GetDriveSpace fall back to FreeSpace.
    g_freeSpaceQuery = std::move(query);
}

} // namespace kg
