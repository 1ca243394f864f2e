// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/frmslide.h"

#include "browser/pictureactions.h"
#include "controls/choicebuttons.h"
#include "controls/formholder.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "slideshow/navigation.h"
#include "slideshow/slidemodes.h"
#include "slideshow/slidetimers.h"
#include "slideshow/twipsplace.h"
#include "system/msgbox.h"
#include "system/twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace kg {

namespace {

using namespace slide;

// A function-local static: the holder is built on the first call, and SlideShow, SlideShowLoaded
// and CloseSlideShow all go through it.
FormHolder<frmSlide>& Holder()
{
    static FormHolder<frmSlide> holder;
    return holder;
}

// Put on every picture because a right press on any of them offers the copy (rightPress).
const QString kCopyTip = QStringLiteral("Click the Right mouse button to copy");
// The bar's tooltip.  Its buttons cover the whole bar, so each of them shows it.
const QString kBarTip = QStringLiteral("[Bkwd] [Fwd] [Play] [Pause] [Jump Bkwd] [Jump Fwd] [Exit]");

// The bar's buttons with the word of the bar's tooltip that names each (its accessible
// name); the media control's last two buttons (record and eject) are not part of the bar.
struct BarButton {
    // The control's button, one of frmSlide's kBkwd to kExit.
    MediaControl::Button button;
    // The word from kBarTip, used as the button's accessible name.
    const char* word;
};
// Listed left to right, matching the order of the words in kBarTip.
constexpr BarButton kBar[] = {
    {frmSlide::kBkwd, "Bkwd"},         {frmSlide::kFwd, "Fwd"},   {frmSlide::kPlay, "Play"},
    {frmSlide::kPause, "Pause"},       {frmSlide::kJumpBkwd, "Jump Bkwd"},
    {frmSlide::kJumpFwd, "Jump Fwd"}, {frmSlide::kExit, "Exit"},
};

Panel3D* MakePanel(QWidget* parent, const char* name, const QString& caption)
{
    auto* p = new Panel3D(parent);
    p->setObjectName(QLatin1String(name));
    p->setCaption(caption);
    return p;
}

// The caption is also the accessible name; the tip is empty unless one is given.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    b->setToolTip(tip);
    return b;
}

// A picture's accessible name is its object name, and every picture gets the copy tip.
PictureBox* MakeBox(QWidget* parent, const char* name)
{
    auto* b = new PictureBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QLatin1String(name));
    b->setToolTip(kCopyTip);
    return b;
}

} // namespace

frmSlide::frmSlide()
{
    setObjectName(QStringLiteral("frmSlide"));
    setWindowTitle(QStringLiteral("Kestrana Gallerion Slide Show"));
    // Fixed single border with a close box, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing does not delete the window through this attribute.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The design size (given in twips) becomes the window's normal size; it opens maximized over
    // that.
    resize(TwipsRect(0, 0, 11520, 8760).size());
    setWindowState(Qt::WindowMaximized);
    // The system's menu colour as the background.
    QPalette pal = palette();
    // The Window role takes the Button colour.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    // Without automatic fill the changed Window colour would not be painted behind the controls.
    setAutoFillBackground(true);
    // The controls must exist before connectControls wires their signals.
    buildControls();
    connectControls();
}

frmSlide::~frmSlide() = default;

void frmSlide::buildControls()
{
    m_image1 = new StretchImage(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAccessibleName(QStringLiteral("Image1"));
    m_image1->setToolTip(kCopyTip);
    // Design places in twips: left, top, width and height.
    Place(m_image1, 120, 240, 11580, 6825);

    m_picture2 = MakeBox(this, "Picture2");
    Place(m_picture2, 1800, 1920, 2415, 1335);
    m_picture3 = MakeBox(this, "Picture3");
    Place(m_picture3, 4920, 1920, 3015, 1455);
    m_picture4 = MakeBox(this, "Picture4");
    Place(m_picture4, 2160, 3960, 4455, 975);

    m_panYear = MakePanel(this, "panYear", QStringLiteral("panYear"));
    Place(m_panYear, 120, 7800, 810, 375);
    // The year panel and the photo number start hidden.
    m_panYear->setVisible(false);
    m_pnlPhotoNumber = MakePanel(this, "pnlPhotoNumber", QString());
    Place(m_pnlPhotoNumber, 120, 7320, 1215, 255);
    m_pnlPhotoNumber->setVisible(false);

    m_ssCommand1 = MakeButton(this, "SSCommand1", QStringLiteral("Beginning"), QStringLiteral("Jump to Slide 1"));
    Place(m_ssCommand1, 3720, 7560, 2295, 255);
    m_ssCommand2 = MakeButton(this, "SSCommand2", QStringLiteral("Middle"), QStringLiteral("Jump to Middle"));
    Place(m_ssCommand2, 6000, 7560, 2295, 255);

    m_mmSlide = new MediaControl(this);
    m_mmSlide->setObjectName(QStringLiteral("mmSlide"));
    m_mmSlide->setToolTip(kBarTip);
    for (const BarButton& b : kBar) {
        QAbstractButton* button = m_mmSlide->button(b.button);
        button->setAccessibleName(QLatin1String(b.word));
        button->setToolTip(kBarTip);
        // Every bar button starts enabled except Pause.
        m_mmSlide->setButtonEnabled(b.button, b.button != kPause);
    }
    // Record and Eject are both hidden and disabled, so neither shows nor reacts.
    for (MediaControl::Button hidden : {MediaControl::Button::Record, MediaControl::Button::Eject}) {
        m_mmSlide->setButtonVisible(hidden, false);
        m_mmSlide->setButtonEnabled(hidden, false);
    }
    Place(m_mmSlide, 3720, 7800, 4560, 330);

    // Array index i is the mode index that Mode returns (0 Photos, 1 ClipArt, 2 Insignias), not
    // the left-to-right order: ClipArt is placed at 10920, to the right of Insignias at 9720.
    const struct {
        int left, width;
        const char* caption;
        const char* tip;
    } options[] = {
        {8640, 975, "Photos", "Show Photos"},
        {10920, 975, "ClipArt", "Show ClipArt"},
        {9720, 1095, "Insignias", "Show Emblems & Scripts"},
    };
    QFont optionFont(QStringLiteral("MS Sans Serif"));
    optionFont.setPointSizeF(8.25);
    optionFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* o = new OptionButton(this);
        o->setText(QLatin1String(options[i].caption));
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setAccessibleName(o->text());
        o->setToolTip(QLatin1String(options[i].tip));
        o->setFont(optionFont);
        QPalette p = o->palette();
        // The dark blue is set for both text roles, so the caption takes it whichever role the
        // style draws with.
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        o->setPalette(p);
        Place(o, options[i].left, 7560, options[i].width, 195);
        m_option1[size_t(i)] = o;
    }

    m_spinInterval = new SpinButton(this);
    m_spinInterval->setObjectName(QStringLiteral("SpinInterval"));
    m_spinInterval->setAccessibleName(QStringLiteral("Set Slide Show Delay"));
    m_spinInterval->setToolTip(QStringLiteral("Set Slide Show Delay"));
    m_spinInterval->setOrientation(Qt::Horizontal);
    Place(m_spinInterval, 9480, 7905, 975, 255);
    m_panInterval = MakePanel(this, "panInterval", QString());
    Place(m_panInterval, 10440, 7905, 1290, 255);

    m_pnlCoStar = MakePanel(this, "PnlCoStar", QStringLiteral("The Kestrana Gallerion  2001"));
    Place(m_pnlCoStar, 120, 8220, 3975, 375);
    m_statusDay = MakePanel(this, "StatusDay", QStringLiteral("StatusDay"));
    Place(m_statusDay, 4080, 8220, 1935, 375);
    m_statusDate = MakePanel(this, "StatusDate", QStringLiteral("StatusDate"));
    Place(m_statusDate, 6000, 8220, 1935, 375);
    m_statusTime = MakePanel(this, "StatusTime", QStringLiteral("StatusTime"));
    Place(m_statusTime, 7920, 8220, 1935, 375);
    m_cmdExit = MakeButton(this, "cmdExit", QStringLiteral("Exit"));
    Place(m_cmdExit, 9840, 8220, 1935, 375);

    // Timers: the photograph advance carries its design interval until the opening stops it;
    // the clock runs for as long as the window is loaded.
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer3.setObjectName(QStringLiteral("Timer3"));
    m_timer4.setObjectName(QStringLiteral("Timer4"));
    // Timer1 drives PhotoAdvance, Timer2 ClipArtAdvance, Timer3 ClockTick and Timer4
    // InsigniaAdvance (see connectControls).
    SetTimerInterval(&m_timer1, 750);
    SetTimerInterval(&m_timer2, 0);
    SetTimerInterval(&m_timer3, 10);
    SetTimerInterval(&m_timer4, 0);
}

void frmSlide::connectControls()
{
    connect(&m_timer1, &QTimer::timeout, this, [] { PhotoAdvance(); });
    connect(&m_timer2, &QTimer::timeout, this, [] { ClipArtAdvance(); });
    connect(&m_timer3, &QTimer::timeout, this, [] { ClockTick(); });
    connect(&m_timer4, &QTimer::timeout, this, [] { InsigniaAdvance(); });

    connect(m_spinInterval, &SpinButton::spinUp, this, [] { DelayUp(); });
    connect(m_spinInterval, &SpinButton::spinDown, this, [] { DelayDown(); });

    for (int i = 0; i < 3; ++i)
        connect(m_option1[size_t(i)], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                ModeClick(i);
        });

    connect(m_ssCommand1, &QPushButton::clicked, this, [] { BeginningClick(); });
    connect(m_ssCommand2, &QPushButton::clicked, this, [] { MiddleClick(); });
    // "Beginning" is watched for the comma and full-stop keys (see eventFilter).
    m_ssCommand1->installEventFilter(this);

    // The bar's Exit unloads this window from inside its own click: the window is closed at
    // once and deleted when control is back in the event loop (CloseSlideShow).
    connect(m_mmSlide, &MediaControl::buttonClicked, this, [](MediaControl::Button b) {
        // Record and Eject cannot reach here because they are hidden and disabled; default covers
        // them.
        switch (b) {
        case kBkwd: PrevSlide(); break;
        case kFwd: NextSlide(); break;
        case kPlay: PlayClick(); break;
        case kPause: PauseClick(); break;
        case kJumpBkwd: JumpBkwdClick(); break;
        case kJumpFwd: JumpFwdClick(); break;
        case kExit: ExitClick(); break;
        default: break;
        }
    });

    connect(m_cmdExit, &QPushButton::clicked, this, [] { CloseSlideShow(); });

    // Clicks that only park the focus.
    for (Panel3D* p : {m_panYear, m_pnlCoStar, m_statusDay, m_statusDate, m_statusTime})
        connect(p, &Panel3D::clicked, this, &frmSlide::ParkFocus);
    for (PictureBox* p : {m_picture2, m_picture3, m_picture4}) {
        connect(p, &PictureBox::clicked, this, &frmSlide::ParkFocus);
        // A right press offers the copy, while a left click only parks the focus.
        connect(p, &PictureBox::mousePressed, this, [this, p](Qt::MouseButton button) {
            if (button == Qt::RightButton)
                rightPress(p);
        });
    }
    connect(m_image1, &StretchImage::clicked, this, [this] {
        // While a slide show is playing, a click on the big picture leaves the focus where it is.
        if (!g.gbSlidePlaying)
            ParkFocus();
    });
    connect(m_image1, &StretchImage::mousePressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            rightPress(m_image1);
    });
}

int frmSlide::Mode() const
{
    for (int i = 0; i < 3; ++i)
        if (m_option1[size_t(i)]->isChecked())
            return i;
    // With no button checked, the result is 0, the same as Photos.
    return 0;
}

void frmSlide::ParkFocus()
{
    // A disabled button cannot take the focus, so it is left where it is.
    if (m_ssCommand1->isEnabled())
        m_ssCommand1->setFocus();
}

// The copy question for the pressed picture; the focus goes back to "Beginning" after.
void frmSlide::rightPress(PictureControl* picture)
{
    OfferPictureCopy(picture);
    // After the copy question returns, the focus is parked only if this window is still the loaded
    // slide show.
    if (SlideShowLoaded() && SlideShow() == this)
        ParkFocus();
}

void frmSlide::ApplyCompactLayout()
{
    // The big picture shrinks to 80%; from its design 11580 × 6825 twips it becomes 9264 × 5460.
    SetWidth(m_image1, int(Width(m_image1) * 0.8));
    SetHeight(m_image1, int(Height(m_image1) * 0.8));
    SetTop(m_panYear, 5900);
    SetTop(m_mmSlide, 6140);
    for (QRadioButton* o : m_option1)
        SetTop(o, 5900);
    SetTop(m_panInterval, 6200);
    for (PictureBox* p : {m_picture2, m_picture3, m_picture4})
        SetTop(p, 5260);
    SetTop(m_spinInterval, 6200);
    SetTop(m_ssCommand1, 5900);
    SetTop(m_ssCommand2, 5900);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pnlCoStar, m_statusDate, m_statusTime, m_statusDay, m_cmdExit})
        SetTop(w, 6500);
    SetWidth(m_pnlCoStar, 3500);
    for (QWidget* w : {m_statusDate, m_statusDay, m_statusTime})
        SetWidth(w, 1500);
    SetWidth(m_cmdExit, 1400);
    // One row after the title: date, day, time, Exit.
    QWidget* before = m_pnlCoStar;
    // Each control starts where the previous one ends: with the title at 120 and 3500 wide, the
    // date goes at 3620, the day at 5120, the time at 6620 and Exit at 8120.
    for (QWidget* w : std::initializer_list<QWidget*>{m_statusDate, m_statusDay, m_statusTime, m_cmdExit}) {
        SetLeft(w, Left(before) + Width(before));
        before = w;
    }
    SetWidth(m_mmSlide, 2736);
    SetWidth(m_panInterval, 774);
    SetWidth(m_spinInterval, 585);
    SetWidth(m_picture2, 1449);
    SetWidth(m_picture3, 1809);
    SetWidth(m_picture4, 2673);
    SetWidth(m_ssCommand1, 1377);
    SetWidth(m_ssCommand2, 1377);
    // The order matters here: "Beginning" moves 400 twips left (3720 to 3320) and takes its new
    // width first, because the bar is aligned to it and "Middle" is placed after it at 3320 + 1377
    // = 4697.
    SetLeft(m_ssCommand1, Left(m_ssCommand1) - 400);
    SetLeft(m_mmSlide, Left(m_ssCommand1));
    SetLeft(m_ssCommand2, Left(m_ssCommand1) + Width(m_ssCommand1));
    // Set by mode index: Photos at 6240, Insignias at 7320, ClipArt at 8520.
    SetLeft(m_option1[0], 6240);
    SetLeft(m_option1[1], 8520);
    SetLeft(m_option1[2], 7320);
    SetLeft(m_panInterval, 8020);
    SetLeft(m_spinInterval, 8856);
    // The photo number sits 220 twips above the year panel's new place, at top 5680.
    Move(m_pnlPhotoNumber, Left(m_panYear), Top(m_panYear) - 220);
}

void frmSlide::paintEvent(QPaintEvent* event)
{
    // The base paint runs first; the focus is parked only after it.
    QWidget::paintEvent(event);
    // Only when the focus is elsewhere: setting it repaints the button, and a window that
    // is not active never reports the focus as had.
    if (!g.gbSlidePlaying && focusWidget() != m_ssCommand1)
        ParkFocus();
}

// Query-unload: the show opened from the menu closes without a question.
void frmSlide::closeEvent(QCloseEvent* event)
{
    // With gbSlideNoAsk set, the window closes without a question.
    if (g.gbSlideNoAsk) {
        event->accept();
        return;
    }
    // The answer is kept in the shared state g.giAnswer as well as being used here.
    g.giAnswer = MsgBox(QStringLiteral("Exit the Kestrana Gallerion?"), mb::OKCancel | mb::Question,
                        QLatin1String(kAppTitle));
    // Cancel ignores the event, so the window stays open.
    if (g.giAnswer == mb::OK)
        event->accept();
    else
        event->ignore();
}

// The comma and full-stop keys step back and forward while "Beginning" has the focus.
bool frmSlide::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ssCommand1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Comma:
        // The comma and its shifted key < make one SlideKey call, the full stop and > the other;
        // returning true keeps them from the button.
        case Qt::Key_Less: SlideKey(188); return true;
        case Qt::Key_Period:
        case Qt::Key_Greater: SlideKey(190); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmSlide* SlideShow()
{
    return Holder().get();
}

bool SlideShowLoaded()
{
    return Holder().loaded();
}

void CloseSlideShow()
{
    // get() is reached only when the window is loaded, so closing a show that was never opened
    // does nothing.
    if (Holder().loaded())
        Holder().get()->close();
}

} // namespace kg
