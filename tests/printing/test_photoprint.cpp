// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the photograph on display, and Print Setup, read back from the PDF file.
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "pdfcheck.h"
#include "system/msgbox.h"
#include "system/printer.h"
#include "system/printsetup.h"
#include "testsupport.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;
using namespace kgtest;

namespace {

// Each PhotoPrint points the print output at photo.pdf inside its own temporary folder and resets
// the shared printer, so every test starts with no open job and no earlier file; the destructor
// removes the variable, the setup-dialog hook and the printer state again.
struct PhotoPrint : MainWindowFixture {
    QTemporaryDir dir;
    // dir is declared above pdf, and members are built in declaration order, so dir.path() already
    // names the temporary folder when this path is formed.
    QString pdf = dir.path() + QStringLiteral("/photo.pdf");
    PhotoPrint()
    {
        qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
        // The reset comes after the variable is set; every place in these tests that changes
        // KESTRANA_PRINT_PDF resets the printer straight after it.
        Printer::Instance().Reset();
    }
    ~PhotoPrint()
    {
        qunsetenv("KESTRANA_PRINT_PDF");
        // Clears any hook a test installed with SetPrinterSetupDialog, so the next fixture does
        // not inherit a lambda whose captures no longer exist.
        SetPrinterSetupDialog(nullptr);
        Printer::Instance().Reset();
    }
    // The answer is queued before the menu action fires because the question box is shown during
    // trigger(); env.boxes then records every box shown.
    void printPhoto(int answer)
    {
        env.boxes->answer(answer);
        f->menuItem(QStringLiteral("mnuPrintPhoto"))->trigger();
    }
};

} // namespace

class TestPhotoPrint : public QObject {
    Q_OBJECT
private slots:
    void cancelPrintsNothing()
    {
        PhotoPrint p;
        p.printPhoto(mb::Cancel);
        // On Cancel only the question appears, and no PDF is written.
        QCOMPARE(p.env.boxes->shown.size(), 1);
        const MsgBoxCall& ask = p.env.boxes->shown.first();
        QCOMPARE(ask.prompt, QStringLiteral("Would you like to print this photograph?"));
        QCOMPARE(ask.buttons, mb::OKCancel | mb::Question);
        QCOMPARE(g.giAnswer, mb::Cancel);
        QVERIFY(!QFileInfo::exists(p.pdf));
    }

    void headingAndPhotograph_data()
    {
        QTest::addColumn<int>("yearButton"); // 0: nothing chosen yet
        QTest::addColumn<QString>("caption");
        // With no year clicked, the expected caption is the text "panYear".
        QTest::newRow("nothing selected") << 0 << "panYear";
        QTest::newRow("1953") << 1 << "1953";
    }
    void headingAndPhotograph()
    {
        QFETCH(int, yearButton);
        QFETCH(QString, caption);
        PhotoPrint p;
        if (yearButton)
            p.f->yearButton(yearButton)->click();
        // Taken before printing so the printed image's pixel size can be compared with what was on
        // screen.
        const QImage shown = p.f->image4()->picture();
        p.printPhoto(mb::OK);
        QCOMPARE(p.env.boxes->shown.size(), 1); // the question only
        QCOMPARE(PdfPages(p.pdf), 1);
        // Eight blank lines, the title, a blank, the caption; both indented by the same
        // twelve blanks.
        const QStringList lines = PdfText(p.pdf).split(u'\n');
        // The title's line is found by its text; the caption must sit two lines further on, with
        // the blank between them.
        const int title = lines.indexOf(QStringLiteral("The Kestrana Gallerion 2001"));
        QVERIFY2(title >= 0, qPrintable(lines.join(u'|')));
        QCOMPARE(lines.value(title + 2), caption);
        // pdftotext -bbox gives one box per word; the lambda takes xMin and yMin of the first box
        // whose text is exactly the word, or (-1, -1) when none matches, which then fails the x >
        // 20 check.
        const QString boxes = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), p.pdf, QStringLiteral("-")});
        const auto left = [&](const QString& word) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") + word + u'<').match(boxes);
            return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
        };
        const QPointF titleAt = left(QStringLiteral("The")), captionAt = left(caption);
        // Title more than 20 points in from the left; caption at the same x, so it has the same
        // indent, and at a larger yMin, so it lies lower on the page.
        QVERIFY(titleAt.x() > 20);
        QCOMPARE(captionAt.x(), titleAt.x());
        QVERIFY(captionAt.y() > titleAt.y());
        const QList<PdfImage> images = PdfImages(p.pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].width, shown.width());
        QCOMPARE(images[0].height, shown.height());
        // The single embedded image keeps the on-screen size and is stored at 96 pixels per inch.
        QCOMPARE(images[0].xppi, 96);
    }

    void emptyPhotoAreaShowsAndPrintsThePlaceholder()
    {
        PhotoPrint p;
        // After the area is cleared, printing leaves a picture shown again, and the printed image
        // has that picture's size.
        p.f->image4()->clearPicture();
        p.printPhoto(mb::OK);
        QVERIFY(p.f->image4()->hasPicture());
        const QList<PdfImage> images = PdfImages(p.pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(QSize(images[0].width, images[0].height), p.f->image4()->picture().size());
    }

    void failureIsReportedAndTheNextJobStartsClean()
    {
        PhotoPrint p;
        // No placeholder on the disc and nothing shown: nothing can be printed.
        p.f->image4()->clearPicture();
        // Drive E is mapped to the empty temporary folder, so nothing can be found there; the job
        // fails, the error box is the second box shown, and no job is left open.
        Environment::SetDrives(QStringLiteral("E=") + p.dir.path());
        p.printPhoto(mb::OK);
        QCOMPARE(p.env.boxes->shown.size(), 2);
        QVERIFY(p.env.boxes->shown[1].prompt.startsWith(QStringLiteral("Unable to print the photograph.")));
        QVERIFY(!Printer::Instance().JobOpen());

        // A printer that refuses the job (an unwritable file) is reported the same way.
        Environment::SetDrives(QStringLiteral("E=") + p.env.discFolder());
        qputenv("KESTRANA_PRINT_PDF", "/nonexistent-folder/photo.pdf");
        Printer::Instance().Reset();
        p.printPhoto(mb::OK);
        QCOMPARE(p.env.boxes->shown.size(), 4);
        QVERIFY(p.env.boxes->shown[3].prompt.startsWith(QStringLiteral("Unable to print the photograph.")));

        // The program goes on: the next job prints one page of its own.
        qputenv("KESTRANA_PRINT_PDF", p.pdf.toLocal8Bit());
        // Once the path is writable again, the next job writes exactly one page.
        Printer::Instance().Reset();
        p.printPhoto(mb::OK);
        QCOMPARE(PdfPages(p.pdf), 1);
    }

    void printSetupChoiceHoldsForLaterJobs()
    {
        PhotoPrint p;
        QPrinter* chosen = nullptr;
        // The dialog works on the shared printer; Cancel leaves it as it was.
        SetPrinterSetupDialog([&](QPrinter* printer) {
            chosen = printer;
            return false;
        });
        const QPageLayout before = Printer::Instance().Device()->pageLayout();
        p.f->menuItem(QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(chosen, Printer::Instance().Device());
        QVERIFY(Printer::Instance().Device()->pageLayout().isEquivalentTo(before));

        // OK with landscape chosen: the next job is printed landscape.
        SetPrinterSetupDialog([](QPrinter* printer) {
            printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        p.f->menuItem(QStringLiteral("mnuPrint"))->trigger();
        p.printPhoto(mb::OK);
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                                                 .match(RunTool(QStringLiteral("pdfinfo"), {p.pdf}));
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    }
};

QTEST_MAIN(TestPhotoPrint)
#include "test_photoprint.moc"
