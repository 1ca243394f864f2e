// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One libmpv player for a media control: loads a file paused at its start, plays, pauses,
// rewinds and unloads it, and draws its video into a VideoDisplay.
//
// Every request goes to mpv asynchronously and returns at once: nothing here waits on a
// decoding or output thread.  mpv's wake-up and frame-update callbacks, which come on its
// own threads, only post a call to this object's thread; the events are read and the frames
// rendered (mpv's software renderer, so the picture is the same on every window system and
// offscreen) there.  Events of a file that was replaced or unloaded are told apart by the
// playlist entry they belong to and ignored.
//
// mpv runs with the program's settings only: no configuration files, scripts, key bindings,
// on-screen display, window or terminal output of its own.  The audio outputs are tried in
// the order PulseAudio, ALSA, none; without a sound device the output is mpv's null output,
// which takes the samples at the pace of the clock, so sounds and movies play silently in
// real time to their end.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include "controls/videodisplay.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace kg {


class MpvPlayer : public QObject {
    Q_OBJECT
public:
    explicit MpvPlayer(QObject* parent = nullptr);
    ~MpvPlayer() override;

    // Starts loading `path` paused at its start (a movie shows its first frame).  False, with
    // the reason, when mpv cannot be started at all.
    bool load(const QString& path, QString* error);
    // Plays from the current place; from the start when the file had played to its end.
    void play();
    void pause();
    void rewind();
    // Lets the file go (and with it the audio device); the player stays for the next one.
    void unload();

    // Where frames go; nullptr (or a display that is deleted) renders to nothing.
    void setDisplay(VideoDisplay* display);
    // The playing place in milliseconds (0 until the file is loaded).
    qint64 position() const { return m_positionMs; }
    // The file is loaded (its streams found) and not yet let go.
    bool isLoaded() const { return m_stage == Stage::Loaded; }
    // Loaded, and mpv has started its output from the place it stands at (after the load or
    // the latest rewind).
    bool isRunning() const { return m_stage == Stage::Loaded && m_running; }

signals:
    // The loaded file played to its end.
    void ended();
    // The file could not be loaded or played.
    void failed(const QString& reason);

private:
    enum class Stage { Idle, Requested, Accepted, Started, Loaded, Done };

    // mpv's callbacks, on its threads.
    static void wakeUp(void* self);
    static void frameReady(void* self);
    // From any thread: has `work` run on the GUI thread, once for all the posts until it runs.
    void postOnce(std::atomic<bool>& posted, void (MpvPlayer::*work)());

    bool start(QString* error);
    void requestLoad();
    void resetPlayback();
    void command(const char* const* args, uint64_t tag = 0);
    void setPaused(bool paused);
    void updateClock();
    qint64 playedMs() const;
    void reachedEnd();
    void readEvents();
    void handleEvent(const mpv_event& event);
    void renderFrame();
    void fail(int error);

    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_eventsPosted{false};
    std::atomic<bool> m_framePosted{false};
    QPointer<VideoDisplay> m_display;
    QString m_path;
    Stage m_stage = Stage::Idle;
    uint64_t m_request = 0;  // tag of the latest load
    int64_t m_entry = -1;    // mpv's playlist entry of the file loading or loaded
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    bool m_paused = true;
    bool m_running = false;
    // mpv reports the end of a sound once its last samples are in the audio output's buffer,
    // which may hold all of a short sound.  The end is announced when the sound has been
    // heard: after its length of time spent playing, counted here.
    QElapsedTimer m_clock;
    bool m_clockRunning = false;
    qint64 m_playedMs = 0;
    bool m_eofSeen = false; // mpv reached the end; the output may still be playing it
    QTimer m_tail;          // runs out when the rest of the sound has been heard
    bool m_atEnd = false;   // ended() was emitted
    QTimer m_trim;          // hands freed memory back a while after a file was let go
};

} // namespace kg
