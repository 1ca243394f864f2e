// SPDX-License-Identifier: GPL-3.0-or-later
// The disc search on the small sample disc: the window Ctrl+F opens, queries with phrases,
// case and accents, a year and a code, photograph results, opening a result at its hit,
// damaged documents counted and left out, and the index read on its own thread while the
// main window answers.
#include "browser/selection.h"
#include "catalogue/catalogue.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "richtext/richtextview.h"
#include "search/discsearch.h"
#include "search/searchwindow.h"
#include "testsupport.h"
#include "viewer/findbar.h"
#include "viewer/txtform.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace kg;

namespace {

// Ctrl+F in the main window, then waits until the index is ready.
SearchWindow* OpenSearch(Form1* f)
{
    QApplication::setActiveWindow(f);
    QTest::keyClick(f, Qt::Key_F, Qt::ControlModifier);
    DiscSearch* s = MainDiscSearch();
    if (!s || !s->window() || !QTest::qWaitFor([s] { return s->indexer().isReady(); }, 20000))
        return nullptr;
    return s->window();
}

QStringList Titles(SearchWindow* w, const QString& typed)
{
    w->queryField()->setText(typed);
    QStringList out;
    for (int i = 0; i < w->results()->count(); ++i)
        out << w->results()->item(i)->text();
    return out;
}

int Row(SearchWindow* w, const QString& title)
{
    for (int i = 0; i < w->results()->count(); ++i)
        if (w->results()->item(i)->text() == title)
            return i;
    return -1;
}

struct Seen {
    bool shown = false;
    QString caption, findText, selected;
    int current = 0, hits = 0;
    bool hitVisible = false;
};

// Opens result `row` (which shows the viewer modally), records the viewer and closes it.
Seen OpenInViewer(SearchWindow* w, int row)
{
    Seen s;
    QTimer::singleShot(0, [&] {
        if (!DocViewerLoaded() || !DocViewer()->isVisible())
            return;
        TxtForm* v = DocViewer();
        s.shown = v->findBar()->isVisible();
        s.caption = v->windowTitle();
        s.findText = v->findBar()->field()->text();
        s.current = v->findBar()->current();
        s.hits = v->findBar()->hitCount();
        s.selected = v->rtbText()->textCursor().selectedText();
        s.hitVisible = v->rtbText()->viewport()->rect().contains(v->rtbText()->cursorRect().center());
        v->SSCommand1()->click();
    });
    w->openResult(row);
    QCoreApplication::processEvents();
    return s;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void readsTheDiscAfterTheWindowShowsWithProgress()
    {
        kgtest::MainWindowFixture m;
        // Before the event loop runs the index has not started; Ctrl+F starts it and the
        // window says how far the reading is.
        QTest::keyClick(m.f, Qt::Key_F, Qt::ControlModifier);
        SearchWindow* w = MainDiscSearch()->window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Search the disc"));
        const int total = MainDiscSearch()->indexer().total();
        QVERIFY(total > 30);
        QVERIFY(w->progressBar()->isVisible());
        QCOMPARE(w->findChild<QLabel*>("lblReading")->text(),
                 QStringLiteral("Reading the documents… 0 of %1").arg(total));
        QTRY_VERIFY_WITH_TIMEOUT(MainDiscSearch()->indexer().isReady(), 20000);
        QVERIFY(!w->progressBar()->isVisible());
        QCOMPARE(w->progressBar()->value(), total);
        QVERIFY(MainDiscSearch()->indexer().damaged().isEmpty());
        // Every control has a name a screen reader reads.
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->focusPolicy() != Qt::NoFocus && c->isVisible())
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        // Escape closes it; Ctrl+F brings it back with its query.
        w->queryField()->setText(QStringLiteral("coupe"));
        QTest::keyClick(w->queryField(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QApplication::setActiveWindow(m.f);
        QTest::keyClick(m.f, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w->isVisible());
        QCOMPARE(w->queryField()->text(), QStringLiteral("coupe"));
    }

    void queries()
    {
        kgtest::MainWindowFixture m;
        SearchWindow* w = OpenSearch(m.f);
        QVERIFY(w);
        const struct {
            const char* typed;
            QStringList first; // the first results, in order
            const char* absent; // a title that must not be among the results
        } cases[] = {
            // A year: its documents, then its photographs, in the catalogue's order.
            {"1953 ", {"1953 Description", "1953 Options", "1953 Statistics", "1953 Colors",
                       "1953 Photograph 1", "1953 Photograph 2", "1953 Photograph 3"}, "1954 Description"},
            // A code, as it is written in captions.
            {"ZR-1", {"1990-1995 ZR-1 Description", "1990-1995 ZR-1 Photograph 1", "1990-1995 ZR-1 Photograph 2"}, "Credits"},
            // Case and accents ignored.
            {"ZURICH ", {"1953 Description"}, ""},
            // A phrase, and the same words the other way round, which no document holds.
            {"\"small café\"", {"1953 Description"}, ""},
            {"\"café small\"", {}, ""},
            // Words in any order: the two words of the 1956 nostalgia title rank it first.
            {"1956 nostalgia", {"Nostalgia 1956"}, ""},
            {"nostalgia 1956", {"Nostalgia 1956"}, ""},
            // A category photograph by its caption.
            {"custom kestranas", {"Custom Kestranas Details, photograph 1", "Custom Kestranas Photograph 1",
                                  "Custom Kestranas Photograph 2"}, ""},
        };
        for (const auto& c : cases) {
            const QStringList titles = Titles(w, QString::fromUtf8(c.typed));
            QVERIFY2(titles.size() >= c.first.size(), c.typed);
            QCOMPARE(titles.mid(0, c.first.size()), c.first);
            if (c.first.isEmpty())
                QVERIFY2(titles.isEmpty(), c.typed);
            QVERIFY2(!titles.contains(QString::fromUtf8(c.absent)), c.typed);
        }
        // "coupe" finds "coupé", with the hit in bold in its line of context, and the list
        // is read as "title, context".
        Titles(w, QStringLiteral("coupe"));
        QVERIFY(w->results()->count() > 10);
        QListWidgetItem* first = w->results()->item(0);
        QVERIFY2(first->data(Qt::UserRole + 1).toString().contains(QStringLiteral("<b>coupé</b>")),
                 qPrintable(first->data(Qt::UserRole + 1).toString()));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w->results());
        QVERIFY(list && list->childCount() > 0);
        const QString spoken = list->child(0)->text(QAccessible::Name);
        QVERIFY2(spoken.startsWith(first->text() + QStringLiteral(", ")), qPrintable(spoken));
        QVERIFY2(spoken.contains(QStringLiteral("coupé")) && !spoken.contains(u'<'), qPrintable(spoken));
        QVERIFY(m.env.boxes->shown.isEmpty());
    }

    void opensADocumentAtItsFirstHit()
    {
        kgtest::MainWindowFixture m;
        SearchWindow* w = OpenSearch(m.f);
        QVERIFY(w);
        Titles(w, QStringLiteral("mountain pass"));
        const int row = Row(w, QStringLiteral("1953 Description"));
        QVERIFY(row >= 0);
        const Seen s = OpenInViewer(w, row);
        QVERIFY(s.shown);
        QCOMPARE(s.caption, QStringLiteral("The Kestrana Gallerion     1953 Description"));
        // The first query word the document holds, its first hit current and in view.
        QCOMPARE(s.findText, QStringLiteral("mountain"));
        QCOMPARE(s.current, 1);
        QVERIFY(s.hits >= 1);
        QCOMPARE(s.selected, QStringLiteral("mountain"));
        QVERIFY(s.hitVisible);
        // Enter in the query field opens the current result in the same way.
        Titles(w, QStringLiteral("coupe"));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = DocViewerLoaded() && DocViewer()->isVisible() && DocViewer()->findBar()->hitCount() > 0;
            if (DocViewerLoaded())
                DocViewer()->SSCommand1()->click();
        });
        QTest::keyClick(w->queryField(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(opened);
        QVERIFY(m.env.boxes->shown.isEmpty());
    }

    void opensAPhotographInTheMainWindow()
    {
        kgtest::MainWindowFixture m;
        SearchWindow* w = OpenSearch(m.f);
        QVERIFY(w);
        const struct {
            const char* typed;
            const char* title;
            const char* selection;
            const char* photo;
        } cases[] = {
            {"2000", "2000 Photograph 2", "2000", "A0B.JPG"},
            {"custom", "Custom Kestranas Photograph 2", "Custom Kestranas", "CVB.JPG"},
            {"national museum", "National Kestrana Museum Photograph 1", "National Kestrana Museum ", "MNA.JPG"},
        };
        for (const auto& c : cases) {
            Titles(w, QString::fromUtf8(c.typed));
            const int row = Row(w, QString::fromUtf8(c.title));
            QVERIFY2(row >= 0, c.title);
            w->openResult(row);
            QCOMPARE(SelectionCaption(), QString::fromUtf8(c.selection));
            QVERIFY2(g.gsPhotoFile.endsWith(QString::fromUtf8(c.photo)), qPrintable(g.gsPhotoFile));
        }
        QVERIFY(m.env.boxes->shown.isEmpty());
    }

    void damagedDocumentsAreCountedAndLeftOut()
    {
        kgtest::Environment env;
        QTemporaryDir disc;
        struct Unload {
            ~Unload() { UnloadMainWindow(); }
        } unload;
        QVERIFY(kgtest::WriteSmallDisc(disc.path()));
        const QDir rich(disc.filePath(QStringLiteral("RichText")));
        // One cut off before its end, one that is not a document at all.
        QFile cut(rich.filePath(QStringLiteral("credits.rtf")));
        QVERIFY(cut.open(QIODevice::ReadWrite));
        const QByteArray whole = cut.readAll();
        QVERIFY(cut.resize(whole.size() / 2));
        cut.close();
        QFile junk(rich.filePath(QStringLiteral("53colors.rtf")));
        QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write("PK\x03\x04 not a document");
        junk.close();
        kgtest::Environment::SetDrives(QStringLiteral("E=") + disc.path());
        g.gsDataRoot = g.gsPhotoRoot = QStringLiteral("E:");
        LoadPhotoArray();
        Form1* f = LoadMainWindow();
        SearchWindow* w = OpenSearch(f);
        QVERIFY(w);
        QStringList damaged = MainDiscSearch()->indexer().damaged();
        damaged.sort();
        QCOMPARE(damaged, (QStringList{"53colors.rtf", "credits.rtf"}));
        const QStringList titles = Titles(w, QStringLiteral("coupe"));
        QVERIFY(!titles.contains(QStringLiteral("Credits")));
        QVERIFY(!titles.contains(QStringLiteral("1953 Colors")));
        QVERIFY(titles.contains(QStringLiteral("1953 Options")));
        QVERIFY2(w->statusLabel()->text().contains(QStringLiteral("2 documents could not be read and are left out.")),
                 qPrintable(w->statusLabel()->text()));
        QVERIFY(env.boxes->shown.isEmpty()); // never one box per document
    }

    void readsOnItsOwnThreadWhileTheGuiAnswers()
    {
        // Many documents, so that the reading takes a while: the GUI thread's timer keeps
        // running, progress arrives on the GUI thread, the reading happens elsewhere.
        QTemporaryDir dir;
        QFile doc(dir.filePath(QStringLiteral("doc.rtf")));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        QByteArray body = "{\\rtf1\\ansi ";
        for (int i = 0; i < 200; ++i)
            body += "The coup\\'e9 crossed the mountain pass at dawn, again and again.\\par\n";
        doc.write(body + "}");
        doc.close();
        QList<IndexJob> jobs;
        for (int i = 0; i < 3000; ++i)
            jobs.append({i, QStringLiteral("Document %1").arg(i), QStringLiteral("DOC.RTF")});
        DiscIndexer indexer;
        QThread* worker = nullptr;
        QObject probe;
        connect(&indexer, &DiscIndexer::progress, &probe, [&] {
            QVERIFY(QThread::currentThread() == qApp->thread());
        });
        connect(
            &indexer, &DiscIndexer::progress, &probe,
            [&] {
                if (QThread::currentThread() != qApp->thread())
                    worker = QThread::currentThread();
            },
            Qt::DirectConnection);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(1);
        QList<int> done;
        connect(&indexer, &DiscIndexer::progress, &probe, [&](int n, int) { done.append(n); });
        indexer.start(dir.path(), jobs);
        QVERIFY(!indexer.isReady());
        QTRY_VERIFY_WITH_TIMEOUT(indexer.isReady(), 60000);
        QVERIFY(worker && worker != qApp->thread());
        QVERIFY2(ticks > 2, qPrintable(QString::number(ticks)));
        QVERIFY(done.size() > 2);
        QVERIFY(std::is_sorted(done.begin(), done.end()));
        QCOMPARE(done.last(), 3000);
        QCOMPARE(indexer.index()->rowCount(), 3000);
        QCOMPARE(indexer.index()->query(ParseQuery(QStringLiteral("coupe ")), 5).size(), 5);
    }
};

QTEST_MAIN(TestSearch)
#include "test_search.moc"
