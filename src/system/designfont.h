// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face of the program's captions.  Every control is sized for "MS Sans Serif" 8 point on
// a 96-dpi screen; Tahoma has its widths (within about 1 % on the program's captions, where
// Liberation Sans is 4 % and DejaVu Sans 15 % wider), and Debian's fonts-wine ships it
// outside the font path, so the program loads it itself.
#include <QString>
#include <QStringList>

namespace kg {

// The application font's size in points: the design's default caption size.
inline constexpr double kDesignFontPoints = 8.25;

// The folders searched for the face, in order: "fonts" beside the program, then the folder
// of Debian's fonts-wine package.
QStringList DesignFontFolders();

// Loads the face from the first folder that holds it, makes it the
// application font at kDesignFontPoints and maps the design's font names ("MS Sans Serif",
// the dialog fonts) to it.  Returns the face's family, or an empty string when no folder
// holds it: the application font then stays the system's.  Loading twice loads once.
QString InstallDesignFont(const QStringList& folders = DesignFontFolders());

} // namespace kg
