// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtftables.h"

namespace kg::rtf {

// \fN first stores any pending entry, even one not ended by ';'. It records the group depth so
// that the entry is also stored when that group closes.
void TableReader::fontWord(Cw id, bool hasParam, int param, size_t depth)
{
    switch (id) {
    case W_f:
        commitFont();
        fontPending_ = true;
        fontGroup_ = depth;
        fontNumber_ = param;
        fontCharset_ = -1;
        fontCpg_ = 0;
        fontName_.clear();
        break;
    case W_fcharset: if (hasParam) fontCharset_ = param; break;
    case W_cpg: if (hasParam) fontCpg_ = param; break;
    default: break;
    }
}

void TableReader::commitFont()
{
    if (!fontPending_)
        return;
    fontPending_ = false;
    // Once kMaxFonts numbers are stored, new numbers are dropped, but an existing number can still
    // be redefined.
    if (tables_.fonts.size() >= kMaxFonts && !tables_.fonts.contains(fontNumber_))
        return;
    FontEntry entry;
    // \cpg takes precedence over \fcharset; with neither, 0 means the document's code page.
    int cp = fontCpg_ > 0 ? fontCpg_ : (fontCharset_ >= 0 ? CharsetCodePage(fontCharset_) : 0);
    QByteArray name = fontName_.trimmed();
    if (name.endsWith(';'))
        name.chop(1);
    if (cp == kCpSymbol && name.contains("Wingdings"))
        cp = kCpWingdings;
    entry.codePage = cp;
    // For a single-byte page, name bytes that map to U+FFFD are dropped; code page 0 and 1252
    // names are read as Latin-1.
    if (cp > 0 && cp != 1252) {
        CodePage& page = pages_.get(cp);
        if (page.doubleByte) {
            entry.family = page.decoder->decode(name);
        } else {
            for (char b : name) {
                const char16_t c = page.single[uchar(b)];
                if (c != 0xFFFD)
                    entry.family.append(QChar(c));
            }
        }
    } else {
        entry.family = QString::fromLatin1(name);
    }
    tables_.fonts.insert(fontNumber_, entry);
    fontName_.clear();
}

void TableReader::colourWord(Cw id, int param)
{
    const int v = Clamp(param, 0, 255);
    switch (id) {
    case W_red: colour_[0] = v; colourSet_ = true; break;
    case W_green: colour_[1] = v; colourSet_ = true; break;
    case W_blue: colour_[2] = v; colourSet_ = true; break;
    default: break;
    }
}

void TableReader::commitColour()
{
    // Every ';' adds an entry, an invalid QColor when no component was set. Past kMaxColours
    // entries are dropped, but the components still reset.
    if (tables_.colours.size() < size_t(kMaxColours))
        tables_.colours.push_back(colourSet_ ? QColor(colour_[0], colour_[1], colour_[2]) : QColor());
    colourSet_ = false;
    colour_ = {0, 0, 0};
}

} // namespace kg::rtf
