// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a document in the viewer: caption, path, load, OK bar, front, show — the same
// steps for every menu item and button that shows a document.
#include <QString>
#include <QStringList>

namespace kg {

class RichTextView;

struct DocumentRequest {
    QString caption;        // the whole caption ("The Kestrana Gallerion     Credits")
    bool captionViaTitle = false; // through g.gsDocTitle (taken when the viewer loads) or set directly
    QString relativePath;   // under the data root, e.g. "\richtext\credits.rtf"
    QString errorCode;      // reported when the document cannot be shown
    // When set, a directory search for the path runs first and the document is loaded from
    // this folder plus the name the search found ("\richtext\" or "\RichText\").
    QString searchFolder;
    bool fixedOkWidth = false; // the OK bar 481 pixels wide instead of filling the row
    bool bringToFront = false;
    bool modal = true;
    // Words to look for: the viewer opens with its find bar on the first of them that the
    // document holds, at its first hit.
    QStringList findWords;
};

// Returns true when the viewer was shown.
bool OpenDocument(const DocumentRequest& request);

// Loads a document given by its content path into a rich-text view; raises run-time error
// 75 when the file is missing, unreadable, cut off or not RTF.
void LoadDocument(RichTextView* view, const QString& path);
// Sets the width of the viewer's OK bar: 481 pixels, or up to 4 pixels short of the print
// button.
void SetOkBarWidth(bool fixed);

// The reference and literature documents of the menus, by menu item name.
bool OpenReferenceDocument(const QString& menuItem);
// The help page of the screen-saver panel: shown without waiting.
bool OpenScreenSaverHelp();
// Menu items the reference table serves.
QStringList ReferenceMenuItems();
// The request of every row of the reference table, in menu order, the screen-saver help
// page last (shown modally like the others).
QList<DocumentRequest> ReferenceRequests();

} // namespace kg
