// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/saverpanel.h"

#include "catalogue/layout.h"
#include "controls/choicebuttons.h"
#include "controls/designcontrol.h"
#include "controls/panel3d.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "copies/copyfolders.h"
#include "copies/saverinstall.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/screen.h"
#include "system/twips.h"
#include "viewer/opener.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace kg {

namespace {

// The delays the arrows step through, in milliseconds.  A delay not listed steps by 5000
// either way.
struct DelayStep {
    // The delay in milliseconds that the entry matches, then the delay the down arrow and the up
    // arrow give from it.
    std::int32_t current, down, up;
};
// The ends wrap: down from 1000 gives 60000, and up from 60000 gives 1000. Above 5000 the up arrow
// jumps to 10000, and from there the stride takes over. For example, 10000 is not listed, so down
// gives 10000 - 5000 = 5000, which is listed again.
constexpr std::array<DelayStep, 6> kDelaySteps{{
    {1000, 60000, 2000},
    {2000, 1000, 3000},
    {3000, 2000, 4000},
    {4000, 3000, 5000},
    {5000, 4000, 10000},
    {60000, 55000, 1000},
}};
// The step used for any delay that has no entry in the table.
constexpr std::int32_t kDelayStride = 5000;

// A linear search of the six entries; nullptr tells the caller to use the stride.
const DelayStep* FindStep(std::int32_t current)
{
    for (const DelayStep& s : kDelaySteps)
        if (s.current == current)
            return &s;
    return nullptr;
}

// A bold, 12-point, red caption. Its height is fixed at 375 in the units MakeControl takes, the
// same height as the option buttons' row.
QLabel* MakeTitle(QWidget* parent, const char* name, const char* text, int left, int top, int width)
{
    auto* label = MakeControl<QLabel>(parent, QString::fromLatin1(name), left, top, width, 375);
    label->setText(QString::fromLatin1(text));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(pal);
    return label;
}

// g.glSlideDelay is the value the installation writes, divided by 1000, as "Interval". The caption
// is updated only when the panel and its label exist.
void ShowDelay(std::int32_t delay)
{
    g.glSlideDelay = delay;
    if (Panel3D* label = SaverPanel().panInterval)
        label->setCaption(SaverDelayText(delay));
}

} // namespace

void BuildSaverPanel(Form1& f)
{
    auto* panel = qobject_cast<Panel3D*>(f.control(QStringLiteral("pnlSSaver")));
    // Option1(0) being present means the panel was already filled, so a second call adds no
    // duplicate controls.
    if (!panel || panel->findChild<QRadioButton*>(QStringLiteral("Option1(0)")))
        return;
    panel->setCaption(QString());
    MakeTitle(panel, "Label7", "The Kestrana Gallerion", 1800, 240, 3495);
    MakeTitle(panel, "Label8", "Install Screen Saver", 2040, 600, 2535);
    auto* image = MakeControl<StretchImage>(panel, QStringLiteral("Image2"), 480, 1320, 5385, 2175);
    image->setPicture(StartPicture(image->size()));
    auto* all = MakeCaptioned<OptionButton>(panel, QStringLiteral("Option1(0)"), QStringLiteral("All Photos"), 480,
                                            3840, 1815, 375);
    // All Photos starts checked. The installation uses the disc or the copy folders unless
    // Selected Photos is checked.
    all->setChecked(true);
    MakeCaptioned<OptionButton>(panel, QStringLiteral("Option1(1)"), QStringLiteral("Selected Photos"), 2160, 3840,
                                2055, 375);
    auto* prompt = MakeControl<QLabel>(panel, QStringLiteral("Label9"), 480, 4440, 3495, 375);
    prompt->setText(QStringLiteral("Select the photo delay:"));
    auto* spin = MakeControl<SpinButton>(panel, QStringLiteral("SpinInterval"), 3000, 4440, 975, 255);
    spin->setOrientation(Qt::Horizontal);
    spin->setToolTip(QStringLiteral("Set Slide Show Delay"));
    spin->setAccessibleName(prompt->text());
    QObject::connect(spin, &SpinButton::spinDown, SaverDelayDown);
    QObject::connect(spin, &SpinButton::spinUp, SaverDelayUp);
    auto* delay = MakeControl<Panel3D>(panel, QStringLiteral("panInterval"), 3960, 4440, 1410, 255);
    delay->setBevel(Panel3D::Bevel::Inset);
    delay->setCaption(QStringLiteral("1 Second"));
    // Name, caption, left edge and click handler of the three buttons that share one row. A
    // completed installation recaptions SSCommand6 from Cancel to Exit, but it still only hides
    // the panel.
    const std::array<std::tuple<const char*, const char*, int, void (*)()>, 3> buttons{{
        {"SSCommand4", "Install", 240, InstallScreenSaverClick},
        {"SSCommand6", "Cancel", 2160, SaverCloseClick},
        {"SSCommand5", "Help", 4080, SaverHelpClick},
    }};
    for (const auto& [name, caption, left, handler] : buttons) {
        auto* b = MakeCaptioned<QPushButton>(panel, QString::fromLatin1(name), QString::fromLatin1(caption), left,
                                             4920, 1935, 495);
        QObject::connect(b, &QPushButton::clicked, handler);
    }
}

// Each call looks every control up by object name. Any control that is not found, or every one
// when there is no main window or panel, stays nullptr. Callers test SSCommand6 as the sign that
// the panel was built.
SaverPanelControls SaverPanel()
{
    SaverPanelControls c;
    Form1* f = MainWindow();
    if (!f)
        return c;
    c.panel = qobject_cast<Panel3D*>(f->control(QStringLiteral("pnlSSaver")));
    if (!c.panel)
        return c;
    c.allPhotos = c.panel->findChild<QRadioButton*>(QStringLiteral("Option1(0)"));
    c.selectedPhotos = c.panel->findChild<QRadioButton*>(QStringLiteral("Option1(1)"));
    c.SpinInterval = c.panel->findChild<SpinButton*>(QStringLiteral("SpinInterval"));
    c.panInterval = c.panel->findChild<Panel3D*>(QStringLiteral("panInterval"));
    c.SSCommand4 = c.panel->findChild<QPushButton*>(QStringLiteral("SSCommand4"));
    c.SSCommand6 = c.panel->findChild<QPushButton*>(QStringLiteral("SSCommand6"));
    c.SSCommand5 = c.panel->findChild<QPushButton*>(QStringLiteral("SSCommand5"));
    return c;
}

void SaverMenuClick()
{
    const SaverPanelControls c = SaverPanel();
    Form1* f = MainWindow();
    if (!c.SSCommand6 || !f)
        return;
    // Centred horizontally on the screen, and placed 5 pixels below the top of the main window's
    // image4.
    c.panel->move((TwipsToPx(ScreenWidthTwips()) - c.panel->width()) / 2, f->image4()->y() + 5);
    c.panel->raise();
    // The selection of the photo selection window is every ".jpg" in "\sskestas\".
    c.selectedPhotos->setEnabled(CopiesPresent(folders::SaverPhotos, QStringLiteral("*.jpg")));
    c.panel->setVisible(true);
    c.SSCommand6->setFocus();
    SetCaption(c.SSCommand6, QStringLiteral("Cancel"));
    // Each opening resets the delay to one second. This caption is the only place where "Second"
    // is singular, because SaverDelayText always writes " Seconds".
    g.glSlideDelay = 1000;
    c.panInterval->setCaption(QStringLiteral("1 Second"));
}

// For example, 3000 gives 2000, 1000 wraps to 60000, and 12345 gives 7345. Starting from 1000, the
// arrows only reach 1000 to 5000 and the multiples of 5000 up to 60000.
std::int32_t ShorterSaverDelay(std::int32_t current)
{
    const DelayStep* s = FindStep(current);
    return s ? s->down : current - kDelayStride;
}

// For example, 5000 gives 10000, 10000 gives 15000, and 60000 wraps to 1000.
std::int32_t LongerSaverDelay(std::int32_t current)
{
    const DelayStep* s = FindStep(current);
    return s ? s->up : current + kDelayStride;
}

// Integer division drops any part of a second: 1500 and 1000 both give "1 Seconds".
QString SaverDelayText(std::int32_t delay)
{
    return QString::number(delay / 1000) + QStringLiteral(" Seconds");
}

// Both arrows step from the delay currently stored, not from the caption.
void SaverDelayDown() { ShowDelay(ShorterSaverDelay(g.glSlideDelay)); }

void SaverDelayUp() { ShowDelay(LongerSaverDelay(g.glSlideDelay)); }

void SaverCloseClick()
{
    if (Panel3D* panel = SaverPanel().panel)
        panel->setVisible(false);
}

void SaverHelpClick()
{
    OpenScreenSaverHelp();
}

} // namespace kg
