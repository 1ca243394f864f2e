// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of the screen-saver program Kestrana2001.scr: the photographs of the folder the
// installation chose, one after another, each for the chosen number of seconds, scaled to fit
// on black.  Without settings or photographs it is a black screen with one line saying why.
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kg {

// What the screen saver shows, read from the settings the installation wrote.
struct SaverShow {
    QStringList photos; // native paths, in name order
    int intervalSeconds = 0;
    QString problem; // why nothing can be shown; empty when photos were found
};

// Reads "Interval" and "KestranasDir" and lists the folder's ".jpg" files.  The folder is
// resolved as every content path is (drive letters through the drive table, names in any
// case).  An interval that is missing or not a whole number from 1 to 3600 is 5 seconds.
SaverShow ReadSaverShow();
// The ".jpg" files of a folder given as a content path, in name order (native paths).
QStringList SaverPhotosIn(const QString& folder);

class SaverWindow : public QWidget {
    Q_OBJECT
public:
    // `endOnInput`: a key press, a click or a mouse movement ends the screen saver.  Shown
    // inside another program's window (XScreenSaver), that program ends it instead.
    SaverWindow(SaverShow show, bool endOnInput, QWidget* parent = nullptr);

    QTimer* timer() { return &m_timer; }
    // The photograph on screen (index into photos, -1 when none), and the line shown instead.
    int current() const { return m_current; }
    QString currentPhoto() const;
    QString message() const { return m_message; }
    const QImage& picture() const { return m_picture; }

    // The next photograph that can be read, after the last one the first again.
    void advance();

signals:
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void end();
    void decode();

    SaverShow m_show;
    bool m_endOnInput;
    QTimer m_timer;
    int m_current = -1;
    QImage m_picture;
    QString m_message;
    QPoint m_firstMouse{-1, -1};
};

} // namespace kg
