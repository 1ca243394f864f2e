// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/saverwindow.h"

#include "copies/saverinstall.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/settings.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kg {

namespace {

// Seconds used when "Interval" is missing or outside 1 to 3600.
constexpr int kDefaultInterval = 5;
constexpr int kLongestInterval = 3600;
// A mouse that moves less than this (pixels) is a shaking desk, not a person.
constexpr int kMouseSlack = 8;

} // namespace

// The folder is joined to the pattern and to each name as it stands, so it must already end in a
// separator. The sort ignores case, so "a.jpg" comes before "B.jpg".
QStringList SaverPhotosIn(const QString& folder)
{
    QStringList names = FindAll(folder + QStringLiteral("*.jpg"));
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QStringList paths;
    for (const QString& name : names)
        paths << NativePath(folder + name);
    return paths;
}

SaverShow ReadSaverShow()
{
    SaverShow show;
    const QString app = SaverSettingsApp(), section = QString::fromLatin1(kSaverSection);
    // The value is clamped by replacement: 0 or 4000 both become 5 seconds.
    const int interval = GetSettingNumber(app, section, QStringLiteral("Interval"), kDefaultInterval);
    show.intervalSeconds = interval >= 1 && interval <= kLongestInterval ? interval : kDefaultInterval;
    QString folder = GetSetting(app, section, QStringLiteral("KestranasDir")).trimmed();
    // An empty or blank "KestranasDir" leaves the photo list empty, with the reason set.
    if (folder.isEmpty()) {
        show.problem = QStringLiteral("The Kestrana Gallerion Screen Saver is not installed: choose Install Screen "
                                      "saver in the File menu of The Kestrana Gallerion 2001.");
        return show;
    }
    // The separator is added here so that the pattern and the names are joined correctly.
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    // The empty handler swallows the error. Any failure to list the folder becomes the "cannot be
    // read" reason instead of ending the program.
    const bool read = Trap([&] { show.photos = SaverPhotosIn(folder); }, [] {});
    if (!read)
        show.problem = QStringLiteral("The photo folder %1 cannot be read: is the Kestrana Gallerion CD-ROM in the "
                                      "drive?").arg(folder);
    else if (show.photos.isEmpty())
        show.problem = QStringLiteral("There are no photographs in %1.").arg(folder);
    return show;
}

SaverWindow::SaverWindow(SaverShow show, bool endOnInput, QWidget* parent)
    : QWidget(parent), m_show(std::move(show)), m_endOnInput(endOnInput)
{
    setObjectName(QStringLiteral("KestranaScreenSaver"));
    setWindowTitle(QStringLiteral("Kestrana2001"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_message = m_show.problem;
    // The timer interval is in milliseconds; the first advance steps from -1 to index 0.
    m_timer.setInterval(m_show.intervalSeconds * 1000);
    connect(&m_timer, &QTimer::timeout, this, &SaverWindow::advance);
    if (!m_show.photos.isEmpty()) {
        advance();
        // The timer runs only if some photograph decoded. Otherwise advance has already set the
        // "none" line.
        if (m_current >= 0)
            m_timer.start();
    }
}

QString SaverWindow::currentPhoto() const
{
    return m_current >= 0 ? m_show.photos.at(m_current) : QString();
}

void SaverWindow::advance()
{
    // With no photos the loop does not run, and the window falls through to the "none" line.
    const int count = int(m_show.photos.size());
    // A photograph that cannot be read is passed over; when none can, the line says so.
    for (int tried = 0; tried < count; ++tried) {
        // The index wraps: with 3 photos, index 2 steps to 0.
        m_current = (m_current + 1) % count;
        decode();
        if (!m_picture.isNull()) {
            update();
            return;
        }
    }
    m_current = -1;
    m_timer.stop();
    m_message = QStringLiteral("None of the photographs can be shown.");
    update();
}

void SaverWindow::decode()
{
    QImageReader reader(m_show.photos.at(m_current));
    reader.setAutoTransform(true);
    // Decoded at the size it is shown (JPEG decodes scaled down far faster).
    const QSize full = reader.size();
    // The image is only ever scaled down while reading. For example, 3000x2000 in a 1500x1200
    // window reads as 1500x1000. A smaller image is read at full size.
    if (full.isValid() && !size().isEmpty() && (full.width() > width() || full.height() > height()))
        reader.setScaledSize(full.scaled(size(), Qt::KeepAspectRatio));
    m_picture = reader.read();
}

void SaverWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_picture.isNull()) {
        // The image is fitted again when painted, so a small image is enlarged, centred, and
        // bordered in black.
        const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_picture);
    } else if (!m_message.isEmpty()) {
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, m_message);
    }
}

void SaverWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The photograph is decoded again at the new size, because decode scaled it to the old one.
    if (m_current >= 0)
        decode();
}

void SaverWindow::keyPressEvent(QKeyEvent*)
{
    end();
}

void SaverWindow::mousePressEvent(QMouseEvent*)
{
    end();
}

void SaverWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->globalPosition().toPoint();
    // The first move only records where the mouse started. Later moves end the saver once the
    // distance from that point passes 8: 5 right and 4 down gives 9, which ends it.
    if (m_firstMouse == QPoint(-1, -1))
        m_firstMouse = at;
    else if ((at - m_firstMouse).manhattanLength() > kMouseSlack)
        end();
}

void SaverWindow::end()
{
    // Inside another program's window, input is ignored and that program ends the saver.
    if (!m_endOnInput)
        return;
    m_timer.stop();
    // ended is emitted before close so that receivers still get it while the window exists.
    emit ended();
    close();
}

} // namespace kg
