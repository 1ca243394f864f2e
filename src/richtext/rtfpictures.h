// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures in RTF: the {\pict} group's properties and data (hexadecimal or \bin), and its
// decoding (PNG, JPEG, device-independent bitmaps) within the size limits.
#include "richtext/rtfchars.h"
#include "richtext/rtfprops.h"
#include "richtext/rtfwords.h"

#include <QByteArray>
#include <QImage>

namespace kg::rtf {

enum class PictType : uint8_t { Unknown, Png, Jpeg, Dib, Unsupported };

struct Picture {
    PictType type = PictType::Unknown;
    int goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1;
    bool tooBig = false;

    // A control word inside the picture's group.
    void word(Cw id, bool hasParam, int param);

    // Reads hexadecimal data from `p` up to the next control character; returns where it
    // stopped.  Other bytes (line ends, blanks) are stepped over.
    const char* hexText(const char* p, const char* e)
    {
        while (p < e) {
            const char c = *p;
            if (c == '\\' || c == '{' || c == '}')
                break;
            const int v = kClass.hex[uchar(c)];
            ++p;
            if (v < 0)
                continue;
            if (nibble < 0) {
                nibble = v;
                continue;
            }
            if (!tooBig) {
                if (data.size() >= MaxPictureBytes)
                    tooBig = true;
                else
                    data.append(char(nibble << 4 | v));
            }
            nibble = -1;
        }
        return p;
    }

    // \binN data.
    void appendBinary(const char* p, qint64 count)
    {
        if (tooBig)
            return;
        if (data.size() + count > MaxPictureBytes)
            tooBig = true;
        else
            data.append(p, count);
    }

    // The picture as an image, with the size it is shown at in `*width` and `*height`
    // (pixels); a null image when it cannot or must not be decoded.  `budget` is the number
    // of pixels the document may still decode, and shrinks by the picture's.
    QImage decode(qint64* budget, double* width, double* height) const;
};

} // namespace kg::rtf
