// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The RTF tokenizer and parser: one pass over the bytes with a stack of group states,
// handing text, paragraph and table events to a sink (see "How it works" in rtfreader.cpp).
// A template on the sink, so that the calls it makes for every run of text are inlined.
#include "richtext/rtfchars.h"
#include "richtext/rtfcodepages.h"
#include "richtext/rtfpictures.h"
#include "richtext/rtfprops.h"
#include "richtext/rtftables.h"
#include "richtext/rtfwords.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kg::rtf {

// The parser has internal linkage, and this header is included by the reader's entry file
// alone: each instantiation is then local to that file, and the compiler inlines the
// per-token functions (text, control words, symbols) into the one loop of run(), as it
// does not for functions other files could call.
namespace {

// The sink (DocSink, TextSink) takes the character properties of the text that follows
// (setChar), text (appendLatin1, appendChar, tab, line, picture), and paragraph and table
// ends (par, softBreak, page, cell, row, finish); kPictures says whether it shows pictures
// (the parser skips their data otherwise).
template <class Sink>
class Parser {
public:
    // Keeps raw pointers into the buffer of data, so that QByteArray must stay alive and unchanged
    // until run() returns; tables and sink are held by reference for the same span.
    Parser(const QByteArray& data, Tables& tables, Sink& sink)
        : begin_(data.constData()), end_(data.constData() + data.size()), tables_(tables), sink_(sink)
    {
        // Reserving avoids reallocation for the usual shallow nesting; deeper documents still grow
        // the vector, up to MaxGroupDepth entries.
        stack_.reserve(64);
    }

    // Dispatches on the first byte of each token, and each handler returns the position after what
    // it consumed. Braces open and close groups, a backslash starts a control word or symbol, and
    // anything else is text.
    void run()
    {
        const char* p = SkipPreamble(begin_, end_);
        const char* const e = end_;
        // done_ is set once the outermost group closes or an unmatched '}' arrives, and any bytes
        // after that are ignored.
        while (p < e && !done_) {
            switch (*p) {
            case '{': ++p; push(); break;
            case '}': ++p; pop(); break;
            case '\\': p = control(p + 1); break;
            // Bare line ends are not text in RTF; only \par or a backslash before the line end
            // (see symbol()) ends a paragraph.
            case '\r': case '\n': ++p; break;
            default: p = text(p); break;
            }
        }
        // complete_ is taken before the cleanup below, which pops the overflow groups and then
        // every kept group. The last of those pops reaches the root, which calls finish() and sets
        // done_ itself.
        complete_ = done_;
        // A document cut off early: close its open groups.
        while (!done_ && (overflow_ > 0 || !stack_.empty()))
            pop();
    }

    // The outermost group was closed by the document itself.
    bool complete() const { return complete_; }

private:
    enum class Dest : uint8_t { Text, FontTable, ColorTable, Picture };
    struct State {
        CharProps ch;
        ParaProps pa;
        // Copied into nested groups by push(), so a group nested in a font table or picture stays
        // in that destination.
        Dest dest = Dest::Text;
        uint8_t uc = 1;
        // Only the group where enter() set the destination ends it when popped; push() clears the
        // flag on copies, so inner groups that close do not end it early.
        bool owner = false; // this group started its destination
    };

    // Precondition: the stack is not empty; callers check stack_.empty() first or run inside a
    // group.
    State& top() { return stack_.back(); }

    void push()
    {
        ucSkip_ = 0;
        lead_ = 0;
        star_ = false;
        // Beyond the depth limit a group is only counted, so that its closing brace can be matched
        // in pop(). Its content goes to the deepest kept State.
        if (stack_.size() >= size_t(MaxGroupDepth)) {
            ++overflow_;
            return;
        }
        // The root group starts from default properties, and every other group inherits its
        // parent's properties.
        if (stack_.empty()) {
            stack_.emplace_back();
        } else {
            State copy = stack_.back();
            copy.owner = false;
            stack_.push_back(copy);
        }
    }

    void pop()
    {
        ucSkip_ = 0;
        lead_ = 0;
        star_ = false;
        // Overflow groups are closed first, since their braces never pushed a State.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        // The destination is ended before the State is popped, because finishPicture() still reads
        // this group and the one around it.
        State& s = top();
        if (s.dest == Dest::FontTable)
            tableReader_.fontGroupEnds(stack_.size());
        if (s.owner)
            endDestination(s);
        // The root group flushes its character properties and hands its paragraph properties to
        // finish() before it goes.
        if (stack_.size() == 1) {
            syncChar();
            sink_.finish(s.pa);
            stack_.pop_back();
            done_ = true;
            return;
        }
        stack_.pop_back();
        // The parent's properties apply again, so the next text must send them to the sink and
        // look up the font's code page anew.
        charDirty_ = true;
        cpDirty_ = true;
    }

    void endDestination(State& s)
    {
        switch (s.dest) {
        // Bumping generation makes DocSink::openRun re-resolve its character format against the
        // new tables, and cpDirty_ forces codePage() to look up the font again.
        case Dest::FontTable:
            ++tables_.generation;
            cpDirty_ = true;
            break;
        case Dest::ColorTable:
            tableReader_.endColourTable();
            ++tables_.generation;
            break;
        case Dest::Picture:
            if constexpr (Sink::kPictures)
                finishPicture();
            break;
        case Dest::Text:
            break;
        }
    }

    // Starts a destination in the current group; false when it must not (the root group,
    // or a picture inside a picture).
    bool enter(Dest dest)
    {
        // Refuses the root group (size below 2), any group beyond the depth limit (top() would be
        // an outer group), and any group already in a destination.
        if (stack_.size() < 2 || overflow_ > 0 || top().dest != Dest::Text)
            return false;
        top().dest = dest;
        top().owner = true;
        return true;
    }

    void syncChar()
    {
        // Sends the properties only when something changed since the last send; DocSink::setChar
        // also ignores properties equal to the last ones.
        if (charDirty_) {
            charDirty_ = false;
            sink_.setChar(top().ch);
        }
    }

    bool visibleText() { return !stack_.empty() && top().dest == Dest::Text && !top().ch.hidden; }

    // -- text --------------------------------------------------------------------------

    const char* text(const char* p)
    {
        if (stack_.empty()) // text before the first group
            return p + 1;
        State& s = top();
        // Hex data of a picture is consumed by the picture itself, which returns where it stopped.
        if (s.dest == Dest::Picture)
            return pict_.hexText(p, end_);
        if (ucSkip_ > 0) {
            --ucSkip_;
            return p + 1;
        }
        if (s.dest == Dest::FontTable) {
            tableReader_.fontText(*p);
            return p + 1;
        }
        if (s.dest == Dest::ColorTable) {
            tableReader_.colourText(*p);
            return p + 1;
        }
        const char* q = p;
        // Hidden text is consumed as a run of plain bytes and dropped. If the first byte is not
        // plain, that one byte is dropped.
        if (s.ch.hidden) {
            while (q < end_ && kClass.plain[uchar(*q)])
                ++q;
            return q > p ? q : p + 1;
        }
        syncChar();
        // A pending lead byte makes this byte its trail byte, even if it is plain ASCII.
        if (lead_) {
            byteChar(uchar(*p));
            return p + 1;
        }
        // Bytes that kClass.plain marks go to the sink as one Latin-1 run, without any code page
        // lookup.
        while (q < end_ && kClass.plain[uchar(*q)])
            ++q;
        if (q > p) {
            sink_.appendLatin1(p, q - p);
            return q;
        }
        // Any other byte is decoded through the code page if it is 0x80 or above, becomes a tab if
        // it is a tab, and is dropped otherwise.
        const uchar b = uchar(*p);
        if (b >= 0x80)
            byteChar(b);
        else if (b == '\t')
            sink_.tab();
        return p + 1;
    }

    CodePage& codePage()
    {
        // The cached page is used until a font, group or document code page change sets cpDirty_.
        // A font's nonzero code page overrides the document's, so \ansicpg1252 with a font marked
        // 932 decodes as 932.
        if (cpDirty_) {
            cpDirty_ = false;
            int number = tables_.docCodePage;
            if (const FontEntry* font = tables_.font(top().ch.font); font && font->codePage)
                number = font->codePage;
            cp_ = &pages_.get(number);
        }
        return *cp_;
    }

    // One byte of text in the current font's code page (raw or as \'hh).
    void byteChar(uchar b)
    {
        CodePage& cp = codePage();
        // In a double-byte page, a lead byte is held in lead_ until the next byte arrives. The
        // pair may decode to several UTF-16 units, and each of them passes through unicodeChar().
        if (cp.doubleByte) {
            if (lead_) {
                const QString s = cp.pair(lead_, b);
                lead_ = 0;
                for (QChar c : s)
                    unicodeChar(c.unicode());
                return;
            }
            if (cp.isLead(b)) {
                lead_ = b;
                return;
            }
        }
        unicodeChar(cp.single[b]);
    }

    // One character for the text; characters that would break the document's structure
    // (paragraph and frame separators, the object replacement character) are dropped.
    void unicodeChar(char32_t c)
    {
        // Characters outside visible text, such as in a font table or hidden group, are dropped
        // here.
        if (!visibleText())
            return;
        syncChar();
        // Control characters other than tab are dropped, so an escaped line feed cannot split a
        // paragraph.
        if (c < 0x20) {
            if (c == '\t')
                sink_.tab();
            return;
        }
        // The byte-order mark and DEL are dropped as well.
        if (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFEFF || c == 0x7F)
            return;
        // QString is UTF-16, so U+1F600 goes to the sink as the pair D83D DE00.
        if (c > 0xFFFF) {
            sink_.appendChar(QChar::highSurrogate(c));
            sink_.appendChar(QChar::lowSurrogate(c));
        } else {
            sink_.appendChar(char16_t(c));
        }
    }

    // -- control words and symbols -----------------------------------------------------

    const char* control(const char* p)
    {
        const char* const e = end_;
        // A backslash at the very end of the data returns the end, so run() stops.
        if (p >= e)
            return p;
        if (!IsAlpha(*p))
            return symbol(p);
        const char* word = p;
        while (p < e && IsAlpha(*p))
            ++p;
        const size_t length = size_t(p - word);
        bool negative = false, hasParam = false;
        qint64 value = 0;
        // A '-' counts as a sign only when a digit follows it.
        if (p + 1 < e && *p == '-' && IsDigit(p[1])) {
            negative = true;
            ++p;
        }
        while (p < e && IsDigit(*p)) {
            hasParam = true;
            // The value stops growing at 1e10, so long digit strings are still consumed without
            // overflow. The clamp below then maps \fs99999999999 to 2147483647.
            if (value < 10000000000LL)
                value = value * 10 + (*p - '0');
            ++p;
        }
        // One space after a control word is its delimiter and belongs to the word.
        if (p < e && *p == ' ')
            ++p;
        const int param = Clamp(negative ? -value : value, -2147483647, 2147483647);
        // Words longer than 32 letters are not looked up and become W_none.
        const Cw id = length <= 32 ? kWords.find(word, length) : W_none;
        return controlWord(id, hasParam, param, p);
    }

    const char* symbol(const char* p)
    {
        const char c = *p++;
        // \* marks the next control word as an optional destination; controlWord() reads and
        // clears the flag.
        if (c == '*') {
            star_ = true;
            return p;
        }
        star_ = false;
        // With fewer than two hex digits, \' is ignored along with the digits it consumed. lead_
        // is not reset on this path, so both halves of a double-byte character may come as \'hh.
        if (c == '\'') {
            int value = 0, digits = 0;
            while (digits < 2 && p < end_ && kClass.hex[uchar(*p)] >= 0) {
                value = value * 16 + kClass.hex[uchar(*p)];
                ++p;
                ++digits;
            }
            if (digits < 2)
                return p;
            if (ucSkip_ > 0) {
                --ucSkip_;
                return p;
            }
            if (stack_.empty())
                return p;
            // In a font table the raw byte goes to the table reader. Colour tables and pictures
            // ignore \'hh, and hidden text drops it.
            if (top().dest == Dest::FontTable) {
                tableReader_.fontChar(char(value));
            } else if (top().dest == Dest::Text) {
                if (!top().ch.hidden) {
                    syncChar();
                    byteChar(uchar(value));
                }
            }
            return p;
        }
        if (ucSkip_ > 0) {
            --ucSkip_;
            return p;
        }
        // Any other control symbol breaks a pending double-byte pair.
        lead_ = 0;
        switch (c) {
        // An escaped brace or backslash is a literal character, or part of the font name inside a
        // font table.
        case '\\': case '{': case '}':
            if (!stack_.empty() && top().dest == Dest::FontTable)
                tableReader_.fontChar(c);
            else
                unicodeChar(char32_t(c));
            break;
        // \~ is a no-break space and \_ a non-breaking hyphen.
        case '~': unicodeChar(0x00A0); break;
        case '_': unicodeChar(0x2011); break;
        case '\t': if (visibleText()) sink_.tab(); break;
        // A backslash before a line end acts as \par, but only in text destinations.
        case '\r': case '\n':
            if (!stack_.empty() && top().dest == Dest::Text) {
                syncChar();
                sink_.par(top().pa);
            }
            break;
        default: break; // \- optional hyphen, \: index subentry, \| formula, others
        }
        return p;
    }

    const char* controlWord(Cw id, bool hasParam, int param, const char* p)
    {
        // The \* flag applies only to the control word that directly follows it.
        const bool star = star_;
        star_ = false;
        if (ucSkip_ > 0) {
            --ucSkip_;
            return id == W_bin && hasParam ? skipBinary(param, p, nullptr) : p;
        }
        lead_ = 0;
        if (stack_.empty())
            return p;
        State& s = top();
        // An optional destination is skipped with its whole group unless KeptStarDestination
        // accepts it.
        if (star && !KeptStarDestination(id))
            return skipGroup(p);
        // \bin without a parameter consumes nothing. Its bytes feed the picture only inside a
        // picture destination.
        if (id == W_bin)
            return skipBinary(hasParam ? param : 0, p, s.dest == Dest::Picture ? &pict_ : nullptr);
        switch (s.dest) {
        case Dest::FontTable:
            if (id == W_u)
                ucSkip_ = s.uc;
            else
                tableReader_.fontWord(id, hasParam, param, stack_.size());
            return p;
        case Dest::ColorTable: tableReader_.colourWord(id, param); return p;
        case Dest::Picture: pict_.word(id, hasParam, param); return p;
        case Dest::Text: break;
        }
        if (SkippedDestination(id))
            return stack_.size() >= 2 ? skipGroup(p) : p;

        // A toggle with no parameter or a nonzero one turns on, so \b0 turns off and \b turns on.
        const int on = hasParam ? param != 0 : 1;
        CharProps& ch = s.ch;
        ParaProps& pa = s.pa;
        switch (id) {
        // document
        case W_ansi: setDocCodePage(1252); break;
        case W_mac: setDocCodePage(10000); break;
        case W_pc: setDocCodePage(437); break;
        case W_pca: setDocCodePage(850); break;
        case W_ansicpg: if (hasParam) setDocCodePage(param); break;
        case W_deff:
            deff_ = param;
            // \deff also gives the current group a font when it has none yet (a negative index).
            if (ch.font < 0) {
                ch.font = param;
                charDirty_ = cpDirty_ = true;
            }
            break;
        case W_deftab:
            // The value is clamped and given to the sink at once, so it affects the paragraphs
            // that follow.
            tables_.defaultTab = Clamp(param, 15, kMaxTwips);
            sink_.setDefaultTab(tables_.defaultTab);
            break;
        case W_uc: s.uc = uint8_t(Clamp(param, 0, kMaxUc)); break;
        case W_u:
            if (hasParam) {
                int code = param;
                if (code < 0)
                    code += 65536;
                if (code <= 0 || code > 0x10FFFF)
                    code = code == 0 ? 0 : 0xFFFD;
                if (code)
                    unicodeChar(char32_t(code));
                ucSkip_ = s.uc;
            }
            break;

        // destinations
        case W_fonttbl:
            if (enter(Dest::FontTable))
                tableReader_.startFontTable();
            break;
        case W_colortbl:
            if (enter(Dest::ColorTable))
                tableReader_.startColourTable();
            break;
        case W_pict:
            // A sink without pictures skips the whole \pict group.
            if constexpr (!Sink::kPictures)
                return stack_.size() >= 2 ? skipGroup(p) : p;
            // A \pict that cannot start a destination, such as one nested in another picture, is
            // skipped with its group, except at the root.
            if (enter(Dest::Picture))
                pict_ = Picture();
            else if (stack_.size() >= 2)
                return skipGroup(p);
            break;

        // character formatting
        case W_plain:
            // \plain resets the character properties but keeps the \deff font.
            ch = CharProps();
            ch.font = deff_;
            charDirty_ = cpDirty_ = true;
            break;
        case W_f: ch.font = param; charDirty_ = cpDirty_ = true; break;
        case W_b: ch.bold = uint8_t(on); charDirty_ = true; break;
        case W_i: ch.italic = uint8_t(on); charDirty_ = true; break;
        case W_ul: case W_ulw: case W_uldb: case W_ulth:
            ch.underline = on ? UlSingle : UlNone; charDirty_ = true; break;
        case W_uld: ch.underline = on ? UlDotted : UlNone; charDirty_ = true; break;
        case W_uldash: case W_uldashd: case W_uldashdd:
            ch.underline = on ? UlDash : UlNone; charDirty_ = true; break;
        case W_ulwave: case W_ulhwave: case W_ululdbwave:
            ch.underline = on ? UlWave : UlNone; charDirty_ = true; break;
        case W_ulnone: ch.underline = UlNone; charDirty_ = true; break;
        case W_strike: case W_striked: ch.strike = uint8_t(on); charDirty_ = true; break;
        case W_super: ch.valign = VSuper; charDirty_ = true; break;
        case W_sub: ch.valign = VSub; charDirty_ = true; break;
        case W_nosupersub: ch.valign = VNormal; charDirty_ = true; break;
        // RTF sizes are in half-points; a zero or negative size gives 24.
        case W_fs: ch.size = param > 0 ? Clamp(param, 2, 3276) : 24; charDirty_ = true; break;
        case W_cf: ch.fg = Clamp(param, 0, kMaxColours); charDirty_ = true; break;
        case W_cb: case W_highlight: case W_chcbpat:
            // Index 0 or a negative index means no background (-1).
            ch.bg = param > 0 ? Clamp(param, 0, kMaxColours) : -1; charDirty_ = true; break;
        case W_v: ch.hidden = uint8_t(on); charDirty_ = true; break;
        // Both words share one field (1 all caps, 2 small caps), so \caps0 or \scaps0 clears
        // either one.
        case W_caps: ch.caps = on ? 1 : 0; charDirty_ = true; break;
        case W_scaps: ch.caps = on ? 2 : 0; charDirty_ = true; break;

        // breaks and special characters
        case W_par: syncChar(); sink_.par(pa); break;
        // Line breaks and tabs need visible text; paragraph, page, cell and row breaks are passed
        // even in hidden text.
        case W_line: if (visibleText()) { syncChar(); sink_.line(); } break;
        case W_tab: case W_nestcell: if (visibleText()) { syncChar(); sink_.tab(); } break;
        // Nested tables are flattened: a nested cell becomes a tab and a nested row ends a
        // paragraph.
        case W_nestrow: syncChar(); sink_.par(pa); break;
        case W_page: syncChar(); sink_.page(pa); break;
        // Through softBreak, a section or column break ends the paragraph only when it has
        // content.
        case W_sect: case W_column: syncChar(); sink_.softBreak(pa); break;
        case W_cell: syncChar(); sink_.cell(pa); break;
        // The row gets the cell definitions rowDef_ has collected from the table words so far.
        case W_row: syncChar(); sink_.row(rowDef_.row, pa); break;
        case W_emdash: unicodeChar(0x2014); break;
        case W_endash: unicodeChar(0x2013); break;
        case W_emspace: unicodeChar(0x2003); break;
        case W_enspace: unicodeChar(0x2002); break;
        case W_qmspace: unicodeChar(0x2005); break;
        case W_bullet: unicodeChar(0x2022); break;
        case W_lquote: unicodeChar(0x2018); break;
        case W_rquote: unicodeChar(0x2019); break;
        case W_ldblquote: unicodeChar(0x201C); break;
        case W_rdblquote: unicodeChar(0x201D); break;
        case W_zwj: unicodeChar(0x200D); break;
        case W_zwnj: unicodeChar(0x200C); break;
        case W_ltrmark: unicodeChar(0x200E); break;
        case W_rtlmark: unicodeChar(0x200F); break;

        default:
            // paragraph formatting, table rows, and unknown and ignored control words
            if (!ParaWord(pa, id, param, on))
                rowDef_.word(id, param);
            break;
        }
        return p;
    }

    void setDocCodePage(int cp)
    {
        // A non-positive code page number falls back to 1252.
        tables_.docCodePage = cp > 0 ? cp : 1252;
        cpDirty_ = true;
    }

    // Skips the rest of the current group (a destination the reader does not show) and
    // closes it; \bin data inside is stepped over as data.
    const char* skipGroup(const char* p)
    {
        // The root group is never skipped.
        if (stack_.size() < 2 && overflow_ == 0)
            return p;
        const char* const e = end_;
        // depth counts only unescaped braces; an escaped brace or other control symbol is stepped
        // over by the branch for a non-letter after a backslash.
        qint64 depth = 1;
        while (p < e) {
            const char c = *p++;
            if (c == '\\') {
                if (p < e && IsAlpha(*p)) {
                    const char* word = p;
                    while (p < e && IsAlpha(*p))
                        ++p;
                    // Skipping the N bytes after \binN keeps braces inside binary data from
                    // changing depth. N is clamped to the bytes left.
                    if (p - word == 3 && std::memcmp(word, "bin", 3) == 0) {
                        qint64 n = 0;
                        bool digits = false;
                        while (p < e && IsDigit(*p)) {
                            digits = true;
                            if (n < 10000000000LL)
                                n = n * 10 + (*p - '0');
                            ++p;
                        }
                        if (p < e && *p == ' ')
                            ++p;
                        if (digits)
                            p += std::min<qint64>(n, e - p);
                    }
                } else if (p < e) {
                    ++p;
                }
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                // The group's closing brace goes through pop() as run() would handle it, so
                // overflow counting and destination ends stay in step.
                if (--depth == 0) {
                    pop();
                    return p;
                }
            }
        }
        // Data that ends inside the group returns the end; run() then closes the open groups.
        return p;
    }

    // \binN: N bytes of data (never past the end), kept in a picture, skipped elsewhere.
    const char* skipBinary(int n, const char* p, Picture* picture)
    {
        // A negative count reads nothing, and a count past the data stops at the end.
        const qint64 count = std::clamp<qint64>(n, 0, end_ - p);
        if (picture)
            picture->appendBinary(p, count);
        return p + count;
    }

    // -- pictures ----------------------------------------------------------------------

    void finishPicture()
    {
        // The picture is moved out and pict_ is reset before decoding, so a later \pict starts
        // empty.
        const Picture pic = std::move(pict_);
        pict_ = Picture();
        double width = 0, height = 0;
        // decode() gets the address of pixelBudget_, one budget shared by every picture in the
        // document.
        const QImage image = pic.decode(&pixelBudget_, &width, &height);
        if (image.isNull())
            return;
        // Called while the picture's own group is still on the stack: the picture shows
        // when the group around it is visible text.
        if (stack_.size() < 2 || stack_[stack_.size() - 2].dest != Dest::Text || top().ch.hidden || ucSkip_ > 0)
            return;
        // The picture becomes part of the current run of text and takes the current character
        // format.
        syncChar();
        sink_.picture(image, width, height);
    }

    const char* const begin_;
    const char* const end_;
    Tables& tables_;
    Sink& sink_;
    std::vector<State> stack_;
    qint64 overflow_ = 0; // groups opened beyond the depth limit
    // Set when the root group closes or an unmatched '}' arrives; nothing is parsed after that.
    bool done_ = false;
    bool complete_ = false;
    bool star_ = false;
    // Starts true, so the first visible text sends its properties to the sink.
    bool charDirty_ = true;
    int ucSkip_ = 0;
    uchar lead_ = 0; // first byte of a double-byte character
    // Negative until \deff names the default font; \plain restores it.
    int deff_ = -1;

    CodePages pages_;
    // Null until the first codePage() call; cpDirty_ starts true, so that call sets it before any
    // use.
    CodePage* cp_ = nullptr;
    bool cpDirty_ = true;

    // Built from tables_ and pages_, which are declared above it and so are initialized first.
    TableReader tableReader_{tables_, pages_};

    // Kept outside the group stack, so row properties persist across groups and rows.
    RowDefReader rowDef_;

    Picture pict_;
    qint64 pixelBudget_ = MaxDocumentPixels;
};

} // namespace

} // namespace kg::rtf
