#include "copies/copyrun.h"

#include "catalogue/catalogue.h"
#include "catalogue/layout.h"
#include "controls/gauge.h"
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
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

const QString kCrLf = QStringLiteral("\r\n");

// Bytes copied per step.  The gauges still take the value of every 25000-byte block;
// copying several blocks at a time keeps a copy from the hard drive at the speed of a plain
// file copy.
constexpr qint64 kReadSize = 8 * kCopyBlock;

struct RunPlan {
    qint64 nominal;
    const ContentFolder* source;
    const ContentFolder* destination;
    const char* success;
    const char* what; // "Photos" / "Movies"
};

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

// Copies g.gsCopySrc to g.gsCopyDst, moving both gauges: through `copier` (by the file's
// `name`) in a run, else by the full paths.
void CopyOneFile(const CopyPanelControls& c, GaugeUpdates& updates, FolderCopier* copier, const QString& name);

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
bool RunCanGoOn(const RunPlan& plan, int number)
{
    return number != rterr::DiskFull && ContentFolderReadable(ContentPath(*plan.source, QString()))
        && ContentFolderWritable(ContentPath(*plan.destination, QString()));
}

CopyRunResult RunFiles(const RunPlan& plan, const QStringList& names)
{
    const CopyPanelControls controls = CopyPanel();
    GaugeUpdates updates(controls);
    FolderCopier copier(ContentPath(*plan.source, QString()), ContentPath(*plan.destination, QString()), names);
    CopyRunResult result;
    result.total = int(names.size());
    for (g.giLoop = 1; g.giLoop <= result.total; ++g.giLoop) {
        const QString& name = names.at(g.giLoop - 1);
        g.gsCopyDst = ContentPath(*plan.destination, name);
        g.gsCopySrc = ContentPath(*plan.source, name);
        int number = 0;
        const bool copied = Trap([&] { CopyOneFile(controls, updates, &copier, name); }, [&] {
            number = Err().Number;
            updates.thaw();
            MsgBox(Err().Description, mb::OKOnly);
        });
        if (copied)
            continue;
        ++result.failed;
        if (!RunCanGoOn(plan, number)) {
            // The disc was removed or the hard disk cannot take more: every further file
            // would fail the same way, so the run ends after this one report.
            result.failed += result.total - g.giLoop;
            break;
        }
    }
    return result;
}

CopyRunResult Run(const RunPlan& plan, const std::function<QStringList()>& listFiles)
{
    SetMousePointer(Pointer::Hourglass);
    g.glCopyBytesLeft = plan.nominal;
    SetMainWindowEnabled(false);
    g_sinceEvents.invalidate();
    const CopyRunResult result = RunFiles(plan, listFiles());
    SetMousePointer(Pointer::Default);
    if (result.complete()) {
        SetGauge(CopyPanel().ProgressGuage2, 100);
        g.gsAnswer = QString::number(
            MsgBox(QString::fromLatin1(plan.success) + kCrLf, mb::OKOnly | mb::Exclamation, QString::fromLatin1(kErrorTitle)));
    } else {
        // Never a success message for a run that left files behind.
        g.gsAnswer = QString::number(MsgBox(
            QStringLiteral("%1 were not copied completely!").arg(QLatin1String(plan.what)) + kCrLf + kCrLf
                + QStringLiteral("%1 of %2 files could not be copied.").arg(result.failed).arg(result.total) + kCrLf
                + QStringLiteral("They are still read from the CD-ROM."),
            mb::OKOnly | mb::Exclamation, QString::fromLatin1(kErrorTitle)));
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
    const RunPlan plan{kPhotoRunBytes, &kDiscPhotos, &folders::PhotoCopies, "Photos successfully copied!", "Photos"};
    return Run(plan, [] {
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
    const RunPlan plan{kMovieRunBytes, &folders::Movies, &folders::MovieCopies, "Movies successfully copied!", "Movies"};
    return Run(plan, [] {
        LoadMovieList();
        return g.gsMovies.raw().mid(0, g.giMovieCount);
    });
}

void CopyMediaFile()
{
    const CopyPanelControls controls = CopyPanel();
    GaugeUpdates updates(controls);
    CopyOneFile(controls, updates, nullptr, QString());
}

namespace {

void CopyOneFile(const CopyPanelControls& c, GaugeUpdates& updates, FolderCopier* copier, const QString& name)
{
    const qint64 nominal = g.gbCopyPhotos ? kPhotoRunBytes : kMovieRunBytes;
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
    if (copier)
        copier->copy(name, kReadSize, onStep);
    else
        CopyFileInBlocks(g.gsCopySrc, g.gsCopyDst, kReadSize, onStep);
    updates.freeze();
    SetGauge(c.ProgressGuage, 100);
}

} // namespace

} // namespace kg
