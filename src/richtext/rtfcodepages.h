// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code pages of RTF text: the document's (\ansicpg and friends) and each font's (\fcharset,
// \cpg), including the double-byte pages of CJK fonts and the two symbol fonts whose
// characters bullet lists use.
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kg::rtf {

// Pseudo code pages for the two symbol fonts whose bullets lists use.
inline constexpr int kCpSymbol = -2;
inline constexpr int kCpWingdings = -3;

struct CodePage {
    int number = 1252;
    char16_t single[256];
    bool doubleByte = false;
    std::optional<QStringDecoder> decoder; // double-byte code pages only

    bool isLead(uint8_t b) const
    {
        switch (number) {
        case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        default: return b >= 0x81 && b <= 0xFE;
        }
    }
    QString pair(uint8_t lead, uint8_t trail)
    {
        const char bytes[2] = {char(lead), char(trail)};
        QString s = decoder->decode(QByteArrayView(bytes, 2));
        return s.isEmpty() ? QString(QChar(0xFFFD)) : s;
    }
};

// The code page of a font's \fcharset; 0 for the document's.
int CharsetCodePage(int charset);

// The code pages one document uses, each built once (a 256-entry table for single-byte
// pages, a decoder for the double-byte ones).
class CodePages {
public:
    CodePage& get(int number)
    {
        for (auto& page : pages_)
            if (page->number == number)
                return *page;
        return add(number);
    }

private:
    CodePage& add(int number);

    std::vector<std::unique_ptr<CodePage>> pages_;
};

} // namespace kg::rtf
