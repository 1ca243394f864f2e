// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mediacontrol.h"

#include "controls/mpvplayer.h"
#include "controls/videodisplay.h"
#include "system/runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace kg {

namespace {

// Indexed by Index(button), so the order here must match the order of the Button enumerators; each
// name becomes the button's objectName and accessible name.
constexpr std::array<const char*, MediaControl::kButtonCount> kButtonNames = {
    "Prev", "Next", "Play", "Pause", "Back", "Step", "Stop", "Record", "Eject"};

// Record and Eject have no standard icon; both are drawn here.
QIcon DrawnIcon(MediaControl::Button button, const QColor& ink)
{
    // A 16×16 transparent canvas: the Record disc is 9 pixels wide at 3.5, so its centre falls at
    // 8, the middle of the pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (button == MediaControl::Button::Record) {
        painter.setBrush(QColor(192, 0, 0));
        painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    } else {
        painter.setBrush(ink);
        QPainterPath triangle;
        triangle.moveTo(8, 3);
        triangle.lineTo(13, 9);
        triangle.lineTo(3, 9);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        painter.drawRect(QRectF(3, 11, 10, 2));
    }
    return QIcon(pixmap);
}

QIcon ButtonIcon(QStyle* style, MediaControl::Button button, const QColor& ink)
{
    // The seven transport buttons take the style's own icons, so they follow the platform theme.
    switch (button) {
    case MediaControl::Button::Prev: return style->standardIcon(QStyle::SP_MediaSkipBackward);
    case MediaControl::Button::Next: return style->standardIcon(QStyle::SP_MediaSkipForward);
    case MediaControl::Button::Play: return style->standardIcon(QStyle::SP_MediaPlay);
    case MediaControl::Button::Pause: return style->standardIcon(QStyle::SP_MediaPause);
    case MediaControl::Button::Back: return style->standardIcon(QStyle::SP_MediaSeekBackward);
    case MediaControl::Button::Step: return style->standardIcon(QStyle::SP_MediaSeekForward);
    case MediaControl::Button::Stop: return style->standardIcon(QStyle::SP_MediaStop);
    case MediaControl::Button::Record:
    case MediaControl::Button::Eject: return DrawnIcon(button, ink);
    }
    // Reached only by a value outside the enumerators; the button is then left without an icon.
    return {};
}

// Buttons are numbered by their place in the enumeration, which is also their slot in m_buttons
// and kButtonNames.
int Index(MediaControl::Button button) { return static_cast<int>(button); }

} // namespace

MediaControl::MediaControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // design sizes may be small
    for (int i = 0; i < kButtonCount; ++i) {
        const auto which = static_cast<Button>(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtonNames[i]));
        b->setAccessibleName(b->objectName());
        // The ink is read from the palette once, here, so the drawn icons keep the colours of
        // construction time.
        b->setIcon(ButtonIcon(style(), which, palette().color(QPalette::ButtonText)));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(false);
        // The visible buttons share the bar's width equally, whatever its size.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->setMinimumSize(0, 0);
        // Each click carries its own Button value into onButton.
        connect(b, &QToolButton::clicked, this, [this, which] { onButton(which); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
}

// Deleting a child removes it from the children list, so the player is not deleted a second time
// when the widget's children go.
MediaControl::~MediaControl()
{
    // The player goes first: its frames go to a display that belongs to some window.
    delete m_player;
}

QString MediaControl::buttonName(Button button) { return QString::fromLatin1(kButtonNames[Index(button)]); }

QAbstractButton* MediaControl::button(Button button) const { return m_buttons[Index(button)]; }

void MediaControl::setButtonEnabled(Button button, bool enabled) { m_buttons[Index(button)]->setEnabled(enabled); }

bool MediaControl::buttonEnabled(Button button) const
{
    return !m_buttons[Index(button)]->testAttribute(Qt::WA_Disabled);
}

void MediaControl::setButtonVisible(Button button, bool visible)
{
    m_buttons[Index(button)]->setVisible(visible);
}

// isHidden() reflects only this button's own flag, so a button still counts as visible while the
// whole bar is hidden.
bool MediaControl::buttonVisible(Button button) const { return !m_buttons[Index(button)]->isHidden(); }

void MediaControl::setDisplayWidget(VideoDisplay* display) { m_display = display; }

// Playing implies a file was opened, and open() creates the player before it sets any open mode,
// so m_player is set here.
bool MediaControl::isRunning() const { return isPlaying() && m_player->isRunning(); }

qint64 MediaControl::position() const { return isOpen() && m_player ? m_player->position() : 0; }

void MediaControl::command(const QString& cmd)
{
    // Commands match after trimming and lowering, so " PLAY " runs as "play".
    const QString c = cmd.trimmed().toLower();
    if (c == QLatin1String("open")) {
        open();
        return;
    }
    if (c == QLatin1String("close")) {
        close();
        return;
    }
    // An unknown command throws even when nothing is open; the open check comes after.
    const bool known = c == QLatin1String("play") || c == QLatin1String("pause")
                       || c == QLatin1String("stop") || c == QLatin1String("prev");
    if (!known)
        throw RuntimeError(rterr::InvalidCall, QStringLiteral("Invalid command: ") + cmd);
    if (!isOpen()) {
        m_lastError = QStringLiteral("No media is open");
        return;
    }
    if (c == QLatin1String("play")) {
        // A failure already recorded for this file keeps it stopped instead of playing.
        if (!m_lastError.isEmpty()) {
            m_mode = Mode::Stopped;
            return;
        }
        m_player->play();
        m_mode = Mode::Playing;
    } else if (c == QLatin1String("pause")) {
        if (m_mode == Mode::Playing) {
            m_player->pause();
            m_mode = Mode::Paused;
        }
    } else if (c == QLatin1String("stop")) {
        // A stopped device keeps its place; "prev" goes back to the start.
        if (m_mode == Mode::Playing || m_mode == Mode::Paused) {
            m_player->pause();
            m_mode = Mode::Stopped;
        }
    } else { // prev
        m_player->rewind();
    }
}

void MediaControl::open()
{
    // Closing first means any throw below leaves the control NotOpen rather than half-open on the
    // old file.
    close();
    m_lastError.clear();
    if (m_fileName.isEmpty())
        throw RuntimeError(rterr::BadFileName, QStringLiteral("Bad file name or number"));
    const QFileInfo info(m_fileName);
    if (!info.exists() || !info.isFile())
        throw RuntimeError(rterr::FileNotFound, QStringLiteral("File not found"));

    const QString type = m_deviceType.trimmed().toLower();
    const bool wave = type == QLatin1String("waveaudio");
    const bool video = type == QLatin1String("avivideo");
    // With an empty type, neither flag is set, so the header test below is skipped and any file is
    // handed to the player.
    if (!wave && !video && !type.isEmpty())
        throw RuntimeError(rterr::InvalidCall, QStringLiteral("Invalid device type: ") + m_deviceType);

    // Each device takes only its own kind of file: a RIFF file of form "WAVE" or "AVI ".
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error"));
    const QByteArray header = file.read(12);
    file.close();
    const bool riff = header.size() == 12 && header.startsWith("RIFF");
    // mid(8) of a 12-byte header is the 4-byte form; a file of form "WAVE" opened on "AVIVideo"
    // throws, as does one shorter than 12 bytes.
    if ((wave && !(riff && header.mid(8) == "WAVE")) || (video && !(riff && header.mid(8) == "AVI ")))
        throw RuntimeError(rterr::PathFileAccess,
                           QStringLiteral("The file cannot be played on the ") + m_deviceType + QStringLiteral(" device"));

    ensurePlayer();
    // Any type other than wave audio, empty included, gets the display, so a video file opened by
    // its contents can still show.
    m_player->setDisplay(wave ? nullptr : m_display.data());
    QString error;
    // load() fails here only when the engine cannot start; problems with the file itself come
    // later through fail().
    if (!m_player->load(info.absoluteFilePath(), &error))
        throw RuntimeError(rterr::PathFileAccess, error);
    // Open: the file loads paused at its start (a movie shows its first frame), and the
    // player may report a failure once it has read the file.
    m_mode = Mode::Stopped;
}

void MediaControl::ensurePlayer()
{
    if (m_player)
        return;
    // Parented to the control, so it also goes with it; created once and reused for every later
    // file.
    m_player = new MpvPlayer(this);
    // What the player reports arrives through the event loop; a file closed in the meantime
    // is no longer the player's, which ignores its events.
    connect(m_player, &MpvPlayer::ended, this, &MediaControl::onEnded);
    connect(m_player, &MpvPlayer::failed, this, &MediaControl::fail);
}

void MediaControl::onEnded()
{
    // An end reported while paused or stopped announces nothing.
    if (m_mode != Mode::Playing)
        return;
    m_mode = Mode::Stopped;
    emit finished();
}

void MediaControl::fail(const QString& reason)
{
    // The first failure of the open file is the one that counts.
    if (!isOpen() || !m_lastError.isEmpty())
        return;
    // The mode becomes Stopped before failed() is emitted, so a handler that closes or deletes the
    // control finds it consistent.
    m_lastError = reason.isEmpty() ? QStringLiteral("The media cannot be played") : reason;
    m_mode = Mode::Stopped;
    emit failed(m_fileName, m_lastError);
}

void MediaControl::close()
{
    // NotOpen makes fail() ignore anything the player still reports about the old file.
    m_mode = Mode::NotOpen;
    // The file and the sound device are let go; the player stays for the next file.
    if (m_player)
        m_player->unload();
}

void MediaControl::onButton(Button button)
{
    // A buttonClicked handler may delete the control; the guard keeps the actions below from
    // touching a deleted object.
    const QPointer<MediaControl> self(this);
    emit buttonClicked(button);
    if (!self || !isOpen())
        return;
    switch (button) {
    case Button::Prev:
        command(QStringLiteral("prev"));
        break;
    case Button::Play:
        command(QStringLiteral("play"));
        break;
    case Button::Pause:
        // Pause toggles: a paused control resumes, any other state is sent "pause".
        if (m_mode == Mode::Paused)
            command(QStringLiteral("play"));
        else
            command(QStringLiteral("pause"));
        break;
    case Button::Stop:
        command(QStringLiteral("stop"));
        break;
    // Next, Back, Step, Record and Eject only emit buttonClicked.
    default:
        break;
    }
}

} // namespace kg
