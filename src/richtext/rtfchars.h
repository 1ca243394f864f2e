// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte classes the RTF tokenizer tests on every byte, and where a document's text starts.
#include <QtGlobal>

#include <cstdint>

namespace kg::rtf {

struct CharClass {
    bool plain[256] = {};   // printable ASCII other than \ { }
    int8_t hex[256] = {};   // the value of a hexadecimal digit, -1 for other bytes
    constexpr CharClass()
    {
        for (int c = 0; c < 256; ++c)
            hex[c] = -1;
        for (int c = 0x20; c < 0x7F; ++c)
            plain[c] = c != '\\' && c != '{' && c != '}';
        for (int c = '0'; c <= '9'; ++c)
            hex[c] = int8_t(c - '0');
        for (int c = 'a'; c <= 'f'; ++c)
            hex[c] = hex[c - 'a' + 'A'] = int8_t(c - 'a' + 10);
    }
};
inline constexpr CharClass kClass;

inline bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Steps over white space and UTF-8 byte order marks before the document.
inline const char* SkipPreamble(const char* p, const char* e)
{
    for (;;) {
        if (e - p >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
            p += 3;
        else if (p < e && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        else
            return p;
    }
}

} // namespace kg::rtf
