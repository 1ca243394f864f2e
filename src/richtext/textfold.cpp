// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/textfold.h"

namespace kg {

namespace {

// Covers the three Unicode mark categories. After NFD decomposition an accent is its own combining
// character, so dropping marks removes the accents.
bool IsMark(QChar c)
{
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// Appends the folded form of one code point (one or two UTF-16 units).
void AppendFolded(QStringView unit, qsizetype from, FoldedText& out)
{
    // ASCII has neither accents nor multi-character case folds, so lower-casing alone gives the
    // folded form without normalising.
    if (unit.size() == 1 && unit[0].unicode() < 0x80) {
        out.text.append(unit[0].toLower());
        out.origin.append(from);
        return;
    }
    // Example: "é" decomposes to "e" plus U+0301, the mark is dropped, and one "e" is appended
    // with origin `from`. Case folding can also lengthen the text ("ß" becomes "ss"), and every
    // resulting unit shares the same origin.
    const QString decomposed = unit.toString().normalized(QString::NormalizationForm_D).toCaseFolded();
    for (QChar c : decomposed) {
        if (IsMark(c))
            continue;
        out.text.append(c);
        out.origin.append(from);
    }
}

} // namespace

FoldedText FoldText(const QString& original)
{
    FoldedText out;
    out.text.reserve(original.size());
    out.origin.reserve(original.size());
    for (qsizetype i = 0; i < original.size(); ++i) {
        // A surrogate pair is folded as one code point. A high surrogate in the last position is
        // taken alone.
        const qsizetype len = original[i].isHighSurrogate() && i + 1 < original.size() ? 2 : 1;
        AppendFolded(QStringView(original).mid(i, len), i, out);
        // Together with the loop's ++i, this skips the low surrogate of a pair.
        i += len - 1;
    }
    return out;
}

QString Folded(const QString& original)
{
    return FoldText(original).text;
}

} // namespace kg
