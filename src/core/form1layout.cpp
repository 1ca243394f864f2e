// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame and its layout: the controls of the design with their places,
// the year bar, and the compact layout for screens other than 800 × 600.
#include "core/form1.h"

#include "browser/documents.h"
#include "browser/selection.h"
#include "browser/stepping.h"
#include "catalogue/layout.h"
#include "controls/mediacontrol.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/wiring.h"
#include "richtext/richtextview.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace kg {

namespace {

// Caption colour of the twelve top-row buttons; buildControls applies it through SetCaptionColor.
const QColor kMaroon(128, 0, 0);

// The twelve top-row buttons: name, caption, design left and width (twips).
struct TopButton {
    // Design name given to the button as its objectName, which button() and ApplyScreenLayout use
    // to find it again.
    const char* name;
    // Caption text; the trailing space of "ClipArt " is kept as it stands.
    const char* caption;
    // Left edge and width in twips; every top-row button gets top 0 and height 270.
    int left, width;
    // Applied by ApplyScreenLayout to the button's pixel geometry: width shrinks by narrowBy and x
    // shifts left by moveBy. For example, cmdNostalgia loses 12 px of width and moves 155 px left.
    int narrowBy, moveBy; // the compact layout, in pixels
};
// Creation order is the order of this table. ApplyScreenLayout reads cmdNostalgia's right edge
// after the shift to size the compact window.
constexpr std::array<TopButton, 12> kTopRow{{
    {"cmdDesc", "Description", 120, 1095, 7, 4},
    {"cmdOptions", "Options", 1200, 855, 12, 15},
    {"cmdStats", "Statistics", 2160, 975, 12, 29},
    {"cmdColors", "Colors", 3000, 735, 14, 43},
    {"cmdScript", "Script", 3720, 735, 14, 57},
    {"cmdEmbRear", "Rear Emblem", 4440, 1335, 12, 71},
    {"cmdEmbSide", "Side Emblem", 5760, 1335, 12, 85},
    {"cmdEmblem", "Nose Emblem", 7080, 1335, 12, 99},
    {"cmdClipArt", "ClipArt ", 8400, 855, 12, 113},
    {"cmdAd", "Ad", 9240, 495, 12, 127},
    {"cmdBrochure", "Brochure", 9720, 1095, 12, 141},
    {"cmdNostalgia", "Nostalgia", 10800, 1095, 12, 155},
}};

// The insignia and clip-art boxes and their design places (twips).
struct PictureSlot {
    // Design name; other code finds the box by it with findChild.
    const char* name;
    // Only the position is designed; the box's size follows its picture because setAutoSize is on.
    int left, top;
};
constexpr std::array<PictureSlot, 5> kPictureBoxes{{
    {"picEmblem", 8880, 1440}, {"picEmbRear", 8640, 3720}, {"picEmbSide", 8880, 2160},
    {"picScript", 8520, 2880}, {"picClipArt", 2280, 720},
}};

// The hidden panels other windows' handlers fill and show.
struct PanelSlot {
    // objectName that other modules look the panel up by, e.g. SSpnlHarrowby in wiring.cpp.
    const char* name;
    // Left, top, width and height in twips, converted with TwipsRect.
    int left, top, width, height;
};
constexpr std::array<PanelSlot, 5> kPanels{{
    {"pnlSound", 1560, 480, 8295, 6015},
    {"pnlProgress", 1320, 1200, 7215, 5175},
    {"SSpnlHarrowby", 4680, 0, 4095, 4935},
    {"pnlPrint", 4080, 360, 6255, 5775},
    {"pnlSSaver", 5400, 840, 6255, 5655},
}};

// Sets both roles so the caption takes the colour whether the style paints it with ButtonText or
// WindowText.
void SetCaptionColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// Year index to caption colour in bands: 1–10 navy, 11–15 red, 16–30 green, 31–43 purple, 44 and
// above black. For example, k = 12 gives red and k = 40 gives purple. Index 0 also falls into the
// navy band.
QColor YearColor(int k)
{
    if (k <= 10)
        return QColor(0, 0, 128);
    if (k <= 15)
        return QColor(255, 0, 0);
    if (k <= 30)
        return QColor(0, 128, 0);
    if (k <= 43)
        return QColor(128, 0, 128);
    return Qt::black;
}

// Year-bar controls keep their geometry in twips; these read and write it.
QRect TwipsGeometry(const QWidget* w)
{
    // Converts the widget's pixel geometry back to twips, relative to its parent.
    // ApplyScreenLayout edits the result and writes it back through TwipsRect.
    return QRect(PxToTwips(w->x()), PxToTwips(w->y()), PxToTwips(w->width()), PxToTwips(w->height()));
}

} // namespace

QImage StartPicture(QSize size)
{
    // expandedTo(1, 1) keeps a zero or negative size from producing an empty image that QPainter
    // could not paint on.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient grad(0, 0, size.width(), size.height());
    grad.setColorAt(0, QColor(10, 10, 40));
    grad.setColorAt(1, QColor(110, 0, 0));
    p.fillRect(img.rect(), grad);
    p.setPen(QColor(240, 220, 160));
    QFont f(QStringLiteral("DejaVu Serif"));
    // The title is a tenth of the height with an 8 px floor. For a 470 px high image that is 47
    // px.
    f.setPixelSize(std::max(8, size.height() / 10));
    f.setBold(true);
    p.setFont(f);
    // Centred in the area above the bottom fifth, so it sits above the middle.
    p.drawText(img.rect().adjusted(0, 0, 0, -size.height() / 5), Qt::AlignCenter, QStringLiteral("The Kestrana Gallerion 2001"));
    // The subtitle is a 24th of the height with a 6 px floor (19 px at 470). It is centred in the
    // area below the top quarter.
    f.setPixelSize(std::max(6, size.height() / 24));
    f.setBold(false);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, size.height() / 4, 0, 0), Qt::AlignCenter,
               QStringLiteral("Choose a model year below, or a category from the menus"));
    return img;
}

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("The Kestrana Gallerion  2001"));
    setAccessibleName(windowTitle());
    QPalette pal = palette();
    // The window background takes the palette's Button colour.
    pal.setColor(QPalette::Window, palette().color(QPalette::Button)); // the system's menu colour
    setPalette(pal);
    setGeometry(TwipsRect(30, 435, 12060, 8445));
    // The layout is made for a small 8-point face: captions and the menu bar fit in it.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // The menu bar gets the small face set explicitly as well as the window.
    menuBar()->setFont(small);
    // Order matters. ConnectWindows finds buttons, boxes, panels and menu items by name, so menus
    // and controls must exist before it runs.
    buildMenus();
    buildControls();
    ConnectWindows(*this);
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // Clicks on the bare client area reach Form1::eventFilter.
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    m_image4 = new StretchImage(m_client);
    m_image4->setObjectName(QStringLiteral("Image4"));
    m_image4->setGeometry(TwipsRect(210, 360, 11640, 7050));
    m_image4->setToolTip(QStringLiteral("Click the Right mouse button to copy photo or add to Screen Saver"));
    // The start picture is rendered at Image4's size, so this must follow setGeometry.
    m_image4->setPicture(StartPicture(m_image4->size()));

    // All twelve buttons are created here. Only the five document buttons below are connected in
    // this file; the rest get handlers in ConnectWindows by name.
    for (const TopButton& t : kTopRow) {
        auto* b = new QPushButton(QString::fromLatin1(t.caption), m_client);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setAccessibleName(b->text());
        b->setGeometry(TwipsRect(t.left, 0, t.width, 270));
        SetCaptionColor(b, kMaroon);
    }
    const std::pair<const char*, void (*)()> documentButtons[] = {
        {"cmdDesc", DescClick}, {"cmdOptions", OptionsClick}, {"cmdStats", StatsClick},
        {"cmdColors", ColorsClick}, {"cmdNostalgia", NostalgiaClick}};
    for (const auto& [name, handler] : documentButtons)
        connect(button(QLatin1String(name)), &QPushButton::clicked, this, handler);

    // Hidden at design time. Up and down step to the next or previous photograph.
    m_spin = new SpinButton(m_client);
    m_spin->setObjectName(QStringLiteral("SpinButton1"));
    m_spin->setGeometry(TwipsRect(120, 360, 615, 300));
    m_spin->setVisible(false);
    connect(m_spin, &SpinButton::spinUp, this, [] { NextPhoto(); });
    connect(m_spin, &SpinButton::spinDown, this, [] { PrevPhoto(); });

    m_panPhoto = new Panel3D(m_client);
    m_panPhoto->setObjectName(QStringLiteral("panPhoto"));
    m_panPhoto->setGeometry(TwipsRect(720, 360, 390, 300));
    // Starts with caption "1" and hidden.
    m_panPhoto->setCaption(QStringLiteral("1"));
    m_panPhoto->setVisible(false);

    m_panYear = new Panel3D(m_client);
    m_panYear->setObjectName(QStringLiteral("panYear"));
    m_panYear->setGeometry(TwipsRect(1080, 360, 810, 300));
    m_panYear->setCaption(QStringLiteral("panYear"));

    m_txtFile = new QLineEdit(m_client);
    m_txtFile->setObjectName(QStringLiteral("txtFile"));
    m_txtFile->setGeometry(TwipsRect(180, 795, 1140, 285));
    m_txtFile->setReadOnly(true);
    m_txtFile->setVisible(false);
    // read-only and hidden; its events are also routed through Form1::eventFilter.
    m_txtFile->installEventFilter(this);

    m_rtbDetails = new RichTextView(m_client);
    m_rtbDetails->setObjectName(QStringLiteral("rtbDetails"));
    m_rtbDetails->setGeometry(TwipsRect(4920, 600, 4935, 975));
    m_rtbDetails->setVisible(false);
    // The filter goes on the viewport because that is the widget that receives mouse events over
    // the text.
    m_rtbDetails->viewport()->installEventFilter(this);

    for (const PictureSlot& p : kPictureBoxes) {
        auto* box = new PictureBox(m_client);
        box->setObjectName(QString::fromLatin1(p.name));
        box->move(TwipsToPx(p.left), TwipsToPx(p.top));
        // Each box is created hidden with only a position; auto-size makes its size follow its
        // picture.
        box->setAutoSize(true);
        box->setToolTip(QStringLiteral("Click the Right mouse button to copy"));
        box->setVisible(false);
    }

    buildYearBar();

    // Maintenance button, hidden at design time, wired to ReloadArrayClick.
    auto* reload = new QPushButton(QStringLiteral("Reload Array"), m_client);
    reload->setObjectName(QStringLiteral("ReloadArray"));
    reload->setAccessibleName(reload->text());
    reload->setGeometry(TwipsRect(10560, 360, 1215, 255));
    reload->setVisible(false);
    connect(reload, &QPushButton::clicked, this, &Form1::ReloadArrayClick);

    // The five panels from kPanels are created empty and hidden. Other modules fill and show them.
    for (const PanelSlot& p : kPanels) {
        auto* panel = new Panel3D(m_client);
        panel->setObjectName(QString::fromLatin1(p.name));
        panel->setGeometry(TwipsRect(p.left, p.top, p.width, p.height));
        panel->setVisible(false);
    }

    // No geometry is set; the media control stays hidden.
    m_media = new MediaControl(m_client);
    m_media->setObjectName(QStringLiteral("MMControl1"));
    m_media->setVisible(false);
}

// Builds 49 year buttons named cmdYR(0) to cmdYR(48) in two rows inside Frame1, plus the exit
// button. Index 0 is created hidden and gets neither the event filter nor a click handler.
void Form1::buildYearBar()
{
    m_frame1 = new QFrame(m_client);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::NoFrame);
    m_frame1->setGeometry(TwipsRect(0, 7440, 12015, 855));

    for (int k = 0; k <= 48; ++k) {
        QString caption;
        QRect twips;
        if (k == 0) {
            caption = QStringLiteral("00");
            twips = QRect(12600, 120, 495, 375); // outside the visible area; never used
        } else if (k == 1 || k == 25) {
            caption = YearCaption(k);
            twips = QRect(120, k == 1 ? 120 : 480, 615, 375);
        } else {
            // The other buttons show only the last two characters of their year caption.
            caption = YearCaption(k).right(2);
            const bool top = k <= 24;
            // Top row k = 2..24 and bottom row k = 26..48 step 480 twips from left 720. For
            // example, k = 5 gives 720 + 3 × 480 = 2160, and k = 30 gives 720 + 4 × 480 = 2640.
            const int left = 720 + (k - (top ? 2 : 26)) * 480;
            // k = 9..15 are 510 twips wide, the others 495.
            twips = QRect(left, top ? 120 : 480, (k >= 9 && k <= 15) ? 510 : 495, 375);
        }
        auto* b = new QPushButton(caption, m_frame1);
        b->setObjectName(QStringLiteral("cmdYR(%1)").arg(k));
        b->setAccessibleName(caption);
        b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        SetCaptionColor(b, YearColor(k));
        if (k == 0) {
            b->setVisible(false);
            continue;
        }
        b->installEventFilter(this);
        // k is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [k] { YearButtonClick(k); });
    }

    auto* exit = new QPushButton(QStringLiteral("X"), m_frame1);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setAccessibleName(QStringLiteral("X"));
    exit->setGeometry(TwipsRect(11775, 120, 240, 735));
    SetCaptionColor(exit, Qt::red);
    // Closing goes through close(), so closeEvent runs as for every other way of closing.
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

// Does nothing at exactly 800 × 600. Otherwise it shrinks the photo, pulls the year bar up under
// it, packs the year buttons, trims the top row and resizes the window. It works on the current
// geometry, so calling it twice shifts the top row twice.
void Form1::ApplyScreenLayout()
{
    if (IsScreenSize(800, 600))
        return;
    menuItem(QStringLiteral("mnuHideStatus"))->setVisible(false);
    m_image4->resize(620, 356);
    // Frame1 overlaps the photo's bottom edge by 10 px.
    m_frame1->move(m_frame1->x(), m_image4->y() + m_image4->height() - 10);
    for (int k = 1; k <= 48; ++k) {
        QPushButton* b = yearButton(k);
        QRect t = TwipsGeometry(b);
        if (k == 1 || k == 25) {
            // 1 and 25 keep their x and get width 615, so they end at 735, just left of the packed
            // buttons.
            t.setWidth(615);
        } else {
            // Packed buttons are 375 twips wide. The top row sits at k × 375 and the bottom at (k
            // − 24) × 375. For example, k = 2 and k = 26 both land at 750.
            t.setWidth(375);
            t.moveLeft(k <= 24 ? k * 375 : k * 375 - 9000);
        }
        b->setGeometry(TwipsRect(t.x(), t.y(), t.width(), t.height()));
    }
    for (const TopButton& t : kTopRow) {
        QPushButton* b = button(QString::fromLatin1(t.name));
        b->setGeometry(b->x() - t.moveBy, b->y(), b->width() - t.narrowBy, b->height());
    }
    QPushButton* exit = button(QStringLiteral("cmdExit"));
    const QRect y24 = TwipsGeometry(yearButton(24));
    const QRect ex = TwipsGeometry(exit);
    // The exit button moves to just right of year button 24. That button's left is 24 × 375 = 9000
    // and its width 375, which gives 9375 twips.
    exit->setGeometry(TwipsRect(y24.x() + y24.width(), ex.y(), ex.width(), ex.height()));
    const QPushButton* nostalgia = button(QStringLiteral("cmdNostalgia"));
    // Window width is Nostalgia's right edge in pixels, times 15, plus 400. The result is treated
    // as twips.
    const int widthTwips = (nostalgia->x() + nostalgia->width()) * 15 + 400;
    const QRect exitTwips = TwipsGeometry(exit);
    // Height comes from the exit button's bottom in twips relative to Frame1. If that button reads
    // back as 120 and 735 twips, the height is 855 × 9 − 400 = 7295 twips.
    const int heightTwips = (exitTwips.y() + exitTwips.height()) * 9 - 400;
    resize(TwipsToPx(widthTwips), TwipsToPx(heightTwips));
}

} // namespace kg
