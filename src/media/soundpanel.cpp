// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/soundpanel.h"

#include "controls/designcontrol.h"
#include "controls/mediacontrol.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QLabel>
#include <QPushButton>

namespace kg {

namespace {

// Order matters: index i is button SSCommand2(i) and label lblSound(i), and SoundButtonTwips
// places the button by that same index, so inserting a row moves every later button to a different
// place.
constexpr std::array<SoundEffect, kSoundEffects> kEffects{{
    {"Backfiring", "backfrng.wav"},     {"Car Door", "car_door.wav"},
    {"Car Horns", "carhorns.wav"},      {"Traffic", "horns.wav"},
    {"Police Car", "cop-car.wav"},      {"Taxi Horns", "taxi.wav"},
    {"Sport Car", "sportcar.wav"},      {"18 Wheeler", "18wheelr.wav"},
    {"Race Car Takeoff", "peel-out.wav"}, {"At the Track", "Track2.wav"},
    {"Race Car Passby", "nascar.wav"},  {"Race Car 1", "racecar.wav"},
    {"Race Car 2", "indy-car.wav"},     {"Motorcycle", "mcycle.wav"},
    {"Batmobile", "batmoble.wav"},      {"Mustang", "62kesta.wav"},
    {"Camaro", "63kesta.wav"},          {"Car Starting", "kestastart.wav"},
    {"Passby", "passby.wav"},           {"Kestrana C5", "kestrana.wav"},
    {"ZR-1 Starting", "zr1start.wav"},  {"Motorcycle 2", "motorcyc2.wav"},
    {"Hot Rod", "hot_rod.wav"},         {"Red Light", "red_lght.wav"},
    {"Mustang Mach I", "porche.wav"},   {"Ford Cobra", "stealth.wav"},
    {"Stuck on Ice", "stuck.wav"},      {"Rev n' Run", "revnrun.wav"},
    {"Going By", "goingby.wav"},
}};

// The three columns of buttons: first index, left (twips).  Rows are 360 twips apart from
// the top 600.
struct Column {
    int first, left;
};
// Column 0 holds effects 0 to 12, column 1 holds 13 to 20 and column 2 holds 21 to 28; the first
// indices must rise, because SoundButtonTwips searches the columns from the last one back.
constexpr std::array<Column, 3> kColumns{{{0, 360}, {13, 3000}, {21, 5520}}};
// kLabelOffset puts each label 360 twips to the right of its button's left edge, at the button's
// top.
constexpr int kFirstTop = 600, kRowStep = 360, kLabelOffset = 360;

// The native path of the effect the panel handed to the media control last; a failure the
// player reports later for that file is the panel's to report.
QString g_effectPlaying;

// Looks the panel up by object name on every call, so the result is null when there is no main
// window or no pnlSound in it.
Panel3D* SoundPanel()
{
    Form1* f = MainWindow();
    return f ? f->findChild<Panel3D*>(QStringLiteral("pnlSound")) : nullptr;
}

// Both the queued player-failure handler and PlayEffect's failure path come here, so both report
// under ER038.
void ReportEffectFailure()
{
    g.gsErrCode = QStringLiteral("ER038");
    ReportError();
}

} // namespace

// Returns the constant table itself by reference; the table lasts for the whole program.
const std::array<SoundEffect, kSoundEffects>& SoundEffectTable() { return kEffects; }

QRect SoundButtonTwips(int i)
{
    // Steps back from the last column to the first one whose starting index is not above i. For
    // example, i = 15 skips column 2 (first 21) and stops at column 1 (first 13), which gives left
    // 3000 and top 600 + 2 * 360 = 1320.
    int c = static_cast<int>(kColumns.size()) - 1;
    while (c > 0 && i < kColumns[c].first)
        --c;
    const int top = kFirstTop + (i - kColumns[c].first) * kRowStep;
    // Button 8 is 270 wide and 255 high. Every other button is 255 wide, and is 255 high up to
    // index 12 and 270 from index 13 on, so i = 15 gets 255 by 270.
    const int width = i == 8 ? 270 : 255;
    const int height = i <= 12 || i == 8 ? 255 : 270;
    return QRect(kColumns[c].left, top, width, height);
}

void BuildSoundPanel(Form1& f)
{
    auto* panel = f.findChild<Panel3D*>(QStringLiteral("pnlSound"));
    // Without pnlSound nothing is built, and the player-failure handler is not connected either.
    if (!panel)
        return;
    panel->setAccessibleName(QStringLiteral("Sound Effects"));

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Picture5"));
    picture->setGeometry(TwipsRect(3240, 3600, 4695, 1815));
    picture->setAutoFillBackground(true);
    picture->setStyleSheet(QStringLiteral("background: white; color: #000080;"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setText(QStringLiteral("Sound Effects"));
    QFont big = picture->font();
    big.setPointSizeF(18);
    big.setBold(true);
    big.setItalic(true);
    picture->setFont(big);

    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(true);
    for (int i = 0; i < kSoundEffects; ++i) {
        const QRect twips = SoundButtonTwips(i);
        const QString caption = QString::fromLatin1(kEffects[i].label);

        auto* b = new QPushButton(panel);
        b->setObjectName(QStringLiteral("SSCommand2(%1)").arg(i));
        // The button shows no caption: it takes its label's, for screen readers.
        b->setAccessibleName(caption);
        b->setToolTip(caption);
        b->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // The button is the connection's context, so the connection ends with the button; i is
        // captured by value, so each button plays its own effect.
        QObject::connect(b, &QPushButton::clicked, b, [i] { PlayEffect(i); });

        auto* label = new QLabel(caption, panel);
        label->setObjectName(QStringLiteral("lblSound(%1)").arg(i));
        label->setAccessibleName(caption);
        label->setFont(labelFont);
        label->setStyleSheet(QStringLiteral("background: white; color: #000080;"));
        label->setBuddy(b);
        // The label is sized to its text first, because only its top-left corner comes from the
        // twips rectangle.
        label->adjustSize();
        label->move(TwipsToPx(twips.x() + kLabelOffset), TwipsToPx(twips.y()));
    }

    // Stop and Close share top 5280 and size 3735 by 495; they differ only in left edge and
    // handler.
    const struct {
        const char* name;
        const char* caption;
        int left;
        void (*handler)();
    } kButtons[] = {{"SSCommand3", "Stop", 360, StopEffect}, {"SSCommand1", "Close", 4080, CloseSoundPanel}};
    for (const auto& k : kButtons) {
        auto* b = MakeCaptioned<QPushButton>(panel, QString::fromLatin1(k.name), QString::fromLatin1(k.caption), k.left,
                                             5280, 3735, 495);
        QObject::connect(b, &QPushButton::clicked, b, k.handler);
    }

    // Failures the player finds after the click (a file it cannot decode) are the click's:
    // reported once the player has let go, never from inside its own signal.
    MediaControl* media = f.MMControl1();
    QObject::connect(media, &MediaControl::failed, panel, [media](const QString& file, const QString&) {
        // Only a failure for the file this panel handed over last, and that the control still
        // holds, is reported. A failure for an earlier effect that has since been replaced, or for
        // a file set by anyone else, is ignored.
        if (file.isEmpty() || file != g_effectPlaying || media->fileName() != file)
            return;
        // The file is cleared before reporting, so a second failure signal for the same file is
        // not reported again.
        g_effectPlaying.clear();
        ReportEffectFailure();
    }, Qt::QueuedConnection);
}

void ShowSoundPanel()
{
    Form1* f = MainWindow();
    Panel3D* panel = SoundPanel();
    if (!f || !panel)
        return;
    // Centres the panel horizontally on the screen in pixels; its top is taken from image4's y, so
    // the panel lines up with that picture's top edge.
    const int left = (TwipsToPx(ScreenWidthTwips()) - panel->width()) / 2;
    panel->move(left, f->image4()->y());
    panel->raise();
    panel->setVisible(true);
    if (auto* close = panel->findChild<QPushButton*>(QStringLiteral("SSCommand1")))
        close->setFocus();
}

void PlayEffect(int i)
{
    Form1* f = MainWindow();
    // An index out of range, or no main window, does nothing and reports nothing.
    if (!f || i < 0 || i >= kSoundEffects)
        return;
    MediaControl* media = f->MMControl1();
    Trap(
        [&] {
            g.gsErrCode = QStringLiteral("ER038");
            // g.gsWavFile keeps the content path that is checked; NativePath converts it to the
            // form handed to the media control.
            g.gsWavFile = g.gsDataRoot + QStringLiteral("\\wav\\") + QString::fromLatin1(kEffects[i].file);
            if (FindFirst(g.gsWavFile).isEmpty()) {
                ReportError();
                return;
            }
            const QString native = NativePath(g.gsWavFile);
            // The file is recorded before "open", so that a failure the player signals later for
            // this file is recognised by the handler connected in BuildSoundPanel.
            g_effectPlaying = native;
            // Closing first cuts off whatever the control was playing; the device type and file
            // name are then set before "open" and "play".
            media->command(QStringLiteral("close"));
            media->setDeviceType(QStringLiteral("WaveAudio"));
            media->setFileName(native);
            media->command(QStringLiteral("open"));
            media->command(QStringLiteral("play"));
        },
        [&] {
            // The file is forgotten on failure, so a queued failure arriving later for it is not
            // reported a second time.
            g_effectPlaying.clear();
            ReportEffectFailure();
        });
}

// Closing ends any sound; the next PlayEffect sets its device and file and opens it anew.
void StopEffect()
{
    if (Form1* f = MainWindow())
        f->MMControl1()->command(QStringLiteral("close"));
}

void CloseSoundPanel()
{
    Form1* f = MainWindow();
    if (!f)
        return;
    // Re-enables the main window even when the panel cannot be found.
    f->setEnabled(true);
    if (Panel3D* panel = SoundPanel())
        panel->setVisible(false);
}

} // namespace kg
