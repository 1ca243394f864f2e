// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/cachedbutton.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kg {

namespace {

// The palette's colours, as one number: equal for the palettes of buttons made alike (whose
// palette objects differ).
size_t PaletteColours(const QPalette& palette)
{
    size_t seed = 0;
    // Folds the colour and brush style of every role in every group into one hash with qHashMulti.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            seed = qHashMulti(seed, brush.color().rgba(), int(brush.style()));
        }
    return seed;
}

} // namespace

CachedPushButton::CachedPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CachedPushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatio();
    const qint64 icon = option.icon.cacheKey();
    // The key base is rebuilt on first paint, after changeEvent clears it, or when the text, size
    // or icon change.
    if (m_keyBase.isEmpty() || m_keyText != option.text || m_keySize != size() || m_keyIcon != icon) {
        m_keyText = option.text;
        m_keySize = size();
        m_keyIcon = icon;
        // The size, ratio, palette hash, icon, style name, font and text are fixed here. The state
        // and features are appended on each paint, so every state caches its own look.
        m_keyBase = QStringLiteral("kg-pushbutton-%1x%2@%3-%4-%5-")
                        .arg(width())
                        .arg(height())
                        .arg(ratio)
                        .arg(PaletteColours(palette()))
                        .arg(icon)
            + style()->name() + u'-' + font().key() + u'-' + option.text + u'-';
    }
    const QString key = m_keyBase + QString::number(uint(option.state)) + u'-' + QString::number(uint(option.features));
    QPixmap look;
    if (!QPixmapCache::find(key, &look)) {
        // The pixmap is sized in device pixels and tagged with the ratio, so it is drawn in
        // logical coordinates.
        look = QPixmap(size() * ratio);
        look.setDevicePixelRatio(ratio);
        // A transparent fill lets the parent show through where the style leaves the button open.
        look.fill(Qt::transparent);
        QStylePainter painter(&look, this);
        painter.setFont(font()); // a painter on a pixmap starts with the application's font
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.end();
        // The cache may drop this entry later; the next paint then draws it again.
        QPixmapCache::insert(key, look);
    }
    QPainter(this).drawPixmap(0, 0, look);
}

void CachedPushButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // Palette, font and style are not compared in paintEvent, so clearing the base is what
        // makes the next paint rebuild it.
        m_keyBase.clear();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

} // namespace kg
