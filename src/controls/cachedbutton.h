// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button that keeps the look it paints for each of its states (in the application's
// pixmap cache, which a button of the same caption and size shares): a button switched on
// and off as the user steps through photographs is repainted by copying that look instead
// of laying out its caption again.  It looks and behaves as a QPushButton.
#include <QPushButton>

namespace kg {

class CachedPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CachedPushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the look depends on besides the state, kept until one of its parts changes.
    QString m_keyBase;
    QString m_keyText;
    QSize m_keySize;
    qint64 m_keyIcon = 0;
};

} // namespace kg
