// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/series.h"

#include "browser/oversize.h"
#include "controls/designcontrol.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/screen.h"
#include "system/twips.h"
#include "viewer/opener.h"
#include "viewer/txtform.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace kg {

namespace {

// The entries as their labels hold them: the ampersand of entry 22 is doubled so that the
// label shows one.
constexpr std::array<const char*, kSeriesEntries> kTitles{{
    "  1  1953 Kestrana", "  2  1954 Kestrana", "  3  1955 Kestrana", "  4  1956 Kestrana",
    "  5  Fuel Injection", "  6  1956 SR-2", "  7  1957 Kestrana SS", "  8  1958 Kestrana",
    "  9  1959 Kestrana", "10  Q-Kestrana", "11  Sitng Ray Racer", "12  1960 Year of the Fake-out!",
    "13  1960 XP-700 Show Car", "14  Performance A La Carte", "15  1961 Mako Shark", "16  CERV I",
    "17  Last of the Live Axle 'Kestas", "18  1963: First of the Sting Rays", "19  Grand Sport Roadster  I",
    "20  Grand Sport Roadster II", "21  Dunmarro Stylists Showing Off", "22  Acceptance && Refinement",
    "23  CERV II", "24  1965: Balance vs. Raw Power", "25  1965: Simply Raw Power", "26  1965 Mako Shark",
    "27  1966 427 Kestrana", "28  1966 Mako Shark II", "29  1967 Kestrana", "30  1967 L88 Kestrana",
    "31  1968 Kestrana", "32  1969 Kestrana", "33  1969 ZL-1", "34  1969 ZL-1 Part 2", "35  1968 Astro I",
    "36  1968 Astro II", "37  1968 Astro Show Car", "38  1969 Manta Ray", "39  1969 Baldwin-Motion",
    "40 1970 XP-882 Mid-Engine", "41 1970 Aero Coupe", "42 1964 XP-819 Rear-Engine",
}};

// The three columns (twips inside the panel): entries, the x of their buttons and titles.
struct Column {
    int first, last;
    int buttonX, titleX;
};
// Entries 1 to 20, 21 to 40 and 41 to 42. Each title starts 360 twips to the right of its button.
constexpr std::array<Column, 3> kColumns{{
    {1, 20, 240, 600},
    {21, 40, 4080, 4440},
    {41, 42, 8160, 8520},
}};
// The pixel size HarrowbyMenuClick gives the panel, whatever its twip layout.
constexpr int kPanelWidthPx = 800, kPanelHeightPx = 560;

const QString kPanelName = QStringLiteral("SSpnlHarrowby");

// Null when there is no main window or it has no child of this name; the callers then do nothing.
Panel3D* Panel()
{
    Form1* main = MainWindow();
    return main ? main->findChild<Panel3D*>(kPanelName) : nullptr;
}

QFont SansBold(const QFont& base, double points)
{
    QFont f = base;
    // The style hint lets the font machinery fall back to a sans-serif family where this family is
    // not installed.
    f.setFamily(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// A title label acts as its entry's button: a left press released over it opens the entry.
class TitleClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the release is examined: a left-button release inside the label's own rectangle
        // opens the entry stored in its "entry" property. The filter always returns false, so the
        // label still receives the event.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* label = static_cast<QWidget*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
            IllustrationClick(label->property("entry").toInt());
        return false;
    }
};

// The panel's decorative picture: a framed banner in the series' colours.
QImage Decoration(QSize size)
{
    // A left-to-right gradient from dark blue to dark red, a light gold 3-pixel frame inset 4
    // pixels, and an italic serif name one third of the height tall.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient grad(0, 0, size.width(), 0);
    grad.setColorAt(0, QColor(0, 0, 96));
    grad.setColorAt(1, QColor(160, 0, 0));
    p.fillRect(img.rect(), grad);
    p.setPen(QPen(QColor(240, 220, 160), 3));
    p.drawRect(img.rect().adjusted(4, 4, -5, -5));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setItalic(true);
    f.setPixelSize(size.height() / 3);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Harrowby"));
    return img;
}

} // namespace

QString SeriesTitle(int n)
{
    // The array is 0-based, so entry n is kTitles[n - 1]; an n outside 1 to kSeriesEntries gives
    // an empty string.
    return n >= 1 && n <= kSeriesEntries ? QString::fromLatin1(kTitles[size_t(n - 1)]) : QString();
}

QString IllustrationPath(int n)
{
    // Zero-padded to three digits: entry 7 gives "\OverSize\st007.jpg". The path is relative;
    // IllustrationClick prefixes gsDataRoot.
    return QStringLiteral("\\OverSize\\st%1.jpg").arg(n, 3, 10, QLatin1Char('0'));
}

void BuildSeriesPanel(Panel3D* panel)
{
    auto* title = MakeControl<QLabel>(panel, QStringLiteral("Label11"), 2400, 120, 6855, 615);
    title->setText(QStringLiteral("The Illustrated Kestrana Series  by Harrowby"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(SansBold(title->font(), 12));
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);

    // One filter, owned by the panel, serves every title label.
    auto* clicks = new TitleClicks(panel);
    QFont entryFont = SansBold(panel->font(), 9.75);
    for (const Column& c : kColumns) {
        for (int n = c.first; n <= c.last; ++n) {
            // Rows are 360 twips apart from 600 down: entry 20 sits at 600 + 360 × 19 = 7440, and
            // entry 41 starts the third column back at 600.
            const int y = 600 + 360 * (n - c.first);
            const QString stored = SeriesTitle(n);
            QString shown = stored;
            // The stored text keeps "&&" for the label; the single-ampersand form is only used as
            // the accessible name.
            shown.replace(QStringLiteral("&&"), QStringLiteral("&"));

            // The small button has no caption; its title names it for a screen reader.
            auto* button =
                MakeControl<QPushButton>(panel, QStringLiteral("Command1(%1)").arg(n), c.buttonX, y, 255, 255);
            button->setAccessibleName(shown);
            // n is captured by value, so each button opens its own entry.
            QObject::connect(button, &QPushButton::clicked, button, [n] { IllustrationClick(n); });

            auto* label = new QLabel(stored, panel);
            label->setObjectName(QStringLiteral("Label12(%1)").arg(n));
            label->setBuddy(button); // shows "&&" as one ampersand, and labels the button
            label->setAccessibleName(shown);
            // Read back by TitleClicks to know which entry a label stands for.
            label->setProperty("entry", n);
            label->setFont(entryFont);
            label->setAutoFillBackground(true);
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, Qt::white);
            pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
            label->setPalette(pal);
            // As wide as its text, so that the short titles beside the picture leave it free.
            label->setGeometry(TwipsRect(c.titleX, y, 0, 255));
            label->resize(label->sizeHint().width(), label->height());
            label->installEventFilter(clicks);
        }
    }

    auto* picture = new PictureBox(panel);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setBorder(false);
    // The geometry must be set before the decoration is drawn, since it is rendered at the box's
    // current size.
    picture->setGeometry(TwipsRect(6720, 4680, 4815, 1695));
    picture->setPicture(Decoration(picture->size()));

    auto* document = MakeCaptioned<QPushButton>(panel, QStringLiteral("SSCommand7"), QStringLiteral("Harrowby"), 240,
                                                7800, 5535, 375);
    QObject::connect(document, &QPushButton::clicked, document, [] { HarrowbyDocumentClick(); });
    auto* close = MakeCaptioned<QPushButton>(panel, QStringLiteral("SSCommand8"), QStringLiteral("Close"), 6000, 7800,
                                             5535, 375);
    QObject::connect(close, &QPushButton::clicked, close, [] { SeriesCloseClick(); });
}

void HarrowbyMenuClick()
{
    Panel3D* panel = Panel();
    if (!panel)
        return;
    // Centred on the screen; on a screen narrower than the panel both sides are cut off
    // equally.
    const int screenWidth = TwipsToPx(ScreenWidthTwips());
    // With a screen 1024 pixels wide the panel starts at x = (1024 - 800) / 2 = 112; with one 640
    // pixels wide, at -80.
    panel->setGeometry((screenWidth - kPanelWidthPx) / 2, 0, kPanelWidthPx, kPanelHeightPx);
    panel->raise();
    panel->setVisible(true);
    if (auto* close = panel->findChild<QPushButton*>(QStringLiteral("SSCommand8")))
        close->setFocus();
}

void IllustrationClick(int n)
{
    // Entry numbers outside 1 to kSeriesEntries are ignored before the pointer changes.
    if (n < 1 || n > kSeriesEntries)
        return;
    SetMousePointer(Pointer::Hourglass);
    // A viewer that is already open is not closed first: it takes the new page.
    ShowOversizeOrReport(SeriesViewerCaption(), g.gsDataRoot + IllustrationPath(n));
}

DocumentRequest HarrowbyRequest()
{
    // OpenDocument receives the caption, the RTF file's path relative to the data root, and ER029
    // as the code to report.
    DocumentRequest request;
    request.caption = DocCaption(QStringLiteral("The Illustrated Kestrana"));
    request.captionViaTitle = false;
    request.relativePath = QStringLiteral("\\RichText\\harrowby.rtf");
    request.errorCode = QStringLiteral("ER029");
    request.searchFolder = QStringLiteral("\\RichText\\");
    request.fixedOkWidth = true;
    return request;
}

void HarrowbyDocumentClick()
{
    OpenDocument(HarrowbyRequest());
}

void SeriesCloseClick()
{
    // The panel is hidden, not destroyed, so HarrowbyMenuClick can show it again with its buttons
    // intact.
    if (Panel3D* panel = Panel())
        panel->setVisible(false);
}

} // namespace kg
