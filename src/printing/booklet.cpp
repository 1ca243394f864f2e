// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/booklet.h"

#include "catalogue/layout.h"
#include "controls/choicebuttons.h"
#include "controls/designcontrol.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/errorreport.h"
#include "core/form1.h"
#include "core/form2.h"
#include "pictures/picturefile.h"
#include "printing/printrichtext.h"
#include "richtext/richtextview.h"
#include "system/msgbox.h"
#include "system/paths.h"
#include "system/printer.h"
#include "system/runtime.h"
#include "system/screen.h"
#include "system/twips.h"
#include "viewer/opener.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace kg {

namespace {

// The check boxes of the array Check1 (there is no index 2), their places in twips
// relative to their container, and whether they sit in the frame " By year ".
struct CheckSlot {
    int index;
    const char* caption;
    int left, top, width;
    bool inFrame;
};
constexpr std::array<CheckSlot, 4> kChecks{{
    {0, " Cover", 720, 1440, 1815, false},
    {1, " Introduction", 720, 1800, 1815, false},
    {3, " Description", 120, 360, 1575, true},
    {4, " Details", 120, 720, 1335, true},
}};

// The cover pictures under "\graphics\", drawn at their natural size with their top-left
// corner at a place on the sheet (twips), in this order.
struct CoverPicture {
    const char* file;
    int left, top;
};
constexpr std::array<CoverPicture, 4> kCover{{
    {"logoant2.jpg", 1200, 1600},
    {"95white.jpg", 1000, 4300},
    {"bklettxt.jpg", 500, 8800},
    {"orvane3.jpg", 2800, 12000},
}};

constexpr int kMargin = 1440; // one inch on every side

// The panel's controls, found inside pnlPrint of the loaded main window.
struct Controls {
    QWidget* panel = nullptr;
    std::array<QCheckBox*, 5> check{}; // index 2 stays null
    std::array<QListWidget*, 2> list{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdOK = nullptr;
    RichTextView* rtbText = nullptr;
    PictureBox* picture3 = nullptr;
    explicit operator bool() const { return panel && cmdPrint && cmdOK && rtbText && picture3 && list[0] && list[1]; }
};

Controls Find()
{
    Controls c;
    Form1* f = MainWindow();
    if (!f)
        return c;
    c.panel = f->control(QStringLiteral("pnlPrint"));
    if (!c.panel)
        return c;
    for (const CheckSlot& s : kChecks)
        c.check[s.index] = c.panel->findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(s.index));
    for (int i = 0; i < 2; ++i)
        c.list[i] = c.panel->findChild<QListWidget*>(QStringLiteral("List1(%1)").arg(i));
    c.cmdPrint = c.panel->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    c.cmdOK = c.panel->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    c.rtbText = c.panel->findChild<RichTextView*>(QStringLiteral("rtbText"));
    c.picture3 = c.panel->findChild<PictureBox*>(QStringLiteral("Picture3"));
    return c;
}

bool Ticked(const Controls& c, int index)
{
    return c.check[index] && c.check[index]->isChecked();
}

QString SelectedEntry(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(TwipsToPx(left), TwipsToPx(top));
    label->adjustSize(); // sizes itself to its caption
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, int top)
{
    return MakeCaptioned<QPushButton>(parent, QLatin1String(name), caption, 4320, top, 1455, 375);
}

// Untick the boxes, no entry selected in either list and the lists at their top, "Print"
// disabled, "Cancel".
void ResetPanel(const Controls& c)
{
    for (QCheckBox* box : c.check)
        if (box)
            box->setChecked(false);
    for (QListWidget* list : c.list) {
        list->setCurrentRow(0);
        list->clearSelection();
        list->scrollToTop();
    }
    c.cmdPrint->setEnabled(false);
    SetCaption(c.cmdPrint, QStringLiteral("Print"));
    SetCaption(c.cmdOK, QStringLiteral("Cancel"));
}

// Draws the four cover pictures, then begins the page the introduction starts on.
void PrintCover(const Controls& c)
{
    Printer& printer = Printer::Instance();
    // The places are on the sheet; the printer draws relative to its printable area.
    const int offsetX = printer.DeviceToTwips(printer.PhysicalOffsetX());
    const int offsetY = printer.DeviceToTwips(printer.PhysicalOffsetY());
    for (const CoverPicture& p : kCover) {
        c.picture3->setPicture(LoadPictureFile(NativePath(g.gsDataRoot + QStringLiteral("\\graphics\\") +
                                                          QLatin1String(p.file))));
        const QImage& picture = c.picture3->picture();
        printer.PaintPicture(picture, p.left - offsetX, p.top - offsetY, PxToTwips(picture.width()),
                             PxToTwips(picture.height()));
    }
    printer.NewPage();
}

// Loads a document under "\RichText\" into the hidden view and prints it as one job.
void PrintDocument(const Controls& c, const QString& name)
{
    g.gsDocFile = g.gsDataRoot + QStringLiteral("\\RichText\\") + name;
    LoadDocument(c.rtbText, g.gsDocFile);
    PrintRichText(c.rtbText, kMargin, kMargin, kMargin, kMargin);
}

} // namespace

QStringList BookletYearEntries()
{
    // The years of the year bar, then the ZR-1.
    QStringList entries;
    for (int k = 1; k <= 48; ++k)
        entries.append(YearCaption(k));
    entries.append(QStringLiteral("ZR-1"));
    return entries;
}

int YearCode(const QString& entry)
{
    const QString digits = entry.mid(2, 2); // characters 3 and 4
    if (digits == QLatin1String("-1"))
        return 102;
    bool number = false;
    const int year = entry.toInt(&number);
    if (number && year > 1999)
        return 100 + entry.mid(3, 1).toInt();
    return digits.toInt(); // an empty or non-numeric entry counts 0
}

QString YearNamePart(int code)
{
    switch (code) {
    case 100: return QStringLiteral("A0");
    case 101: return QStringLiteral("A1");
    case 102: return QStringLiteral("ZR");
    default: return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
    }
}

QList<int> YearCodesInRange(int from, int to)
{
    QList<int> codes;
    for (int code = from; code <= to; ++code)
        if (code != 83) // there is no 1983
            codes.append(code);
    return codes;
}

void BuildBookletPanel(Form1& f)
{
    auto* panel = qobject_cast<Panel3D*>(f.control(QStringLiteral("pnlPrint")));
    if (!panel)
        return;

    auto* title = MakeControl<QLabel>(panel, QStringLiteral("Label3"), 1800, 240, 2775, 375);
    title->setText(QStringLiteral("Print Kestrana Booklet"));
    QFont bold = title->font();
    bold.setPointSize(12);
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: red;"));

    auto* text2 = MakeControl<QPlainTextEdit>(panel, QStringLiteral("Text2"), 720, 720, 4935, 615);
    text2->setFrameShape(QFrame::NoFrame);
    // A text box without scroll bars: its two lines fit, the closing line break need not.
    text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text2->setReadOnly(true);
    text2->setFocusPolicy(Qt::NoFocus);
    text2->setPlainText(QStringLiteral("Choose the information you would like to print.\n"
                                       "Then select the years to include in the booklet.\n"));
    text2->setAccessibleName(text2->toPlainText());

    auto* image3 = MakeControl<StretchImage>(panel, QStringLiteral("Image3"), 2400, 1920, 3735, 2160);
    image3->setPicture(SplashPicture(image3->size()));

    auto* frame2 = MakeControl<QGroupBox>(panel, QStringLiteral("Frame2"), 600, 2280, 1815, 1215);
    frame2->setTitle(QStringLiteral(" By year "));

    for (const CheckSlot& s : kChecks) {
        auto* box = MakeCaptioned<CheckBox>(s.inFrame ? static_cast<QWidget*>(frame2) : panel,
                                             QStringLiteral("Check1(%1)").arg(s.index), QLatin1String(s.caption),
                                             s.left, s.top, s.width, 240);
        QObject::connect(box, &QCheckBox::clicked, box, [] { BookletCheckClick(); });
    }

    AddLabel(panel, "Label5", QStringLiteral("Choose print range:"), 360, 3840);
    AddLabel(panel, "Label4", QStringLiteral("From:"), 480, 4200);
    AddLabel(panel, "Label6", QStringLiteral("To:"), 2280, 4200);
    const std::array<int, 2> listLeft{1200, 2880}, listWidth{1095, 1215};
    for (int i = 0; i < 2; ++i) {
        auto* list = MakeControl<QListWidget>(panel, QStringLiteral("List1(%1)").arg(i), listLeft[i], 4200,
                                              listWidth[i], 1260);
        list->setAccessibleName(i == 0 ? QStringLiteral("From:") : QStringLiteral("To:"));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    QPushButton* print = AddButton(panel, "cmdPrint", QStringLiteral("Print"), 4200);
    print->setEnabled(false);
    QObject::connect(print, &QPushButton::clicked, print, [] { PrintBooklet(); });
    QPushButton* clear = AddButton(panel, "SSCommand9", QStringLiteral("Clear"), 4560);
    QObject::connect(clear, &QPushButton::clicked, clear, [] { BookletClearClick(); });
    QPushButton* ok = AddButton(panel, "cmdOK", QStringLiteral("Cancel"), 4920);
    QObject::connect(ok, &QPushButton::clicked, ok, [] { BookletOkClick(); });

    MakeControl<RichTextView>(panel, QStringLiteral("rtbText"), 5040, 120, 735, 615)->setVisible(false);
    MakeControl<PictureBox>(panel, QStringLiteral("Picture3"), 4800, 1320, 975, 495)->setVisible(false);
}

void FillBookletYearLists()
{
    const Controls c = Find();
    if (!c)
        return;
    const QStringList entries = BookletYearEntries();
    for (QListWidget* list : c.list) {
        list->clear();
        list->addItems(entries);
    }
}

void ShowBookletPanel()
{
    const Controls c = Find();
    if (!c)
        return;
    Form1* f = MainWindow();
    // Main-window coordinates are pixels.
    c.panel->move((TwipsToPx(ScreenWidthTwips()) - c.panel->width()) / 2, f->image4()->y() + 5);
    c.panel->raise();
    ResetPanel(c);
    c.panel->setVisible(true);
    c.cmdOK->setFocus();
}

void BookletCheckClick()
{
    const Controls c = Find();
    if (!c)
        return;
    bool any = false;
    for (QCheckBox* box : c.check)
        any = any || (box && box->isChecked());
    c.cmdPrint->setEnabled(any);
}

void BookletClearClick()
{
    if (const Controls c = Find())
        ResetPanel(c);
}

void BookletOkClick()
{
    const Controls c = Find();
    if (!c)
        return;
    MainWindow()->setEnabled(true);
    c.panel->setVisible(false);
}

void PrintBooklet()
{
    const Controls c = Find();
    if (!c)
        return;
    const int from = YearCode(SelectedEntry(c.list[0]));
    const int to = YearCode(SelectedEntry(c.list[1]));

    SetMousePointer(Pointer::Hourglass);
    g.gsErrCode = QStringLiteral("ER040");
    Printer& printer = Printer::Instance();
    // Printing to PDF, the whole booklet is one file.
    PrintBatch batch;
    QString pdf;
    bool finished = false;
    Trap(
        [&] {
            if (Ticked(c, 0))
                PrintCover(c);
            if (Ticked(c, 1))
                PrintDocument(c, QStringLiteral("intro.rtf"));
            if (Ticked(c, 3) || Ticked(c, 4)) {
                if (from == 0 || to == 0 || to < from) {
                    // A cover with no document after it is still a page of its own: its
                    // job is ended so that it is not lost (or run into a later job).
                    printer.EndDoc();
                    g.gsErrCode = QStringLiteral("ER059");
                    ReportError();
                    SetMousePointer(Pointer::Default);
                    return;
                }
                for (int code : YearCodesInRange(from, to)) {
                    const QString part = YearNamePart(code);
                    if (Ticked(c, 3))
                        PrintDocument(c, part + QStringLiteral("desc.rtf"));
                    if (Ticked(c, 4))
                        PrintDocument(c, part + QStringLiteral(".rtf"));
                }
            }
            printer.EndDoc(); // the cover was the last thing drawn
            pdf = batch.End();
            finished = true;
        },
        [&] {
            // The booklet stops here; the job it was in is ended below, so what was
            // printed stays printed.
            ReportError();
            SetMousePointer(Pointer::Default);
        });
    if (!finished) {
        Trap([&] { pdf = batch.End(); }, [] {});
        AnnouncePrintout(pdf, QStringLiteral("booklet"));
        return;
    }

    SetMousePointer(Pointer::Default);
    g.gsAnswer = QString::number(MsgBox(QStringLiteral("Booklet printed!\r\n"), mb::OKOnly | mb::Exclamation,
                                        QLatin1String(kErrorTitle)));
    AnnouncePrintout(pdf, QStringLiteral("booklet"));
    SetCaption(c.cmdPrint, QStringLiteral("Print Again"));
    SetCaption(c.cmdOK, QStringLiteral("Exit"));
}

} // namespace kg
