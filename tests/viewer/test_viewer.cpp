// SPDX-License-Identifier: GPL-3.0-or-later
// The document viewer and its openers: the reference menus and the model-year buttons on the
// small sample disc, as tables of captions, paths, OK-bar widths and codes.
#include "browser/documents.h"
#include "browser/selection.h"
#include "browser/stepping.h"
#include "catalogue/catalogue.h"
#include "controls/panel3d.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "richtext/richtextview.h"
#include "system/printer.h"
#include "system/screen.h"
#include "testsupport.h"
#include "viewer/opener.h"
#include "viewer/txtform.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kg;

namespace {

struct Shown {
    bool shown = false;
    QString caption;
    int okWidth = 0;
    QString text;
};

// Runs `open`, which shows the viewer modally; records what the viewer shows and closes it
// with its OK bar.
Shown WhileShown(const std::function<void()>& open, const std::function<void(TxtForm*)>& extra = nullptr)
{
    Shown s;
    // The zero-delay timer fires once an event loop runs, which is the modal viewer's loop started
    // inside open; if no visible viewer exists by then, because an error box was shown instead, it
    // records nothing and shown stays false.
    QTimer::singleShot(0, [&] {
        if (!DocViewerLoaded() || !DocViewer()->isVisible())
            return;
        TxtForm* v = DocViewer();
        s.shown = true;
        s.caption = v->windowTitle();
        s.okWidth = v->SSCommand1()->width();
        s.text = v->rtbText()->toPlainText();
        if (extra)
            extra(v);
        // The extra step may already have closed or unloaded the viewer, so the check is repeated
        // before clicking OK.
        if (DocViewerLoaded())
            QTest::mouseClick(DocViewer()->SSCommand1(), Qt::LeftButton);
    });
    open();
    // When open did not enter a modal loop, the pending timer runs here, finds no visible viewer
    // and leaves shown false.
    QCoreApplication::processEvents();
    return s;
}

struct Browser : kgtest::MainWindowFixture {
    // The year panel's caption is set before ShowCategory, which then sets up that caption's
    // category; the photo index and both stepping flags are reset afterwards.
    void select(const QString& caption)
    {
        // As the year bar and the menus select: the caption, the category set-up, and the
        // stepping state of a fresh selection.
        f->panYear()->setCaption(caption);
        ShowCategory();
        g.giPhoto = 0;
        g.gbStepFwd = g.gbStepBack = false;
    }
};

} // namespace

class TestViewer : public QObject {
    Q_OBJECT
private slots:
    void referenceMenus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        // Rows with a code expect exactly one message box whose prompt holds that code and "
        // Unable to load text file.", and no viewer.
        QTest::addColumn<QString>("code"); // empty: the document is on the fixture
        QTest::newRow("credits") << "mnuCredits" << "The Kestrana Gallerion     Credits" << "";
        QTest::newRow("introduction") << "mnuIntro" << "The Kestrana Gallerion     Introduction" << "";
        QTest::newRow("notice missing") << "mnuNotice" << "" << "ER025";
        QTest::newRow("glossary missing") << "mnuGlossary" << "" << "ER051";
        QTest::newRow("magazine missing") << "mnuMag(3)" << "" << "ER008";
    }
    void referenceMenus()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, code);
        Browser b;
        const Shown s = WhileShown([&] { b.f->menuItem(item)->trigger(); });
        QCOMPARE(s.shown, code.isEmpty());
        if (code.isEmpty()) {
            QCOMPARE(s.caption, caption);
            // Each reference document's OK bar is 484 pixels wide.
            QCOMPARE(s.okWidth, 484);
            QVERIFY(!s.text.isEmpty());
            // After WhileShown has clicked OK, the viewer must be hidden or unloaded, and no
            // message box may have appeared.
            QVERIFY(!DocViewerLoaded() || !DocViewer()->isVisible());
            QVERIFY(b.env.boxes->shown.isEmpty());
        } else {
            QCOMPARE(b.env.boxes->shown.size(), 1);
            QVERIFY(b.env.boxes->shown.first().prompt.contains(code));
            QVERIFY(b.env.boxes->shown.first().prompt.contains(QLatin1String(" Unable to load text file.")));
        }
    }

    void everyReferenceItemIsInTheMenus()
    {
        // Each item of the reference table is a menu item that opens its document or
        // reports why it cannot (most documents are not on the small disc).
        Browser b;
        for (const QString& item : ReferenceMenuItems()) {
            QAction* action = b.f->menuItem(item);
            QVERIFY2(action, qPrintable(item));
            b.env.boxes->shown.clear();
            const Shown s = WhileShown([&] { action->trigger(); });
            // Exactly one of the two outcomes must happen for each item: the viewer was shown, or
            // a message box reported the failure.
            QVERIFY2(s.shown != !b.env.boxes->shown.isEmpty(), qPrintable(item));
            if (s.shown)
                QVERIFY2(s.caption.startsWith(QLatin1String("The Kestrana Gallerion     ")), qPrintable(item));
        }
    }

    void modelYearDocuments_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("okWidth");
        // The expected file paths keep the mixed spellings the openers use; the OK bar is 481 wide
        // for options and colors and 484 for the other documents, and captions taken from a
        // selection keep its trailing blank.
        QTest::newRow("nothing selected") << "panYear" << "cmdDesc" << "The Kestrana Gallerion     Introduction" << "E:\\richtext\\intro.rtf" << 484;
        QTest::newRow("1953 description") << "1953" << "cmdDesc" << "The Kestrana Gallerion     1953 Description" << "E:\\richtext\\53desc.rtf" << 484;
        QTest::newRow("2000 description") << "2000" << "cmdDesc" << "The Kestrana Gallerion     2000 Description" << "E:\\richtext\\a0desc.rtf" << 484;
        QTest::newRow("1953 options") << "1953" << "cmdOptions" << "The Kestrana Gallerion     1953 Options" << "E:\\RichText\\53OPTS.rtf" << 481;
        QTest::newRow("1953 statistics") << "1953" << "cmdStats" << "The Kestrana Gallerion     1953 Statistics" << "E:\\richtext\\53stats.rtf" << 484;
        QTest::newRow("1953 colors") << "1953" << "cmdColors" << "The Kestrana Gallerion     1953 Colors" << "E:\\RichText\\53colors.rtf" << 481;
        QTest::newRow("ZR-1 description") << "1990-1995 ZR-1 " << "cmdDesc" << "The Kestrana Gallerion     1990-1995 ZR-1 " << "E:\\richtext\\zrdesc.rtf" << 484;
        QTest::newRow("C12 description") << "Callaway C12 " << "cmdDesc" << "The Kestrana Gallerion     Callaway C12 " << "E:\\richtext\\C12desc.rtf" << 484;
        QTest::newRow("1956 nostalgia") << "1956" << "cmdNostalgia" << "The Kestrana Gallerion     Nostalgia 1956" << "E:\\richtext\\nostalgia56.rtf" << 484;
    }
    void modelYearDocuments()
    {
        QFETCH(QString, selection);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(int, okWidth);
        Browser b;
        // The "panYear" row selects nothing, so the description button opens the introduction.
        if (selection != QLatin1String("panYear"))
            b.select(selection);
        const Shown s = WhileShown([&] { QTest::mouseClick(b.f->button(button), Qt::LeftButton); });
        // On failure, the first message box's prompt is printed, which gives the error code.
        QVERIFY2(s.shown, qPrintable(b.env.boxes->shown.isEmpty() ? QString() : b.env.boxes->shown.first().prompt));
        QCOMPARE(s.caption, caption);
        QCOMPARE(g.gsDocFile, file);
        QCOMPARE(s.okWidth, okWidth);
        // The main window must be enabled again once the modal viewer has closed.
        QVERIFY(b.f->isEnabled());
    }

    void missingDocumentsAndStaleCaption()
    {
        Browser b;
        auto lastCode = [&] {
            // The code is the first line of the last prompt, the part before the first '\r'.
            return b.env.boxes->shown.isEmpty() ? QString() : b.env.boxes->shown.last().prompt.section(u'\r', 0, 0);
        };
        b.select(QStringLiteral("1954"));
        // Options of 1954 is not on the fixture: reported, viewer not shown.
        QTest::mouseClick(b.f->button("cmdOptions"), Qt::LeftButton);
        QCOMPARE(lastCode(), QStringLiteral("Error number: ER026"));
        QVERIFY(!DocViewerLoaded() || !DocViewer()->isVisible());
        // Rubber stamps sets its caption directly, and its document is missing: the viewer
        // stays loaded and hidden with that caption ...
        b.select(QStringLiteral("Kestrana Rubber Stamps "));
        QTest::mouseClick(b.f->button("cmdDesc"), Qt::LeftButton);
        QCOMPARE(lastCode(), QStringLiteral("Error number: ER002"));
        QVERIFY(DocViewerLoaded() && !DocViewer()->isVisible());
        // ... so an opener going through gsDocTitle shows that earlier caption,
        Shown s = WhileShown([&] { b.f->menuItem("mnuIntro")->trigger(); });
        QVERIFY(s.shown);
        QCOMPARE(s.caption, QStringLiteral("The Kestrana Gallerion     Kestrana Rubber Stamps "));
        // while one that sets its caption directly replaces what gsDocTitle holds.
        QCOMPARE(g.gsDocTitle, QStringLiteral("The Kestrana Gallerion     Introduction"));
        s = WhileShown([&] { b.f->menuItem("mnuCredits")->trigger(); });
        QCOMPARE(s.caption, QStringLiteral("The Kestrana Gallerion     Credits"));
        // Nostalgia of a year without its page: the apology.
        b.select(QStringLiteral("1953"));
        b.env.boxes->shown.clear();
        QTest::mouseClick(b.f->button("cmdNostalgia"), Qt::LeftButton);
        QCOMPARE(b.env.boxes->shown.size(), 1);
        QCOMPARE(b.env.boxes->shown.last().prompt,
                 QStringLiteral("Sorry!\r\n\r\nNostalgia will be included in the final release of the Kestrana "
                                "Gallerion 2001\r\n\r\nTry 1956 to preview this feature.\r\n"));
        // The apology is a single OK box with the exclamation icon and the program's title.
        QCOMPARE(b.env.boxes->shown.last().buttons, int(mb::OKOnly | mb::Exclamation));
        QCOMPARE(b.env.boxes->shown.last().title, QStringLiteral("The Kestrana Gallerion"));
        QVERIFY(b.f->isEnabled());
    }

    void badDocuments_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with `missing`: no file at all
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("truncated") << QByteArray("{\\rtf1\\ansi Credits of the disc\\par and then the file en") << false;
        QTest::newRow("not RTF") << QByteArray("Credits, as plain text.\n") << false;
        // The length argument of 16 keeps the embedded zero bytes, which the plain string
        // constructor would stop at.
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false;
    }
    void badDocuments()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        Browser b;
        // credits.rtf on the fixture is replaced by the row's content, or simply removed for the
        // missing case.
        const QString path = b.env.discFolder() + QStringLiteral("/RichText/credits.rtf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        file.close();
        QVERIFY(QFile::remove(path));
        if (!missing) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
        }
        const Shown s = WhileShown([&] { b.f->menuItem("mnuCredits")->trigger(); });
        // The bad file is left as it was, and the original goes back for the other tests.
        QCOMPARE(QFile::exists(path), !missing);
        if (!missing) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
            file.close();
            QFile::remove(path);
        }
        // The original file is written back before the results are checked, so a failed check here
        // does not leave a broken fixture for the tests that follow.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();
        QVERIFY(!s.shown);
        QCOMPARE(b.env.boxes->shown.size(), 1);
        // Every row, from a missing file to a picture, gives the same ER010 message.
        QVERIFY(b.env.boxes->shown.first().prompt.startsWith(QLatin1String("Error number: ER010\r\n\r\n Unable to load text file.")));
        QVERIFY(b.f->isEnabled());
    }

    void screenSaverHelpIsModeless()
    {
        Browser b;
        b.select(QStringLiteral("1953"));
        // The viewer opened here is modeless, so no timer is needed to close it.
        QVERIFY(OpenScreenSaverHelp()); // returns at once, the viewer open beside the main window
        QVERIFY(DocViewerLoaded() && DocViewer()->isVisible());
        QCOMPARE(DocViewer()->windowTitle(), QStringLiteral("The Kestrana Gallerion     Install Screen Saver Help"));
        QCOMPARE(g.gsDocFile, QStringLiteral("E:\\richtext\\sshelp.rtf"));
        QCOMPARE(DocViewer()->SSCommand1()->width(), 484);
        QVERIFY(DocViewer()->rtbText()->textLength() > 0);
        // Choosing a year closes it.
        QTest::mouseClick(b.f->yearButton(2), Qt::LeftButton);
        QVERIFY(!DocViewerLoaded());
        // Missing from the disc: ER052 and nothing shown.
        QFile::rename(b.env.discFolder() + "/RichText/sshelp.rtf", b.env.discFolder() + "/RichText/sshelp.bak");
        const bool shown = OpenScreenSaverHelp();
        // The file is renamed back before the checks, so a failure leaves the fixture complete.
        QFile::rename(b.env.discFolder() + "/RichText/sshelp.bak", b.env.discFolder() + "/RichText/sshelp.rtf");
        QVERIFY(!shown);
        QVERIFY(b.env.boxes->shown.last().prompt.startsWith(QLatin1String("Error number: ER052")));
        QVERIFY(!DocViewer()->isVisible());
    }

    void detailsBox()
    {
        Browser b;
        b.select(QStringLiteral("Custom Kestranas")); // CVA has a details page, CVB has none
        // In this category the statistics button shows the photograph's details page in the 329 by
        // 106 box on the main window instead of opening the viewer.
        QTest::mouseClick(b.f->button("cmdStats"), Qt::LeftButton);
        QVERIFY(b.f->rtbDetails()->isVisible());
        QCOMPARE(g.gsDocFile, QStringLiteral("E:\\richtext\\CVA.rtf"));
        QCOMPARE(b.f->rtbDetails()->size(), QSize(329, 106));
        QVERIFY(b.f->rtbDetails()->textLength() > 0);
        NextPhoto();
        QCOMPARE(b.env.boxes->shown.size(), 1); // CVB.rtf missing: ER002, the box keeps its text
        QVERIFY(b.env.boxes->shown.first().prompt.contains(QLatin1String("ER002")));
        // With the details box visible, the button only hides it and loads nothing.
        QTest::mouseClick(b.f->button("cmdStats"), Qt::LeftButton); // visible: only hides it
        QVERIFY(!b.f->rtbDetails()->isVisible());
        // The emblem category names its page after the first five characters.
        b.select(QStringLiteral("Kestrana Emblems "));
        QCOMPARE(PhotoDetailsPath(), QStringLiteral("E:\\richtext\\EM001.rtf"));
    }

    void printQuestion()
    {
        Browser b;
        QTemporaryDir dir;
        const QString pdf = dir.path() + QStringLiteral("/p.pdf");
        // Printing goes to the PDF file named by KESTRANA_PRINT_PDF; each change of the variable
        // is followed by Printer::Instance().Reset(), and the test ends by unsetting it and
        // resetting again.
        qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
        Printer::Instance().Reset();
        // The queued answers are used in order: No to the first print question, Yes to the second,
        // OK to "Printing complete!" and Yes to the third question, whose print then fails.
        b.env.boxes->answer(mb::No);
        b.env.boxes->answer(mb::Yes);
        b.env.boxes->answer(mb::OK);
        b.env.boxes->answer(mb::Yes);
        const Shown s = WhileShown([&] { b.f->menuItem("mnuCredits")->trigger(); },
                                   [&](TxtForm* v) {
                                       QTest::mouseClick(v->cmdPrint(), Qt::LeftButton); // No: nothing printed
                                       QVERIFY(!QFile::exists(pdf));
                                       QVERIFY(v->isVisible());
                                       QTest::mouseClick(v->cmdPrint(), Qt::LeftButton); // Yes
                                       // A printer that cannot take the job: reported, and
                                       // the viewer stays open with its document.
                                       qputenv("KESTRANA_PRINT_PDF", "/nonexistent-folder/p.pdf");
                                       Printer::Instance().Reset();
                                       const int length = v->rtbText()->textLength();
                                       QTest::mouseClick(v->cmdPrint(), Qt::LeftButton);
                                       QVERIFY(v->isVisible());
                                       QCOMPARE(v->rtbText()->textLength(), length);
                                   });
        QVERIFY(s.shown);
        // Five boxes appear: three questions, the completion notice and, last, the failure report.
        QCOMPARE(b.env.boxes->shown.size(), 5);
        QVERIFY(b.env.boxes->shown.at(4).prompt.startsWith(QLatin1String("Unable to print the document.")));
        QCOMPARE(b.env.boxes->shown.at(4).buttons, int(mb::OKOnly | mb::Exclamation));
        QCOMPARE(b.env.boxes->shown.at(0).prompt,
                 QStringLiteral("Would you like to print the \r\n\r\nThe Kestrana Gallerion     Credits?"));
        QCOMPARE(b.env.boxes->shown.at(0).buttons, int(mb::YesNo | mb::Question));
        QCOMPARE(b.env.boxes->shown.at(2).prompt, QStringLiteral("Printing complete!"));
        QVERIFY(QFile::exists(pdf));
        qunsetenv("KESTRANA_PRINT_PDF");
        Printer::Instance().Reset();
    }

    void doubleClickCloses()
    {
        Browser b;
        bool closed = false;
        // The timer fires inside the modal viewer's loop; a double click on the text area must
        // close the viewer before that loop returns.
        QTimer::singleShot(0, [&] {
            QTest::mouseDClick(DocViewer()->rtbText()->viewport(), Qt::LeftButton);
            closed = !DocViewerLoaded() || !DocViewer()->isVisible();
        });
        b.f->menuItem("mnuCredits")->trigger();
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestViewer)
#include "test_viewer.moc"
