#include "copies/removal.h"

#include "copies/copyfolders.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/runtime.h"
#include "system/screen.h"

namespace kg {

namespace {


// Asks the removal question; true on Yes.  Where the program folder's folder is the content
// itself (an "HWI" start), it says so instead and nothing is deleted.
bool ConfirmRemoval(const MediaCopies& copies)
{
    const QLatin1String what(copies.what);
    if (CopyFolderIsContent(*copies.disc, *copies.copy)) {
        MsgBox(QStringLiteral("The %1 in the Kestrana Gallerion's own folder are its content, not copies.").arg(what)
                   + kCrLf + kCrLf + QStringLiteral("Nothing was removed."),
               mb::OKOnly | mb::Exclamation);
        return false;
    }
    g.giAnswer = MsgBox(
        QStringLiteral("Would you like to remove all Kestrana Gallerion %1 from your hard drive?").arg(what),
        mb::YesNo | mb::Question);
    return g.giAnswer == mb::Yes;
}

// Deletes the copies and their folder; every failure is ignored (nothing to delete, files
// in use, a folder that still holds other files).
void DeleteCopies(const MediaCopies& copies)
{
    IgnoreErrors({
        [&] { DeleteFiles(ContentPath(*copies.copy, QString::fromLatin1(copies.pattern))); },
        [&] { RemoveFolder(ContentPath(*copies.copy, QString())); },
    });
}

} // namespace

void RemovePhotosClick()
{
    if (!ConfirmRemoval(kPhotoCopies))
        return;
    SetMousePointer(Pointer::Hourglass);
    DeleteCopies(kPhotoCopies);
    g.gsPhotoRoot = g.gsDataRoot;
    g.gsMsg = QStringLiteral("All Photos Successfully Removed!") + kCrLf + kCrLf
        + QStringLiteral("You must now exit and re-enter the Kestrana Gallerion to allow ") + kCrLf
        + QStringLiteral("the software to find the photos on the cdrom drive.") + kCrLf + kCrLf
        + QStringLiteral("You must also re-install the Kestrana Gallerion Screen Saver ") + kCrLf
        + QStringLiteral("if you have previously installed it.");
    MsgBox(g.gsMsg, mb::OKOnly);
    SetMousePointer(Pointer::Default);
    // The main window's closing handler stores its place and ends the program.
    if (Form1* f = MainWindow())
        f->close();
}

void RemoveMoviesClick()
{
    if (!ConfirmRemoval(kMovieCopies))
        return;
    SetMousePointer(Pointer::Hourglass);
    DeleteCopies(kMovieCopies);
    MsgBox(QStringLiteral("All movies successfully removed!"), mb::OKOnly);
    SetMousePointer(Pointer::Default);
}

} // namespace kg
