// SPDX-License-Identifier: GPL-3.0-or-later
// Page printing of a rich-text view to PDF, read back with poppler's pdfinfo and pdftotext.
#include "printing/printrichtext.h"
#include "richtext/richtextview.h"
#include "system/printer.h"
#include "system/runtime.h"
#include "testsupport.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace kg;

namespace {

// Waits up to 60 seconds and returns only standard output; if the tool cannot start, the result is
// empty and Pages then gives -1.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int Pages(const QString& pdf)
{
    // Reads the number after "Pages:" in pdfinfo's report; -1 when no such line is found.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Builds an RTF document with N numbered paragraphs, each ended by \par; with 0 only the header
// and font table remain.
QString Rtf(int paragraphs)
{
    QString body;
    for (int i = 1; i <= paragraphs; ++i)
        body += QStringLiteral("Paragraph %1 of the Kestrana printing test with enough words to fill a line.\\par ").arg(i);
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ") + body + u'}';
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so a test that fails midway leaves no printer state to the
    // next.
    void init() { Printer::Instance().Reset(); }

    void pageCounts_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("pages");
        // An empty document still prints one blank page.
        QTest::newRow("empty document: one page with the blank") << 0 << 1;
        QTest::newRow("one page") << 5 << 1;
        QTest::newRow("three pages") << 120 << 3;
    }
    void pageCounts()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString pdf = dir.path() + QStringLiteral("/out.pdf");
        qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
        // Reset after the variable is set, so this job writes to the new path.
        Printer::Instance().Reset();
        QFile f(dir.path() + QStringLiteral("/doc.rtf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Rtf(paragraphs).toLatin1());
        f.close();
        RichTextView view;
        QVERIFY(view.loadFile(f.fileName()));
        // 1440 on each side is one inch, the margin the edge test below measures as 72 points;
        // PrintRichText returns the path it wrote.
        QCOMPARE(PrintRichText(&view, 1440, 1440, 1440, 1440), pdf);
        QCOMPARE(Pages(pdf), pages);
        // The trailing space in each search keeps "Paragraph 1 " from also matching inside
        // "Paragraph 10" or "Paragraph 120".
        const QString text = Run("pdftotext", {pdf, "-"});
        // Every paragraph exactly once: nothing lost at a page end, nothing printed twice.
        for (int i = 1; i <= paragraphs; ++i)
            QVERIFY2(text.count(QStringLiteral("Paragraph %1 ").arg(i)) == 1, qPrintable(QString::number(i)));
    }

    void marginsFromTheSheetEdge()
    {
        // With a printable area starting a quarter inch in, the text still starts one inch
        // from the sheet's edge.
        for (double offset : {0.0, 0.25}) {
            QTemporaryDir dir;
            const QString pdf = dir.path() + QStringLiteral("/m.pdf");
            qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
            Printer::Instance().Reset();
            // These margins move the start of the printable area in from the sheet edge, 0 or 18
            // points; the text must still begin at about 72 points in both cases, not at 72 + 18 =
            // 90 for the second.
            Printer::Instance().Device()->setPageMargins(QMarginsF(offset, offset, offset, offset), QPageLayout::Inch);
            RichTextView view;
            QFile f(dir.path() + QStringLiteral("/doc.rtf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Rtf(1).toLatin1());
            f.close();
            QVERIFY(view.loadFile(f.fileName()));
            PrintRichText(&view, 1440, 1440, 1440, 1440);
            const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Paragraph")).match(html);
            QVERIFY2(m.hasMatch(), qPrintable(html.left(400)));
            // x within 3 points of 72; y is allowed a wider 6 points.
            QVERIFY2(qAbs(m.captured(1).toDouble() - 72.0) < 3.0, qPrintable(m.captured(1)));
            QVERIFY2(qAbs(m.captured(2).toDouble() - 72.0) < 6.0, qPrintable(m.captured(2)));
        }
    }

    void unwritableOutputIsAFailure()
    {
        // The output folder does not exist, so the job cannot be written.
        qputenv("KESTRANA_PRINT_PDF", "/nonexistent-folder/x.pdf");
        Printer::Instance().Reset();
        RichTextView view;
        bool raised = false;
        try {
            PrintRichText(&view, 1440, 1440, 1440, 1440);
        } catch (const RuntimeError& e) {
            // Only a RuntimeError numbered 482 counts; no throw or any other number leaves raised
            // false.
            raised = e.number() == 482;
        }
        QVERIFY(raised);
        // Restores the default output for whatever runs next.
        qunsetenv("KESTRANA_PRINT_PDF");
        Printer::Instance().Reset();
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
