// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slide-show tests' fixture: the main window on the small sample disc with the show
// opened from its menu, and small content trees of their own for missing and broken files.
#include "browser/selection.h"
#include "catalogue/categories.h"
#include "catalogue/catalogue.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "slideshow/frmslide.h"
#include "slideshow/insignia.h"
#include "slideshow/navigation.h"
#include "slideshow/slidemodes.h"
#include "slideshow/slidetimers.h"
#include "system/screen.h"
#include "system/twips.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace slidetest {

using namespace kg;

using Body = std::function<void(frmSlide*)>;

inline QString Focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A content tree of our own: the folders and tiny pictures named, plus a truncated JPEG
// wherever a name ends in "!" (the mark is dropped from the file name).
struct Disc {
    QTemporaryDir dir;
    explicit Disc(const QStringList& files, const QStringList& folders = {})
    {
        for (const QString& folder : folders)
            QDir(dir.path()).mkpath(folder);
        for (QString file : files) {
            const bool truncated = file.endsWith(u'!');
            file.remove(u'!');
            QDir(dir.path()).mkpath(QFileInfo(file).path());
            QImage image(48, 32, QImage::Format_RGB32);
            image.fill(QColor(40, 90, 160));
            QVERIFY(image.save(dir.filePath(file), "JPEG"));
            if (truncated) {
                QFile f(dir.filePath(file));
                QVERIFY(f.resize(f.size() / 2));
            }
        }
    }
};

struct Show : kgtest::MainWindowFixture {
    // Opens the show from the menu, runs `body` while it is on screen and leaves it with
    // the status line's Exit if the body did not leave it.  False when the show never
    // appeared.
    bool run(const Body& body)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            struct Leave {
                ~Leave()
                {
                    if (SlideShowLoaded()) {
                        g.gbSlideNoAsk = true;
                        CloseSlideShow();
                    }
                }
            } leave;
            if (!SlideShowLoaded() || !SlideShow()->isVisible())
                return;
            ran = true;
            QApplication::setActiveWindow(SlideShow()); // as the window manager does
            body(SlideShow());
        });
        f->menuItem("mnuSlideShow")->trigger();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(f);
        return ran;
    }
    void select(int yearButton) { QTest::mouseClick(f->yearButton(yearButton), Qt::LeftButton); }
    static void bar(frmSlide* s, MediaControl::Button b) { QTest::mouseClick(s->mmSlide()->button(b), Qt::LeftButton); }
    static void mode(frmSlide* s, int i) { QTest::mouseClick(s->Option1(i), Qt::LeftButton); }
    QStringList codes() const
    {
        QStringList c;
        for (const MsgBoxCall& b : env.boxes->shown)
            c << b.prompt.section(u'\n', 0, 0).remove(QStringLiteral("Error number: ")).trimmed();
        return c;
    }
};

inline QString Name(const QString& path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

inline QString Counter(int i)
{
    return QStringLiteral("%1 of %2").arg(i).arg(g.giPhotoCount);
}

inline MediaControl::Button BarButton(const QString& name)
{
    const QHash<QString, MediaControl::Button> buttons{
        {"Bkwd", frmSlide::kBkwd}, {"Fwd", frmSlide::kFwd}, {"Jump Bkwd", frmSlide::kJumpBkwd},
        {"Jump Fwd", frmSlide::kJumpFwd}};
    return buttons.value(name);
}

} // namespace slidetest

