// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/txtform.h"

#include "browser/selection.h"
#include "controls/modal.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "printing/printrichtext.h"
#include "richtext/richtextview.h"
#include "system/msgbox.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"
#include "viewer/findbar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace kg {

namespace {

// A QPointer clears itself when the viewer is deleted, so after closeEvent's deleteLater or after
// UnloadDocViewer, DocViewer builds a new viewer.
QPointer<TxtForm> g_viewer;
const QString kBoxTitle = QLatin1String(kErrorTitle);

// The print button's picture: a small printer.
QIcon PrinterIcon()
{
    // A transparent 20 by 20 picture: a grey body, white paper above and below it, and a green
    // light on the right.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(2, 8, 15, 7);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 9, 6);
    p.drawRect(5, 13, 9, 5);
    p.fillRect(14, 10, 2, 2, Qt::green);
    return QIcon(pm);
}

} // namespace

QString DocCaption(const QString& title)
{
    return QStringLiteral("The Kestrana Gallerion     ") + title;
}

TxtForm::TxtForm()
{
    setObjectName(QStringLiteral("txtForm"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPx(7965), TwipsToPx(6735));
    // The height without the find bar; the bar's closed handler and OpenFindBar size the window
    // relative to it.
    m_designHeight = height();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight)); // the active title bar's colour
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f = font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);

    m_text = new RichTextView(this);
    m_text->setObjectName(QStringLiteral("rtbText"));
    m_text->setGeometry(TwipsRect(120, 120, 7695, 6015));
    // The filter on the viewport lets a double-click in the text close the window (see
    // eventFilter).
    m_text->viewport()->installEventFilter(this);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("SSCommand1"));
    m_ok->setAccessibleName(QStringLiteral("OK"));
    m_ok->setGeometry(TwipsRect(120, 6240, 6255, 375));
    connect(m_ok, &QPushButton::clicked, this, &TxtForm::CloseClick);

    m_print = new QPushButton(this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_print->setAccessibleName(QStringLiteral("Print"));
    m_print->setIcon(PrinterIcon());
    m_print->setGeometry(TwipsRect(7440, 6240, 375, 375));
    connect(m_print, &QPushButton::clicked, this, &TxtForm::PrintClick);

    m_find = new FindBar(m_text, this);
    // The bar's top is 60 twips above the design height, below the OK bar's row (which ends at
    // 6615 twips). It therefore lies outside the fixed height until OpenFindBar makes the window
    // taller.
    m_find->setGeometry(m_text->x(), m_designHeight - TwipsToPx(60), m_text->width(), m_find->sizeHint().height());
    connect(m_find, &FindBar::closed, this, [this] {
        setFixedHeight(m_designHeight);
        m_ok->setFocus();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { OpenFindBar(); });

    // The load step: centred on the screen, caption from gsDocTitle.
    const int left = (ScreenWidthTwips() - PxToTwips(width())) / 2;
    // Centring is computed in twips with integer division: a 12000-twip screen and the 7965-twip
    // window give a left edge of 2017 twips.
    const int top = (ScreenHeightTwips() - PxToTwips(height())) / 2;
    move(TwipsToPx(left), TwipsToPx(top));
    // gsDocTitle is read only here, at load time, so a change to it later does not reach a viewer
    // that is already loaded.
    setWindowTitle(g.gsDocTitle);
}

TxtForm::~TxtForm() = default;

void TxtForm::OpenFindBar(const QString& text)
{
    // Grows the window so that its bottom is 60 twips below the find bar's bottom edge.
    setFixedHeight(m_find->geometry().bottom() + TwipsToPx(60));
    m_find->open(text);
}

void TxtForm::PrintClick()
{
    g.gsMsg = QStringLiteral("Would you like to print the \r\n\r\n") + windowTitle() + u'?';
    const int answer = MsgBox(g.gsMsg, mb::YesNo | mb::Question, kBoxTitle);
    // The answer is kept as its number in text form in gsAnswer.
    g.gsAnswer = QString::number(answer);
    if (answer != mb::Yes)
        return;
    // A failed print job is reported and the viewer stays open with its document.
    QString pdf;
    // Margins of 1440 twips on each side, one inch. Trap returns false when the body raised, after
    // the handler has shown the error's description.
    const bool ok = Trap([&] { pdf = PrintRichText(m_text, 1440, 1440, 1440, 1440); },
                         [&] {
                             MsgBox(QStringLiteral("Unable to print the document.\r\n\r\n") + Err().Description,
                                    mb::OKOnly | mb::Exclamation, kBoxTitle);
                         });
    if (!ok)
        return;
    MsgBox(QStringLiteral("Printing complete!"), mb::OKOnly | mb::Exclamation, kBoxTitle);
    // A non-empty result is the path of a saved PDF; this extra notice is skipped when
    // KESTRANA_PRINT_PDF is set and not empty.
    if (!pdf.isEmpty() && qEnvironmentVariableIsEmpty("KESTRANA_PRINT_PDF"))
        MsgBox(QStringLiteral("No printer is installed; the document was saved as\r\n") + pdf,
               mb::OKOnly | mb::Information, kBoxTitle);
}

void TxtForm::CloseClick()
{
    close();
}

void TxtForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    // Only the viewer that DocViewer hands out is deleted, and only later. The pointer is cleared
    // at once, so a DocViewer call made in the meantime builds a new viewer rather than returning
    // the one waiting to be deleted.
    if (g_viewer == this) {
        g_viewer.clear();
        deleteLater();
    }
    // Closing re-enables the main window and moves its focus, in case ShowModal disabled it.
    if (Form1* main = MainWindow()) {
        main->setEnabled(true);
        FocusNextYear();
    }
}

bool TxtForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        CloseClick();
        // Returning true stops the view from also handling the double-click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TxtForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Whenever the window becomes active, the focus goes back to the OK bar.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ok->setFocus();
}

TxtForm* DocViewer()
{
    // The constructor centres the window and takes gsDocTitle, so gsDocTitle must already be set
    // when this first call is made.
    if (!g_viewer)
        g_viewer = new TxtForm;
    return g_viewer.data();
}

bool DocViewerLoaded()
{
    return !g_viewer.isNull();
}

void UnloadDocViewer()
{
    // Deleted at once, unlike closeEvent's deferred deletion, and without re-enabling the main
    // window.
    if (TxtForm* v = g_viewer.data()) {
        g_viewer.clear();
        v->hide();
        delete v;
    }
}

void ShowDocViewerModal()
{
    // Does nothing when no viewer is loaded.
    if (TxtForm* v = g_viewer.data())
        ShowModal(v);
}

} // namespace kg
