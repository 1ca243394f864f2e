// SPDX-License-Identifier: GPL-3.0-or-later
// Queries as people type them and the index's ranking, on small hand-made rows.
#include "search/discindex.h"
#include "search/searchquery.h"

#include <QTest>

using namespace kg;

namespace {

// Keeps only each hit's order, in the sequence query returned the hits, so a whole ranking can be
// compared against one literal list.
QList<int> Orders(const QList<IndexHit>& hits)
{
    QList<int> out;
    for (const IndexHit& h : hits)
        out.append(h.order);
    return out;
}

} // namespace

class TestDiscIndex : public QObject {
    Q_OBJECT
private slots:
    void parsesQueries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("match");
        // A last word with no trailing space is still being typed, so it becomes a prefix (the
        // trailing * in the match expression); every term is quoted, and terms are joined with OR.
        QTest::newRow("words, last still typed") << "Coupé rou" << QStringList{"Coupé", "rou"} << true
                                                 << "\"Coupé\" OR \"rou\"*";
        QTest::newRow("finished word") << "coupe " << QStringList{"coupe"} << false << "\"coupe\"";
        QTest::newRow("phrase") << "\"small café\" jack" << QStringList{"small café", "jack"} << true
                                << "\"small café\" OR \"jack\"*";
        // A closing quote ends the last term, so it is not a prefix, and the double space inside
        // the phrase comes back as one.
        QTest::newRow("closed phrase last") << "jack \"small  café\"" << QStringList{"jack", "small café"} << false
                                            << "\"jack\" OR \"small café\"";
        QTest::newRow("open phrase") << "\"mountain pa" << QStringList{"mountain pa"} << true << "\"mountain pa\"*";
        QTest::newRow("code") << "ZR-1" << QStringList{"ZR-1"} << true << "\"ZR-1\"*";
        QTest::newRow("year") << "1963 " << QStringList{"1963"} << false << "\"1963\"";
        // A last term of a single letter is not made a prefix, even though it is still being
        // typed.
        QTest::newRow("one letter typed") << "coupe c" << QStringList{"coupe", "c"} << false << "\"coupe\" OR \"c\"";
        // Quotes, brackets and dashes alone leave no terms, and the match expression is then
        // empty.
        QTest::newRow("punctuation only") << " - \"\" ( " << QStringList{} << false << "";
        // The words AND, OR and NOT are quoted like any other term rather than acting as
        // operators.
        QTest::newRow("operators are words") << "AND OR NOT" << QStringList{"AND", "OR", "NOT"} << true
                                             << "\"AND\" OR \"OR\" OR \"NOT\"*";
    }
    void parsesQueries()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, terms);
        QFETCH(bool, prefix);
        QFETCH(QString, match);
        const SearchQuery q = ParseQuery(typed);
        QCOMPARE(q.terms, terms);
        QCOMPARE(q.lastIsPrefix, prefix);
        QCOMPARE(q.matchExpression(), match);
    }

    void ranksByWordsHeldThenProximityThenCatalogueOrder()
    {
        DiscIndex index;
        // ok() has to hold before any other call; if it does not, lastError() gives the reason in
        // the failure message.
        QVERIFY2(index.ok(), qPrintable(index.lastError()));
        // Rows go in between begin() and commit(), and rowCount() is checked only after commit().
        index.begin();
        index.add(0, "Zero", "alpha one two three four five six seven beta");
        index.add(1, "One", "the beta alpha pair");
        index.add(2, "Two", "alpha alone");
        index.add(3, "Three", "an alpha beta pair");
        index.add(4, "Four", "nothing of either");
        // Row 5 has alpha only in its title and beta only in its body, so both words are held but
        // never in one column.
        index.add(5, "Alpha", "beta far away from the title");
        index.commit();
        QCOMPARE(index.rowCount(), 6);
        // Both words: close together first (1 and 3 tie, catalogue order), far apart next;
        // the title-and-body pair counts both words but no run inside one column holds
        // them; one word last.
        QCOMPARE(Orders(index.query(ParseQuery("alpha beta "), 10)), (QList<int>{1, 3, 0, 5, 2}));
        // The order of the query words does not change the ranking, and the limit of 2 keeps just
        // the two best hits.
        QCOMPARE(Orders(index.query(ParseQuery("beta alpha "), 2)), (QList<int>{1, 3}));
        // A phrase needs the words adjacent and in order: row 1 holds "beta alpha", so only row 3
        // matches.
        QCOMPARE(Orders(index.query(ParseQuery("\"alpha beta\""), 10)), (QList<int>{3}));
        QCOMPARE(Orders(index.query(ParseQuery("either"), 10)), (QList<int>{4}));
        // A word no row holds gives an empty list, not an error.
        QVERIFY(index.query(ParseQuery("gamma"), 10).isEmpty());
    }

    void foldsCaseAndAccentsAndCutsContextFromTheOriginal()
    {
        DiscIndex index;
        index.begin();
        // The angle brackets in the original text must come back escaped in the context, with the
        // hit itself wrapped in bold.
        index.add(0, "Café", "Le <Coupé> de Zürich, model year 1963, the ZR-1 engine.");
        index.add(1, "Other", "A ZR 1 and a zr-2; coupes galore.");
        index.commit();
        const struct {
            const char* query;
            QList<int> orders;
            const char* context; // of the first hit
        } cases[] = {
            {"coupe ", {0}, "Le &lt;<b>Coupé</b>&gt; de Zürich"},
            {"COUPÉ ", {0}, "<b>Coupé</b>"},
            {"zurich", {0}, "<b>Zürich</b>"},
            {"1963", {0}, "model year <b>1963</b>"},
            {"ZR-1 ", {0, 1}, "the <b>ZR-1</b> engine"},
            {"coupe", {0, 1}, "<b>Coupé</b>"}, // still typed: "coupes" too
            {"cafe ", {0}, ""},                 // the title only: no context from the text
        };
        for (const auto& c : cases) {
            const QList<IndexHit> hits = index.query(ParseQuery(QString::fromUtf8(c.query)), 10);
            QCOMPARE(Orders(hits), c.orders);
            // QCOMPARE returns from the slot on a mismatch, so first() is reached only after the
            // orders matched a non-empty list.
            QVERIFY2(hits.first().context.contains(QString::fromUtf8(c.context)),
                     qPrintable(QString::fromUtf8(c.query) + " -> " + hits.first().context));
        }
    }
};

// QTEST_MAIN supplies main(), which runs the private slots in order, with each _data slot feeding
// its test.
QTEST_MAIN(TestDiscIndex)
#include "test_discindex.moc"
