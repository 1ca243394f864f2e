// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/frmmovie.h"

#include "browser/selection.h"
#include "controls/choicebuttons.h"
#include "controls/designcontrol.h"
#include "controls/mediacontrol.h"
#include "controls/modal.h"
#include "controls/videodisplay.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "copies/copyset.h"
#include "core/form1.h"
#include "media/codec.h"
#include "system/files.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace kg {

namespace {

struct MovieRow {
    int index;           // of the option button optMovie(index)
    const char* file;    // in the movie folder g.gsMovieDir
    const char* caption; // the window caption while the movie is chosen
};

constexpr std::array<MovieRow, kMovieRows> kMovies{{
    {0, "1953.avi", "Kestrana Movies - 1953 Introduction"},
    {1, "63CarLife.avi", "Kestrana Movies - 1963 Car Life Award"},
    {2, "65Bonanza.avi", "Kestrana Movies - 1965 Commercial"},
    {4, "84C4Intro.avi", "Kestrana Movies - 1984 C4 Introduction"},
    {6, "97C5Intro.avi", "Kestrana Movies - 1997 Commercial"},
    {7, "99Choices.avi", "Three for 1999"},
}};

// The option buttons in movie-table order: caption and design place (twips).
struct OptionPlace {
    const char* caption;
    int left, top, width, height;
};
constexpr std::array<OptionPlace, kMovieRows> kOptionPlaces{{
    {"1953 Introduction", 360, 4200, 1935, 255},
    {"1963 Car Life Award", 360, 4560, 2175, 270},
    {"1965 Commercial", 360, 4920, 1815, 255},
    {"1984 C4 Introduction", 2640, 4200, 2175, 255},
    {"1997 Commercial", 2640, 4560, 2175, 270},
    {"Three for 1999", 2640, 4920, 2175, 270},
}};

constexpr int kWidth = 5055, kHeight = 5790;
constexpr int kPictureHeight = 3255;
const QColor kDarkBlue(0, 0, 128);

QPointer<FrmMovie> g_movie;
// "Help" asks the opener to show the window again, afresh, once this one has gone.
bool g_reopen = false;

int RowOf(int index)
{
    for (int r = 0; r < kMovieRows; ++r)
        if (kMovies[r].index == index)
            return r;
    return -1;
}

void SetMainEnabled(bool enabled)
{
    if (Form1* main = MainWindow())
        main->setEnabled(enabled);
}

} // namespace

FrmMovie::FrmMovie()
{
    setObjectName(QStringLiteral("frmMovie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kestrana Movies - 1953 Introduction"));
    setFixedSize(TwipsToPx(kWidth), TwipsToPx(kHeight));

    m_picture = new VideoDisplay(this);
    m_picture->setObjectName(QStringLiteral("PicMovie"));
    m_picture->setAccessibleName(QStringLiteral("Movie"));
    m_picture->setGeometry(TwipsRect(120, 120, 4815, kPictureHeight));
    QPalette pal = m_picture->palette();
    pal.setColor(QPalette::Window, kDarkBlue);
    m_picture->setPalette(pal);
    m_picture->setAutoFillBackground(true);

    // The bar shows Prev, Play, Pause and Stop.  It stays hidden until a movie is open:
    // without one its buttons have nothing to act on.
    m_media = new MediaControl(this);
    m_media->setObjectName(QStringLiteral("MMControl1"));
    m_media->setGeometry(TwipsRect(960, 3480, 3180, 495));
    for (int b = 0; b < MediaControl::kButtonCount; ++b) {
        const auto button = static_cast<MediaControl::Button>(b);
        m_media->setButtonVisible(button, button == MediaControl::Button::Prev || button == MediaControl::Button::Play ||
                                              button == MediaControl::Button::Pause ||
                                              button == MediaControl::Button::Stop);
    }
    m_media->setVisible(false);
    // Stop also rewinds, so that Play starts the movie from its beginning.  Play, Pause and
    // Prev are the bar's own actions.
    connect(m_media, &MediaControl::buttonClicked, this, [this](MediaControl::Button button) {
        if (button != MediaControl::Button::Stop || !m_media->isOpen())
            return;
        m_media->command(QStringLiteral("stop"));
        m_media->command(QStringLiteral("prev"));
    });
    // A movie the player cannot read shows up after "open" has returned; it is reported as
    // one that could not be opened, once the player has let go.
    connect(m_media, &MediaControl::failed, this, [this](const QString& file, const QString&) {
        if (file != m_media->fileName())
            return;
        reportMovieError();
    }, Qt::QueuedConnection);

    for (int r = 0; r < kMovieRows; ++r) {
        const OptionPlace& p = kOptionPlaces[r];
        const int index = kMovies[r].index;
        auto* option = MakeCaptioned<OptionButton>(this, QStringLiteral("optMovie(%1)").arg(index),
                                                   QString::fromLatin1(p.caption), p.left, p.top, p.width, p.height);
        connect(option, &QRadioButton::clicked, this, [this, index] { optMovieClick(index); });
        m_options[r] = option;
    }

    m_help =
        MakeCaptioned<QPushButton>(this, QStringLiteral("SSCommand2"), QStringLiteral("Help"), 120, 5280, 2415, 375);
    connect(m_help, &QPushButton::clicked, this, &FrmMovie::HelpClick);

    m_exit =
        MakeCaptioned<QPushButton>(this, QStringLiteral("SSCommand1"), QStringLiteral("Exit"), 2520, 5280, 2415, 375);
    connect(m_exit, &QPushButton::clicked, this, &FrmMovie::ExitClick);

    // The load step: centred on the screen, the main window disabled, the picture shown and
    // made the bar's display.
    move(TwipsToPx((ScreenWidthTwips() - kWidth) / 2), TwipsToPx((ScreenHeightTwips() - kHeight) / 2));
    SetMainEnabled(false);
    m_picture->setVisible(true);
    m_media->setDisplayWidget(m_picture);
}

FrmMovie::~FrmMovie()
{
    if (g_movie == this)
        g_movie.clear();
}

QRadioButton* FrmMovie::optMovie(int index) const
{
    const int r = RowOf(index);
    return r < 0 ? nullptr : m_options[r];
}

void FrmMovie::optMovieClick(int index)
{
    const int r = RowOf(index);
    if (r < 0)
        return;
    const MovieRow& row = kMovies[r];
    SetMousePointer(Pointer::Hourglass);
    // The hourglass goes before any error box, so that it does not outlast the choice.
    Trap(
        [&] {
            g.gsErrCode = QStringLiteral("ER045");
            const QString path = g.gsMovieDir + QString::fromLatin1(row.file);
            setWindowTitle(QString::fromLatin1(row.caption));
            m_picture->setVisible(true);
            m_options[r]->setChecked(true);
            if (FindFirst(path).isEmpty()) {
                SetMousePointer(Pointer::Default);
                reportMovieError();
                return;
            }
            m_picture->resize(m_picture->width(), TwipsToPx(kPictureHeight));
            const int barWidth = PxToTwips(m_media->width()), barHeight = PxToTwips(m_media->height());
            const int left = (PxToTwips(width()) - barWidth) / 2;
            const int top = PxToTwips(m_options[0]->y()) - barHeight - 100;
            m_media->move(TwipsToPx(left), TwipsToPx(top));
            m_media->setVisible(true);
            m_media->command(QStringLiteral("close"));
            m_media->setDeviceType(QStringLiteral("AVIVideo"));
            m_media->setFileName(NativePath(path));
            m_media->command(QStringLiteral("open"));
            SetMousePointer(Pointer::Default);
        },
        [&] {
            SetMousePointer(Pointer::Default);
            reportMovieError();
        });
}

void FrmMovie::reportMovieError()
{
    g.gsErrCode = QStringLiteral("ER045");
    ReportError();
    // The error box enables the main window; this window is still open and modal, and the
    // main window stays disabled until it goes.
    if (g_movie == this && isVisible())
        SetMainEnabled(false);
}

void FrmMovie::ExitClick()
{
    close();
    SetMainEnabled(true);
    FocusNextYear();
}

void FrmMovie::HelpClick()
{
    if (!OfferCodecInstaller(this))
        return;
    g_reopen = true;
    close();
}

void FrmMovie::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_media->command(QStringLiteral("close"));
    hide();
    SetMainEnabled(true);
    if (g_movie == this) {
        g_movie.clear();
        deleteLater();
    }
}

FrmMovie* MovieWindow() { return g_movie.data(); }

FrmMovie* LoadMovieWindow()
{
    if (!g_movie)
        g_movie = new FrmMovie;
    return g_movie.data();
}

void UnloadMovieWindow()
{
    if (FrmMovie* w = g_movie.data()) {
        w->close();
        delete w;
    }
}

QString ChooseMovieFolder()
{
    return CopySetComplete(kMovieCopies) ? ContentPath(folders::MovieCopies, QString())
                                         : ContentPath(folders::Movies, QString());
}

void MoviesClick()
{
    g.gsMovieDir = ChooseMovieFolder();
    do {
        g_reopen = false;
        ShowModal(LoadMovieWindow());
    } while (g_reopen);
}

} // namespace kg
