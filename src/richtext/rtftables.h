// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A document's font and colour tables, and the reader that fills them from the {\fonttbl}
// and {\colortbl} groups.
#include "richtext/rtfcodepages.h"
#include "richtext/rtfprops.h"
#include "richtext/rtfwords.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace kg::rtf {

struct FontEntry {
    QString family;
    int codePage = 0; // 0: the document's
};

struct Tables {
    QHash<int, FontEntry> fonts;
    std::vector<QColor> colours;
    int generation = 0; // bumped when a table changes, so that cached formats are rebuilt
    int docCodePage = 1252;
    int defaultTab = 720;

    const FontEntry* font(int number) const
    {
        const auto it = fonts.constFind(number);
        return it == fonts.cend() ? nullptr : &*it;
    }
    QColor colour(int index) const
    {
        return index >= 0 && size_t(index) < colours.size() ? colours[size_t(index)] : QColor();
    }
};

// Reads the entries of the font table (\fN, \fcharsetN, \cpgN and the name up to its ';')
// and of the colour table (\redN\greenN\blueN up to each ';') into `Tables`.
class TableReader {
public:
    TableReader(Tables& tables, CodePages& pages) : tables_(tables), pages_(pages) {}

    // -- font table: `depth` is the nesting depth of the current group
    void startFontTable() { fontPending_ = false; }
    void fontWord(Cw id, bool hasParam, int param, size_t depth);
    // A byte of text: ';' ends the entry, anything else is part of its name.
    void fontText(char c)
    {
        if (c == ';')
            commitFont();
        else
            fontChar(c);
    }
    // A byte of the entry's name (from an escape).
    void fontChar(char c)
    {
        if (fontPending_ && fontName_.size() < kMaxFontName)
            fontName_.append(c);
    }
    // An entry ends with its group; groups inside it (\panose, \falt) do not end it.
    void fontGroupEnds(size_t depth)
    {
        if (depth <= fontGroup_)
            commitFont();
    }
    void commitFont();

    // -- colour table
    void startColourTable()
    {
        tables_.colours.clear();
        colourSet_ = false;
        colour_ = {0, 0, 0};
    }
    void colourWord(Cw id, int param);
    void colourText(char c)
    {
        if (c == ';')
            commitColour();
    }
    // The last entry needs no ';' when it sets a colour.
    void endColourTable()
    {
        if (colourSet_)
            commitColour();
    }

private:
    void commitColour();

    Tables& tables_;
    CodePages& pages_;

    bool fontPending_ = false;
    int fontNumber_ = 0, fontCharset_ = -1, fontCpg_ = 0;
    size_t fontGroup_ = 0; // nesting depth of the group the pending font entry started in
    QByteArray fontName_;

    bool colourSet_ = false;
    std::array<int, 3> colour_ = {0, 0, 0};
};

} // namespace kg::rtf
