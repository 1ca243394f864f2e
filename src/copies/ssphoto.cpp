// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/ssphoto.h"

#include "browser/selection.h"
#include "catalogue/layout.h"
#include "controls/cachedbutton.h"
#include "controls/formholder.h"
#include "controls/gauge.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "pictures/picturefile.h"
#include "system/filedelete.h"
#include "system/files.h"
#include "system/filestat.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kg {

namespace {

const QString kEmblem = QStringLiteral("C5EMBLEM.jpg");

FormHolder<FrmSSPhoto>& Holder()
{
    static FormHolder<FrmSSPhoto> holder;
    return holder;
}

QString HelpText()
{
    return QStringLiteral("Use this form to add or remove Kestrana photos from the") + kCrLf
           + QStringLiteral("Kestrana Gallerion Screen Saver play list. Pick and choose") + kCrLf
           + QStringLiteral("whatever photos that you would like to include.") + kCrLf + kCrLf
           + QStringLiteral("Select the Install Screen Saver option under the File menu") + kCrLf
           + QStringLiteral("to configure the Screen Saver to recognize selected photos.") + kCrLf + kCrLf
           + QStringLiteral("If you remove all photos, remember to re-install the ") + kCrLf
           + QStringLiteral("Screen Saver and choose the Select All Photos option.");
}

QString RemovedAllText()
{
    return QStringLiteral("All Photos Successfully Removed!") + kCrLf + kCrLf
           + QStringLiteral("You must re-install the Kestrana Gallerion Screen Saver ") + kCrLf
           + QStringLiteral("if you have previously installed it to play Selected Photos.");
}

// The selection folder as a native path, resolved once per selection folder: the buttons
// are set on every photo step, and the copies in it are named exactly as their targets.
const QString& NativeSelectionFolder(const QString& folder)
{
    static QString resolvedFolder, native;
    if (resolvedFolder != folder || native.isEmpty()) {
        resolvedFolder = folder;
        native = NativePath(folder);
    }
    return native;
}

// Whether the photograph on display is in the selection.
bool InSelection(const QString& target)
{
    const QString folder = ScreenSaverFolder();
    const QString name = target.mid(folder.size());
    return !name.isEmpty() && NativeFileExists(NativeSelectionFolder(folder) + u'/' + name);
}

} // namespace

QString ScreenSaverFolder()
{
    return ContentPath(folders::SaverPhotos, QString());
}

ScreenSaverPhoto PhotoOnDisplay()
{
    if (!MainWindow() || SelectionCaption() == QLatin1String("panYear"))
        return {ProgramFolder() + QStringLiteral("\\graphics\\") + kEmblem, ScreenSaverFolder() + kEmblem};
    const qsizetype pos = g.gsPhotoFile.indexOf(QLatin1String("\\kestranas\\"));
    QString name;
    if (pos >= 0) {
        g.giNamePos = int(pos) + 1;
        name = g.gsPhotoFile.mid(pos + 11);
    }
    return {g.gsPhotoFile, ScreenSaverFolder() + name};
}

void SetWindowOnTop(QWidget* window, bool onTop)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing a window's flags hides it and may let the window manager place it anew.
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

bool CopyFileWithGauge(const QString& source, const QString& target, Gauge* gauge,
                       const std::function<bool()>& keepGoing)
{
    const QPointer<Gauge> bar(gauge);
    return CopyFileInBlocks(source, target, 1000, [&](qint64 done, qint64 total) {
        if (bar)
            bar->setPercent(total > 0 ? int(done * 100 / total) : 100);
        QCoreApplication::processEvents();
        return !keepGoing || keepGoing();
    });
}

FrmSSPhoto::FrmSSPhoto()
{
    setObjectName(QStringLiteral("frmSSPhoto"));
    setWindowTitle(QStringLiteral("The Kestrana Gallerion"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPx(4065), TwipsToPx(5295));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    m_title = new QLineEdit(QStringLiteral("Screen Saver Photo Selection"), this);
    m_title->setObjectName(QStringLiteral("Text4"));
    m_title->setAccessibleName(m_title->text());
    m_title->setReadOnly(true);
    m_title->setFrame(false);
    m_title->setFocusPolicy(Qt::NoFocus);
    m_title->setGeometry(TwipsRect(240, 120, 3615, 375));
    // Bold 12 point, made smaller where the desktop's face is too wide for the box.
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    for (qreal points = 12; points >= 6; points -= 0.5) {
        titleFont.setPointSizeF(points);
        if (QFontMetrics(titleFont).horizontalAdvance(m_title->text()) + 8 <= m_title->width())
            break;
    }
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setCursorPosition(0);
    QPalette titlePal = m_title->palette();
    titlePal.setColor(QPalette::Text, QColor(128, 0, 0));
    titlePal.setColor(QPalette::Base, Qt::white);
    m_title->setPalette(titlePal);

    // The decoration: the opening emblem, when the program folder has it.
    m_picture = new PictureBox(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(TwipsRect(240, 600, 3615, 2175));
    const QSize inside = m_picture->contentsRect().size();
    IgnoreErrors({[&] {
        m_picture->setPicture(LoadPictureFile(NativePath(ProgramFolder() + QStringLiteral("\\graphics\\") + kEmblem), inside,
                                               m_picture->devicePixelRatioF()));
    }});

    m_gauge = new Gauge(this);
    m_gauge->setObjectName(QStringLiteral("ProgressGuage"));
    m_gauge->setGeometry(TwipsRect(240, 2880, 3615, 375));

    m_add = addButton("SSCommand7", "Add this photo to list", 240, 3360, 3615);
    connect(m_add, &QPushButton::clicked, this, &FrmSSPhoto::AddClick);
    m_remove = addButton("SSCommand8", "Remove this photo from list", 240, 3720, 3615);
    connect(m_remove, &QPushButton::clicked, this, &FrmSSPhoto::RemoveClick);
    connect(addButton("SSCommand2", "Remove all photos from the list", 240, 4080, 3615), &QPushButton::clicked,
            this, &FrmSSPhoto::RemoveAllClick);
    connect(addButton("SSCommand3", "Copy this photo to Clipboard", 240, 4440, 3615), &QPushButton::clicked, this,
            &FrmSSPhoto::ClipboardClick);
    connect(addButton("SSCommand1", "Help", 240, 4800, 1815), &QPushButton::clicked, this, &FrmSSPhoto::HelpClick);
    connect(addButton("SSCommand9", "Exit", 2040, 4800, 1815), &QPushButton::clicked, this, &FrmSSPhoto::ExitClick);

    // The load step: centred on the screen, the buttons set for the photograph on display,
    // and kept above every other window.
    move(TwipsToPx((ScreenWidthTwips() - PxToTwips(width())) / 2),
         TwipsToPx((ScreenHeightTwips() - PxToTwips(height())) / 2));
    const ScreenSaverPhoto photo = PhotoOnDisplay();
    g.gsCopyDst = photo.target;
    SetInSelection(InSelection(photo.target));
    SetWindowOnTop(this, true);
}

FrmSSPhoto::~FrmSSPhoto() = default;

QPushButton* FrmSSPhoto::addButton(const char* name, const char* caption, int left, int top, int width)
{
    // Add and remove change with nearly every photograph stepped to.
    auto* b = new CachedPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(b->text());
    b->setGeometry(TwipsRect(left, top, width, 375));
    return b;
}

QPushButton* FrmSSPhoto::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

// Set on every photo step while the window is open: buttons already in the right state are
// left alone.
void FrmSSPhoto::SetInSelection(bool inSelection)
{
    if (m_add->isEnabledTo(this) == !inSelection && m_remove->isEnabledTo(this) == inSelection)
        return;
    m_add->setEnabled(!inSelection);
    m_remove->setEnabled(inSelection);
}

void FrmSSPhoto::AddClick()
{
    if (m_copying)
        return;
    SetMousePointer(Pointer::Hourglass);
    const ScreenSaverPhoto photo = PhotoOnDisplay();
    g.gsCopySrc = photo.source;
    g.gsCopyDst = photo.target;
    // The copy lets window events run; a step in the main window meanwhile may change what
    // is on display, so the add keeps its own source and target.
    m_copying = true;
    bool copied = false;
    const bool ran = Trap([&] { copied = CopyFileWithGauge(photo.source, photo.target, m_gauge,
                                                           [this] { return !m_closeAsked; }); },
                          [] { MsgBox(Err().Description, mb::OKOnly); });
    m_copying = false;
    SetMousePointer(Pointer::Default);
    if (m_closeAsked) {
        // Closed while copying: the copy was abandoned whole; unload once this handler ends.
        QTimer::singleShot(0, [] { UnloadScreenSaverPhotoWindow(); });
        return;
    }
    // A failed copy has shown its own text; the selection and the buttons are as they were.
    if (!ran || !copied)
        return;
    MsgBox(QStringLiteral("Photo Successfully Copied!"), mb::OKOnly | mb::Exclamation);
    SetInSelection(true);
}

void FrmSSPhoto::RemoveClick()
{
    if (m_copying)
        return;
    SetMousePointer(Pointer::Hourglass);
    g.gsCopyDst = PhotoOnDisplay().target;
    // A photo already gone from the folder (removed outside the program) counts as removed.
    const bool ok = Trap([] { DeleteFile(g.gsCopyDst); },
                         [] {
                             if (Err().Number == rterr::FileNotFound)
                                 return;
                             SetMousePointer(Pointer::Default);
                             MsgBox(Err().Description, mb::OKOnly);
                         });
    if (!ok && FileExists(g.gsCopyDst))
        return;
    SetMousePointer(Pointer::Default);
    MsgBox(QStringLiteral("Photo Successfully Removed!"), mb::OKOnly | mb::Exclamation);
    SetInSelection(false);
    m_gauge->setPercent(0);
}

void FrmSSPhoto::RemoveAllClick()
{
    if (m_copying)
        return;
    g.giAnswer = MsgBox(QStringLiteral("Would you like to remove all photos from the Kestrana")
                            + QStringLiteral(" Gallerion Screen Saver list?"),
                        mb::YesNo | mb::Question);
    if (g.giAnswer != mb::Yes)
        return;
    SetMousePointer(Pointer::Hourglass);
    // Only the ".jpg" files go; other files and folders in the selection folder stay.  An
    // empty folder is no failure; a photo that cannot be deleted is reported, not hidden
    // behind the success message.
    const QString folder = ScreenSaverFolder();
    QStringList failures;
    Trap([&] {
             for (const QString& name : FindAll(folder + QStringLiteral("*.jpg")))
                 Trap([&] { DeleteFile(folder + name); }, [&] { failures << Err().Description; });
         },
         [&] { failures << Err().Description; });
    SetMousePointer(Pointer::Default);
    if (!failures.isEmpty()) {
        MsgBox(QStringLiteral("Unable to remove every photo from the list:") + kCrLf + kCrLf + failures.join(kCrLf),
               mb::OKOnly | mb::Exclamation);
        RefreshScreenSaverButtons();
        return;
    }
    MsgBox(RemovedAllText(), mb::OKOnly);
    SetInSelection(false);
    button(QStringLiteral("SSCommand2"))->setEnabled(false); // until the window is opened again
    m_gauge->setPercent(0);
}

void FrmSSPhoto::ClipboardClick()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (Form1* f = MainWindow(); f && f->image4()->hasPicture())
        clipboard->setImage(f->image4()->picture());
}

void FrmSSPhoto::HelpClick()
{
    MsgBox(HelpText(), mb::OKOnly);
}

void FrmSSPhoto::ExitClick()
{
    SetWindowOnTop(this, false);
    close(); // the holder counts it unloaded and deletes it once this handler has returned
}

void FrmSSPhoto::closeEvent(QCloseEvent* event)
{
    if (m_copying) {
        // The add in progress abandons its copy and unloads the window when it returns.
        m_closeAsked = true;
        event->ignore();
        return;
    }
    event->accept();
    if (QWidget* main = MainWindow())
        main->setEnabled(true);
}

FrmSSPhoto* LoadedSSPhotoWindow()
{
    return Holder().loaded() ? Holder().get() : nullptr;
}

void ShowScreenSaverPhotoWindow()
{
    FrmSSPhoto* w = Holder().get();
    w->show();
    w->raise();
}

void UnloadScreenSaverPhotoWindow()
{
    if (FrmSSPhoto* w = LoadedSSPhotoWindow()) {
        SetWindowOnTop(w, false);
        Holder().unload();
    }
}

void RefreshScreenSaverButtons()
{
    FrmSSPhoto* w = LoadedSSPhotoWindow();
    if (!w)
        return;
    const ScreenSaverPhoto photo = PhotoOnDisplay();
    g.gsCopyDst = photo.target;
    w->SetInSelection(InSelection(photo.target));
}

} // namespace kg
