// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/oversize.h"

#include "browser/selection.h"
#include "controls/formholder.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "pictures/picturefile.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace kg {

namespace {

// Selections whose advertisements and brochure covers are wide pages: zoomed out, they
// take the whole screen width.  Every other picture is an upright page.
const char* const kWideSelections[] = {
    "1990-1995 ZR-1 ", "1970", "1982", "1984", "1985", "1987", "1989", "1990",
    "1991", "1993", "1994", "1995", "1997", "1998",
};

// Selections whose pictures are never zoomed out.
const char* const kNoZoomSelections[] = {"Lingenfelter Cars ", "Gisser Automotive Concepts "};

template <size_t N>
bool Listed(const QString& caption, const char* const (&list)[N])
{
    for (const char* c : list)
        if (caption == QLatin1String(c))
            return true;
    return false;
}

// Integer division of whole numbers, failing as the design's arithmetic does on zero.
int IntDiv(int a, int b)
{
    if (b == 0)
        throw RuntimeError(11, QStringLiteral("Division by zero"));
    return a / b;
}

// A scroll bar's large change must be at least 1; a smaller one is refused and the bar
// keeps the step it had.
void SetLargeChange(QScrollBar* bar, int step)
{
    if (step < 1)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setPageStep(step);
}

// The range of a scroll bar runs from 0 to `max`.  A picture smaller than the viewport gives
// a negative maximum; the bar is disabled then and its range stays 0 … 0, so its value (and
// the picture's position) stays at 0.
void SetMaximum(QScrollBar* bar, int max)
{
    bar->setRange(0, std::max(0, max));
}

// Enables a bar only when the picture is longer than the viewport, with a large change of
// (maximum \ (picture \ viewport)) \ 6 in whole numbers.
void SetSteps(QScrollBar* bar, int picture, int viewport)
{
    if (viewport >= picture) {
        bar->setEnabled(false);
        return;
    }
    bar->setEnabled(true);
    SetLargeChange(bar, IntDiv(IntDiv(picture - viewport, IntDiv(picture, viewport)), 6));
}

int ScreenWidthPx() { return TwipsToPx(ScreenWidthTwips()); }
int ScreenHeightPx() { return TwipsToPx(ScreenHeightTwips()); }

FormHolder<FrmScroll>& Holder()
{
    static FormHolder<FrmScroll> holder([] { return new FrmScroll(MainWindow()); });
    return holder;
}

} // namespace

QString SeriesViewerCaption()
{
    return QStringLiteral("The Kestrana Gallerion    Harrowby: The Illustrated Kestrana Series");
}

FrmScroll::FrmScroll(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScroll"));
    // A sizable tool window: a title bar with a close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Image1 is created first so that it lies under the viewport: in the scrolling view the
    // viewport covers it, in the zoomed-out view the viewport is hidden and it shows.
    m_image = new StretchImage(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setToolTip(QStringLiteral("Click the left mouse button to zoom in. Click the Right mouse button to close."));
    m_image->setAccessibleName(QStringLiteral("Zoomed-out picture"));
    m_image->setAccessibleDescription(m_image->toolTip());

    m_parent = new PictureBox(this);
    m_parent->setObjectName(QStringLiteral("picParent"));
    m_parent->setToolTip(QStringLiteral("Click the left mouse button to zoom out. Click the Right mouse button to close."));
    m_parent->setFocusPolicy(Qt::NoFocus);

    m_child = new PictureBox(m_parent);
    m_child->setObjectName(QStringLiteral("picChild"));
    m_child->setAutoSize(true);
    m_child->setToolTip(QStringLiteral("Click the left mouse button to view zoom out. Click the Right mouse button to close."));
    m_child->setAccessibleName(QStringLiteral("Picture"));
    m_child->setAccessibleDescription(m_child->toolTip());
    m_child->setVisible(false);

    // The picture moves when a thumb is released, not while it is dragged.
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setAccessibleName(QStringLiteral("Scroll sideways"));
    m_hscroll->setRange(0, 100);
    m_hscroll->setSingleStep(10);
    m_hscroll->setPageStep(100);
    m_hscroll->setTracking(false);
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this](int v) { m_child->move(-v, m_child->y()); });

    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setAccessibleName(QStringLiteral("Scroll up and down"));
    m_vscroll->setRange(0, 100);
    m_vscroll->setSingleStep(10);
    m_vscroll->setPageStep(40);
    m_vscroll->setTracking(false);
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this](int v) { m_child->move(m_child->x(), -v); });
    // The bars keep the style's thickness; the layout sets their length.
    m_hscroll->resize(m_hscroll->sizeHint());
    m_vscroll->resize(m_vscroll->sizeHint());

    // The corner square between the two bars: a button without caption that closes the window.
    m_corner = new QPushButton(this);
    m_corner->setObjectName(QStringLiteral("SSCommand1"));
    m_corner->setAccessibleName(QStringLiteral("Close"));
    m_corner->setGeometry(0, 0, m_vscroll->sizeHint().width(), m_hscroll->sizeHint().height());
    connect(m_corner, &QPushButton::clicked, this, &QWidget::close);

    connect(m_child, &PictureBox::clicked, this, &FrmScroll::ZoomOut);
    connect(m_image, &StretchImage::clicked, this, &FrmScroll::ZoomIn);
    connect(m_child, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { pictureMousePressed(b); });
    connect(m_image, &StretchImage::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { pictureMousePressed(b); });

    // The load step: at the main window's top, at the left edge of the screen; both picture
    // boxes without border, the picture at the top left of the viewport.
    move(0, parent ? parent->y() : 0);
    m_child->setBorder(false);
    m_parent->setBorder(false);
    m_child->setVisible(false);
    m_parent->setVisible(false);
    m_child->move(0, 0);
    m_child->setVisible(true);
    m_parent->setVisible(true);
}

FrmScroll::~FrmScroll() = default;

void FrmScroll::Open(const QString& caption, const QImage& picture)
{
    // Sized to the screen and laid out for that size at once (a hidden window gets its
    // resize event only when shown), so that the viewport has its size from here on.
    resize(ScreenWidthPx(), ScreenHeightPx());
    ResizeLayout();
    m_child->setBorder(false);
    m_parent->setBorder(false);
    m_child->setVisible(false);
    m_parent->setVisible(false);
    m_child->move(0, 0);
    // The bars start again from the top left with the picture, so that their thumbs tell
    // where the picture stands.
    m_hscroll->setValue(0);
    m_vscroll->setValue(0);
    setWindowTitle(caption);
    m_hscroll->setVisible(false);
    m_vscroll->setVisible(false);

    m_child->setPicture(picture);
    m_image->setPicture(picture);
    m_image->setGeometry(m_child->x(), m_child->y(), 620, m_parent->height());
    m_image->stackUnder(m_parent);

    m_hscroll->setVisible(true);
    m_vscroll->setVisible(true);
    m_parent->setVisible(true);
    m_child->setVisible(true);
    SetMousePointer(Pointer::Default);
    // Shown maximized, as the window is designed, and without blocking the main window; the
    // resize layout runs as it is shown.
    if (!isVisible())
        showMaximized();
    else
        ResizeLayout();
    raise();
    activateWindow();
}

void FrmScroll::ResizeLayout()
{
    // Each step on its own: a step that fails is skipped and the next one runs.
    IgnoreErrors({
        [this] {
            m_parent->setGeometry(0, 0, width() - m_vscroll->width(), height() - m_hscroll->height());
        },
        [this] { m_hscroll->setGeometry(0, m_parent->height(), m_parent->width(), m_hscroll->height()); },
        [this] { SetMaximum(m_hscroll, m_child->width() - m_parent->width()); },
        [this] { SetSteps(m_hscroll, m_child->width(), m_parent->width()); },
        [this] { m_hscroll->update(); },
        [this] { m_vscroll->setGeometry(m_parent->width(), 0, m_vscroll->width(), m_parent->height()); },
        [this] { SetMaximum(m_vscroll, m_child->height() - m_parent->height()); },
        [this] { SetSteps(m_vscroll, m_child->height(), m_parent->height()); },
        [this] { m_vscroll->update(); },
        [this] { m_corner->setFocus(); },
        [this] {
            m_corner->setGeometry(m_hscroll->width(), m_vscroll->height(), m_vscroll->width(), m_hscroll->height());
            m_corner->update();
        },
    });
}

void FrmScroll::ZoomOut()
{
    if (windowTitle() == SeriesViewerCaption())
        return;
    const QString selection = MainWindow() ? SelectionCaption() : QString();
    if (Listed(selection, kNoZoomSelections))
        return;
    const int screenW = ScreenWidthPx();
    const int screenH = ScreenHeightPx();
    const int width = Listed(selection, kWideSelections) ? screenW : int(std::lround(0.77 * m_image->height()));
    m_image->setGeometry((screenW - width) / 2, m_image->y(), width, screenH);
    for (QWidget* w : scrollingView())
        w->setVisible(w->isHidden());
}

void FrmScroll::ZoomIn()
{
    for (QWidget* w : scrollingView())
        w->setVisible(true);
}

std::array<QWidget*, 4> FrmScroll::scrollingView() const
{
    return {m_hscroll, m_vscroll, m_parent, m_child};
}

void FrmScroll::pictureMousePressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        close();
}

void FrmScroll::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeLayout();
}

void FrmScroll::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    if (Form1* main = MainWindow()) {
        main->setVisible(true);
        main->activateWindow();
        FocusNextYear();
    }
}

void ShowOversize(const QString& caption, const QString& path)
{
    SetMousePointer(Pointer::Hourglass);
    // The picture is decoded before the window is touched, so a picture that cannot be
    // loaded changes nothing on screen.  The viewer opens on the main window's screen: the
    // picture is decoded at that screen's device pixels.
    const QWidget* screenOf = OversizeViewer() ? static_cast<QWidget*>(OversizeViewer()) : MainWindow();
    const qreal ratio = screenOf ? screenOf->devicePixelRatioF() : qGuiApp->devicePixelRatio();
    const QImage picture = LoadPictureFile(NativePath(path), QSize(), ratio);
    Holder().get()->Open(caption, picture);
}

bool ShowOversizeOrReport(const QString& caption, const QString& path)
{
    g.gsErrCode = QStringLiteral("ER044");
    return Trap([&] { ShowOversize(caption, path); },
                [] {
                    SetMousePointer(Pointer::Default);
                    ReportError();
                });
}

FrmScroll* OversizeViewer()
{
    return Holder().loaded() ? Holder().get() : nullptr;
}

void CloseOversize()
{
    Holder().unload();
}

} // namespace kg
