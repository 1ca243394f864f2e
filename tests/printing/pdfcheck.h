// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading printouts back: poppler's pdfinfo, pdftotext and pdfimages, and small RTF
// documents that print a marker word to look for.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kgtest {

inline QString RunTool(const QString& program, const QStringList& args, const QString& workingDir = QString())
{
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages of a PDF file; -1 when it is no readable PDF (or missing).
inline int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString PdfText(const QString& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The marker words ("DOC-99desc") of a text, in order.
inline QStringList Markers(const QString& text)
{
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("DOC-(\\w+)")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(1));
    return found;
}

struct PdfImage {
    int page, width, height, xppi;
};
// The pictures of a PDF file as pdfimages lists them.
inline QList<PdfImage> PdfImages(const QString& pdf)
{
    QList<PdfImage> images;
    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() >= 14 && f[2] == QLatin1String("image"))
            images.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt()});
    }
    return images;
}

// Where the pictures of a PDF file stand on their pages, in points from the sheet's
// top-left corner (pdftohtml's picture files are written into `scratchDir`).
inline QList<QRectF> PdfImagePlaces(const QString& pdf, const QString& scratchDir)
{
    QList<QRectF> places;
    const QString xml = RunTool(QStringLiteral("pdftohtml"),
                                {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-zoom"),
                                 QStringLiteral("1"), pdf, QStringLiteral("places")},
                                scratchDir);
    auto it = QRegularExpression(QStringLiteral("<image top=\"(-?\\d+)\" left=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\""))
                  .globalMatch(xml);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        places.append(QRectF(m.captured(2).toInt(), m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt()));
    }
    return places;
}

// A one-paragraph RTF document that prints "DOC-<marker>".
inline bool WriteMarkerRtf(const QString& path, const QString& marker)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 DOC-%1\\par}").arg(marker).toLatin1());
    return true;
}

// A disc folder for booklets: the four cover pictures copied from `sampleDisc`, and a
// marker document ("DOC-99desc") for the introduction and for the description and details
// of 1982, 1984, 1999, 2000 and 2001.
inline bool WriteBookletDisc(const QString& folder, const QString& sampleDisc)
{
    bool ok = QDir().mkpath(folder + QStringLiteral("/graphics"));
    for (const char* name : {"logoant2.jpg", "95white.jpg", "bklettxt.jpg", "orvane3.jpg"})
        ok = ok && QFile::copy(sampleDisc + QStringLiteral("/graphics/") + QLatin1String(name),
                               folder + QStringLiteral("/graphics/") + QLatin1String(name));
    QStringList stems{QStringLiteral("intro")};
    for (const char* part : {"82", "84", "99", "A0", "A1"})
        stems << QLatin1String(part) + QStringLiteral("desc") << QLatin1String(part);
    for (const QString& stem : stems)
        ok = ok && WriteMarkerRtf(folder + QStringLiteral("/RichText/") + stem + QStringLiteral(".rtf"), stem);
    return ok;
}

} // namespace kgtest
