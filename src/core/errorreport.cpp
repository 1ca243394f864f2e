// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errorreport.h"

#include "core/appstate.h"
#include "core/mainwindowlink.h"
#include "system/msgbox.h"
#include "system/process.h"
#include "system/runtime.h"

#include <QWidget>
#include <array>

namespace kg {

namespace {

// One row of the error table: the codes from `from` to `to` inclusive share `text`.
struct CodeRange {
    const char* from;
    const char* to;
    const char* text; // nullptr: the sound-file text built from g.gsWavFile
};

// Tested in this order; a range covers every code that compares between its ends as a string.
constexpr std::array<CodeRange, 33> kCodes{{
    {"ER001", "ER001", " Unable to detect the Kestrana Gallerion CDROM."},
    {"ER002", "ER002", " Unable to load text file."},
    {"ER008", "ER008", " Unable to load text file."},
    {"ER003", "ER003", " Unable to load Intel Video driver install software."},
    {"ER004", "ER010", " Unable to load text file."},
    {"ER011", "ER011", " Unable to load Slide Show photo."},
    {"ER012", "ER012", " Unable to load photo."},
    {"ER013", "ER019", " Unable to load Slide Show photo or clip art."},
    {"ER020", "ER020", " Error loading text file."},
    {"ER021", "ER021", " Unable to load  Script  for year selected."},
    {"ER022", "ER022", " Unable to load  Nose Emblem  for year selected."},
    {"ER023", "ER023", " Kestrana photo not found for year selected."},
    {"ER024", "ER024", " Kestrana clip art not found for year selected."},
    {"ER025", "ER031", " Unable to load text file."},
    {"ER032", "ER032", nullptr},
    {"ER033", "ER034", " Unable to load text file."},
    {"ER035", "ER035", " Kestrana clip art not found for year selected."},
    {"ER036", "ER036", " 'TO' year may not be earlier than 'FROM' year."},
    {"ER037", "ER037", " Unable to load the photo array."},
    {"ER038", "ER038", " Unable to load the 'Sound Effects' file."},
    {"ER039", "ER039", " Unable to load Slide Show photo."},
    {"ER040", "ER040", " Unable to load file for printing."},
    {"ER041", "ER041", " Unable to load  Rear Emblem for year selected."},
    {"ER042", "ER042", " Unable to load  Side Emblem for year selected."},
    {"ER043", "ER043", " Unable to load text file."},
    {"ER044", "ER044", " Unable to load image."},
    {"ER045", "ER045", " Unable to load Kestrana Movie."},
    {"ER046", "ER048", " Unable to load text file."},
    {"ER049", "ER049", " Unable to find Screen Saver."},
    {"ER050", "ER054", " Unable to load text file."},
    {"ER055", "ER055", " Unable to detect the Kestrana Gallerion CDROM."},
    {"ER056", "ER058", " Unable to load text file."},
    {"ER059", "ER059", " You must select both a Start Year and an End Year. "},
}};

// Exact codes shown with Retry and Cancel.
const char* const kRetryCancelCodes[] = {"ER001", "ER037", "ER055"};
// Exact codes whose message leaves out the CDROM sentence.
const char* const kShortFormCodes[] = {"ER036", "ER059"};


} // namespace

// Codes are compared as strings, which orders them correctly while every code is "ER" plus three
// digits: "ER027" lies between "ER025" and "ER031" and gets the text-file message. The first
// matching row wins, so "ER008" is matched before the ER004–ER010 range reaches it.
QString ErrorText(const QString& code)
{
    for (const CodeRange& r : kCodes) {
        if (code.compare(QLatin1String(r.from)) >= 0 && code.compare(QLatin1String(r.to)) <= 0) {
            if (r.text)
                return QString::fromLatin1(r.text);
            // The sound-file text drops gsWavFile's first five characters and also stores the
            // length of the rest in g.giLoop; a 17-character value gives giLoop 12.
            g.giLoop = int(g.gsWavFile.size()) - 5;
            return QStringLiteral(" Unable to load sound file: ") + g.gsWavFile.mid(5);
        }
    }
    // An unknown code yields an empty text; ErrorMessage then shows only the number line followed
    // by blank lines.
    return QString();
}

// Only exact matches count; the Retry/Cancel list is checked first, and any other code, including
// an unknown one, is LongOk.
ErrorBoxKind ErrorKind(const QString& code)
{
    for (const char* c : kRetryCancelCodes)
        if (code == QLatin1String(c))
            return ErrorBoxKind::RetryCancel;
    for (const char* c : kShortFormCodes)
        if (code == QLatin1String(c))
            return ErrorBoxKind::ShortOk;
    return ErrorBoxKind::LongOk;
}

QString ErrorMessage(const QString& code)
{
    QString msg = QStringLiteral("Error number: ") + code + kCrLf + kCrLf + ErrorText(code);
    // Both RetryCancel and LongOk messages end with the CDROM sentence.
    if (ErrorKind(code) != ErrorBoxKind::ShortOk)
        msg += kCrLf + kCrLf + QStringLiteral("Make sure that the Kestrana Gallerion is in the CDROM drive.");
    return msg;
}

void ReportError()
{
    const QString code = g.gsErrCode;
    g.gsMsg = ErrorMessage(code);
    const QString title = QString::fromLatin1(kErrorTitle);
    if (ErrorKind(code) == ErrorBoxKind::RetryCancel) {
        // The answer is stored as its number in text form; a Retry returns without moving the
        // focus or enabling the main window.
        const int answer = MsgBox(g.gsMsg, mb::RetryCancel, title);
        g.gsAnswer = QString::number(answer);
        if (answer == mb::Cancel)
            EndProgram();
        return;
    }
    MsgBox(g.gsMsg, mb::OKOnly | mb::Critical, title);
    // A positive Err().Number means a run-time failure is being handled, and the focus is then
    // left where it is.
    if (Err().Number <= 0) {
        // The year wraps, so 48 goes to button 1; year 5 focuses cmdYR(6).
        const int next = g.giYear == 48 ? 1 : g.giYear + 1;
        FocusYearButton(next);
    }
    if (QWidget* main = LoadedMainWindow())
        main->setEnabled(true);
}

} // namespace kg
