// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading pictures from files.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace kg {

// The most pixels a picture decoded at its own size may have: 64 megapixels, 256 MB at four
// bytes a pixel, which is also the most the image readers are allowed to allocate for one
// picture (a large scan of 50 megapixels fits).  A header announcing more is refused before
// any pixel memory is allocated.
inline constexpr qint64 kMaxPicturePixels = qint64(64) << 20;

// Reads the picture in the file at `nativePath` (format taken from the content, not the
// name).  With a valid `targetSize` the picture is decoded straight at that size (the
// caller passes the size it will show it at); otherwise at its own size.
//
// Both sizes are in device-independent pixels.  `devicePixelRatio` is that of the screen the
// picture is shown on: the picture is decoded at that many device pixels to each of them
// (size × ratio, rounded) and carries the ratio, so that it is drawn sharp and stands where
// it stands at ratio 1.  A picture at its own size whose device pixels would pass
// kMaxPicturePixels is decoded at its own pixels with the ratio 1 instead, and is scaled
// when drawn.
//
// An empty path gives the empty picture (a null QImage), as clearing a picture does.
// Failures throw kg::RuntimeError:
//   53 "File not found"          the file does not exist (or is a folder);
//   75 "Path/File access error"  it exists but cannot be opened;
//   481 "Invalid picture"        it is no picture, is truncated or undecodable, or is decoded
//                                at its own size and larger than kMaxPicturePixels.
QImage LoadPictureFile(const QString& nativePath, QSize targetSize = {}, qreal devicePixelRatio = 1.0);

// The pixel size a picture of `size` device-independent pixels is decoded at for a screen of
// `devicePixelRatio` (rounded to whole pixels, at least one).
QSize DevicePixels(QSize size, qreal devicePixelRatio);

// True when `data` is a JPEG stream whose segments and scans run, unbroken, to an end-of-image
// marker.
bool JpegIsComplete(const QByteArray& data);
// True when `data` is a bitmap file that holds all the pixel data its headers announce.
bool BmpIsComplete(const QByteArray& data);

} // namespace kg
