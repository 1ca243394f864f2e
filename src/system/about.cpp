// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/about.h"

#include "controls/modal.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "core/form2.h"
#include "system/twips.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace kg {

namespace {

QPointer<FrmAbout> g_about;
const QColor kGrey(0xC0, 0xC0, 0xC0);

// The captions of the lower band's panels (twips, relative to the band).
struct CaptionSlot {
    const char* name;
    const char* caption;
    int left, top, width, height;
};
constexpr std::array<CaptionSlot, 3> kCaptions{{
    {"SSPanel5", "The", 1560, 480, 615, 240},
    {"SSPanel1", "Kestrana Gallerion  ", 600, 840, 2895, 360},
    {"SSPanel4", "2001", 1560, 1320, 615, 240},
}};

// The program's own mark for the logo box: its initials in a ring.
QImage ProgramLogo(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = qMin(size.width(), size.height()) - 12;
    const QRect ring((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(QPen(QColor(128, 0, 0), 4));
    p.drawEllipse(ring);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(d / 3);
    p.setFont(f);
    p.drawText(ring, Qt::AlignCenter, QStringLiteral("KG"));
    return img;
}

Panel3D* AddPanel(QWidget* parent, const char* name, const QString& caption, QRect twips)
{
    auto* panel = new Panel3D(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    panel->setCaption(caption);
    panel->setBackColor(kGrey);
    return panel;
}

} // namespace

QStringList AboutIdentification()
{
    // Where the maker's name, street, town and web address would stand: the program's own
    // name, its licence in two lines, a blank line, and where its help is.
    return {
        QLatin1String(kAppTitle),
        QStringLiteral("Licensed under GNU GPL 3 or later."),
        QStringLiteral("It has ABSOLUTELY NO WARRANTY."),
        QString(),
        QStringLiteral("Help: Help > Contents"),
    };
}

FrmAbout::FrmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    // No border, no caption bar, and (as a tool window) no entry in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QLatin1String(kAppTitle));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGrey);
    setPalette(pal);
    setFixedSize(TwipsToPx(9345), TwipsToPx(6990));

    Panel3D* frame = AddPanel(this, "SSPanel3", QString(), QRect(0, 0, 9375, 4815));
    auto* image1 = new StretchImage(frame);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(TwipsRect(240, 240, 8895, 4425));
    image1->setPicture(SplashPicture(image1->size()));

    Panel3D* band = AddPanel(this, "panAbout", QString(), QRect(0, 4800, 9375, 2175));
    for (const CaptionSlot& s : kCaptions)
        AddPanel(band, s.name, QLatin1String(s.caption), QRect(s.left, s.top, s.width, s.height));

    auto* logo = new PictureBox(band);
    logo->setObjectName(QStringLiteral("Picture2"));
    logo->setBackColor(Qt::white);
    logo->setGeometry(TwipsRect(3600, 240, 2415, 1215));
    logo->setPicture(ProgramLogo(logo->size()));
    logo->setAccessibleName(QStringLiteral("Program logo"));

    auto* ok = new QPushButton(QStringLiteral("OK"), band);
    ok->setObjectName(QStringLiteral("SSCommand1"));
    ok->setAccessibleName(ok->text());
    ok->setGeometry(TwipsRect(3600, 1560, 2400, 375));
    connect(ok, &QPushButton::clicked, this, &FrmAbout::OkClick);

    Panel3D* identification =
        AddPanel(band, "panOrvane", AboutIdentification().join(QLatin1Char('\n')), QRect(6240, 480, 2655, 1335));
    QFont small = identification->font();
    small.setPointSizeF(7.5);
    identification->setFont(small);

    // Centred by the main window's size only: the main window's position does not enter.
    if (Form1* main = MainWindow())
        move((main->frameGeometry().width() - width()) / 2, (main->frameGeometry().height() - height()) / 2);
}

FrmAbout::~FrmAbout() = default;

void FrmAbout::OkClick()
{
    close();
}

void FrmAbout::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    if (g_about == this) {
        g_about.clear();
        deleteLater();
    }
}

FrmAbout* AboutWindow()
{
    return g_about.data();
}

void ShowAbout()
{
    if (!g_about)
        g_about = new FrmAbout;
    ShowModal(g_about.data());
}

} // namespace kg
