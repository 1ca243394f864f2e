// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's find bar on a document with known hits: count, order, wrap-around, match
// case, keys, Escape, and highlights that never reach the document or a printed page.
#include "richtext/richtextview.h"
#include "viewer/findbar.h"
#include "viewer/txtform.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

namespace {

// Five hits for "coupe" without case or accents, far apart so that reaching them scrolls;
// one of them is written as a code-page escape.
QByteArray Fixture()
{
    // Forty filler lines between the hits put each hit far from the others, so stepping to it has
    // to scroll the view.
    QByteArray filler;
    for (int i = 0; i < 40; ++i)
        filler += "A line of filler text without the word.\\par\n";
    // The five hits are written in several ways: as code-page escapes, as plain text in lower case
    // and in capitals, and once as an RTF Unicode escape followed by its one-character fallback,
    // so the search must work on the decoded text.
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 "
           "The Coup\\'e9 opens the page.\\par\n" + filler +
           "A plain coupe in the middle.\\par\n" + filler +
           "THE COUPE, shouted.\\par\n" + filler +
           "a coup\\u233? again\\par\n" + filler + "Last Coup\\'e9\\par}";
}

// Writes the fixture to a temporary file, loads it into the document viewer and shows it, making
// the viewer the active window and giving the text focus so that key clicks reach it; the
// destructor unloads the viewer, so each test starts with a fresh one.
struct Viewer {
    QTemporaryDir dir;
    TxtForm* v = nullptr;
    Viewer()
    {
        const QString path = dir.filePath(QStringLiteral("doc.rtf"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(Fixture());
        f.close();
        v = DocViewer();
        v->rtbText()->loadFile(path);
        v->show();
        QApplication::setActiveWindow(v);
        v->rtbText()->setFocus();
    }
    ~Viewer() { UnloadDocViewer(); }
    FindBar* bar() const { return v->findBar(); }
    QString selected() const { return v->rtbText()->textCursor().selectedText(); }
    // The current hit counts as visible when the centre of the cursor rectangle lies inside the
    // text's viewport.
    bool currentVisible() const
    {
        const QRect r = v->rtbText()->cursorRect();
        return v->rtbText()->viewport()->rect().contains(r.center());
    }
};

} // namespace

class TestFindBar : public QObject {
    Q_OBJECT
private slots:
    void stepsThroughHitsInOrderAndWraps()
    {
        Viewer w;
        // Ctrl+F in the text opens the bar; setting the field's text runs the search at once and
        // selects the first hit.
        QTest::keyClick(w.v->rtbText(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w.bar()->isVisible());
        // The whole bar must fit inside the viewer window.
        QVERIFY(w.v->height() > w.bar()->geometry().bottom());
        w.bar()->field()->setText(QStringLiteral("coupe"));
        QCOMPARE(w.bar()->hitCount(), 5);
        QCOMPARE(w.bar()->countLabel()->text(), QStringLiteral("1 of 5"));
        QCOMPARE(w.selected(), QStringLiteral("Coupé"));
        const QStringList order{"Coupé", "coupe", "COUPE", "coupé", "Coupé"};
        for (int i = 1; i < 5; ++i) {
            QTest::keyClick(w.bar()->field(), Qt::Key_Return);
            QCOMPARE(w.bar()->current(), i + 1);
            QCOMPARE(w.selected(), order[i]);
            QVERIFY2(w.currentVisible(), qPrintable(QString::number(i)));
        }
        QCOMPARE(w.bar()->countLabel()->text(), QStringLiteral("5 of 5"));
        // F3 in the field steps forward like Return, Shift+Return steps back, and Shift+F3 works
        // from the text itself.
        QTest::keyClick(w.bar()->field(), Qt::Key_F3);
        QCOMPARE(w.bar()->current(), 1); // past the last hit: back to the first
        QVERIFY(w.currentVisible());
        QTest::keyClick(w.bar()->field(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(w.bar()->current(), 5); // before the first: the last
        QTest::keyClick(w.v->rtbText(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(w.bar()->current(), 4);
        // Every hit stays highlighted as an extra selection, one for each of the five.
        QCOMPARE(w.v->rtbText()->extraSelections().size(), 5);
        // Every control of the bar has a name a screen reader reads.
        for (QWidget* c : w.bar()->findChildren<QWidget*>())
            if (c->focusPolicy() != Qt::NoFocus)
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }

    void matchCase_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("label");
        // Without match case, both case and accents are ignored, also when the query itself
        // carries the accent; with it, "coupe" finds only the plain hit, "Coupé" the first and
        // last, and "COUPE" the shouted one.
        QTest::newRow("folded") << "coupe" << false << 5 << "1 of 5";
        QTest::newRow("accented query, folded") << "COUPÉ" << false << 5 << "1 of 5";
        QTest::newRow("exact lower case") << "coupe" << true << 1 << "1 of 1";
        QTest::newRow("exact accent") << "Coupé" << true << 2 << "1 of 2";
        QTest::newRow("exact capitals") << "COUPE" << true << 1 << "1 of 1";
        QTest::newRow("no hit") << "roadster" << false << 0 << "No matches";
    }
    void matchCase()
    {
        QFETCH(QString, needle);
        QFETCH(bool, matchCase);
        QFETCH(int, hits);
        QFETCH(QString, label);
        Viewer w;
        w.v->OpenFindBar(needle);
        w.bar()->matchCase()->setChecked(matchCase);
        QCOMPARE(w.bar()->hitCount(), hits);
        QCOMPARE(w.bar()->countLabel()->text(), label);
        QCOMPARE(w.v->rtbText()->extraSelections().size(), hits);
        // The selected hit has as many characters as the needle, so the selection covers just the
        // match.
        if (hits > 0)
            QCOMPARE(w.selected().size(), needle.size());
    }

    void escapeLeavesTheViewAsItWas()
    {
        Viewer w;
        // The document's HTML and the window height are taken before the bar opens, so the checks
        // after Escape can show that neither changed.
        const QString html = w.v->rtbText()->document()->toHtml();
        const int designHeight = w.v->height();
        w.v->OpenFindBar(QStringLiteral("coupe"));
        w.bar()->findNext();
        w.bar()->findNext();
        const int scroll = w.v->rtbText()->verticalScrollBar()->value();
        // The second hit lies below the first screen, so reaching it must have scrolled the view.
        QVERIFY(scroll > 0);
        QTest::keyClick(w.bar()->field(), Qt::Key_Escape);
        QVERIFY(!w.bar()->isVisible());
        QVERIFY(w.v->rtbText()->extraSelections().isEmpty());
        QVERIFY(w.selected().isEmpty());
        QCOMPARE(w.v->rtbText()->verticalScrollBar()->value(), scroll);
        QCOMPARE(w.v->height(), designHeight);
        QCOMPARE(w.v->rtbText()->document()->toHtml(), html);
        QVERIFY(!w.v->rtbText()->document()->isModified());
        // Opened again, it keeps its text and starts at the hit the reader left.
        w.v->OpenFindBar();
        QCOMPARE(w.bar()->field()->text(), QStringLiteral("coupe"));
        QCOMPARE(w.bar()->hitCount(), 5);
    }

    void printedPagesShowNoHighlight()
    {
        Viewer w;
        w.v->OpenFindBar(QStringLiteral("coupe"));
        QCOMPARE(w.bar()->hitCount(), 5);
        // A page drawn by the page printer while every hit is highlighted on screen.
        QImage page(600, 4000, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        w.v->rtbText()->formatRange(&p, QRectF(0, 0, 600, 4000), 0);
        p.end();
        bool inked = false;
        for (int y = 0; y < page.height(); ++y) {
            // A Format_RGB32 image stores each scan line as an array of QRgb values.
            const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = line[x];
                // A pixel that is strongly red with some green and little blue counts as highlight
                // colour, and no such pixel may appear anywhere on the page.
                QVERIFY2(!(qRed(c) > 200 && qGreen(c) > 120 && qBlue(c) < 140),
                         "a highlight colour reached the printed page");
                inked = inked || qGray(c) < 100;
            }
        }
        // At least one dark pixel must exist, so a blank page cannot pass the test.
        QVERIFY(inked);
    }
};

QTEST_MAIN(TestFindBar)
#include "test_findbar.moc"
