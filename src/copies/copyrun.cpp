// SPDX-License-Identifier: GPL-3.0-or-later
#include "copies/copyrun.h"

#include "catalogue/catalogue.h"
#include "catalogue/layout.h"
#include "controls/gauge.h"
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
#include "copies/copyset.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/files.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/userfolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace kg {

namespace {


// Bytes copied per step.  The gauges still take the value of every 25000-byte block;
// copying several blocks at a time keeps a copy from the hard drive at the speed of a plain
// file copy.
constexpr qint64 kReadSize = 8 * kCopyBlock;

void SetGauge(Gauge* gauge, double value)
{
    if (gauge)
        gauge->setPercent(int(std::lround(value)));
}

// The gauges of the copy panel, frozen while they take new values: a progress bar repaints
// itself at once on every new value, and a copy sets thousands of them.  They are thawed
// (and so repainted with their latest values) whenever window events run, and when this
// goes out of scope.
class GaugeUpdates {
public:
    explicit GaugeUpdates(const CopyPanelControls& c) : m_gauges{c.ProgressGuage, c.ProgressGuage2} {}
    ~GaugeUpdates() { thaw(); }
    GaugeUpdates(const GaugeUpdates&) = delete;
    GaugeUpdates& operator=(const GaugeUpdates&) = delete;

    void freeze() { set(false); }
    void thaw() { set(true); }

private:
    void set(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        for (Gauge* gauge : m_gauges)
            if (gauge)
                gauge->setUpdatesEnabled(enabled);
    }

    std::array<Gauge*, 2> m_gauges;
    bool m_enabled = true;
};

// Copies the run's file `name` (g.gsCopySrc to g.gsCopyDst) through `copier`, moving both
// gauges against the run's nominal size; raises the run-time failure of the copy.
void CopyMediaFile(const CopyPanelControls& c, GaugeUpdates& updates, FolderCopier& copier, const QString& name,
                   qint64 nominal);

QElapsedTimer g_sinceEvents; // restarted by every run, which yields at its first step

// Whether pending window events (repaints, the gauges) should run now: at most every 40 ms,
// often enough for the gauges to move smoothly, rarely enough that a copy from the hard
// drive runs at the speed of a plain file copy.
bool TimeForEvents()
{
    return !g_sinceEvents.isValid() || g_sinceEvents.elapsed() >= 40;
}

// Lets pending window events run, the gauges painting their latest values.
void LetEventsRun(GaugeUpdates& updates)
{
    updates.thaw();
    QCoreApplication::processEvents();
    g_sinceEvents.start();
}

void SetMainWindowEnabled(bool on)
{
    if (Form1* f = MainWindow())
        f->setEnabled(on);
}

// Whether the files after a failed one can still be copied: the source folder is readable
// (the disc is in the drive) and the destination folder takes new files and is not full.
bool RunCanGoOn(const MediaCopies& plan, int number)
{
    return number != rterr::DiskFull && ContentFolderReadable(ContentPath(*plan.disc, QString()))
        && ContentFolderWritable(ContentPath(*plan.copy, QString()));
}

// Copies `names` into result; a failure that ends the run early leaves its description in
// result.stoppedBy, to be told in the run's one closing report.
void RunFiles(const MediaCopies& plan, const QStringList& names, CopyRunResult& result)
{
    const CopyPanelControls controls = CopyPanel();
    GaugeUpdates updates(controls);
    FolderCopier copier(ContentPath(*plan.disc, QString()), ContentPath(*plan.copy, QString()), names);
    for (g.giLoop = 1; g.giLoop <= result.total; ++g.giLoop) {
        const QString& name = names.at(g.giLoop - 1);
        g.gsCopyDst = ContentPath(*plan.copy, name);
        g.gsCopySrc = ContentPath(*plan.disc, name);
        int number = 0;
        QString description;
        const bool copied = Trap([&] { CopyMediaFile(controls, updates, copier, name, plan.nominal); }, [&] {
            number = Err().Number;
            description = Err().Description;
        });
        if (copied)
            continue;
        ++result.failed;
        updates.thaw();
        if (!RunCanGoOn(plan, number)) {
            // The disc was removed or the hard disk cannot take more: every further file
            // would fail the same way, so the run ends here and says why once.
            result.failed += result.total - g.giLoop;
            result.stoppedBy = description;
            break;
        }
        MsgBox(description, mb::OKOnly);
    }
}

// The closing report of a run that did not copy and record every file: what failed, and
// that the disc is read, which is true, since an unrecorded set is never read.
QString IncompleteRunMessage(const MediaCopies& plan, const CopyRunResult& result)
{
    QString msg = QStringLiteral("%1 were not copied completely!").arg(QLatin1String(plan.What)) + kCrLf + kCrLf;
    if (!result.stoppedBy.isEmpty())
        msg += result.stoppedBy + kCrLf + kCrLf;
    if (result.failed > 0)
        msg += QStringLiteral("%1 of %2 files could not be copied.").arg(result.failed).arg(result.total) + kCrLf;
    return msg + QStringLiteral("The %1 are read from the CD-ROM until a copy run completes.").arg(QLatin1String(plan.what));
}

CopyRunResult Run(const MediaCopies& plan, const std::function<QStringList()>& listFiles)
{
    SetMousePointer(Pointer::Hourglass);
    g.glCopyBytesLeft = plan.nominal;
    SetMainWindowEnabled(false);
    g_sinceEvents.invalidate();
    const QStringList names = listFiles();
    CopyRunResult result;
    result.total = int(names.size());
    // From the first file on, the set is not read until this run has copied all of them; an
    // earlier complete set keeps every file whole meanwhile (each is replaced in one step).
    const auto stop = [&] { result.stoppedBy = Err().Description; };
    if (!Trap([&] { ForgetCopySet(plan); }, stop))
        result.failed = result.total;
    else
        RunFiles(plan, names, result);
    if (result.failed == 0)
        result.recorded = Trap([&] { RecordCopySet(plan, names); }, stop);
    SetMousePointer(Pointer::Default);
    if (result.complete()) {
        SetGauge(CopyPanel().ProgressGuage2, 100);
        g.gsAnswer = QString::number(
            MsgBox(QString::fromLatin1(plan.success) + kCrLf, mb::OKOnly | mb::Exclamation, QString::fromLatin1(kErrorTitle)));
    } else {
        // Never a success message for a run that left files behind.
        g.gsAnswer = QString::number(
            MsgBox(IncompleteRunMessage(plan, result), mb::OKOnly | mb::Exclamation, QString::fromLatin1(kErrorTitle)));
    }
    SetMainWindowEnabled(true);
    return result;
}

} // namespace

int FileGaugeValue(qint64 block, qint64 length)
{
    return length > 0 ? int(std::lround(double(kCopyBlock) * double(block) / double(length) * 100.0)) : 100;
}

int RunGaugeValue(qint64 bytesLeft, qint64 nominalBytes)
{
    return int(std::lround(100.0 - double(bytesLeft) / double(nominalBytes) * 100.0));
}

CopyRunResult CopyPhotos()
{
    return Run(kPhotoCopies, [] {
        g.gsPhotoRoot = g.gsDataRoot;
        LoadPhotoArray();
        // The name follows the first "\kestranas\" of the path.
        const QString folder = QString::fromLatin1(kDiscPhotos.relative);
        QStringList names;
        for (int i = 1; i <= g.giPhotoCount; ++i) {
            const QString& path = g.gsPhotos(i);
            const qsizetype at = path.indexOf(folder);
            if (at >= 0)
                names << path.mid(at + folder.size());
        }
        return names;
    });
}

CopyRunResult CopyMovies()
{
    return Run(kMovieCopies, [] {
        LoadMovieList();
        return g.gsMovies.raw().mid(0, g.giMovieCount);
    });
}

namespace {

void CopyMediaFile(const CopyPanelControls& c, GaugeUpdates& updates, FolderCopier& copier, const QString& name,
                   qint64 nominal)
{
    qint64 counted = 0;
    // Each whole block moves both gauges and shows the file in the "Copying file:" line; the
    // tail of a file (and a file shorter than one block) moves neither the run gauge nor the
    // bytes left.
    const auto onStep = [&](qint64 done, qint64 length) {
        const qint64 reached = std::min(done, length) / kCopyBlock;
        if (reached > counted) {
            updates.freeze();
            for (qint64 b = counted + 1; b <= reached; ++b) {
                SetGauge(c.ProgressGuage, FileGaugeValue(b, length));
                g.glCopyBytesLeft -= kCopyBlock;
                SetGauge(c.ProgressGuage2, RunGaugeValue(g.glCopyBytesLeft, nominal));
            }
            counted = reached;
        }
        if (TimeForEvents()) {
            if (counted > 0 && c.Text1 && c.Text1->text() != g.gsCopySrc)
                c.Text1->setText(g.gsCopySrc);
            LetEventsRun(updates);
        }
        return true;
    };
    copier.copy(name, kReadSize, onStep);
    updates.freeze();
    SetGauge(c.ProgressGuage, 100);
}

} // namespace

} // namespace kg
