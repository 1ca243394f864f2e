// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/printer.h"

#include "core/appstate.h"
#include "system/msgbox.h"
#include "system/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cmath>

namespace kg {

// Impl holds the state of the one shared printer. The painter lives from open() until
// closePainter() or Reset(). In a PDF batch, jobEnded lets several EndDoc() calls share that one
// painter, while JobOpen() already reports the job closed.
struct Printer::Impl {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    QString pdfFile;   // where the open job goes when it is a PDF file
    double currentY = 0; // device pixels from the top of the printable area
    bool pagePending = false; // NewPage() was called and nothing drawn since
    bool batch = false;
    bool jobEnded = false; // in a PDF batch: the job ended, the file is still open

    // Stays false until Device() has made the printer, so EndDoc and EndBatch never create one
    // just to ask.
    bool toPdf() const { return printer && printer->outputFormat() == QPrinter::PdfFormat; }
    // Ends the open job's painter, which sends the job; raises 482 when that fails.
    void closePainter()
    {
        // The painter is dropped before the throw, so after a failed end the next open() starts a
        // new job and does not reuse an ended painter.
        const bool ok = painter->end();
        painter.reset();
        if (!ok)
            throw RuntimeError(482, QStringLiteral("Printer error"));
    }
};

Printer& Printer::Instance()
{
    static Printer p;
    return p;
}

Printer::Printer() : d(std::make_unique<Impl>()) {}

// The queries are const, but the printer is made on first use.
QPrinter* Printer::device() const
{
    // The const queries such as Dpi() call this, and it may create the printer on first use.
    return const_cast<Printer*>(this)->Device();
}

QPrinter* Printer::Device()
{
    if (!d->printer) {
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->printer->setDocName(QString::fromLatin1(kAppTitle));
        d->printer->setFullPage(false);
        // An environment variable that is set but empty does not count. Without a printer the job
        // goes to PDF at a fixed 1200 dpi, so 1440 twips become 1200 device pixels.
        if (!qEnvironmentVariableIsEmpty("KESTRANA_PRINT_PDF") || QPrinterInfo::availablePrinters().isEmpty()) {
            d->printer->setOutputFormat(QPrinter::PdfFormat);
            d->printer->setResolution(1200);
        }
    }
    return d->printer.get();
}

void Printer::open()
{
    // An active painter means the job is open, or a PDF batch job has ended while its file stays
    // open. Both carry on in the same painter.
    if (d->painter && d->painter->isActive()) {
        if (d->jobEnded) { // the next job of a PDF batch starts on a fresh page
            d->jobEnded = false;
            d->pagePending = true;
        }
        // Any page marked by NewPage() is turned here, before the caller draws on it.
        turnPendingPage();
        return;
    }
    QPrinter* p = Device();
    // Cleared so that a job on a real printer reports an empty file name from EndDoc().
    d->pdfFile.clear();
    if (p->outputFormat() == QPrinter::PdfFormat) {
        QString file = qEnvironmentVariable("KESTRANA_PRINT_PDF");
        if (file.isEmpty()) {
            QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (dir.isEmpty() || !QDir().mkpath(dir))
                dir = QDir::homePath();
            // With printouts 1 and 2 already there, the loop tries 1, then 2, then 3, and takes 3.
            int n = 1;
            do {
                file = dir + QStringLiteral("/Kestrana Gallerion printout %1.pdf").arg(n++);
            } while (QFileInfo::exists(file)); // never overwrite an earlier printout
        }
        p->setOutputFileName(file);
        d->pdfFile = file;
    }
    d->painter = std::make_unique<QPainter>();
    // When begin() fails the painter is dropped, so the next call tries to open the job again.
    if (!d->painter->begin(p)) {
        d->painter.reset();
        throw RuntimeError(482, QStringLiteral("Printer error"));
    }
    // Text lines are printed in the desktop's general face, the printer's own font, not in
    // the face the windows' captions are drawn in.
    d->painter->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // A new job starts at the top of its first page with no page pending.
    d->currentY = 0;
    d->pagePending = false;
    d->jobEnded = false;
}

void Printer::turnPendingPage()
{
    if (!d->pagePending)
        return;
    // The flag is cleared before newPage() is asked, so a failed turn does not leave the page
    // pending.
    d->pagePending = false;
    d->currentY = 0;
    if (!Device()->newPage())
        throw RuntimeError(482, QStringLiteral("Printer error"));
}

bool Printer::JobOpen() const
{
    // An ended job of a PDF batch counts as closed, so a second EndDoc() in a row returns empty.
    return d->painter && d->painter->isActive() && !d->jobEnded;
}

QPainter* Printer::Painter()
{
    // The open() call also turns a pending page, so whatever the caller draws lands on the new
    // sheet.
    open();
    return d->painter.get();
}

void Printer::Print(const QString& text)
{
    QPainter* painter = Painter();
    // The metrics are taken against the printer, so ascent and height are in device pixels, the
    // same unit as currentY.
    const QFontMetricsF fm(painter->font(), Device());
    // drawText places the baseline at the point. Adding the ascent puts the top of the line at
    // currentY.
    painter->drawText(QPointF(0, d->currentY + fm.ascent()), text);
    d->currentY += fm.height();
}

void Printer::PaintPicture(const QImage& picture, int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    QPainter* painter = Painter();
    // Twips become device pixels. At 1200 dpi, 720 twips are 600 pixels.
    painter->drawImage(QRectF(TwipsToDevice(leftTwips), TwipsToDevice(topTwips), TwipsToDevice(widthTwips),
                              TwipsToDevice(heightTwips)),
                       picture);
}

void Printer::NewPage()
{
    // Opening first turns a page that is already pending. Two NewPage() calls in a row therefore
    // give one blank sheet and one pending page.
    open();
    d->pagePending = true;
    d->currentY = 0;
}

QString Printer::EndDoc()
{
    if (!JobOpen())
        return QString();
    d->pagePending = false; // a page begun and never drawn on is not printed
    // Only a PDF job inside a batch stays open here. The next open() finds jobEnded and starts on
    // a fresh page of the same file.
    if (d->batch && d->toPdf()) {
        d->jobEnded = true;
        return d->pdfFile;
    }
    d->closePainter();
    return d->pdfFile;
}

void Printer::BeginBatch()
{
    d->batch = true;
}

QString Printer::EndBatch()
{
    // The state is cleared before the check, so the batch ends even when no job was ever opened.
    d->batch = false;
    d->jobEnded = false;
    d->pagePending = false;
    if (!d->painter || !d->painter->isActive())
        return QString();
    const bool pdf = d->toPdf();
    d->closePainter();
    // A real printer has already had each job sent by EndDoc(), so no file is named.
    return pdf ? d->pdfFile : QString();
}

int Printer::Dpi() const
{
    return device()->resolution();
}

int Printer::DeviceToTwips(double px) const
{
    // This is rounded to the nearest twip. At 1200 dpi, 600 pixels give 720 twips.
    return int(std::lround(px * 1440.0 / Dpi()));
}

int Printer::PageWidthTwips() const
{
    // paperRect is the whole sheet. pageRect, used below, is the printable area within it.
    return DeviceToTwips(device()->paperRect(QPrinter::DevicePixel).width());
}

int Printer::PageHeightTwips() const
{
    return DeviceToTwips(device()->paperRect(QPrinter::DevicePixel).height());
}

int Printer::PrintableWidthTwips() const
{
    return DeviceToTwips(device()->pageRect(QPrinter::DevicePixel).width());
}

int Printer::PrintableHeightTwips() const
{
    return DeviceToTwips(device()->pageRect(QPrinter::DevicePixel).height());
}

int Printer::PhysicalOffsetX() const
{
    QPrinter* p = device();
    return int(std::lround(p->pageRect(QPrinter::DevicePixel).x() - p->paperRect(QPrinter::DevicePixel).x()));
}

int Printer::PhysicalOffsetY() const
{
    QPrinter* p = device();
    return int(std::lround(p->pageRect(QPrinter::DevicePixel).y() - p->paperRect(QPrinter::DevicePixel).y()));
}

void Printer::Reset()
{
    // The result of end() is ignored, so Reset() never raises.
    if (d->painter && d->painter->isActive())
        d->painter->end();
    d->painter.reset();
    // Dropping the printer makes the next Device() choose between PDF and a real printer again.
    d->printer.reset();
    d->batch = false;
    d->jobEnded = false;
    d->pagePending = false;
}

void AnnouncePrintout(const QString& pdfFile, const QString& what)
{
    // An empty name means a real printer took the job.
    if (pdfFile.isEmpty() || !qEnvironmentVariableIsEmpty("KESTRANA_PRINT_PDF"))
        return;
    MsgBox(QStringLiteral("The %1 was saved as a PDF file:\r\n").arg(what) + pdfFile, mb::OKOnly | mb::Information,
           QLatin1String(kErrorTitle));
}

PrintBatch::~PrintBatch()
{
    // EndBatch() can raise 482 from closePainter(), so here it runs through IgnoreErrors rather
    // than directly.
    if (!m_ended)
        IgnoreErrors({[] { Printer::Instance().EndBatch(); }});
}

QString PrintBatch::End()
{
    // Marked before EndBatch(), so when that raises, the destructor does not end the batch a
    // second time.
    m_ended = true;
    return Printer::Instance().EndBatch();
}

} // namespace kg
