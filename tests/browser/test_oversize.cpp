// SPDX-License-Identifier: GPL-3.0-or-later
// The oversize picture viewer on the small sample disc and on pictures made here: the resize
// layout of the viewport and its scroll bars, scrolling, zooming out and in, closing, and
// pictures that cannot be shown.
#include "browser/oversize.h"
#include "browser/series.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/screen.h"
#include "testsupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

namespace {

// Encodes a solid-colour RGB32 image of the given size as JPEG at quality 80 in memory, so each
// test gets a real, decodable picture of exact dimensions without any file on disk.
QByteArray Jpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// A whole, well-formed JPEG whose frame header claims `size`.
QByteArray JpegClaiming(QSize size)
{
    QByteArray bytes = Jpeg(QSize(16, 16));
    // The frame header stores height and then width as two big-endian bytes each, five to eight
    // bytes after its marker; for 60000 (0xEA60) the high byte 0xEA goes first and 0x60 second.
    // The pixel data stays that of the 16 × 16 picture.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[sof + 5] = char(size.height() >> 8);
    bytes[sof + 6] = char(size.height() & 0xFF);
    bytes[sof + 7] = char(size.width() >> 8);
    bytes[sof + 8] = char(size.width() & 0xFF);
    return bytes;
}

// Each test builds its own Viewer; the destructor closes any oversize window, so no test starts
// with a viewer left open by another.
struct Viewer : kgtest::MainWindowFixture {
    QTemporaryDir pictures;
    ~Viewer() { CloseOversize(); }

    // Writes a picture of its own and opens it as the advertisement button would.
    FrmScroll* open(const QByteArray& bytes, const QString& caption = QStringLiteral("Test page"))
    {
        // Every open writes the same page.jpg in the temporary folder. The scrolling test reopens
        // that path to show a second picture.
        const QString path = pictures.filePath(QStringLiteral("page.jpg"));
        QFile file(path);
        // A failed open or a short write returns nullptr, which the callers catch with QVERIFY(w).
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return nullptr;
        file.close();
        ShowOversize(caption, path);
        return OversizeViewer();
    }
    // Gives the window a viewport of `viewport` pixels.
    static void setViewport(FrmScroll* w, QSize viewport)
    {
        // Leaves any maximised or minimised state before resizing, so the size passed to resize is
        // the one under test.
        w->setWindowState(Qt::WindowNoState);
        // The viewport is the window minus the vertical bar's width and the horizontal bar's
        // height, so adding both back gives the window size; a 780 × 480 viewport with 16-pixel
        // bars asks for 796 × 496.
        w->resize(viewport + QSize(w->VScroll1()->width(), w->HScroll1()->height()));
    }
    // The year panel's caption is the selection that the viewer and the advertisement button read,
    // so setting it stands in for choosing a year.
    void select(const QString& caption) { f->panYear()->setCaption(caption); }
};

} // namespace

class TestOversize : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        Viewer v;
        FrmScroll* w = v.open(Jpeg(QSize(300, 200)), QStringLiteral("The caption"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("The caption"));
        QVERIFY(w->windowFlags() & Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!w->isModal());
        QCOMPARE(MousePointer(), Pointer::Default);
        // One decoded picture, shown by both views.
        QCOMPARE(w->picChild()->size(), QSize(300, 200));
        QCOMPARE(w->picChild()->pos(), QPoint(0, 0));
        // Equal pixel pointers show that both views share the one decoded image rather than
        // decoding the file twice.
        QVERIFY(w->picChild()->picture().constBits() == w->Image1()->picture().constBits());
        QCOMPARE(w->Image1()->width(), 620);
        QCOMPARE(w->Image1()->height(), w->picParent()->height());
        // The viewport fills the window except the strips taken by the two scroll bars.
        QCOMPARE(w->picParent()->geometry(),
                 QRect(0, 0, w->width() - w->VScroll1()->width(), w->height() - w->HScroll1()->height()));
        // The close button fills the corner where the two bars meet, right of the horizontal bar
        // and below the vertical one.
        QCOMPARE(w->SSCommand1()->geometry(), QRect(w->HScroll1()->width(), w->VScroll1()->height(),
                                                    w->VScroll1()->width(), w->HScroll1()->height()));
        QCOMPARE(w->SSCommand1()->accessibleName(), QStringLiteral("Close"));
    }

    void resizeLayout_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("hLarge"); // 0: disabled
        QTest::addColumn<int>("vMax");
        QTest::addColumn<int>("vLarge");
        // Each scroll bar's maximum is the picture's extent minus the viewport's: 1000 − 780 =
        // 220, 2000 − 480 = 1520, 785 − 780 = 5 and 1000 − 480 = 520; a picture that fits gives 0
        // and a disabled bar.
        QTest::newRow("smaller than the viewport") << QSize(300, 200) << QSize(780, 480) << 0 << 0 << 0 << 0;
        QTest::newRow("1000 wide in 780") << QSize(1000, 300) << QSize(780, 480) << 220 << 36 << 0 << 0;
        QTest::newRow("tall page") << QSize(700, 2000) << QSize(780, 480) << 0 << 0 << 1520 << 63;
        // 5 \ 1 \ 6 is 0, which a scroll bar refuses: the bar keeps its first large change.
        QTest::newRow("large change refused") << QSize(785, 1000) << QSize(780, 480) << 5 << 100 << 520 << 43;
    }
    void resizeLayout()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, viewport);
        QFETCH(int, hMax);
        QFETCH(int, hLarge);
        QFETCH(int, vMax);
        QFETCH(int, vLarge);
        Viewer v;
        FrmScroll* w = v.open(Jpeg(picture));
        QVERIFY(w);
        Viewer::setViewport(w, viewport);
        QCOMPARE(w->picParent()->size(), viewport);
        QCOMPARE(w->HScroll1()->geometry().topLeft(), QPoint(0, viewport.height()));
        QCOMPARE(w->VScroll1()->geometry().topLeft(), QPoint(viewport.width(), 0));
        // Pairs each bar with its expected maximum and large change so that both bars go through
        // the same checks.
        const QList<std::tuple<QScrollBar*, int, int>> bars{{w->HScroll1(), hMax, hLarge}, {w->VScroll1(), vMax, vLarge}};
        for (const auto& [bar, max, large] : bars) {
            // A large change of 0 in the data means the bar must be disabled, and then its page
            // step is not checked.
            QCOMPARE(bar->isEnabled(), large != 0);
            QCOMPARE(bar->maximum(), max);
            if (large)
                QCOMPARE(bar->pageStep(), large);
            QCOMPARE(bar->singleStep(), 10);
        }
        // A resize puts the picture back at the top left and leaves focus on the close button.
        QCOMPARE(w->picChild()->pos(), QPoint(0, 0));
        QCOMPARE(w->focusWidget(), w->SSCommand1());
    }

    void scrolling()
    {
        Viewer v;
        FrmScroll* w = v.open(Jpeg(QSize(1600, 1200)));
        QVERIFY(w);
        Viewer::setViewport(w, QSize(780, 480));
        w->HScroll1()->setValue(120);
        w->VScroll1()->setValue(300);
        // The picture moves opposite to the bars, so values 120 and 300 put its corner at (−120,
        // −300).
        QCOMPARE(w->picChild()->pos(), QPoint(-120, -300));
        // Dragging a thumb moves the picture only when the thumb is released.
        QScrollBar* h = w->HScroll1();
        // Holding the slider down and moving it changes only the thumb; the value, and with it the
        // picture, follows when the slider is released.
        h->setSliderDown(true);
        h->setSliderPosition(400);
        QCOMPARE(w->picChild()->x(), -120);
        h->setSliderDown(false);
        QCOMPARE(w->picChild()->x(), -400);
        // A new picture starts at the top left, and so do the bars.
        ShowOversize(QStringLiteral("Again"), v.pictures.filePath(QStringLiteral("page.jpg")));
        QCOMPARE(w->picChild()->pos(), QPoint(0, 0));
        QCOMPARE(h->value(), 0);
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<bool>("wide");
        // The wide flag picks the screen-wide first zoom. The ZR-1 rows differ only by a trailing
        // space in the selection, and only the spaced one counts as wide. The series caption and
        // the two named selections turn off zooming.
        QTest::newRow("upright page") << "1953" << "The Kestrana Gallerion    1953 Advertisement" << true << false;
        QTest::newRow("wide year") << "1984" << "The Kestrana Gallerion    1984 Advertisement" << true << true;
        QTest::newRow("wide ZR-1") << "1990-1995 ZR-1 " << "ad" << true << true;
        QTest::newRow("almost a wide caption") << "1990-1995 ZR-1" << "ad" << true << false;
        QTest::newRow("series") << "1998" << SeriesViewerCaption() << false << false;
        QTest::newRow("Lingenfelter") << "Lingenfelter Cars " << "ad" << false << false;
        QTest::newRow("Gisser") << "Gisser Automotive Concepts " << "ad" << false << false;
    }
    void zoom()
    {
        QFETCH(QString, selection);
        QFETCH(QString, caption);
        QFETCH(bool, zooms);
        QFETCH(bool, wide);
        Viewer v;
        v.select(selection);
        FrmScroll* w = v.open(Jpeg(QSize(900, 1200)), caption);
        QVERIFY(w);
        const QRect before = w->Image1()->geometry();
        const int viewportHeight = w->picParent()->height();
        // A left click on the picture zooms out: the picture, its viewport and both bars are
        // hidden and only Image1 stays in view.
        QTest::mouseClick(w->picChild(), Qt::LeftButton);
        QCOMPARE(w->picChild()->isHidden(), zooms);
        const QList<QWidget*> scrolling{w->picParent(), w->HScroll1(), w->VScroll1()};
        for (QWidget* c : scrolling)
            QCOMPARE(c->isHidden(), zooms);
        if (!zooms) {
            // Without zoom, Image1's geometry must be untouched.
            QCOMPARE(w->Image1()->geometry(), before);
            return;
        }
        // First zoom: 0.77 × the viewport's height wide (or the screen's width), screen-high,
        // centred.
        const int first = wide ? 800 : qRound(0.77 * viewportHeight);
        // Heights are the 600-pixel screen height and x centres the width in 800: a 462-wide page
        // starts at (800 − 462) / 2 = 169.
        QCOMPARE(w->Image1()->geometry(), QRect((800 - first) / 2, 0, first, 600));
        // A click on the zoomed Image1 returns to the scrolling view with everything visible
        // again.
        QTest::mouseClick(w->Image1(), Qt::LeftButton); // zoom in
        for (QWidget* c : scrolling + QList<QWidget*>{w->picChild()})
            QVERIFY(c->isVisible());
        // Second zoom: Image1 is screen-high now, so the page is 0.77 × 600 wide.
        QTest::mouseClick(w->picChild(), Qt::LeftButton);
        // The second zoom reads the 600-pixel Image1 height instead of the viewport's: qRound(0.77
        // × 600) = 462.
        const int second = wide ? 800 : 462;
        QCOMPARE(w->Image1()->geometry(), QRect((800 - second) / 2, 0, second, 600));
        QVERIFY(w->picChild()->isHidden());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("zoomedOut");
        QTest::addColumn<QString>("how");
        QTest::newRow("right button on the picture") << false << "right";
        QTest::newRow("right button zoomed out") << true << "right";
        QTest::newRow("corner button") << false << "corner";
        QTest::newRow("window closed") << false << "close";
    }
    void closing()
    {
        QFETCH(bool, zoomedOut);
        QFETCH(QString, how);
        Viewer v;
        QTest::mouseClick(v.f->yearButton(5), Qt::LeftButton); // 1957: the next year is cmdYR(6)
        FrmScroll* w = v.open(Jpeg(QSize(900, 1200)));
        QVERIFY(w);
        QTest::mouseClick(w->SSCommand1(), Qt::RightButton); // not a click: nothing happens
        QCOMPARE(OversizeViewer(), w);
        if (zoomedOut)
            QTest::mouseClick(w->picChild(), Qt::LeftButton);
        if (how == QLatin1String("right"))
            QTest::mousePress(zoomedOut ? static_cast<QWidget*>(w->Image1()) : w->picChild(), Qt::RightButton);
        else if (how == QLatin1String("corner"))
            QTest::mouseClick(w->SSCommand1(), Qt::LeftButton);
        else
            w->close();
        // Each way closes the viewer and hands focus back to the main window, to the button after
        // the chosen year.
        QCOMPARE(OversizeViewer(), nullptr);
        QVERIFY(v.f->isVisible());
        QCOMPARE(v.f->focusWidget(), v.f->yearButton(6));
    }

    void picturesThatCannotBeShown_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        const QByteArray good = Jpeg(QSize(200, 300));
        // The empty row writes no file, so the advertisement path does not exist at all.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("fake") << QByteArray("This is not a picture, only its name says so.\n");
        QTest::newRow("huge header") << JpegClaiming(QSize(60000, 60000));
        // Both header rows are complete JPEGs whose only fault is their claimed size; 9000 × 7500
        // is 67.5 million pixels.
        QTest::newRow("just over the limit") << JpegClaiming(QSize(9000, 7500));
    }
    void picturesThatCannotBeShown()
    {
        QFETCH(QByteArray, bytes);
        Viewer v;
        QVERIFY(QDir(v.pictures.path()).mkpath(QStringLiteral("ads")));
        if (!bytes.isEmpty()) {
            // The test expects the 1953 advertisement button to load this file from the ads folder
            // under the data root.
            QFile file(v.pictures.filePath(QStringLiteral("ads/53gmco00.jpg")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        g.gsDataRoot = v.pictures.path();
        v.select(QStringLiteral("1953"));
        QTest::mouseClick(v.f->button(QStringLiteral("cmdAd")), Qt::LeftButton);
        // Exactly one error box appears. No viewer is left behind, the pointer is back to the
        // default and the main window stays enabled.
        QCOMPARE(v.env.boxes->shown.size(), 1);
        QVERIFY(v.env.boxes->shown.first().prompt.startsWith(QStringLiteral("Error number: ER044\r\n\r\n Unable to load image.")));
        QCOMPARE(OversizeViewer(), nullptr);
        QCOMPARE(MousePointer(), Pointer::Default);
        QVERIFY(v.f->isEnabled());

        // The program goes on: the good picture of the disc opens.
        g.gsDataRoot = QStringLiteral("E:");
        QTest::mouseClick(v.f->button(QStringLiteral("cmdAd")), Qt::LeftButton);
        QVERIFY(OversizeViewer() && OversizeViewer()->isVisible());
        // The successful open adds no second message box.
        QCOMPARE(v.env.boxes->shown.size(), 1);
    }

    // A failed page of the series leaves the page already on show as it was.
    void failedPageKeepsTheOpenOne()
    {
        Viewer v;
        // Page 10 opens from the sample disc. Its image is kept so the later comparison can show
        // that the failed page changed nothing.
        IllustrationClick(10);
        FrmScroll* w = OversizeViewer();
        QVERIFY(w);
        const QImage page = w->picChild()->picture();
        // The failed page raises one message box but leaves the same window, visibility and
        // picture.
        IllustrationClick(2); // not on the small disc
        QCOMPARE(v.env.boxes->shown.size(), 1);
        QCOMPARE(OversizeViewer(), w);
        QVERIFY(w->isVisible() && w->picChild()->isVisible());
        QCOMPARE(w->picChild()->picture(), page);
    }
};

QTEST_MAIN(TestOversize)
#include "test_oversize.moc"
