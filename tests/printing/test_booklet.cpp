// SPDX-License-Identifier: GPL-3.0-or-later
// The booklet panel: its controls, the year codes, and booklets printed into one PDF file
// from a small disc whose documents print marker words, read back with poppler.
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "bookletfixture.h"
#include "pdfcheck.h"
#include "printing/booklet.h"
#include "system/printer.h"
#include "system/screen.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;
using namespace kgtest;

namespace {

// Searches the prompts in the order they were shown and returns the first "ER0" plus two digits it
// finds. When none is found it returns an empty string, which the successful rows of `booklets`
// expect in their code column.
QString ErrorCodeShown(const QStringList& prompts)
{
    for (const QString& p : prompts)
        if (const auto m = QRegularExpression(QStringLiteral("ER0\\d\\d")).match(p); m.hasMatch())
            return m.captured(0);
    return QString();
}

} // namespace

class TestBooklet : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a list entry with its numeric code and file-name part. Codes keep rising past
    // 99: 2000 gives 100 and "A0", 2001 gives 101 and "A1", and "ZR-1" gives 102. An empty entry
    // stands for no selection and gives 0.
    void yearCodes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("namePart");
        QTest::newRow("1953") << "1953" << 53 << "53";
        QTest::newRow("1982") << "1982" << 82 << "82";
        QTest::newRow("1984") << "1984" << 84 << "84";
        QTest::newRow("1999") << "1999" << 99 << "99";
        QTest::newRow("2000") << "2000" << 100 << "A0";
        QTest::newRow("2001") << "2001" << 101 << "A1";
        QTest::newRow("ZR-1") << "ZR-1" << 102 << "ZR";
        QTest::newRow("no selection") << "" << 0 << "";
    }
    void yearCodes()
    {
        QFETCH(QString, entry);
        QFETCH(int, code);
        QFETCH(QString, namePart);
        QCOMPARE(YearCode(entry), code);
        // A code of 0 has no name part to check, so the "no selection" row stops after `YearCode`.
        if (code)
            QCOMPARE(YearNamePart(code), namePart);
    }

    void yearEntriesAndRanges()
    {
        const QStringList entries = BookletYearEntries();
        // 1953 at index 0 up to 1982 at index 29 is thirty entries, so 1984 directly after it at
        // index 30 shows the gap that the next checks pin down.
        QCOMPARE(entries.size(), 49);
        QCOMPARE(entries.first(), QStringLiteral("1953"));
        QCOMPARE(entries.at(29), QStringLiteral("1982"));
        QCOMPARE(entries.at(30), QStringLiteral("1984"));
        QCOMPARE(entries.mid(45), (QStringList{"1999", "2000", "2001", "ZR-1"}));
        QVERIFY(!entries.contains(QStringLiteral("1983")));
        // Every code is distinct and rises with the list, so a range follows the list.
        QList<int> codes;
        for (const QString& e : entries)
            codes.append(YearCode(e));
        // The range from 53 to 102 equals the list's own codes, so a range walks the codes that
        // exist rather than every integer. For example, 82 to 84 gives {82, 84}, and 83 is
        // skipped.
        QCOMPARE(YearCodesInRange(53, 102), codes);
        QCOMPARE(YearCodesInRange(82, 84), (QList<int>{82, 84}));
        // A range whose first code is above its last yields nothing. `booklets` relies on this for
        // its reversed range.
        QVERIFY(YearCodesInRange(101, 99).isEmpty());
    }

    void panelOpensResetAndClears()
    {
        Booklet b;
        QVERIFY(!b.panel()->isVisible());
        b.open();
        QVERIFY(b.panel()->isVisible());
        // The panel opens 5 pixels below `image4` and centred in an 800-pixel width. With a panel
        // width of 400, x would be 200.
        QCOMPARE(b.panel()->y(), b.f->image4()->y() + 5);
        QCOMPARE(b.panel()->x(), (800 - b.panel()->width()) / 2);
        QCOMPARE(b.child<QLabel>("Label3")->text(), QStringLiteral("Print Kestrana Booklet"));
        QCOMPARE(b.child<QPlainTextEdit>("Text2")->toPlainText(),
                 QStringLiteral("Choose the information you would like to print.\n"
                                "Then select the years to include in the booklet.\n"));
        // The captions are indexed by box number. Index 2 has no box, so it stays empty and the
        // loop skips it.
        const QStringList captions{" Cover", " Introduction", "", " Description", " Details"};
        for (int i : {0, 1, 3, 4})
            QCOMPARE(b.box(i)->text(), captions[i]);
        QCOMPARE(b.box(3)->parentWidget()->objectName(), QStringLiteral("Frame2"));
        for (int i : {0, 1}) {
            QCOMPARE(b.list(i)->count(), 49);
            QVERIFY(b.list(i)->selectedItems().isEmpty());
        }
        QVERIFY(!b.cmdPrint()->isEnabled());
        QCOMPARE(b.cmdOK()->text(), QStringLiteral("Cancel"));
        // On opening, focus starts on the Cancel button, not on a check box.
        QCOMPARE(QApplication::focusWidget(), b.cmdOK());

        // One click handler: "Print" follows whether any box is ticked.
        for (int i : {0, 1, 3, 4}) {
            b.tick({i});
            QVERIFY(b.cmdPrint()->isEnabled());
            // A second click on the same box unticks it. With no box ticked, Print must be
            // disabled again, so each box is tried on its own.
            b.tick({i});
            QVERIFY(!b.cmdPrint()->isEnabled());
        }

        // After a printed booklet, "Clear" and reopening both reset everything.
        for (const bool viaClear : {true, false}) {
            // `print` opens the panel before ticking. In the second pass that open also resets the
            // panel, so both passes start from a cleared panel.
            b.print({3}, "1999", "1999");
            QCOMPARE(b.cmdPrint()->text(), QStringLiteral("Print Again"));
            QCOMPARE(b.cmdOK()->text(), QStringLiteral("Exit"));
            QVERIFY(b.box(3)->isChecked()); // the choices stay
            if (viaClear)
                b.panel()->findChild<QPushButton*>("SSCommand9")->click();
            else
                b.open();
            QVERIFY(!b.box(3)->isChecked());
            QVERIFY(!b.cmdPrint()->isEnabled());
            QCOMPARE(b.cmdPrint()->text(), QStringLiteral("Print"));
            QCOMPARE(b.cmdOK()->text(), QStringLiteral("Cancel"));
            QVERIFY(b.list(0)->selectedItems().isEmpty() && b.list(1)->selectedItems().isEmpty());
        }
        // Cancel hides the panel and gives the main window back its enabled state.
        b.cmdOK()->click();
        QVERIFY(!b.panel()->isVisible());
        QVERIFY(b.f->isEnabled());
    }

    // " Description" ticked with the space bar or by an assistive tool's Toggle or Press
    // enables "Print" as a mouse click does, and unticked the same way disables it.
    void tickedEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"space bar", "toggle", "press"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void tickedEveryWay()
    {
        QFETCH(QString, way);
        Booklet b;
        b.open();
        QCheckBox* description = b.box(3);
        // Each call performs the same action once, so the first call ticks " Description" and the
        // second call unticks it.
        const auto operate = [&] {
            if (way == QLatin1String("space bar")) {
                description->setFocus();
                QTest::keyClick(description, Qt::Key_Space);
                return;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(description);
            QVERIFY(iface && iface->actionInterface());
            // The action chosen follows the row name, so "toggle" and "press" go through the
            // accessibility interface instead of the mouse.
            iface->actionInterface()->doAction(way == QLatin1String("toggle") ? QAccessibleActionInterface::toggleAction()
                                                                              : QAccessibleActionInterface::pressAction());
        };
        operate();
        QVERIFY(description->isChecked());
        QVERIFY(b.cmdPrint()->isEnabled());
        operate();
        QVERIFY(!description->isChecked());
        QVERIFY(!b.cmdPrint()->isEnabled());
    }

    void booklets_data()
    {
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("documents"); // marker words in printed order
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("code");         // the error reported, if any
        // Boxes 3 and 4 are Description and Details.
        const QList<int> years{3, 4};
        // Only two documents print for 1982 to 1984, because 1983 is not in the year list.
        QTest::newRow("1982 to 1984: no 1983") << QList<int>{3} << "1982" << "1984"
                                               << QStringList{"82desc", "84desc"} << 2 << "";
        QTest::newRow("1999 to 2001, description before details")
            << years << "1999" << "2001" << QStringList{"99desc", "99", "A0desc", "A0", "A1desc", "A1"} << 6 << "";
        QTest::newRow("details only") << QList<int>{4} << "2000" << "2001" << QStringList{"A0", "A1"} << 2 << "";
        // Three pages but only two markers: the cover page carries pictures, not marker text.
        QTest::newRow("cover and introduction share the first job")
            << QList<int>{0, 1, 3} << "1999" << "1999" << QStringList{"intro", "99desc"} << 3 << "";
        // A reversed range reports ER059 before anything is printed, so no readable PDF exists and
        // `PdfPages` gives -1.
        QTest::newRow("2001 to 1999: ER059, no year documents") << years << "2001" << "1999" << QStringList{} << -1
                                                                << "ER059";
        // With no first year, the cover and the introduction still print their two pages before
        // ER059 is shown.
        QTest::newRow("no first year: cover and introduction, then ER059")
            << QList<int>{0, 1, 3} << "" << "1999" << QStringList{"intro"} << 2 << "ER059";
        QTest::newRow("cover, then ER059: the cover page is kept")
            << QList<int>{0, 4} << "2001" << "" << QStringList{} << 1 << "ER059";
    }
    void booklets()
    {
        QFETCH(QList<int>, boxes);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, documents);
        QFETCH(int, pages);
        QFETCH(QString, code);
        Booklet b;
        b.print(boxes, from, to);
        QCOMPARE(PdfPages(b.pdf), pages);
        // Markers are read only when a readable PDF exists; -1 means there is no file to read.
        if (pages > 0)
            QCOMPARE(Markers(PdfText(b.pdf)), documents);
        const QStringList prompts = b.prompts();
        QCOMPARE(ErrorCodeShown(prompts), code);
        // The success message appears exactly when no error code was shown.
        QCOMPARE(prompts.contains(QStringLiteral("Booklet printed!\r\n")), code.isEmpty());
        // The button reads "Print Again" only after a complete booklet. After an error it stays
        // "Print".
        QCOMPARE(b.cmdPrint()->text(), code.isEmpty() ? QStringLiteral("Print Again") : QStringLiteral("Print"));
        // Even after an error, the mouse pointer is restored and no print job is left open.
        QCOMPARE(MousePointer(), Pointer::Default);
        QVERIFY(!Printer::Instance().JobOpen());
    }

    void coverIsOnePageWithItsFourPictures()
    {
        Booklet b;
        b.print({0}, "", "");
        QCOMPARE(PdfPages(b.pdf), 1);
        const QList<PdfImage> images = PdfImages(b.pdf);
        QCOMPARE(images.size(), 4);
        for (const PdfImage& i : images) {
            QCOMPARE(i.page, 1);
            // 96 pixels per inch at 1440 twips per inch gives 15 twips per pixel.
            QCOMPARE(i.xppi, 96); // natural size: 15 twips to the pixel
        }
        // Each at its place on the sheet, in the order drawn: twips / 20 = points.
        const QList<QPoint> twips{{1200, 1600}, {1000, 4300}, {500, 8800}, {2800, 12000}};
        // `pdftohtml` writes picture files, so the fixture's temporary disc folder serves as the
        // scratch folder and is removed with it.
        const QList<QRectF> places = PdfImagePlaces(b.pdf, b.disc.path());
        QCOMPARE(places.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // For example, 1200 twips across is 60 points; the measured left edge may differ by at
            // most one point.
            QVERIFY2(qAbs(places[i].left() - twips[i].x() / 20.0) <= 1, qPrintable(QString::number(places[i].left())));
            QVERIFY2(qAbs(places[i].top() - twips[i].y() / 20.0) <= 1, qPrintable(QString::number(places[i].top())));
        }
        QCOMPARE(b.prompts(), QStringList{QStringLiteral("Booklet printed!\r\n")});
    }

    void failuresStopWhereTheyHappen_data()
    {
        QTest::addColumn<QString>("spoil");        // file under the disc to remove or damage
        QTest::addColumn<bool>("damage");          // damaged instead of missing
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<int>("images");
        // Without the third cover picture, only the two pictures drawn before it reach the PDF,
        // and no document prints.
        QTest::newRow("missing cover picture") << "graphics/bklettxt.jpg" << false << QStringList{} << 2;
        // A0.rtf is the 2000 details document. Printing stops right after "A0desc", with all four
        // cover pictures and the earlier documents kept.
        QTest::newRow("missing year document") << "RichText/A0.rtf" << false << QStringList{"intro", "99desc", "99", "A0desc"} << 4;
        QTest::newRow("damaged year document") << "RichText/A0.rtf" << true << QStringList{"intro", "99desc", "99", "A0desc"} << 4;
    }
    void failuresStopWhereTheyHappen()
    {
        QFETCH(QString, spoil);
        QFETCH(bool, damage);
        QFETCH(QStringList, documents);
        QFETCH(int, images);
        Booklet b;
        const QString path = b.disc.path() + u'/' + spoil;
        if (damage) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The truncated RTF has no closing brace, so it is unreadable as a document while the
            // file still exists.
            file.write("{\\rtf1\\ansi DOC-broken");
        } else {
            QVERIFY(QFile::remove(path));
        }
        // All four boxes are ticked, for 1999 to 2001.
        b.print({0, 1, 3, 4}, "1999", "2001");
        QCOMPARE(ErrorCodeShown(b.prompts()), QStringLiteral("ER040"));
        QVERIFY(!b.prompts().contains(QStringLiteral("Booklet printed!\r\n")));
        // What was printed stays printed, in one file.
        QCOMPARE(PdfImages(b.pdf).size(), images);
        QCOMPARE(Markers(PdfText(b.pdf)), documents);
        QCOMPARE(MousePointer(), Pointer::Default);
        QVERIFY(!Printer::Instance().JobOpen());

        // The panel stays usable: with the file back, the same booklet prints in full.
        if (damage || spoil.endsWith(QLatin1String(".rtf")))
            b.writeDoc(QStringLiteral("A0"));
        else
            QVERIFY(QFile::copy(b.env.discFolder() + u'/' + spoil, path));
        // The recorded prompts are cleared so that only the second attempt's messages are
        // compared.
        b.env.boxes->shown.clear();
        // The panel was not reset by the failure, so the same boxes and years are still chosen and
        // one click reprints.
        b.cmdPrint()->click();
        QCOMPARE(b.prompts(), QStringList{QStringLiteral("Booklet printed!\r\n")});
        // The list holds none of the first attempt's markers, so the PDF file holds only the
        // second booklet.
        QCOMPARE(Markers(PdfText(b.pdf)), (QStringList{"intro", "99desc", "99", "A0desc", "A0", "A1desc", "A1"}));
    }

    void unwritableOutputIsReported()
    {
        Booklet b;
        // This is set after the fixture has pointed printing at its own PDF, and `Reset` below
        // lets the printer take up the new target.
        qputenv("KESTRANA_PRINT_PDF", "/nonexistent-folder/booklet.pdf");
        Printer::Instance().Reset();
        b.print({3}, "1999", "1999");
        QCOMPARE(ErrorCodeShown(b.prompts()), QStringLiteral("ER040"));
        // An unwritable output counts as a failure: the button stays "Print" and the panel stays
        // open.
        QCOMPARE(b.cmdPrint()->text(), QStringLiteral("Print"));
        QVERIFY(b.panel()->isVisible());
    }

    void withoutPrinterEachBookletIsOneNewFile()
    {
        // No printer: no CUPS server to ask, and the printouts go to the documents folder.
        QTemporaryDir home;
        // HOME is saved so it can be restored after the fixture inside the block has been
        // destroyed.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        // CUPS_SERVER points at a socket file that does not exist in the fresh home folder.
        qputenv("CUPS_SERVER", (home.path() + QStringLiteral("/no-cups.sock")).toLocal8Bit());
        {
            Booklet b;
            // With no PDF target set, the printout goes into the home folder's Documents folder.
            qunsetenv("KESTRANA_PRINT_PDF");
            Printer::Instance().Reset();
            const QString documents = QDir::homePath() + QStringLiteral("/Documents");
            // Each pass must add exactly one new file, numbered by pass: "printout 1.pdf", then
            // "printout 2.pdf".
            for (int n = 1; n <= 2; ++n) {
                // Clearing the prompts lets each pass check that it showed exactly its own two
                // messages.
                b.env.boxes->shown.clear();
                b.print({3, 4}, "1999", "2000");
                const QString file = documents + QStringLiteral("/Kestrana Gallerion printout %1.pdf").arg(n);
                QCOMPARE(QDir(documents).entryList(QDir::Files).size(), n);
                QCOMPARE(Markers(PdfText(file)), (QStringList{"99desc", "99", "A0desc", "A0"}));
                // Told once, after the booklet, where it is.
                QCOMPARE(b.prompts(), (QStringList{QStringLiteral("Booklet printed!\r\n"),
                                                   QStringLiteral("The booklet was saved as a PDF file:\r\n") + file}));
            }
        }
        // By this point the inner block has ended, so the fixture's destructor has run with the
        // temporary HOME still set.
        qputenv("HOME", oldHome);
        qunsetenv("CUPS_SERVER");
    }
};

QTEST_MAIN(TestBooklet)
#include "test_booklet.moc"
