// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfpictures.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace kg::rtf {

namespace {

quint32 Le32(const QByteArray& d, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 Le16(const QByteArray& d, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// A device-independent bitmap (BITMAPINFOHEADER, colour table, bits) as a BMP file.
QByteArray DibToBmp(const QByteArray& dib)
{
    // A DIB shorter than the 12-byte core header has no readable fields, so nothing is built.
    if (dib.size() < 12)
        return {};
    const quint32 headerSize = Le32(dib, 0);
    // Because the header size may not exceed the data size, every field read below lies inside
    // `dib`: with a 36-byte header, for example, the last read is bytes 32–35.
    if (headerSize < 12 || headerSize > quint32(dib.size()) || headerSize > 1024)
        return {};
    qint64 width, height;
    int bitCount;
    quint32 compression = 0, coloursUsed = 0;
    int entrySize = 4;
    // A 12-byte header holds signed 16-bit width and height and 3-byte palette entries; larger
    // headers hold 32-bit fields and 4-byte entries.
    if (headerSize == 12) {
        width = qint16(Le16(dib, 4));
        height = qint16(Le16(dib, 6));
        bitCount = Le16(dib, 10);
        entrySize = 3;
    } else {
        if (headerSize < 16)
            return {};
        width = qint32(Le32(dib, 4));
        height = qint32(Le32(dib, 8));
        bitCount = Le16(dib, 14);
        if (headerSize >= 20)
            compression = Le32(dib, 16);
        if (headerSize >= 36)
            coloursUsed = Le32(dib, 32);
    }
    // A negative height stores the rows top-down, so only its magnitude is checked against the
    // limits.
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        return {};
    qint64 palette = 0;
    // Up to 8 bits per pixel, the palette has coloursUsed entries (at most 256), or 2^bitCount
    // when that is 0; a 4-bit image with no count has 16 entries.
    if (bitCount <= 8)
        palette = coloursUsed ? std::min<qint64>(coloursUsed, 256) : (qint64(1) << bitCount);
    else if (coloursUsed && coloursUsed <= 256)
        palette = coloursUsed;
    qint64 masks = 0;
    // With a 40-byte header, compression 3 is followed by three 4-byte colour masks and
    // compression 6 by four.
    if (headerSize == 40 && (compression == 3 || compression == 6))
        masks = compression == 3 ? 12 : 16;
    // The pixels start after the 14-byte file header, the info header, the palette and the masks,
    // capped at the file's end. An 8-bit image with a 40-byte header gives 14 + 40 + 256 × 4 =
    // 1078.
    const qint64 offset = std::min<qint64>(14 + headerSize + palette * entrySize + masks, 14 + dib.size());
    QByteArray bmp;
    bmp.reserve(14 + dib.size());
    const qint64 fileSize = 14 + dib.size();
    // The file header is "BM", the total size little-endian, four reserved zero bytes, then the
    // pixel offset.
    const uchar header[14] = {'B', 'M',
                              uchar(fileSize), uchar(fileSize >> 8), uchar(fileSize >> 16), uchar(fileSize >> 24),
                              0, 0, 0, 0,
                              uchar(offset), uchar(offset >> 8), uchar(offset >> 16), uchar(offset >> 24)};
    bmp.append(reinterpret_cast<const char*>(header), 14);
    bmp.append(dib);
    return bmp;
}

// Decodes one picture within the size limits; `budget` is the number of pixels the
// document may still decode.
QImage DecodePicture(QByteArray bytes, const char* format, qint64* budget)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    // The caller's format is used rather than one guessed from the bytes, so a picture that claims
    // to be JPEG is only read as JPEG.
    reader.setDecideFormatFromContent(false);
    // The size comes from the image header before any pixels are decoded, so oversized pictures
    // are refused without decoding them.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    // A 5000×5000 picture (25,000,000 pixels) just passes the single-picture limit. The document's
    // budget shrinks only after a read succeeds.
    if (pixels > MaxPicturePixels || pixels > *budget)
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    *budget -= pixels;
    return image;
}

} // namespace

void Picture::word(Cw id, bool hasParam, int param)
{
    switch (id) {
    case W_pngblip: type = PictType::Png; break;
    case W_jpegblip: type = PictType::Jpeg; break;
    case W_dibitmap: type = PictType::Dib; break;
    case W_wbitmap: case W_wmetafile: case W_emfblip: case W_macpict: case W_pmmetafile:
        type = PictType::Unsupported;
        break;
    // Goal sizes are in twips, capped at MaxPictureSide pixels at 15 twips each (150000).
    case W_picwgoal: goalw = Clamp(param, 0, MaxPictureSide * 15); break;
    case W_pichgoal: goalh = Clamp(param, 0, MaxPictureSide * 15); break;
    // The scale is a percentage; without a parameter it returns to 100.
    case W_picscalex: scalex = hasParam ? Clamp(param, 1, 1000) : 100; break;
    case W_picscaley: scaley = hasParam ? Clamp(param, 1, 1000) : 100; break;
    default: break;
    }
}

QImage Picture::decode(qint64* budget, double* width, double* height) const
{
    // `tooBig` is set while the data is being collected, once it would pass MaxPictureBytes.
    if (tooBig || data.isEmpty() || type == PictType::Unsupported)
        return {};
    PictType kind = type;
    // Without a type word, only the PNG and JPEG signatures are recognised; bare DIB data is not
    // decoded.
    if (kind == PictType::Unknown) {
        if (data.startsWith("\x89PNG"))
            kind = PictType::Png;
        else if (data.startsWith("\xFF\xD8\xFF"))
            kind = PictType::Jpeg;
        else
            return {};
    }
    QImage image;
    if (kind == PictType::Png)
        image = DecodePicture(data, "png", budget);
    else if (kind == PictType::Jpeg)
        image = DecodePicture(data, "jpeg", budget);
    else if (const QByteArray bmp = DibToBmp(data); !bmp.isEmpty())
        image = DecodePicture(bmp, "bmp", budget);
    if (image.isNull())
        return {};
    // A 1500-twip goal width at \picscalex50 shows at 1500 / 15 × 0.5 = 50 pixels. Without a goal,
    // the decoded width is scaled instead.
    const double w = (goalw > 0 ? goalw / kTwipsPerPixel : image.width()) * scalex / 100.0;
    const double h = (goalh > 0 ? goalh / kTwipsPerPixel : image.height()) * scaley / 100.0;
    *width = std::clamp(w, 1.0, double(MaxPictureSide));
    *height = std::clamp(h, 1.0, double(MaxPictureSide));
    return image;
}

} // namespace kg::rtf
