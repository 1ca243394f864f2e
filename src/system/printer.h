// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer object: one shared QPrinter for every print job of the program.
//
// Where the pages go:
//  - KESTRANA_PRINT_PDF names a PDF file: every job is written there (tests read it back);
//  - otherwise the printer chosen in Print Setup, else the system's default printer;
//  - with no printer installed at all, each job is written as a PDF file in the user's
//    documents folder ("Kestrana Gallerion printout N.pdf"), and the user is told the file
//    name when the job ends.  "Print to file" chosen in Print Setup goes the same way: a new
//    numbered file for every job (or booklet), so no printout replaces an earlier one.
// A job opens with the first thing printed on it and closes with EndDoc().
//
// New pages are started lazily: NewPage() marks the page, and the device turns the page
// when something is drawn on it.  A page begun and never drawn on is not printed, so
// ending a job right after NewPage() leaves no blank sheet.
//
// Batches.  The jobs of one booklet run inside a batch (PrintBatch).  When they go to a
// PDF file, EndDoc() ends a job only in name: the next job carries on in the same file on
// a fresh page, and the batch's end closes the file, so a booklet is one file with its
// documents in order and the user is told once where it is.  A real printer still gets
// one job per EndDoc().
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace kg {

class Printer {
public:
    static Printer& Instance();

    // Prints a line of text at the current position (opens the job when needed) and moves
    // the position to the next line.  Raises run-time error 482 when the job cannot open.
    void Print(const QString& text);
    // Draws a picture at a position and size in twips relative to the printable area.
    void PaintPicture(const QImage& picture, int leftTwips, int topTwips, int widthTwips, int heightTwips);
    void NewPage();
    // Ends the job; returns the file name when the job went to a PDF file, else empty.
    QString EndDoc();
    bool JobOpen() const;

    // Sizes in twips: the whole sheet and its printable area.
    int PageWidthTwips() const;
    int PageHeightTwips() const;
    int PrintableWidthTwips() const;
    int PrintableHeightTwips() const;
    // Offset of the printable area from the sheet's edge, in device pixels.
    int PhysicalOffsetX() const;
    int PhysicalOffsetY() const;
    // Device pixels per inch, and conversions.
    int Dpi() const;
    double TwipsToDevice(double twips) const { return twips * Dpi() / 1440.0; }
    int DeviceToTwips(double px) const;

    // The painter of the open job (opens it when needed).
    QPainter* Painter();
    QPrinter* Device();

    // Batches (see above).  EndBatch closes whatever is still open, a job left open by a
    // failure included (what was printed stays printed), and returns the PDF file the
    // batch went to, else empty.  Raises run-time error 482 when the file cannot be ended.
    void BeginBatch();
    QString EndBatch();

    // Forget the printer (tests).
    void Reset();

private:
    Printer();
    void open();
    void turnPendingPage();
    QPrinter* device() const;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Tells the user where a printout went when it was written to a PDF file of the program's
// choosing (no printer installed, or the file chosen in Print Setup); a file named by
// KESTRANA_PRINT_PDF is not announced.  `what` names the printout ("booklet").
void AnnouncePrintout(const QString& pdfFile, const QString& what);

// Runs the jobs of its lifetime as one batch; the destructor ends a batch that End() did
// not, without raising.
class PrintBatch {
public:
    PrintBatch() { Printer::Instance().BeginBatch(); }
    ~PrintBatch();
    PrintBatch(const PrintBatch&) = delete;
    PrintBatch& operator=(const PrintBatch&) = delete;
    QString End();

private:
    bool m_ended = false;
};

} // namespace kg
