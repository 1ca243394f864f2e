// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the disc search can find, in the catalogue's order: for every model year its
// description, options, statistics, colour and nostalgia documents and its photographs;
// for every category its description (and the options, statistics and colour documents of
// the tuner categories, or the details document of each photograph) and its photographs;
// then the reference and literature documents of the menus and the illustrator's text.
// Each document is named as the program names it (the caption of its viewer without the
// product title) and carries the request that opens it as its button or menu item does.
// A document that two selections open (one file) is listed once, at its first place.
#include "viewer/opener.h"

#include <QList>
#include <QString>

namespace kg {

struct DiscEntry {
    enum class Kind { Document, Photo };
    Kind kind = Kind::Document;
    QString title;      // "1963 Description", "Callaway C12 Options", "1963 Photograph 3"
    QString fileName;   // document: its name in the rich-text folder ("63desc.rtf")
    DocumentRequest request;
    QString caption;    // photo: the caption of its year or category ("1963")
    int photoNumber = 0; // photo: its number within the year or category
    QString photoName;  // photo: its file name ("63C.JPG")
};

// Built from the loaded catalogue (g.gsPhotos) on the GUI thread.
QList<DiscEntry> DiscEntries();

} // namespace kg
