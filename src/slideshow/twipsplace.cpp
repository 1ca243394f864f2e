// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/twipsplace.h"

#include "system/twips.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

namespace kg::slide {

namespace {

// Name of the dynamic property in which Place keeps a control's exact twips rectangle.
constexpr const char* kTwips = "kgTwips";

// The twips a control was last placed at, when its pixels still match them.
QRect Stored(const QWidget* w)
{
    const QVariant v = w->property(kTwips);
    if (v.isValid()) {
        const QRect tw = v.toRect();
        // The stored twips hold only while converting them still gives the control's current
        // geometry; once it moved or resized by itself, they are ignored.
        if (TwipsRect(tw.x(), tw.y(), tw.width(), tw.height()) == w->geometry())
            return tw;
    }
    // Otherwise the twips are worked out again from the pixels.
    const QRect px = w->geometry();
    return QRect(PxToTwips(px.x()), PxToTwips(px.y()), PxToTwips(px.width()), PxToTwips(px.height()));
}

} // namespace

int Left(const QWidget* w) { return Stored(w).x(); }
int Top(const QWidget* w) { return Stored(w).y(); }
int Width(const QWidget* w) { return Stored(w).width(); }
int Height(const QWidget* w) { return Stored(w).height(); }

void Place(QWidget* w, int left, int top, int width, int height)
{
    // Negative sizes become zero before they are stored, so the stored twips and the geometry
    // agree.
    width = qMax(0, width);
    height = qMax(0, height);
    w->setProperty(kTwips, QRect(left, top, width, height));
    w->setGeometry(TwipsRect(left, top, width, height));
}

void Move(QWidget* w, int left, int top)
{
    // The size is read back in twips, so moving keeps the exact design width and height rather
    // than a size rounded through pixels.
    const QRect tw = Stored(w);
    Place(w, left, top, tw.width(), tw.height());
}

void SetLeft(QWidget* w, int left) { Move(w, left, Top(w)); }
void SetTop(QWidget* w, int top) { Move(w, Left(w), top); }

void SetWidth(QWidget* w, int width)
{
    const QRect tw = Stored(w);
    Place(w, tw.x(), tw.y(), width, tw.height());
}

void SetHeight(QWidget* w, int height)
{
    const QRect tw = Stored(w);
    Place(w, tw.x(), tw.y(), tw.width(), height);
}

} // namespace kg::slide
