// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen-saver photo window: a small window that stays above every other while the
// user browses the photographs, and adds the photograph on display to the screen saver's
// selection (the ".jpg" files in the "\sskestas\" folder the program writes), removes it,
// empties the selection or copies the photograph to the clipboard.
//
// It is loaded and shown only by a right-click on the photograph.  The main window's steps
// and selections refresh its add and remove buttons while it is loaded; while it is not,
// there is nothing to refresh (its load computes the buttons itself), so a step never
// builds it.
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kg {

class Gauge;
class PictureBox;

class FrmSSPhoto : public QWidget {
    Q_OBJECT
public:
    FrmSSPhoto();
    ~FrmSSPhoto() override;

    QPushButton* button(const QString& name) const; // "SSCommand7" …
    Gauge* ProgressGuage() const { return m_gauge; }

    // Exactly one of add and remove enabled: remove when the photograph is in the selection.
    void SetInSelection(bool inSelection);

    void AddClick();       // SSCommand7
    void RemoveClick();    // SSCommand8
    void RemoveAllClick(); // SSCommand2
    void ClipboardClick(); // SSCommand3
    void HelpClick();      // SSCommand1
    void ExitClick();      // SSCommand9

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addButton(const char* name, const char* caption, int left, int top, int width);

    QLineEdit* m_title = nullptr;
    PictureBox* m_picture = nullptr;
    Gauge* m_gauge = nullptr;
    QPushButton* m_add = nullptr;    // SSCommand7
    QPushButton* m_remove = nullptr; // SSCommand8
    bool m_copying = false;       // an add is running (its copy lets window events run)
    bool m_closeAsked = false;    // the window was closed during an add: cancel, then unload
};

// The selection folder in program form: the folder the program writes + "\sskestas\"
// (WritableProgramFolder: the program folder, or the per-user folder of an installed program).
QString ScreenSaverFolder();

// The source and target of the photograph on display: the opening emblem of the program
// folder's "\graphics\" when nothing is selected, else gsPhotoFile and its name (what
// follows "\kestranas\") in the selection folder.
struct ScreenSaverPhoto {
    QString source;
    QString target;
};
ScreenSaverPhoto PhotoOnDisplay();

// The window while it is loaded, else nullptr.
FrmSSPhoto* LoadedSSPhotoWindow();
// Loads the window when it is not loaded, and shows it without blocking the main window.
void ShowScreenSaverPhotoWindow();
// Takes the window off the top and unloads it, when it is loaded.
void UnloadScreenSaverPhotoWindow();
// Sets the window's add and remove buttons for the photograph on display (gsCopyDst gets
// its target); nothing when the window is not loaded.
void RefreshScreenSaverButtons();

// Keeps a window above all others (also when it loses the focus), or no longer does; its
// position, size and visibility stay as they were.
void SetWindowOnTop(QWidget* window, bool onTop);

// Copies one file in 1000-byte blocks, moving the gauge's bar after each block and letting
// window events run.  The copy is written beside the target and renamed into place when
// complete, so a failure leaves no partial file and an earlier copy as it was.  Raises the
// copy's run-time failure; returns false when `keepGoing` (asked after each block) stopped
// it.
bool CopyFileWithGauge(const QString& source, const QString& target, Gauge* gauge,
                       const std::function<bool()>& keepGoing = {});

} // namespace kg
