// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchquery.h"

#include <algorithm>

namespace kg {

namespace {

// A term without a letter or digit matches nothing and would make an empty phrase.
bool HasWordCharacter(const QString& term)
{
    return std::any_of(term.begin(), term.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

SearchQuery ParseQuery(const QString& typed)
{
    SearchQuery q;
    QString current;
    bool quoted = false;
    bool lastOpen = false; // the term that ended the input was cut off by its end
    auto flush = [&](bool open) {
        if (HasWordCharacter(current)) {
            q.terms.append(current.simplified());
            lastOpen = open;
        } else if (!current.isEmpty()) {
            lastOpen = false;
        }
        current.clear();
    };
    for (QChar c : typed) {
        if (c == u'"') {
            flush(false);
            lastOpen = false;
            quoted = !quoted;
        } else if (!quoted && c.isSpace()) {
            flush(false);
            lastOpen = false;
        } else {
            current.append(c);
        }
    }
    flush(!current.isEmpty());
    // A single letter still being typed would match half the disc: it waits for the next.
    q.lastIsPrefix = lastOpen && !q.terms.isEmpty() && q.terms.last().size() >= 2;
    return q;
}

QString SearchQuery::matchExpression() const
{
    QStringList phrases;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        QString t = terms[i];
        t.replace(u'"', QLatin1String("\"\""));
        QString phrase = u'"' + t + u'"';
        if (lastIsPrefix && i == terms.size() - 1)
            phrase += u'*';
        phrases.append(phrase);
    }
    return phrases.join(QLatin1String(" OR "));
}

} // namespace kg
