// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window frmAbout: the title picture, the program's name and its own
// identification (licence, help, source), closed with "OK".
#include <QStringList>
#include <QWidget>

namespace kg {

class Panel3D;

class FrmAbout : public QWidget {
    Q_OBJECT
public:
    FrmAbout();
    ~FrmAbout() override;

    // "OK": unloads the window.
    void OkClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The lines of the identification panel "panOrvane".
QStringList AboutIdentification();

// The menu item "&About": loads the window, centres it by the main window's size and shows
// it modally; returns when it is closed.
void ShowAbout();
// The window while it is loaded (tests).
FrmAbout* AboutWindow();

} // namespace kg
