// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound-effects panel pnlSound of the main window: 29 effect buttons, each with its
// label, a "Stop" and a "Close" button.  A click plays the effect's wave file from the data
// root's "\wav\" folder through the main window's media control MMControl1.
#include <QRect>
#include <array>

namespace kg {

class Form1;

struct SoundEffect {
    const char* label;
    const char* file; // in the data root's "\wav\" folder
};
inline constexpr int kSoundEffects = 29;
const std::array<SoundEffect, kSoundEffects>& SoundEffectTable();

// Design place and size (twips, inside the panel) of effect button i.
QRect SoundButtonTwips(int i);

// Fills the main window's hidden panel pnlSound with its buttons, labels and picture.
void BuildSoundPanel(Form1& f);

// mnuSound: centres the panel over the photograph, brings it to the front, shows it and
// gives the focus to "Close".
void ShowSoundPanel();
// SSCommand2(i): plays effect i, cutting off any sound still playing ("ER038" when the file
// is missing or cannot be played).
void PlayEffect(int i);
// "Stop": closes the media control.
void StopEffect();
// "Close": hides the panel; a sound still playing plays on.
void CloseSoundPanel();

} // namespace kg
