// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfcodepages.h"

namespace kg::rtf {

namespace {

// Windows-1252 positions 0x80 ... 0x9F (the rest of its upper half is Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The QStringDecoder name of each code page read through Qt; 1252 and the symbol pages have no
// name, as add fills them from built-in tables, and any other number gives nullptr.
const char* CodePageName(int cp)
{
    switch (cp) {
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 874: return "windows-874";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 10000: return "macintosh";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    default: return nullptr;
    }
}

// The four CJK pages in which a lead byte starts a two-byte character.
bool IsDoubleByte(int cp) { return cp == 932 || cp == 936 || cp == 949 || cp == 950; }

} // namespace

// Both 254 and 255 give 437; a charset not listed gives 0, so the text keeps the document's code
// page.
int CharsetCodePage(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kCpSymbol;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 437;
    default: return 0; // the document's code page
    }
}

// Builds a page that get() did not find.
CodePage& CodePages::add(int number)
{
    // Code pages the reader does not know all read as Windows-1252: one page for all of
    // them keeps the list (searched on every font change) short.
    if (number != kCpSymbol && number != kCpWingdings && number != 1252 && !CodePageName(number))
        return get(1252);
    // An unknown number is never stored: each later get of it searches the list again and falls
    // back to the one 1252 page.
    auto page = std::make_unique<CodePage>();
    page->number = number;
    for (int b = 0; b < 0x80; ++b)
        page->single[b] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b)
        page->single[b] = b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    if (number == kCpSymbol) {
        // Symbol overrides one byte and Wingdings seven; every other byte of these two pages reads
        // as in the base table.
        page->single[0xB7] = 0x2022;
    } else if (number == kCpWingdings) {
        page->single[0x6C] = 0x25CF;
        page->single[0x6E] = 0x25A0;
        page->single[0x71] = 0x2751;
        page->single[0x76] = 0x2756;
        page->single[0xA7] = 0x25AA;
        page->single[0xD8] = 0x27A2;
        page->single[0xFC] = 0x2713;
    } else if (const char* name = CodePageName(number)) {
        // A decoder that is not available leaves the page reading as Windows-1252.
        QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            // Lead bytes only mean something together with the next byte, so their single entry is
            // U+FFFD and CodePage::pair decodes the two bytes.
            page->doubleByte = IsDoubleByte(number);
            for (int b = 0x80; b < 0x100; ++b) {
                const char byte = char(b);
                if (page->doubleByte && page->isLead(uint8_t(b))) {
                    page->single[b] = 0xFFFD;
                    continue;
                }
                // Each byte is decoded on its own; a byte that yields no character or more than
                // one reads as U+FFFD.
                const QString s = decoder.decode(QByteArrayView(&byte, 1));
                page->single[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
            }
            if (page->doubleByte)
                page->decoder.emplace(name, QStringConverter::Flag::Stateless);
        }
    }
    // Pages are held through unique_ptr, so a reference returned by get stays valid when the
    // vector grows.
    pages_.push_back(std::move(page));
    return *pages_.back();
}

} // namespace kg::rtf
