// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The slide show's timers, its delay setting and its clock.
//
// A timer interval of 0 means stopped; any other value (re)starts the timer with that
// interval.  Ticks that arrive while an error box of the show is open are skipped, so a
// picture that cannot be loaded never stacks one box on another.
#include <QDateTime>
#include <QString>

class QTimer;

namespace kg {

void SetTimerInterval(QTimer* timer, int ms);
int TimerInterval(const QTimer* timer);

void PhotoAdvance();    // Timer1
void ClipArtAdvance();  // Timer2
void ClockTick();       // Timer3
void InsigniaAdvance(); // Timer4

// The spin button's steps through the sixteen delays, 1 … 60 seconds.
void DelayUp();
void DelayDown();

// The clock's three texts in the system's language and separators.
QString ClockTime(const QTime& t);  // "03:07:09 pm"
QString ClockDate(const QDate& d);  // "06/09/01"
QString ClockDay(const QDate& d);   // "Saturday"

// The label the clip-art advance gives a file name.
QString ClipArtAdvanceLabel(const QString& fileName);

// Reports `code` through the error reporter; ticks that fall while its box is open do
// nothing.  Every failure the show reports goes through here.
void ReportSlideError(const char* code);

} // namespace kg
