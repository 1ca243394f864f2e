// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A query as people type it: words in any order, a phrase in double quotes, a year
// ("1963") or a code ("ZR-1").  The last word, while it is still being typed (no blank or
// closing quote after it), also matches longer words that start with it once it has two
// characters.
#include <QString>
#include <QStringList>

namespace kg {

struct SearchQuery {
    QStringList terms;         // words and phrases, as typed
    bool lastIsPrefix = false; // the last term is still being typed

    bool isEmpty() const { return terms.isEmpty(); }
    // The full-text match expression: every term a quoted phrase (so that "ZR-1" is the
    // two tokens zr and 1 side by side), the terms joined by OR, the last one a prefix when
    // it is still being typed.  Case and accents are folded by the index's tokenizer.
    QString matchExpression() const;
};

SearchQuery ParseQuery(const QString& typed);

} // namespace kg
