// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offer to install the video codec from the content disc, made by the movie window's
// "Help" button and by the main window's "Install Intel &Video Software".
#include <QString>

class QWidget;

namespace kg {

// The question's text, line breaks included.
QString CodecQuestionText();
// The installer on the content disc (a content path).
QString CodecInstallerPath();

// Asks the codec question (the answer goes to g.giAnswer).  On Yes, runs the installer and
// waits for it to end with the main window (and `alsoDisable`, when given) disabled
// meanwhile.  An installer that is missing or cannot be started here (see system/launch.h)
// is reported as "ER003".  Returns true when the installer ran to its end.
bool OfferCodecInstaller(QWidget* alsoDisable = nullptr);

// "Install Intel &Video Software".
void VideoClick();

} // namespace kg
