// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mpvplayer.h"

#include "controls/videodisplay.h"

#include <QByteArray>
#include <QMetaObject>

#include <mpv/client.h>
#include <mpv/render.h>

#include <array>
#include <clocale>
#include <malloc.h>

namespace kg {

namespace {

// Set before mpv starts.  The user's own mpv set-up (configuration, scripts, key bindings,
// watch-later files) is never read, and mpv draws nothing of its own.
constexpr const char* kOptions[][2] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"osc", "no"},
    {"ytdl", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
    {"input-builtin-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"input-terminal", "no"},
    {"terminal", "no"},
    {"osd-level", "0"},
    {"resume-playback", "no"},
    {"save-position-on-quit", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"audio-display", "no"},
    {"force-window", "no"},
    {"stop-screensaver", "no"},
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"vd-lavc-threads", "1"},
    // Without a working device the null output plays, timed like a real one.
    {"ao", "pulse,alsa,null"},
    {"audio-fallback-to-null", "yes"},
    {"audio-client-name", "kestrana-gallerion"},
    // Waits without a file; a file that ends stays loaded (a movie keeps its last frame) and
    // is not paused, so that the output plays what it still holds.
    {"idle", "yes"},
    {"keep-open", "yes"},
    {"keep-open-pause", "no"},
    {"pause", "yes"},
};

// Observed properties, by reply tag.
enum Observed : uint64_t { kTimePos = 1, kEofReached = 2, kDuration = 3 };

// Replies to loads carry the load's number with this bit; other commands use tag 0, whose
// replies are not looked at.
constexpr uint64_t kLoadTag = 1ull << 62;

// The audio output that worked for the process's first sound: players started later use it
// straight away instead of trying the list again (ALSA, for one, complains on the terminal
// about every missing device it tries).  GUI thread only.
QByteArray& WorkingAudioOutput()
{
    static QByteArray name;
    return name;
}

// Frames rendered while no display is set go to a small scratch image: mpv's video output
// waits for every frame to be rendered.
constexpr QSize kScratchSize(16, 16);

} // namespace

MpvPlayer::MpvPlayer(QObject* parent) : QObject(parent)
{
    // The threads of a file let go leave their freed memory in the heaps; once the clicks
    // pause, it goes back to the system.
    m_trim.setSingleShot(true);
    m_trim.setInterval(1000);
    connect(&m_trim, &QTimer::timeout, this, [] { malloc_trim(0); });
    m_tail.setSingleShot(true);
    connect(&m_tail, &QTimer::timeout, this, [this] {
        m_atEnd = true;
        emit ended();
    });
}

MpvPlayer::~MpvPlayer()
{
    // The render context goes before the core, as mpv requires.  Once a callback is unset,
    // mpv calls it no more; a call already posted dies with this object.
    if (m_render) {
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
        mpv_render_context_free(m_render);
    }
    if (m_mpv) {
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv_terminate_destroy(m_mpv);
    }
}

void MpvPlayer::postOnce(std::atomic<bool>& posted, void (MpvPlayer::*work)())
{
    // One call waiting on the GUI thread is enough: it reads whatever has come since.  A call
    // still queued when the player is deleted is dropped with it.
    if (posted.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this, &posted, work] {
        posted = false;
        (this->*work)();
    }, Qt::QueuedConnection);
}

void MpvPlayer::wakeUp(void* self)
{
    auto* player = static_cast<MpvPlayer*>(self);
    player->postOnce(player->m_eventsPosted, &MpvPlayer::readEvents);
}

void MpvPlayer::frameReady(void* self)
{
    auto* player = static_cast<MpvPlayer*>(self);
    player->postOnce(player->m_framePosted, &MpvPlayer::renderFrame);
}

bool MpvPlayer::start(QString* error)
{
    if (m_mpv)
        return true;
    // mpv reads and writes numbers in the C locale and refuses to start in any other.
    std::setlocale(LC_NUMERIC, "C");
    // mpv starts and ends demuxer, decoder and output threads with every file.  glibc would
    // give such threads up to eight heaps per core, each keeping freed memory of its own, so
    // the resident size would creep up over thousands of clicks; two heaps hold it level.
    static const bool heapsLimited = mallopt(M_ARENA_MAX, 2) == 1;
    Q_UNUSED(heapsLimited);
    m_mpv = mpv_create();
    if (!m_mpv) {
        *error = QStringLiteral("The media engine cannot be started");
        return false;
    }
    for (const auto& option : kOptions)
        mpv_set_option_string(m_mpv, option[0], option[1]);
    if (!WorkingAudioOutput().isEmpty())
        mpv_set_option_string(m_mpv, "ao", WorkingAudioOutput().constData());
    int status = mpv_initialize(m_mpv);
    if (status >= 0) {
        // Changes come in this order: the length is known before the end is seen.
        mpv_observe_property(m_mpv, kDuration, "duration", MPV_FORMAT_DOUBLE);
        mpv_observe_property(m_mpv, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
        mpv_observe_property(m_mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
        // The player's messages say which audio output opened ("AO: [null] 8000Hz …").
        mpv_request_log_messages(m_mpv, "info");
        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        status = mpv_render_context_create(&m_render, m_mpv, params);
    }
    if (status < 0) {
        *error = QStringLiteral("The media engine cannot be started: ") + QString::fromUtf8(mpv_error_string(status));
        m_render = nullptr;
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_render, &MpvPlayer::frameReady, this);
    mpv_set_wakeup_callback(m_mpv, &MpvPlayer::wakeUp, this);
    return true;
}

void MpvPlayer::command(const char* const* args, uint64_t tag)
{
    // mpv takes the words by copy; the array is read before this returns.
    mpv_command_async(m_mpv, tag, const_cast<const char**>(args));
}

void MpvPlayer::setPaused(bool paused)
{
    m_paused = paused;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
    updateClock();
    // The rest of a sound that mpv has finished waits while paused, and plays on after.
    if (paused)
        m_tail.stop();
    else if (m_eofSeen && !m_atEnd)
        reachedEnd();
}

void MpvPlayer::updateClock()
{
    const bool run = m_stage == Stage::Loaded && m_running && !m_paused;
    if (run == m_clockRunning)
        return;
    if (run)
        m_clock.start();
    else
        m_playedMs += m_clock.elapsed();
    m_clockRunning = run;
}

qint64 MpvPlayer::playedMs() const { return m_playedMs + (m_clockRunning ? m_clock.elapsed() : 0); }

void MpvPlayer::reachedEnd()
{
    m_eofSeen = true;
    if (m_paused)
        return;
    const qint64 rest = m_durationMs - playedMs();
    if (rest > 0) {
        m_tail.start(static_cast<int>(rest));
        return;
    }
    m_tail.stop();
    m_atEnd = true;
    emit ended();
}

void MpvPlayer::resetPlayback()
{
    m_positionMs = 0;
    m_running = false;
    m_clockRunning = false;
    m_playedMs = 0;
    m_eofSeen = false;
    m_atEnd = false;
    m_tail.stop();
}

bool MpvPlayer::load(const QString& path, QString* error)
{
    if (!start(error))
        return false;
    m_path = path;
    requestLoad();
    return true;
}

void MpvPlayer::requestLoad()
{
    // Requests run in the order they were made: the file is paused before it starts.
    ++m_request;
    m_stage = Stage::Requested;
    m_trim.start();
    m_entry = -1;
    m_durationMs = 0;
    resetPlayback();
    if (m_display)
        m_display->clearFrame();
    setPaused(true);
    const QByteArray file = m_path.toUtf8();
    const std::array<const char*, 4> args{"loadfile", file.constData(), "replace", nullptr};
    command(args.data(), kLoadTag | m_request);
}

void MpvPlayer::play()
{
    if (!m_mpv || m_stage == Stage::Idle)
        return;
    if (m_stage == Stage::Done) {
        // Played out and let go by mpv: from the start again.
        requestLoad();
    } else if (m_atEnd) {
        rewind();
    }
    setPaused(false);
}

void MpvPlayer::pause()
{
    if (m_mpv && m_stage != Stage::Idle)
        setPaused(true);
}

void MpvPlayer::rewind()
{
    if (!m_mpv || m_stage == Stage::Idle)
        return;
    resetPlayback();
    const std::array<const char*, 4> args{"seek", "0", "absolute+exact", nullptr};
    command(args.data());
}

void MpvPlayer::unload()
{
    if (!m_mpv || m_stage == Stage::Idle)
        return;
    ++m_request; // a reply still on its way belongs to nobody now
    m_stage = Stage::Idle;
    m_trim.start();
    m_entry = -1;
    resetPlayback();
    const std::array<const char*, 2> args{"stop", nullptr};
    command(args.data());
    if (m_display)
        m_display->clearFrame();
}

void MpvPlayer::setDisplay(VideoDisplay* display) { m_display = display; }

void MpvPlayer::readEvents()
{
    while (m_mpv) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        // A handler may delete this player (through its owner); nothing is touched after.
        const QPointer<MpvPlayer> self(this);
        handleEvent(*event);
        if (!self)
            return;
    }
}

void MpvPlayer::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        // The load of the current file was taken: its START_FILE is the next one to come
        // (START_FILE and END_FILE of files before it may come first, or in between).
        if (event.reply_userdata != (kLoadTag | m_request) || m_stage != Stage::Requested)
            return;
        if (event.error < 0) {
            fail(event.error);
            return;
        }
        m_stage = Stage::Accepted;
        return;
    case MPV_EVENT_START_FILE:
        if (m_stage == Stage::Accepted) {
            m_entry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            m_stage = Stage::Started;
        }
        return;
    case MPV_EVENT_FILE_LOADED:
        if (m_stage == Stage::Started)
            m_stage = Stage::Loaded;
        return;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        const QByteArray text(message->text);
        // Not changed for this player: a change of the output list while a file plays makes
        // mpv open its audio output again.
        if (WorkingAudioOutput().isEmpty() && qstrcmp(message->prefix, "cplayer") == 0 && text.startsWith("AO: ["))
            WorkingAudioOutput() = text.mid(5, text.indexOf(']') - 5);
        return;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        m_running = m_stage == Stage::Loaded;
        updateClock();
        return;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if ((m_stage != Stage::Started && m_stage != Stage::Loaded) || end->playlist_entry_id != m_entry)
            return;
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            fail(end->error);
        } else if (end->reason == MPV_END_FILE_REASON_EOF) {
            // Let go by mpv: "play" loads it again.
            updateClock();
            m_stage = Stage::Done;
            if (!m_eofSeen)
                reachedEnd();
        }
        return;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (event.reply_userdata == kDuration && property->format == MPV_FORMAT_DOUBLE
            && (m_stage == Stage::Started || m_stage == Stage::Loaded)) {
            m_durationMs = static_cast<qint64>(*static_cast<const double*>(property->data) * 1000.0);
            return;
        }
        if (m_stage != Stage::Loaded)
            return;
        if (event.reply_userdata == kTimePos && property->format == MPV_FORMAT_DOUBLE) {
            m_positionMs = static_cast<qint64>(*static_cast<const double*>(property->data) * 1000.0 + 0.5);
        } else if (event.reply_userdata == kEofReached && property->format == MPV_FORMAT_FLAG) {
            if (*static_cast<const int*>(property->data) != 0 && !m_eofSeen)
                reachedEnd();
        }
        return;
    }
    default:
        return;
    }
}

void MpvPlayer::fail(int error)
{
    m_stage = Stage::Done;
    resetPlayback();
    emit failed(QString::fromUtf8(mpv_error_string(error)));
}

void MpvPlayer::renderFrame()
{
    if (!m_render || !(mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
        return;
    const bool shown = m_display && (m_stage == Stage::Started || m_stage == Stage::Loaded);
    const QSize size = shown && !m_display->size().isEmpty() ? m_display->size() : kScratchSize;
    QImage frame(size, QImage::Format_RGBX8888);
    int wh[2] = {size.width(), size.height()};
    char format[] = "rgb0";
    size_t stride = static_cast<size_t>(frame.bytesPerLine());
    int noWait = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, wh},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
        // The frame is drawn when it comes; waiting for its display time would hold up the
        // GUI thread.
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(m_render, params) < 0 || !shown)
        return;
    m_display->setFrame(frame);
}

} // namespace kg
