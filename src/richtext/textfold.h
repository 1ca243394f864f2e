// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text folded for matching as people type: case folded and accents removed (each character
// decomposed, its combining marks dropped), so that "coupe" matches "Coupé".  Every folded
// character remembers the character of the original text it came from, so a match in the
// folded text maps back onto the original.
#include <QList>
#include <QString>

namespace kg {

struct FoldedText {
    QString text;
    QList<qsizetype> origin; // origin[i]: index in the original of folded character i
};

FoldedText FoldText(const QString& original);
// The folded form alone (queries).
QString Folded(const QString& original);

} // namespace kg
