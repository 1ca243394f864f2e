// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and panel of the program, built on an 800 x 600 screen: each caption, in its
// control's own font, fits inside the part of the control that the style leaves for text, and
// the list and text boxes hold their lines without a scroll bar.  The test program also runs
// with QT_SCALE_FACTOR=2 (a second CTest entry), where fonts are measured at twice the pixels.
#include "browser/oversize.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "copies/ssphoto.h"
#include "core/form1.h"
#include "core/form2.h"
#include "media/frmmovie.h"
#include "printing/booklet.h"
#include "search/discsearch.h"
#include "slideshow/frmslide.h"
#include "system/about.h"
#include "system/designfont.h"
#include "viewer/txtform.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace kg;

namespace {

// A caption, the room it needs and the room its control gives it (in the control's
// coordinates), in pixels.
struct Room {
    QString text;
    QSize need;
    QRect have;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    bool fits() const { return need.width() <= have.width() && need.height() <= have.height(); }
    // Where the text stands inside the control.
    QRect drawn() const { return QStyle::alignedRect(Qt::LeftToRight, alignment, need, have); }
};

QSize TextSize(const QWidget* w, int flags, const QString& text, int width = 0)
{
    // A fixed-width box for word-wrapped texts, an unbounded one otherwise.
    const QRect box(0, 0, width > 0 ? width : 100000, 100000);
    return w->fontMetrics().boundingRect(box, flags, text).size();
}

// The text area of a button as the style draws it: inside the bevel of a push button,
// right of the indicator of a check box or option button.
QRect ButtonTextRect(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->autoDefault() || push->isDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    }
    const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
    return b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
}

// The room of a captioned control; nullopt for a control without a caption to measure.
std::optional<Room> CaptionRoom(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return std::nullopt;
        return Room{b->text(), TextSize(b, Qt::TextShowMnemonic, b->text()), ButtonTextRect(b), Qt::AlignCenter};
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            return std::nullopt;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | (l->hasSelectedText() ? 0 : Qt::TextShowMnemonic);
        return Room{l->text(), TextSize(l, flags, l->text(), l->wordWrap() ? r.width() : 0), r, l->alignment()};
    }
    if (auto* p = qobject_cast<const Panel3D*>(w)) {
        if (p->caption().isEmpty())
            return std::nullopt;
        return Room{p->caption(), TextSize(p, p->captionFlags(), p->caption()), p->captionRect(), p->alignment()};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                       QStyle::SC_GroupBoxLabel, g);
        return Room{g->title(), label.size(), g->rect().adjusted(label.left(), 0, 0, 0)};
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            return std::nullopt;
        // QLineEdit keeps a margin of two pixels on either side of its text.
        const QRect r = e->contentsRect().adjusted(2, 0, -2, 0);
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e) & r;
        return Room{e->text(), TextSize(e, Qt::TextSingleLine, e->text()), text, e->alignment()};
    }
    return std::nullopt;
}

// What keeps the lines of a text box or the entries of a list box from showing whole:
// a scroll bar, or lines wider or taller than the box.  A list longer than its box scrolls
// up and down by design.  Empty when they fit.
QString TextBoxFault(QWidget* w)
{
    QStringList lines;
    int margin = 0;
    bool list = false;
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        // A closing line break opens no line of its own that has to be seen.
        lines = text->toPlainText().split(u'\n');
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        margin = int(text->document()->documentMargin());
    } else if (auto* entries = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < entries->count(); ++i)
            lines << entries->item(i)->text();
        margin = entries->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, entries) + 1;
        list = true;
    } else {
        return {};
    }
    auto* area = static_cast<QAbstractScrollArea*>(w);
    QStringList faults;
    if (area->horizontalScrollBar()->isVisibleTo(w))
        faults << QStringLiteral("a horizontal scroll bar");
    if (!list && area->verticalScrollBar()->isVisibleTo(w))
        faults << QStringLiteral("a vertical scroll bar");
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, w->fontMetrics().horizontalAdvance(line));
    const QSize need(width + 2 * margin, int(lines.size()) * w->fontMetrics().lineSpacing() + 2 * margin);
    const QSize have = area->viewport()->size();
    if (need.width() > have.width() || (!list && need.height() > have.height()))
        faults << QStringLiteral("lines of %1 x %2 px in %3 x %4 px")
                      .arg(need.width())
                      .arg(need.height())
                      .arg(have.width())
                      .arg(have.height());
    return faults.join(QStringLiteral(", "));
}

// Where a control's text stands in its parent, or its whole place when it shows no
// caption of its own.
QRect TextPlace(const QWidget* w)
{
    const std::optional<Room> room = CaptionRoom(w);
    if (!room || (!qobject_cast<const QLabel*>(w) && !qobject_cast<const Panel3D*>(w)))
        return w->geometry();
    return room->drawn().intersected(w->rect()).translated(w->pos());
}

// The sibling that a label's or panel's text runs under, if any: a button, a picture box,
// or the text of another label.  Labels sized to their text leave their neighbours free.
const QWidget* Covered(const QWidget* w)
{
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const Panel3D*>(w))
        return nullptr;
    const QRect text = TextPlace(w);
    for (const QObject* o : w->parentWidget()->children()) {
        auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == w || !other->isVisibleTo(w->parentWidget()))
            continue;
        if ((qobject_cast<const QAbstractButton*>(other) || qobject_cast<const PictureBox*>(other)
             || qobject_cast<const QLabel*>(other))
            && TextPlace(other).intersects(text))
            return other;
    }
    return nullptr;
}

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Every cut caption and needless scroll bar under `window`, one line each.
QStringList Faults(QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        // A hidden part (the viewer's find bar before Ctrl+F) is checked where it is shown.
        if (!w->isVisibleTo(window))
            continue;
        const QString where = Name(window) + QLatin1Char('/') + Name(w);
        if (const std::optional<Room> room = CaptionRoom(w)) {
            const QString what = QStringLiteral("%1 \"%2\" in %3 %4 pt")
                                     .arg(where, room->text, QFontInfo(w->font()).family())
                                     .arg(w->font().pointSizeF());
            if (!room->fits())
                faults << QStringLiteral("%1: needs %2 x %3 px, has %4 x %5 px")
                              .arg(what)
                              .arg(room->need.width())
                              .arg(room->need.height())
                              .arg(room->have.width())
                              .arg(room->have.height());
            else if (const QWidget* other = Covered(w))
                faults << QStringLiteral("%1: its text (%2 px wide) runs under %3 at x %4")
                              .arg(what, QString::number(room->need.width()), Name(other))
                              .arg(other->x());
        }
        const QString box = TextBoxFault(w);
        if (!box.isEmpty())
            faults << QStringLiteral("%1 does not show its lines whole: %2").arg(where, box);
    }
    return faults;
}

// Shows a window (and so lays out its scroll areas) and lets its timers run once.
void Settle(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    QTest::qWait(20);
}

using Factory = std::function<QWidget*(kgtest::MainWindowFixture&)>;

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both runs lay the windows out on an 800 x 600 screen, the second at twice the pixels.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->size(), QSize(800, 600));
        QCOMPARE(screen->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    }

    void designFaceIsLoadedAndStandsForTheDesignNames()
    {
        kgtest::Environment env;
        if (InstallDesignFont().isEmpty())
            KG_SKIP_UNLESS_CI(QStringLiteral("the font package fonts-wine is not installed"));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QApplication::font().pointSizeF(), kDesignFontPoints);
        for (const char* name : {"MS Sans Serif", "MS Shell Dlg 2"})
            QCOMPARE(QFontInfo(QFont(QLatin1String(name))).family(), QStringLiteral("Tahoma"));
        QFont bold(QStringLiteral("MS Sans Serif"));
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QVERIFY(QFontInfo(bold).bold());
        // The face's widths: "Print Kestrana Booklet" is 105 px in the design's face at 8 pt.
        const int booklet = QFontMetrics(QFont(QStringLiteral("MS Sans Serif"), 8)).horizontalAdvance(
            QStringLiteral("Print Kestrana Booklet"));
        QVERIFY2(booklet >= 104 && booklet <= 109, qPrintable(QString::number(booklet)));
    }

    void withoutTheFaceTheSystemFontStays()
    {
        const QFont before = QApplication::font();
        QTemporaryDir empty;
        QCOMPARE(InstallDesignFont({empty.path(), empty.filePath(QStringLiteral("missing"))}), QString());
        QCOMPARE(QApplication::font(), before);
    }

    void everyCaptionFits_data()
    {
        QTest::addColumn<Factory>("open");
        QTest::newRow("main window and its panels") << Factory([](kgtest::MainWindowFixture& fx) -> QWidget* {
            for (const char* name : {"pnlSound", "pnlProgress", "SSpnlHarrowby", "pnlPrint", "pnlSSaver"})
                fx.f->control(QLatin1String(name))->show();
            return fx.f;
        });
        QTest::newRow("splash") << Factory([](auto&) -> QWidget* { return new Form2; });
        QTest::newRow("document viewer") << Factory([](auto&) -> QWidget* { return DocViewer(); });
        QTest::newRow("document viewer with its find bar") << Factory([](auto&) -> QWidget* {
            TxtForm* viewer = DocViewer();
            viewer->OpenFindBar(QStringLiteral("Kestrana"));
            return viewer;
        });
        QTest::newRow("slide show") << Factory([](auto&) -> QWidget* { return new frmSlide; });
        QTest::newRow("movies") << Factory([](auto&) -> QWidget* { return LoadMovieWindow(); });
        QTest::newRow("oversize viewer") << Factory([](auto&) -> QWidget* { return new FrmScroll(MainWindow()); });
        QTest::newRow("screen-saver photos") << Factory([](auto&) -> QWidget* { return new FrmSSPhoto; });
        QTest::newRow("disc search") << Factory([](auto&) -> QWidget* {
            return MainDiscSearch() ? MainDiscSearch()->showWindow() : nullptr;
        });
        QTest::newRow("about") << Factory([](auto&) -> QWidget* { return new FrmAbout; });
    }
    void everyCaptionFits()
    {
        QFETCH(Factory, open);
        kgtest::MainWindowFixture fx;
        FillBookletYearLists();
        Settle(fx.f);
        QWidget* window = open(fx);
        QVERIFY(window);
        const QPointer<QWidget> own = window->isWindow() && window != fx.f ? window : nullptr;
        Settle(window);
        const QStringList faults = Faults(window);
        if (own) {
            own->hide();
            delete own.data();
        }
        UnloadMovieWindow();
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 cut (listed above), the first: %2")
                                                  .arg(faults.size())
                                                  .arg(faults.value(0))));
    }
};

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
