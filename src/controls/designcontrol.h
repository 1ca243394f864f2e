// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building a window's controls from its design: each control carries its design name and
// stands at its design place, and a caption also names the control for assistive tools.
#include "system/twips.h"

#include <QString>
#include <QWidget>

namespace kg {

// A new child of `parent` named `name`, placed at its design rectangle (twips).
template <typename T>
T* MakeControl(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(TwipsRect(left, top, width, height));
    return w;
}

// Sets a control's caption and the accessible name that follows it.
template <typename T>
void SetCaption(T* control, const QString& caption)
{
    control->setText(caption);
    control->setAccessibleName(caption);
}

// A new captioned child: MakeControl and SetCaption in one.
template <typename T>
T* MakeCaptioned(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* w = MakeControl<T>(parent, name, left, top, width, height);
    SetCaption(w, caption);
    return w;
}

} // namespace kg
