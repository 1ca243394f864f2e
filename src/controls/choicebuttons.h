// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Check boxes and option buttons that act the same however they are operated.  A mouse
// click, the space bar and an assistive tool's "Toggle" or "Press" all run the button's
// click: the state changes as a click changes it and clicked() is emitted.  (Qt's own
// accessible Toggle changes the state without a click, so handlers that listen for clicks
// would never hear of it.)  Every check box and option button of the program is one of
// these.
#include <QCheckBox>
#include <QRadioButton>

namespace kg {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
};

} // namespace kg
