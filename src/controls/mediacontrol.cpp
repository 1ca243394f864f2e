#include "controls/mediacontrol.h"

#include "system/runtime.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

namespace kg {

namespace {

constexpr int kLoadTimeoutMs = 3000;

constexpr std::array<const char*, MediaControl::kButtonCount> kButtonNames = {
    "Prev", "Next", "Play", "Pause", "Back", "Step", "Stop", "Record", "Eject"};

// Record and Eject have no standard icon; both are drawn here.
QIcon DrawnIcon(MediaControl::Button button, const QColor& ink)
{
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
    return {};
}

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
        b->setIcon(ButtonIcon(style(), which, palette().color(QPalette::ButtonText)));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(false);
        // The visible buttons share the bar's width equally, whatever its size.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->setMinimumSize(0, 0);
        connect(b, &QToolButton::clicked, this, [this, which] { onButton(which); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
}

MediaControl::~MediaControl()
{
    // The player goes first, after letting go of its outputs: its audio output is a sibling
    // child, and the display widget belongs to some window and may already be gone.
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        m_player->setVideoOutput(nullptr);
        m_player->setAudioOutput(nullptr);
        delete m_player;
    }
    delete m_audio;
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

bool MediaControl::buttonVisible(Button button) const { return !m_buttons[Index(button)]->isHidden(); }

void MediaControl::setDisplayWidget(QVideoWidget* display) { m_display = display; }

void MediaControl::command(const QString& cmd)
{
    const QString c = cmd.trimmed().toLower();
    if (c == QLatin1String("open")) {
        open();
        return;
    }
    if (c == QLatin1String("close")) {
        close();
        return;
    }
    const bool known = c == QLatin1String("play") || c == QLatin1String("pause")
                       || c == QLatin1String("stop") || c == QLatin1String("prev");
    if (!known)
        throw RuntimeError(rterr::InvalidCall, QStringLiteral("Invalid command: ") + cmd);
    if (!isOpen()) {
        m_lastError = QStringLiteral("No media is open");
        return;
    }
    if (c == QLatin1String("play")) {
        // The player's own error() may still be that of an earlier file; lastError() is this
        // file's.
        if (!m_lastError.isEmpty() || m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
            if (m_lastError.isEmpty())
                m_lastError = QStringLiteral("The media cannot be played");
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
        // QMediaPlayer::stop() would rewind; a stopped device keeps its position.
        if (m_mode == Mode::Playing || m_mode == Mode::Paused) {
            m_player->pause();
            m_mode = Mode::Stopped;
        }
    } else { // prev
        m_player->setPosition(0);
    }
}

void MediaControl::open()
{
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
    if (!wave && !video && !type.isEmpty())
        throw RuntimeError(rterr::InvalidCall, QStringLiteral("Invalid device type: ") + m_deviceType);

    // Each device takes only its own kind of file: a RIFF file of form "WAVE" or "AVI ".
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(rterr::PathFileAccess, QStringLiteral("Path/File access error"));
    const QByteArray header = file.read(12);
    file.close();
    const bool riff = header.size() == 12 && header.startsWith("RIFF");
    if ((wave && !(riff && header.mid(8) == "WAVE")) || (video && !(riff && header.mid(8) == "AVI ")))
        throw RuntimeError(rterr::PathFileAccess,
                           QStringLiteral("The file cannot be played on the ") + m_deviceType + QStringLiteral(" device"));

    ensurePlayer();
    m_player->setVideoOutput(!wave && m_display ? m_display.data() : nullptr);
    // A damaged file can leave the player loading for ever, with neither an error nor a
    // stream.  A local file loads in milliseconds, so one still loading without a stream
    // after a few seconds counts as unreadable.
    m_loadWatch->start(kLoadTimeoutMs);

    // Open from here on: the player may report a failure while it takes the source.
    m_mode = Mode::Stopped;
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A video device shows its first frame once open, as a still: the player is paused at
    // the start (the control's own mode stays Stopped).
    if (!wave && m_display)
        m_player->pause();
}

void MediaControl::ensurePlayer()
{
    if (m_player)
        return;
    // One player serves every file the control opens: Qt's GStreamer player keeps some
    // memory of every player made, so a player per file would grow with every click.
    m_player = new QMediaPlayer(this);
    // Always give the player an audio output, even with no audio device present: without
    // one the pipeline of a file with sound fails and never reaches its end.
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_loadWatch = new QTimer(this);
    m_loadWatch->setSingleShot(true);

    // Every handler ignores what the player says while no file is open, so nothing of a
    // closed file reaches the file opened after it.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError)
            fail(text);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (!isOpen())
            return;
        // A file whose header promises streams it does not hold loads without an error, with
        // nothing in it to play.
        if (status == QMediaPlayer::LoadedMedia && !m_player->hasAudio() && !m_player->hasVideo()) {
            fail(QStringLiteral("The file holds nothing to play"));
            return;
        }
        if (status != QMediaPlayer::EndOfMedia || m_mode != Mode::Playing)
            return;
        m_mode = Mode::Stopped;
        emit finished();
    });
    connect(m_loadWatch, &QTimer::timeout, this, [this] {
        if (!isOpen() || m_player->hasAudio() || m_player->hasVideo())
            return;
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        if (status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::NoMedia)
            fail(QStringLiteral("The file cannot be read"));
    });
}

void MediaControl::fail(const QString& reason)
{
    // The first failure of the open file is the one that counts; the player may report
    // more as its pipeline winds down.
    if (!isOpen() || !m_lastError.isEmpty())
        return;
    m_lastError = reason.isEmpty() ? QStringLiteral("The media cannot be played") : reason;
    if (m_mode != Mode::Stopped)
        m_player->pause();
    m_mode = Mode::Stopped;
    emit failed(m_fileName, m_lastError);
}

void MediaControl::close()
{
    m_mode = Mode::NotOpen;
    if (!m_player)
        return;
    // The file and the sound device are let go: with no source the player's pipeline is
    // torn down.  The player itself stays for the next file.
    m_loadWatch->stop();
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setVideoOutput(nullptr);
}

void MediaControl::onButton(Button button)
{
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
        if (m_mode == Mode::Paused)
            command(QStringLiteral("play"));
        else
            command(QStringLiteral("pause"));
        break;
    case Button::Stop:
        command(QStringLiteral("stop"));
        break;
    default:
        break;
    }
}

} // namespace kg
