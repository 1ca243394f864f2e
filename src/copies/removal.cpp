// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/removal.h"

#include "copies/copyfolders.h"
#include "copies/copyset.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/filedelete.h"
#include "system/files.h"
#include "system/paths.h"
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

struct Removal {
    int left = 0;         // copies still in the folder
    bool started = false; // the record is gone: what is left is no longer read
    QString reason;       // why the first of them stayed
    bool complete() const { return started && left == 0; }
};

// Removes the record of the set first, so that whatever stays is never read as a set, then
// deletes every copy and the folder (which stays, without a message, while it holds other
// files of the user's own).  Counts the copies that stay and keeps the first reason.
Removal DeleteCopies(const MediaCopies& copies)
{
    Removal r;
    QStringList names;
    const auto keepReason = [&] {
        if (r.reason.isEmpty())
            r.reason = Err().Description;
    };
    Trap([&] { names = FindAll(ContentPath(*copies.copy, QString::fromLatin1(copies.pattern))); }, keepReason);
    if (!Trap([&] { ForgetCopySet(copies); }, keepReason)) {
        r.left = int(names.size());
        return r;
    }
    r.started = true;
    for (const QString& name : std::as_const(names)) {
        if (!Trap([&] { DeleteFile(ContentPath(*copies.copy, name)); }, keepReason))
            ++r.left;
    }
    if (r.left == 0)
        Trap([&] { RemoveFolder(ContentPath(*copies.copy, QString())); }, [] {});
    return r;
}

// The report of a removal that left copies behind: how many, where, why, and what is read
// from now on.
QString RemovalFailedMessage(const MediaCopies& copies, const Removal& r, const QString& readNow)
{
    QString folder;
    const QString copyFolder = ContentPath(*copies.copy, QString());
    Trap([&] { folder = NativePath(copyFolder); }, [&] { folder = copyFolder; });
    return QStringLiteral("%1 were not removed completely!").arg(QLatin1String(copies.What)) + kCrLf + kCrLf
        + QStringLiteral("%1 %2 still on your hard drive, in")
              .arg(r.left)
              .arg(r.left == 1 ? QLatin1String("file is") : QLatin1String("files are"))
        + kCrLf + folder + kCrLf + kCrLf + r.reason + kCrLf + kCrLf
        + (r.started ? readNow : QStringLiteral("Nothing was removed; the copies are read as before."));
}

// What the user does after the photo copies were removed, in whole or in part.
QString AfterPhotoRemoval()
{
    return QStringLiteral("You must now exit and re-enter the Kestrana Gallerion to allow ") + kCrLf
        + QStringLiteral("the software to find the photos on the cdrom drive.") + kCrLf + kCrLf
        + QStringLiteral("You must also re-install the Kestrana Gallerion Screen Saver ") + kCrLf
        + QStringLiteral("if you have previously installed it.");
}

} // namespace

void RemovePhotosClick()
{
    if (!ConfirmRemoval(kPhotoCopies))
        return;
    SetMousePointer(Pointer::Hourglass);
    const Removal r = DeleteCopies(kPhotoCopies);
    if (!r.complete()) {
        MsgBox(RemovalFailedMessage(kPhotoCopies, r,
                                    QStringLiteral("The photos left there are no longer read.") + kCrLf + kCrLf
                                        + AfterPhotoRemoval()),
               mb::OKOnly | mb::Exclamation);
        SetMousePointer(Pointer::Default);
        // Nothing was deleted: the running catalogue still finds every copy.
        if (!r.started)
            return;
    } else {
        g.gsMsg = QStringLiteral("All Photos Successfully Removed!") + kCrLf + kCrLf + AfterPhotoRemoval();
        MsgBox(g.gsMsg, mb::OKOnly);
        SetMousePointer(Pointer::Default);
    }
    g.gsPhotoRoot = g.gsDataRoot;
    // The main window's closing handler stores its place and ends the program.
    if (Form1* f = MainWindow())
        f->close();
}

void RemoveMoviesClick()
{
    if (!ConfirmRemoval(kMovieCopies))
        return;
    SetMousePointer(Pointer::Hourglass);
    const Removal r = DeleteCopies(kMovieCopies);
    if (!r.complete())
        MsgBox(RemovalFailedMessage(kMovieCopies, r,
                                    QStringLiteral("The movies left there are no longer played; the movies are")
                                        + kCrLf + QStringLiteral("played from the cdrom drive.")),
               mb::OKOnly | mb::Exclamation);
    else
        MsgBox(QStringLiteral("All movies successfully removed!"), mb::OKOnly);
    SetMousePointer(Pointer::Default);
}

} // namespace kg
