// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full-text index of the disc: an SQLite FTS5 table in an in-memory database, one row
// per document or photograph, its rowid the entry's place in the catalogue's order.  The
// table keeps each document's plain text, so that the context of a hit is cut from the
// original text (accents and capitals as written) while the tokenizer ("unicode61" with
// diacritics removed) folds case and accents for matching.  Prefixes of two and three
// characters have their own index, so that a word still being typed is found quickly.
//
// Ranking: a function of the index scores each matching row by the number of query terms
// it holds, then by how close together they stand (the shortest run of words in one
// column that holds all of them), then by whether the title holds one; ties keep the
// catalogue's order.
//
// One thread at a time: the indexer fills it on its own thread and hands it over; the
// window queries it on the GUI thread afterwards.
#include "search/searchquery.h"

#include <QList>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kg {

struct IndexHit {
    int order;       // the entry's place in the catalogue
    QString title;
    QString context; // one line around the first hit, the hit between <b> and </b> (HTML)
};

class DiscIndex {
public:
    DiscIndex();
    ~DiscIndex();
    DiscIndex(const DiscIndex&) = delete;
    DiscIndex& operator=(const DiscIndex&) = delete;

    // False when SQLite or its FTS5 module could not be set up (nothing is found then).
    bool ok() const { return m_ok; }
    QString lastError() const { return m_error; }

    // Adds are grouped in one transaction between begin() and commit().
    void begin();
    void commit();
    void add(int order, const QString& title, const QString& text);

    // The best `limit` hits, best first.
    QList<IndexHit> query(const SearchQuery& q, int limit) const;
    int rowCount() const;

private:
    bool exec(const char* sql);
    // Appends the rows `st` yields for `match` that are not listed yet, up to `limit` rows.
    void Collect(sqlite3_stmt* st, const QByteArray& match, int limit, std::vector<int>& rows) const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_rank = nullptr;
    sqlite3_stmt* m_ordered = nullptr;
    sqlite3_stmt* m_snippet = nullptr;
    bool m_ok = false;
    mutable QString m_error;
};

// The bytes SQLite holds for all its databases (the index's share of memory).
qint64 SqliteMemoryUsed();

} // namespace kg
