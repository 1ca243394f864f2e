// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on a screen of any device pixel ratio.  CTest runs this program three times: on a
// plain screen, scaled twice with QT_SCALE_FACTOR=2, and on a screen that reports 192 dpi;
// KG_TEST_RATIO names the ratio the run must really have.  At every ratio the photograph, an
// emblem, a slide and the oversize viewer hold pictures decoded at device pixels (the shown
// size times the ratio) that carry the ratio, and every box and viewport keeps the place and
// size it has at ratio 1.
#include "../slideshow/slidefixture.h"

#include "browser/insignia.h"
#include "browser/oversize.h"
#include "pictures/picturefile.h"
#include "system/paths.h"

#include <QImageReader>
#include <QPainter>
#include <QScrollBar>

using namespace kg;
using namespace slidetest;

namespace {

qreal ExpectedRatio()
{
    bool ok = false;
    const qreal r = qEnvironmentVariable("KG_TEST_RATIO").toDouble(&ok);
    return ok ? r : 1.0;
}

// The size of the picture in a content file, as the file states it.
QSize FileSize(const QString& contentPath)
{
    QImageReader reader(NativePath(contentPath));
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

// A picture decoded for `shown` device-independent pixels at ratio `r`.
void CheckDecoded(const PictureControl* control, QSize shown, qreal r)
{
    QVERIFY2(control->hasPicture(), qPrintable(control->objectName()));
    QCOMPARE(control->picture().devicePixelRatio(), r);
    QCOMPARE(control->picture().size(), DevicePixels(shown, r));
    QCOMPARE(control->pictureSize(), shown);
}

// The box as it appears on the screen holds its picture pixel for pixel, not scaled: its
// rendering at device pixels shows the decoded picture unchanged inside the border.
void CheckPaintedSharp(QWidget* box, const QImage& picture, int border)
{
    const qreal r = box->devicePixelRatioF();
    QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), DevicePixels(box->size(), r));
    shown = shown.copy(QRect(DevicePixels(QSize(border, border), r).width(),
                             DevicePixels(QSize(border, border), r).height(), picture.width(), picture.height()));
    QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    expected.setDevicePixelRatio(1);
    QVERIFY2(shown == expected, qPrintable(box->objectName()));
}

} // namespace

class TestDeviceRatio : public QObject {
    Q_OBJECT
private slots:
    // The run is really at the ratio it is meant to check.
    void screenHasTheRatio()
    {
        kgtest::MainWindowFixture w;
        QCOMPARE(w.f->devicePixelRatioF(), ExpectedRatio());
    }

    // The photograph is decoded at device pixels into the designed photo box; the nose emblem
    // box takes the emblem's own size in device-independent pixels, stands where it stands at
    // ratio 1, and paints the sharp picture.
    void browserPhotoAndEmblem()
    {
        kgtest::MainWindowFixture w;
        const qreal r = ExpectedRatio();
        QTest::mouseClick(w.f->image4(), Qt::LeftButton); // the first click selects 1953
        QCOMPARE(w.f->panYear()->caption(), QStringLiteral("1953"));
        StretchImage* image4 = w.f->image4();
        QCOMPARE(image4->size(), QSize(776, 470));
        CheckDecoded(image4, image4->size(), r);

        QTest::mouseClick(w.f->button(InsigniaButtonName(Insignia::Nose)), Qt::LeftButton);
        auto* box = w.f->findChild<PictureBox*>(InsigniaBoxName(Insignia::Nose));
        QVERIFY(box && box->isVisible());
        const QSize natural = FileSize(g.gsDataRoot + InsigniaPicture(Insignia::Nose, QStringLiteral("1953")));
        QVERIFY(natural.isValid());
        CheckDecoded(box, natural, r);
        const int border = box->frameWidth();
        QCOMPARE(box->size(), natural + QSize(2 * border, 2 * border));
        QCOMPARE(box->pos(), QPoint(image4->width() - box->width() + 8, w.f->frame1()->y() - box->height() - 1));
        CheckPaintedSharp(box, box->picture(), border);
    }

    // The photograph slide fills the designed slide area at device pixels; on the insignia
    // pages the nose emblem box and the rear emblem at natural size keep their own sizes.
    void slides()
    {
        Show show;
        const qreal r = ExpectedRatio();
        show.select(1);
        QVERIFY(show.run([&](frmSlide* s) {
            Show::bar(s, frmSlide::kFwd);
            QVERIFY(g.giPhoto > 0);
            CheckDecoded(s->Image1(), s->Image1()->size(), r);
            QCOMPARE(s->Image1()->size(), QSize(TwipsToPx(11640), TwipsToPx(7050)));

            Show::mode(s, 2);
            Show::bar(s, frmSlide::kFwd);
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1953 "));
            const QSize nose = FileSize(g.gsDataRoot + QStringLiteral("\\embfront\\emb53f.jpg"));
            CheckDecoded(s->Picture3(), nose, r);
            QCOMPARE(s->Picture3()->contentsRect().size(), nose);
            CheckPaintedSharp(s->Picture3(), s->Picture3()->picture(), s->Picture3()->frameWidth());

            for (int page = 54; page <= 56; ++page) // the 1956 page has a rear emblem
                Show::bar(s, frmSlide::kFwd);
            QCOMPARE(s->panYear()->caption(), QStringLiteral("1956 "));
            const QSize rear = FileSize(g.gsDataRoot + QStringLiteral("\\embrear\\emb56r.jpg"));
            CheckDecoded(s->Image1(), rear, r);
            QCOMPARE(s->Image1()->size(), rear);
        }));
    }

    // The oversize viewer shows the picture at its own size in device-independent pixels,
    // decoded at device pixels: the scroll ranges are those of ratio 1, and the zoomed-out
    // view draws the same sharp picture.
    void oversizeViewer()
    {
        kgtest::MainWindowFixture w;
        const qreal r = ExpectedRatio();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.jpg"));
        QImage page(1000, 700, QImage::Format_RGB32);
        page.fill(QColor(200, 180, 90));
        QPainter(&page).fillRect(100, 100, 300, 200, QColor(20, 40, 160));
        QVERIFY(page.save(path, "JPEG", 90));

        ShowOversize(QStringLiteral("Test page"), path);
        FrmScroll* viewer = OversizeViewer();
        QVERIFY(viewer);
        CheckDecoded(viewer->picChild(), QSize(1000, 700), r);
        QCOMPARE(viewer->picChild()->size(), QSize(1000, 700));
        QCOMPARE(viewer->HScroll1()->maximum(), std::max(0, 1000 - viewer->picParent()->width()));
        QCOMPARE(viewer->Image1()->picture().cacheKey(), viewer->picChild()->picture().cacheKey());
        CloseOversize();
    }
};

QTEST_MAIN(TestDeviceRatio)
#include "test_deviceratio.moc"
