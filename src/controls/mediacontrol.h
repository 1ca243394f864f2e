// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media-control object: plays a wave or video file named by a device type and a file
// name, driven by string commands, and shows a bar of the nine classic buttons
// (Prev, Next, Play, Pause, Back, Step, Stop, Record, Eject), each with its own enabled and
// visible flag.  The bar may be hidden while the control still plays; a bar can also be used
// for its buttons alone, without ever opening a file.
//
// Playback sits on libmpv (MpvPlayer): one player, started at the first "open" and kept for
// the control's life; "close" takes the file away, which releases the sound device.  No
// command waits for the media: "open" returns while the file loads, and what the player
// finds later comes back through the event loop.  Errors that the player reports while
// loading or playing are recorded in lastError(), end the playing state and are announced
// by failed(); they are never thrown.  finished() comes once the media has been played to its
// end, in real time.  A machine without a working audio device plays to no sound, in real
// time, to the end, and never reports that as an error.  The user's own mpv configuration,
// scripts and key bindings are never read; mpv shows no window or on-screen display of its
// own, and video is drawn into the display widget by mpv's software renderer.
#include "controls/videodisplay.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class QAbstractButton;
class QToolButton;

namespace kg {

class MpvPlayer;

class MediaControl : public QWidget {
    Q_OBJECT
public:
    enum class Button { Prev, Next, Play, Pause, Back, Step, Stop, Record, Eject };
    Q_ENUM(Button)
    static constexpr int kButtonCount = 9;

    enum class Mode { NotOpen, Stopped, Playing, Paused };

    explicit MediaControl(QWidget* parent = nullptr);
    ~MediaControl() override;

    // "WaveAudio", "AVIVideo" (any case), or empty to go by the file.
    void setDeviceType(const QString& type) { m_deviceType = type; }
    const QString& deviceType() const { return m_deviceType; }
    // Native path of the file the next "open" opens.
    void setFileName(const QString& nativePath) { m_fileName = nativePath; }
    const QString& fileName() const { return m_fileName; }
    // Where video is drawn; takes effect at the next "open" and may be deleted at any time.
    void setDisplayWidget(VideoDisplay* display);
    VideoDisplay* displayWidget() const { return m_display; }

    // Commands, any case:
    //   "open"   opens fileName() on deviceType(), closing what was open; the media stands at
    //            its start, stopped (a video shows its first frame on the display widget).  Throws RuntimeError 52 (no file name), 53 "File not found",
    //            5 (unknown device type) or 75 (the file is not of the device's kind).
    //   "play"   plays from the current position.
    //   "pause"  pauses.
    //   "stop"   stops where it is (the position stays; "prev" goes back to the start).
    //   "prev"   goes to the start.
    //   "close"  stops and releases the file, and with it the sound device.
    // "play", "pause", "stop" and "prev" with nothing open do nothing but record lastError().
    // Any other command throws RuntimeError 5.
    void command(const QString& cmd);

    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_mode != Mode::NotOpen; }
    bool isPlaying() const { return m_mode == Mode::Playing; }
    // Playing, and the player's output of the file has begun (its streams are decoded and
    // flowing); a file that has just been opened is playing long before this holds.
    bool isRunning() const;
    // The last failure reported by a command or by the player ("" when none since "open").
    const QString& lastError() const { return m_lastError; }

    void setButtonEnabled(Button button, bool enabled);
    bool buttonEnabled(Button button) const;
    void setButtonVisible(Button button, bool visible);
    bool buttonVisible(Button button) const;
    QAbstractButton* button(Button button) const;
    // "Prev", "Next", … — also each button's objectName and accessible name.
    static QString buttonName(Button button);

    // The playing place in milliseconds: 0 at the start, and until the open file is loaded.
    qint64 position() const;

signals:
    // A click on a button; emitted before the control's own action for Prev (to the start),
    // Play, Pause (pause, or resume when paused) and Stop.  A handler may delete the control.
    void buttonClicked(kg::MediaControl::Button button);
    // The media played to its end.
    void finished();
    // The player could not load or play the open file (native path, reason).  Emitted for
    // the first failure of an open file, after lastError() is set; a handler may close or
    // delete the control.
    void failed(const QString& fileName, const QString& reason);

private:
    void open();
    void close();
    void ensurePlayer();
    void onEnded();
    void fail(const QString& reason);
    void onButton(Button button);

    QString m_deviceType;
    QString m_fileName;
    QPointer<VideoDisplay> m_display;
    MpvPlayer* m_player = nullptr;
    Mode m_mode = Mode::NotOpen;
    QString m_lastError;
    std::array<QToolButton*, kButtonCount> m_buttons{};
};

} // namespace kg
