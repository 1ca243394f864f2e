// SPDX-License-Identifier: GPL-3.0-or-later
#include "slideshow/slidetimers.h"

#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "slideshow/frmslide.h"
#include "slideshow/insignia.h"
#include "slideshow/navigation.h"
#include "slideshow/slidepictures.h"
#include "slideshow/twipsplace.h"
#include "system/runtime.h"

#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <array>

namespace kg {

namespace {

using namespace slide;

// Open error boxes of the show; ticks wait until there are none.
int g_reporting = 0;

// The delays the spin button steps through, in milliseconds.
constexpr std::array<int, 16> kDelays{1000,  2000,  3000,  4000,  5000,  10000, 15000, 20000,
                                      25000, 30000, 35000, 40000, 45000, 50000, 55000, 60000};

// A delay off the cycle (none is ever set) moves by five seconds, as most steps do.
int StepDelay(int ms, int by)
{
    const int n = int(kDelays.size());
    for (int i = 0; i < n; ++i)
        if (kDelays[size_t(i)] == ms)
            return kDelays[size_t((i + by + n) % n)];
    return ms + by * 5000;
}

void AfterDelayStep()
{
    frmSlide* s = SlideShow();
    s->panInterval()->setCaption(QString::number(g.glSlideDelay / 1000) + QStringLiteral(" seconds"));
    s->ParkFocus();
}

// The first character of a locale's format that is neither a letter nor a blank after
// the first of `fields`: the separator the system puts between such fields.
QString Separator(const QString& format, const QString& fields, const QString& fallback)
{
    const qsizetype start = format.indexOf(QRegularExpression(QStringLiteral("[") + fields + QStringLiteral("]")));
    if (start < 0)
        return fallback;
    for (qsizetype i = start; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    }
    return fallback;
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

void SetCaptionIfChanged(Panel3D* panel, const QString& text)
{
    if (panel->caption() != text)
        panel->setCaption(text);
}

} // namespace

void SetTimerInterval(QTimer* timer, int ms)
{
    if (ms <= 0) {
        timer->stop();
        return;
    }
    timer->start(ms);
}

int TimerInterval(const QTimer* timer)
{
    return timer->isActive() ? timer->interval() : 0;
}

void ReportSlideError(const char* code)
{
    g.gsErrCode = QLatin1String(code);
    ++g_reporting;
    ReportError();
    --g_reporting;
}

QString ClipArtAdvanceLabel(const QString& fileName)
{
    static const struct {
        const char* first;
        const char* label;
    } kLabels[] = {
        {"SK", "Malibu Kestrana Ski Boat "},
        {"CW", "Callaway Twin-Turbo "},
        {"ZR", "1990-1995 ZR-1 "},
    };
    const QString first = fileName.left(2).toUpper();
    for (const auto& l : kLabels)
        if (first == QLatin1String(l.first))
            return QLatin1String(l.label);
    return fileName.left(4);
}

void PhotoAdvance()
{
    frmSlide* s = SlideShow();
    if (TimerInterval(s->Timer1()) == 0 || g_reporting)
        return;
    if (g.giPhoto == 0)
        g.giPhoto = 1;
    Trap(
        [&] {
            if (g.giPhoto <= g.giPhotoCount) {
                g.giNamePos = FolderPos(g.gsPhotos(1), QStringLiteral("\\kestranas\\"));
                ShowSlidePhoto(g.giPhoto, g.giPhoto < g.giPhotoCount ? g.giPhoto + 1 : 1);
                SlideCaption();
                SetPhotoNumber(g.giPhoto, g.giPhotoCount);
                ++g.giPhoto;
            } else {
                g.giPhoto = 1;
            }
            s->panYear()->setVisible(true);
        },
        [] { ReportSlideError("ER016"); });
}

void ClipArtAdvance()
{
    frmSlide* s = SlideShow();
    StretchImage* image = s->Image1();
    image->setVisible(true);
    if (TimerInterval(s->Timer2()) == 0 || g_reporting)
        return;
    if (g.giPhoto == 0)
        g.giPhoto = 1;
    Trap(
        [&] {
            if (g.giPhoto <= g.giClipCount) {
                g.giNamePos = FolderPos(g.gsClipArt(1), QStringLiteral("\\clipart\\"));
                ShowSlideClipArt(g.giPhoto, g.giPhoto < g.giClipCount ? g.giPhoto + 1 : 1);
                PlaceClipArt(s);
                s->panYear()->setCaption(ClipArtAdvanceLabel(ClipArtName(g.gsClipArt(g.giPhoto))));
                ++g.giPhoto;
            } else {
                g.giPhoto = 1;
            }
            s->panYear()->setVisible(true);
        },
        [] { ReportSlideError("ER019"); });
}

void InsigniaAdvance()
{
    frmSlide* s = SlideShow();
    if (TimerInterval(s->Timer4()) == 0 || g_reporting)
        return;
    g.giNamePos = MovedPage(SlideMove::Fwd, g.giNamePos);
    IgnoreErrors({[] { ShowInsigniaSlide(); }, [s] { s->panYear()->setVisible(true); }});
}

// Runs every 10 ms; a caption is only written, and so only repainted, when its text changes.
void ClockTick()
{
    if (!SlideShowLoaded())
        return;
    frmSlide* s = SlideShow();
    const QDateTime now = QDateTime::currentDateTime();
    const QString time = ClockTime(now.time());
    // The date and the day change only when the time does.
    if (time == s->StatusTime()->caption())
        return;
    s->StatusTime()->setCaption(time);
    SetCaptionIfChanged(s->StatusDate(), ClockDate(now.date()));
    SetCaptionIfChanged(s->StatusDay(), ClockDay(now.date()));
}

// "hh:mm:ss am/pm": the 12-hour clock in two digits, the system's time separator, and the
// lower-case "am" or "pm" after a blank.
QString ClockTime(const QTime& t)
{
    static const QString sep =
        Separator(QLocale::system().timeFormat(QLocale::ShortFormat), QStringLiteral("hH"), QStringLiteral(":"));
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return TwoDigits(hour12) + sep + TwoDigits(t.minute()) + sep + TwoDigits(t.second())
           + (t.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

// "mm/dd/yy": month, day and year in two digits each, with the system's date separator.
QString ClockDate(const QDate& d)
{
    static const QString sep =
        Separator(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"), QStringLiteral("/"));
    return TwoDigits(d.month()) + sep + TwoDigits(d.day()) + sep + TwoDigits(d.year());
}

// "dddd": the weekday's full name in the system's language.
QString ClockDay(const QDate& d)
{
    return QLocale::system().dayName(d.dayOfWeek(), QLocale::LongFormat);
}

void DelayUp()
{
    g.glSlideDelay = StepDelay(g.glSlideDelay, 1);
    AfterDelayStep();
}

void DelayDown()
{
    g.glSlideDelay = StepDelay(g.glSlideDelay, -1);
    AfterDelayStep();
}

} // namespace kg
