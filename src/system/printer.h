#pragma once
// The printer object: one shared QPrinter for every print job of the program.
//
// Where the pages go:
//  - KESTRANA_PRINT_PDF names a PDF file: every job is written there (tests read it back);
//  - otherwise the printer chosen in Print Setup, else the system's default printer;
//  - with no printer installed at all, each job is written as a PDF file in the user's
//    documents folder ("Kestrana Gallerion printout N.pdf"), and the user is told the file
//    name when the job ends.
// A job opens with the first thing printed on it and closes with EndDoc().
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

    // Forget the printer (tests, and after Print Setup chose another one).
    void Reset();

private:
    Printer();
    void open();
    QPrinter* device() const;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kg
