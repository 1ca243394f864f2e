// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/discentries.h"

#include "browser/documents.h"
#include "browser/series.h"
#include "catalogue/categories.h"
#include "catalogue/layout.h"
#include "core/appstate.h"
#include "viewer/txtform.h"

#include <QHash>
#include <QSet>

namespace kg {

namespace {

// Its length is cut from the front of each request's caption in document() to name the entry.
const QString kPrefix = DocCaption(QString());

// Entries are appended in catalogue order, and that order later becomes each entry's rowid in the
// index.
struct Builder {
    QList<DiscEntry> entries;
    QSet<QString> files; // lower-case names already listed
    // Photographs by the caption of their year or category, in catalogue order.
    QHash<QString, QList<DiscEntry>> photos;

    // The file name is the last backslash-separated part of the relative path. An empty name, or
    // one already listed in any letter case, is dropped, so the first selection that opens a file
    // keeps it.
    void document(const DocumentRequest& req, const QString& title = {})
    {
        DiscEntry e;
        e.request = req;
        e.fileName = req.relativePath.section(u'\\', -1);
        if (e.fileName.isEmpty() || files.contains(e.fileName.toLower()))
            return;
        files.insert(e.fileName.toLower());
        e.title = title.isEmpty() ? req.caption.mid(kPrefix.size()).simplified() : title;
        entries.append(e);
    }

    // A caption without photographs adds nothing, because value() returns an empty list.
    void photosOf(const QString& caption)
    {
        entries.append(photos.value(caption));
    }
};

// The caption of the year or category a photograph code belongs to; empty for a code that
// no year button or menu item selects.
QString CaptionOfCode(const QString& code)
{
    // A category counts only when it has a menu item; otherwise the code is compared against the
    // photograph codes of years 1 to 48.
    if (const Category* c = FindCategoryByCode(code))
        return QLatin1String(c->menuCaption).isEmpty() ? QString() : QString::fromLatin1(c->caption);
    for (int k = 1; k <= 48; ++k)
        if (PhotoCode(k) == code)
            return YearCaption(k);
    return {};
}

} // namespace

QList<DiscEntry> DiscEntries()
{
    Builder b;
    // Indices are 1-based and bounded by both the count and the array's upper bound.
    for (int i = 1; i <= g.giPhotoCount && i <= g.gsPhotos.ubound(); ++i) {
        const QString path = g.gsPhotos(i);
        // Only photographs under this folder are listed; 11 is the length of "\kestranas\", so
        // photoName is the part after it.
        const qsizetype at = path.indexOf(QLatin1String("\\kestranas\\"));
        if (at < 0)
            continue;
        DiscEntry e;
        e.kind = DiscEntry::Kind::Photo;
        e.photoName = path.mid(at + 11);
        // The first two characters of the file name are its code, e.g. "63C.JPG" gives "63".
        e.caption = CaptionOfCode(e.photoName.left(2));
        if (e.caption.isEmpty())
            continue;
        // A photograph with no number stored gets 0.
        e.photoNumber = i <= g.gsPhotoNum.ubound() ? g.gsPhotoNum(i).toInt() : 0;
        e.title = e.caption.trimmed() + QStringLiteral(" Photograph ") + QString::number(e.photoNumber);
        b.photos[e.caption].append(e);
    }

    // Years come first, each with its five documents followed by its photographs; categories
    // follow.
    for (int k = 1; k <= 48; ++k) {
        const QString year = YearCaption(k);
        b.document(DescriptionRequest(year));
        b.document(OptionsRequest(year));
        b.document(StatisticsRequest(year));
        b.document(ColorsRequest(year));
        b.document(NostalgiaRequest(year));
        b.photosOf(year);
    }
    for (const Category& c : Categories()) {
        // Skipped for the same reason CaptionOfCode gives such categories no caption.
        if (QLatin1String(c.menuCaption).isEmpty())
            continue;
        const QString caption = QString::fromLatin1(c.caption);
        b.document(DescriptionRequest(caption), caption.trimmed() + QStringLiteral(" Description"));
        if (IsTunerCategory(caption)) {
            b.document(OptionsRequest(caption));
            b.document(StatisticsRequest(caption));
            b.document(ColorsRequest(caption));
        }
        if (IsDetailsCategory(caption)) {
            // The details box's document of each photograph, opened in the viewer.
            for (const DiscEntry& p : b.photos.value(caption)) {
                DocumentRequest req;
                req.caption = DocCaption(caption + QStringLiteral(" Details"));
                // The details path comes back with the data root in front, so that root's length
                // is cut off to leave a relative path like the other requests.
                req.relativePath = DetailsPathOf(QStringLiteral("\\kestranas\\") + p.photoName, caption)
                                       .mid(g.gsDataRoot.size());
                req.errorCode = QStringLiteral("ER027");
                b.document(req, caption.trimmed() + QStringLiteral(" Details, photograph ")
                                    + QString::number(p.photoNumber));
            }
        }
        b.photosOf(caption);
    }
    // The reference documents and the illustrator's text come last, so any of them already opened
    // by a year or category is dropped here.
    for (const DocumentRequest& req : ReferenceRequests())
        b.document(req);
    b.document(HarrowbyRequest());
    return b.entries;
}

} // namespace kg
