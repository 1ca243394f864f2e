// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/discindex.h"

#include <sqlite3.h>

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace kg {

namespace {

// Marks of the hit inside a context, replaced by <b> and </b> after the text is escaped.
constexpr char kOpen[] = "\x01";
// Control characters 1 and 2 pass through toHtmlEscaped unchanged, which lets them be turned into
// tags afterwards. The snippet query inserts them as char(1) and char(2).
constexpr char kClose[] = "\x02";

// One hit of a query phrase: the column (0 title, 1 body), the token offset within that column and
// the phrase's index.
struct Instance {
    int column, offset, phrase;
};

// Shortest run of words, inside one column, that holds one instance of each of the
// `wanted` phrases; a very large number when no column holds them all.
int ShortestSpan(std::vector<Instance>& inst, int phraseCount, int wanted)
{
    // Sorting by column, then offset, lets one sliding window scan each column's hits in text
    // order.
    std::sort(inst.begin(), inst.end(), [](const Instance& a, const Instance& b) {
        return a.column != b.column ? a.column < b.column : a.offset < b.offset;
    });
    // 1 << 29 stands for "no column holds them all"; RankFunction caps it.
    int best = 1 << 29;
    std::vector<int> seen(size_t(phraseCount), 0);
    size_t lo = 0;
    int distinct = 0;
    for (size_t hi = 0; hi < inst.size(); ++hi) {
        // A window never spans two columns, so a new column resets the counts and moves lo to the
        // first hit of that column.
        if (hi > 0 && inst[hi].column != inst[hi - 1].column) {
            std::fill(seen.begin(), seen.end(), 0);
            distinct = 0;
            lo = hi;
        }
        if (seen[size_t(inst[hi].phrase)]++ == 0)
            ++distinct;
        // Shrinks from the left while the window still holds every wanted phrase. Example: A@3,
        // B@7, A@9 in the body. At hi=1 the span is 7-3=4; at hi=2 the window is B@7, A@9, giving
        // a span of 2, which is the result.
        while (distinct == wanted) {
            best = std::min(best, inst[hi].offset - inst[lo].offset);
            if (--seen[size_t(inst[lo].phrase)] == 0)
                --distinct;
            ++lo;
        }
    }
    return best;
}

// Score = held·1e9 − span·10 + title bonus. The span is capped at 9999999, so span·10 stays below
// 1e9 and holding one more term always outranks closeness. The bonus of 1 is smaller than one word
// of distance (10). Example: two terms four words apart, one in the title: 2e9 − 40 + 1.
void RankFunction(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* out, int, sqlite3_value**)
{
    const int phrases = api->xPhraseCount(fts);
    int count = 0;
    // A row whose hits cannot be counted, or a query with no phrases, scores 0.
    if (api->xInstCount(fts, &count) != SQLITE_OK || phrases <= 0) {
        sqlite3_result_double(out, 0);
        return;
    }
    std::vector<Instance> inst;
    inst.reserve(size_t(count));
    std::vector<char> present(size_t(phrases), 0);
    bool inTitle = false;
    for (int i = 0; i < count; ++i) {
        Instance x{};
        // An instance that cannot be read is left out of both the window and the presence count.
        if (api->xInst(fts, i, &x.phrase, &x.column, &x.offset) != SQLITE_OK)
            continue;
        inst.push_back(x);
        present[size_t(x.phrase)] = 1;
        inTitle = inTitle || x.column == 0;
    }
    const int held = int(std::count(present.begin(), present.end(), 1));
    // A single held phrase has no distance to measure.
    const int span = held > 1 ? std::min(ShortestSpan(inst, phrases, held), 9999999) : 0;
    sqlite3_result_double(out, held * 1e9 - span * 10.0 + (inTitle ? 1 : 0));
}

// FTS5 hands out its API through SELECT fts5(?1), with a pointer bound under the type
// "fts5_api_ptr". api stays null if the module is absent or the statement fails.
fts5_api* Fts5Api(sqlite3* db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_pointer(st, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    return api;
}

// simplified() collapses line breaks so the context is one line. Escaping happens before the
// markers become tags, so the tags themselves are not escaped.
QString ContextHtml(const QString& snippet)
{
    QString html = snippet.simplified().toHtmlEscaped();
    html.replace(QLatin1String(kOpen), QLatin1String("<b>"));
    html.replace(QLatin1String(kClose), QLatin1String("</b>"));
    return html;
}

// The byte count is passed, so the length does not depend on a terminator.
QString Text(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

} // namespace

qint64 SqliteMemoryUsed()
{
    return sqlite3_memory_used();
}

DiscIndex::DiscIndex()
{
    // NOMUTEX drops SQLite's own locking; the class is used from one thread at a time.
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return;
    }
    fts5_api* api = Fts5Api(m_db);
    // Registers RankFunction as kgrank(), which the ranked query below orders by.
    if (!api || api->xCreateFunction(api, "kgrank", nullptr, RankFunction, nullptr) != SQLITE_OK) {
        m_error = QStringLiteral("SQLite has no full-text module (FTS5)");
        return;
    }
    // && stops at the first failing step, which leaves m_ok false and the later statements
    // unprepared (null).
    m_ok = exec("CREATE VIRTUAL TABLE docs USING fts5(title, body, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3')")
           && sqlite3_prepare_v2(m_db, "INSERT INTO docs(rowid, title, body) VALUES (?1, ?2, ?3)", -1, &m_insert,
                                 nullptr) == SQLITE_OK
           && sqlite3_prepare_v2(m_db,
                                 "SELECT rowid FROM docs WHERE docs MATCH ?1 ORDER BY kgrank(docs) DESC, rowid LIMIT ?2",
                                 -1, &m_rank, nullptr) == SQLITE_OK
           && sqlite3_prepare_v2(m_db, "SELECT rowid FROM docs WHERE docs MATCH ?1 ORDER BY rowid LIMIT ?2", -1,
                                 &m_ordered, nullptr) == SQLITE_OK
           && sqlite3_prepare_v2(m_db,
                                 "SELECT title, snippet(docs, 1, char(1), char(2), '…', 14) FROM docs "
                                 "WHERE docs MATCH ?1 AND rowid = ?2",
                                 -1, &m_snippet, nullptr) == SQLITE_OK;
    // exec() already stored its message; otherwise the failing prepare's message is taken from the
    // connection.
    if (!m_ok && m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

DiscIndex::~DiscIndex()
{
    // Statements are finalised before the connection is closed. sqlite3_finalize accepts a null
    // statement, so this also holds after a failed setup.
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_rank);
    sqlite3_finalize(m_ordered);
    sqlite3_finalize(m_snippet);
    sqlite3_close(m_db);
}

bool DiscIndex::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    return false;
}

void DiscIndex::begin()
{
    if (m_ok)
        exec("BEGIN");
}

void DiscIndex::commit()
{
    if (m_ok)
        exec("COMMIT");
}

// SQLITE_STATIC is enough because t and b outlive the step. reset and clear_bindings prepare the
// statement for the next add.
void DiscIndex::add(int order, const QString& title, const QString& text)
{
    if (!m_ok)
        return;
    const QByteArray t = title.toUtf8();
    const QByteArray b = text.toUtf8();
    // The rowid is the entry's catalogue order, so ORDER BY rowid means catalogue order.
    sqlite3_bind_int(m_insert, 1, order);
    sqlite3_bind_text(m_insert, 2, t.constData(), int(t.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_insert, 3, b.constData(), int(b.size()), SQLITE_STATIC);
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(m_insert);
    sqlite3_clear_bindings(m_insert);
}

// Rows already collected are skipped, so a second call can only append new rows until the total
// reaches limit.
void DiscIndex::Collect(sqlite3_stmt* st, const QByteArray& match, int limit, std::vector<int>& rows) const
{
    sqlite3_bind_text(st, 1, match.constData(), int(match.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, limit);
    int rc;
    while (int(rows.size()) < limit && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int row = sqlite3_column_int(st, 0);
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

QList<IndexHit> DiscIndex::query(const SearchQuery& q, int limit) const
{
    QList<IndexHit> hits;
    if (!m_ok || q.isEmpty() || limit <= 0)
        return hits;
    const QByteArray match = q.matchExpression().toUtf8();
    sqlite3_bind_text(m_rank, 1, match.constData(), int(match.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_rank, 2, limit);
    std::vector<int> rows;
    // Example with limit 20 and one term: three rows with the term in the title come first in
    // catalogue order, then the first 17 other matches. Rows repeated by the second call are
    // skipped.
    if (q.terms.size() == 1) {
        // One term: every row holds one term at no distance, so only a hit in the title
        // counts before the catalogue's order, and neither list needs every row ranked.
        const QByteArray inTitle = "title : " + match;
        Collect(m_ordered, inTitle, limit, rows);
        Collect(m_ordered, match, limit, rows);
    } else {
        Collect(m_rank, match, limit, rows);
    }
    // The context only for the rows shown: cutting it is the costly part of a query.
    for (int row : rows) {
        // The context is cut from the body (column 1) as at most 14 tokens, with the hit between
        // the marker characters.
        sqlite3_bind_text(m_snippet, 1, match.constData(), int(match.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_snippet, 2, row);
        if (sqlite3_step(m_snippet) == SQLITE_ROW)
            hits.append({row, Text(m_snippet, 0), ContextHtml(Text(m_snippet, 1))});
        sqlite3_reset(m_snippet);
        sqlite3_clear_bindings(m_snippet);
    }
    return hits;
}

// Prepares a fresh statement on every call; it returns 0 when setup failed.
int DiscIndex::rowCount() const
{
    sqlite3_stmt* st = nullptr;
    int n = 0;
    if (m_ok && sqlite3_prepare_v2(m_db, "SELECT count(*) FROM docs", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace kg
