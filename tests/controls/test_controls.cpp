// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the control stand-ins: picture boxes and image controls, the spin button, panels
// and gauges, the window holder, modal show and the media control.
#include <QAbstractButton>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/cachedbutton.h"
#include "controls/formholder.h"
#include "controls/gauge.h"
#include "controls/mediacontrol.h"
#include "controls/modal.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "controls/videodisplay.h"
#include "system/runtime.h"
#include "system/twips.h"

using kg::MediaControl;

namespace {

// Builds a test picture whose red channel ramps across x, green down y and blue follows x^y, so
// nearly every pixel differs from its neighbours and any shift, crop or rescale changes the
// comparison. For w = 120 the red value runs from 0 up to 119*255/120 = 252.
QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x ^ y) & 255));
    return image;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY only returns from this helper on failure, so a file that cannot be opened ends the
    // calling test's body here too.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A mono 16-bit 8 kHz wave file of `ms` milliseconds of a square tone.
QByteArray WavBytes(int ms)
{
    // Header fields for 16-bit mono PCM at 8000 samples per second: 200 ms gives 8000*200/1000 =
    // 1600 samples, so 3200 data bytes and a RIFF size of 36 + 3200 = 3236.
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QByteArray out;
    // Little-endian writers: the low byte goes first.
    const auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) out.append(char(v >> (8 * i))); };
    const auto u16 = [&](quint16 v) { out.append(char(v)); out.append(char(v >> 8)); };
    out.append("RIFF");
    u32(36 + samples * 2);
    out.append("WAVEfmt ");
    // Format chunk of 16 bytes: format 1, one channel, the sample rate, byte rate rate*2 = 16000,
    // block align 2, 16 bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.append("data");
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(quint16(i % 40 < 20 ? 3000 : -3000));
    return out;
}

// Returns the number carried by a kg::RuntimeError thrown from body, or 0 when body returns
// normally. Exceptions of any other type are not caught and propagate to the test.
int ErrorNumber(const std::function<void()>& body)
{
    try {
        body();
    } catch (const kg::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class Window : public QWidget {
public:
    bool refuseClose = false;
    int closes = 0;
    QPushButton* button = new QPushButton(QStringLiteral("Exit"), this);

protected:
    // Counts every close request. When refuseClose is set the event is ignored, so the close is
    // refused and the window stays. formHolder relies on both.
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        if (refuseClose)
            event->ignore();
    }
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void pictureBoxSizesToPicture();
    void stretchImage();
    void picturesOfAnotherRatio();
    void stretchImageUnderABox();
    void newPictureLeavesBoxesOverIt();
    void cachedButtonLooksAsAPushButton();
    void spinButton_data();
    void spinButton();
    void panelAndGauge();
    void formHolder();
    void formHolderUnloadFromOwnHandler();
    void showModal();
    void mediaControlPlaysWave();
    void mediaControlFailures();
    void mediaControlRecordsPlayerErrors();
    void mediaControlButtons();

private:
    // Lives as long as the test object, so the wave files written into it by the media tests
    // outlive each test function.
    QTemporaryDir m_dir;
};

void TestControls::pictureBoxSizesToPicture()
{
    kg::PictureBox box;
    box.resize(10, 10);
    box.setAutoSize(true);
    box.setPicture(Pattern(120, 45));
    // Automatic sizing adds the frame on both sides, so each dimension grows by twice the frame
    // width.
    const int frame = 2 * box.frameWidth();
    QVERIFY(frame > 0);
    QCOMPARE(box.size(), QSize(120 + frame, 45 + frame));
    box.setBorder(false);
    QCOMPARE(box.size(), QSize(120, 45));
    // Clearing the picture leaves an autosized box at its last size rather than shrinking it.
    box.clearPicture();
    QVERIFY(!box.hasPicture());
    QCOMPARE(box.size(), QSize(120, 45));

    kg::PictureBox fixed; // without autosize the box keeps its own size
    fixed.resize(30, 30);
    fixed.setPicture(Pattern(120, 45));
    QCOMPARE(fixed.size(), QSize(30, 30));

    QSignalSpy pressed(&box, &kg::PictureBox::mousePressed);
    box.show();
    // A right click must also reach the box's own signal, carrying the button that was pressed.
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

void TestControls::stretchImage()
{
    QImage twoColours(2, 1, QImage::Format_RGB32);
    twoColours.setPixel(0, 0, qRgb(255, 0, 0));
    twoColours.setPixel(1, 0, qRgb(0, 0, 255));
    kg::StretchImage image;
    image.resize(100, 50);
    image.setPicture(twoColours);
    // Setting a picture in stretch mode keeps the control's size. Below, the left half of the
    // 100-pixel width must show the first source pixel and the right half the second.
    QCOMPARE(image.size(), QSize(100, 50));
    const QImage shown = image.grab().toImage();
    QCOMPARE(shown.pixelColor(5, 25), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(95, 25), QColor(0, 0, 255));

    // Turning stretch off sizes the control to the picture, here 2×1. Turning it back on does not
    // restore the old size, hence the resize.
    image.setStretch(false);
    QCOMPARE(image.size(), QSize(2, 1));
    image.setStretch(true);
    image.resize(100, 50);
    image.setPicture(Pattern(30, 20));
    QCOMPARE(image.size(), QSize(100, 50));
}

// A picture decoded for a screen of ratio 2 (twice the pixels each way, carrying the ratio)
// stands at its device-independent size: a box sized to it and an image at natural size take
// the size the picture has at ratio 1.  Drawn at the screen's device pixels, by a box, an
// image at natural size and an image stretched to that size, it shows pixel for pixel.
void TestControls::picturesOfAnotherRatio()
{
    const QImage pixels = Pattern(240, 90);
    QImage picture = pixels;
    // A 240×90 image at ratio 2 has a device-independent size of 120×45, which is what the sizes
    // checked below expect.
    picture.setDevicePixelRatio(2);

    kg::PictureBox box;
    box.setBorder(false);
    box.setAutoSize(true);
    box.setPicture(picture);
    QCOMPARE(box.pictureSize(), QSize(120, 45));
    QCOMPARE(box.size(), QSize(120, 45));
    kg::StretchImage natural;
    natural.setStretch(false);
    natural.setPicture(picture);
    QCOMPARE(natural.size(), QSize(120, 45));
    kg::StretchImage stretched;
    stretched.resize(120, 45);
    stretched.setPicture(picture);

    // Each widget renders into a 240×90 target marked as ratio 2. After the ratio is reset, the
    // target must equal the source pixels exactly, so neither scaling nor an offset can pass. A
    // failure names the widget's class.
    for (QWidget* w : std::initializer_list<QWidget*>{&box, &natural, &stretched}) {
        QImage shown(240, 90, QImage::Format_RGB32);
        shown.setDevicePixelRatio(2);
        shown.fill(Qt::black);
        w->render(&shown);
        shown.setDevicePixelRatio(1);
        QVERIFY2(shown == pixels, w->metaObject()->className());
    }
}

namespace {

// A 120×60 picture control with a blue 30×20 box laid over it at (40, 20).
struct BoxOverPicture {
    QWidget form;
    kg::StretchImage image{&form};
    kg::PictureBox box{&form};
    BoxOverPicture()
    {
        form.resize(120, 60);
        // The image covers the whole form, and the borderless box's area spans x 40–69 and y
        // 20–39.
        image.setGeometry(0, 0, 120, 60);
        box.setBorder(false);
        box.setGeometry(40, 20, 30, 20);
        QImage blue(30, 20, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        box.setPicture(blue);
    }
};

} // namespace

// A box laid over the picture: the picture is painted around it, the box stays on top, and a
// picture with transparency lets the background beneath show through.
void TestControls::stretchImageUnderABox()
{
    BoxOverPicture w;
    QWidget& form = w.form;
    kg::StretchImage& image = w.image;
    QPalette green = form.palette();
    green.setColor(QPalette::Window, QColor(0, 255, 0));
    form.setPalette(green);
    form.setAutoFillBackground(true);

    QImage red(120, 60, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    image.setPicture(red);
    QImage shown = form.grab().toImage();
    // Points just outside each edge of the box (x 39 and 70, y 19 and 55) must show the picture,
    // and the box's corners and centre must show its blue.
    for (QPoint outside : {QPoint(5, 5), QPoint(115, 55), QPoint(39, 30), QPoint(70, 30), QPoint(55, 19), QPoint(55, 40)})
        QCOMPARE(shown.pixelColor(outside), QColor(255, 0, 0));
    for (QPoint inside : {QPoint(40, 20), QPoint(69, 39), QPoint(55, 30)})
        QCOMPARE(shown.pixelColor(inside), QColor(0, 0, 255));

    // A fully transparent picture must let the form's green background show, while the box stays
    // blue on top.
    QImage clear(120, 60, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    image.setPicture(clear);
    shown = form.grab().toImage();
    QCOMPARE(shown.pixelColor(5, 5), QColor(0, 255, 0));
    QCOMPARE(shown.pixelColor(55, 30), QColor(0, 0, 255));
}

// On the screen (not a fresh rendering): a new picture shows around an opaque box laid over
// it, which keeps its own picture and is not painted again; hiding the box shows the new
// picture under it.
void TestControls::newPictureLeavesBoxesOverIt()
{
    BoxOverPicture w;
    QWidget& form = w.form;
    kg::StretchImage& image = w.image;
    kg::PictureBox& box = w.box;
    const auto plain = [](QColor color) {
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(color);
        return picture;
    };
    image.setPicture(plain(Qt::red));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Events are flushed first, then what the window system holds for the window is read, rather
    // than a fresh render. This shows whether an area was actually repainted.
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        return form.screen()->grabWindow(form.winId()).toImage();
    };
    QCOMPARE(onScreen().pixelColor(55, 30), QColor(0, 0, 255));

    // Counts paint events the box receives after the new picture is set. The test expects none, so
    // the image must repaint only around the box.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    box.installEventFilter(&counter);
    image.setPicture(plain(Qt::yellow));
    QImage shown = onScreen();
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::yellow));
    QCOMPARE(shown.pixelColor(39, 30), QColor(Qt::yellow));
    QCOMPARE(shown.pixelColor(55, 30), QColor(0, 0, 255));
    QCOMPARE(counter.paints, 0);

    // Hiding the box must expose the image's current picture under it, not the red one shown
    // before.
    box.hide();
    QCOMPARE(onScreen().pixelColor(55, 30), QColor(Qt::yellow));
}

// Through every change of state and caption, the button that keeps its looks shows what a
// plain push button shows.
void TestControls::cachedButtonLooksAsAPushButton()
{
    QWidget form;
    kg::CachedPushButton cached(QStringLiteral("Add this photo to list"), &form);
    QPushButton plain(QStringLiteral("Add this photo to list"), &form);
    // Both buttons get every change in the same order, so any difference comes from the cached
    // button's drawing.
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain})
        b->resize(180, 25);
    // The two buttons are grabbed and compared pixel for pixel after each change. The step name
    // goes into the failure message.
    const auto same = [&](const char* step) {
        if (cached.grab().toImage() != plain.grab().toImage())
            QFAIL(step);
    };
    same("enabled");
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain})
        b->setEnabled(false);
    same("disabled");
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain})
        b->setEnabled(true);
    same("enabled again");
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain})
        b->setText(QStringLiteral("Remove this photo from list"));
    same("new caption");
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain})
        b->resize(200, 30);
    same("new size");
    for (QPushButton* b : {static_cast<QPushButton*>(&cached), &plain}) {
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
    }
    same("new font");
}

void TestControls::spinButton_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    // On a 40×40 vertical button the top half (y 5) spins up and the bottom half (y 35) spins
    // down. Horizontally the left half spins down and the right half up. A key of 0 means a mouse
    // click at "at" is used instead.
    QTest::newRow("vertical top") << Qt::Vertical << QPoint(10, 5) << 0 << 1 << 0;
    QTest::newRow("vertical bottom") << Qt::Vertical << QPoint(10, 35) << 0 << 0 << 1;
    QTest::newRow("horizontal left") << Qt::Horizontal << QPoint(5, 20) << 0 << 0 << 1;
    QTest::newRow("horizontal right") << Qt::Horizontal << QPoint(35, 20) << 0 << 1 << 0;
    QTest::newRow("key up") << Qt::Horizontal << QPoint() << int(Qt::Key_Up) << 1 << 0;
    QTest::newRow("key down") << Qt::Vertical << QPoint() << int(Qt::Key_Down) << 0 << 1;
}

void TestControls::spinButton()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QPoint, at);
    QFETCH(int, key);
    QFETCH(int, ups);
    QFETCH(int, downs);

    kg::SpinButton spin;
    spin.setOrientation(orientation);
    spin.resize(40, 40);
    spin.show();
    QSignalSpy up(&spin, &kg::SpinButton::spinUp);
    QSignalSpy down(&spin, &kg::SpinButton::spinDown);
    // Sends the row's key when one is given, else a left click at the row's point.
    const auto act = [&] {
        if (key)
            QTest::keyClick(&spin, Qt::Key(key));
        else
            QTest::mouseClick(&spin, Qt::LeftButton, {}, at);
    };
    act();
    QCOMPARE(up.count(), ups);
    QCOMPARE(down.count(), downs);

    spin.setEnabled(false); // a disabled spin button is silent
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not accepted")));
    act();
    // Still only the single signal from the enabled action, so the disabled action emitted
    // nothing.
    QCOMPARE(up.count() + down.count(), 1);
}

void TestControls::panelAndGauge()
{
    kg::Panel3D panel;
    panel.setCaption(QStringLiteral("1953"));
    QCOMPARE(panel.caption(), QStringLiteral("1953"));
    QCOMPARE(panel.accessibleName(), QStringLiteral("1953"));

    kg::Gauge gauge;
    // Input is clamped to 0..100 (-5 reads 0 and 250 reads 100). The bar's text and the accessible
    // name follow the clamped value with a percent sign.
    for (const auto& [in, out] : {std::pair{-5, 0}, {42, 42}, {100, 100}, {250, 100}}) {
        gauge.setPercent(in);
        QCOMPARE(gauge.percent(), out);
        QCOMPARE(gauge.bar()->text(), QString::number(out) + QLatin1Char('%'));
        QCOMPARE(gauge.accessibleName(), gauge.bar()->text());
    }
    gauge.resize(kg::TwipsToPx(6495), kg::TwipsToPx(375)); // a copy gauge, sized in twips
    // The expected 433×25 pixels is 6495/15 by 375/15, that is, 15 twips per pixel in this test's
    // setup.
    QCOMPARE(gauge.size(), QSize(433, 25));
}

void TestControls::formHolder()
{
    kg::FormHolder<Window> holder;
    QVERIFY(!holder.loaded());
    // The window is created on the first get() only, and later calls return the same object until
    // it is unloaded.
    Window* first = holder.get();
    QVERIFY(holder.loaded());
    QCOMPARE(holder.get(), first);
    first->setWindowTitle(QStringLiteral("changed"));
    QSignalSpy destroyed(first, &QObject::destroyed);

    QVERIFY(holder.unload());
    // The spy must already count the destruction when unload() returns, so unload deletes directly
    // rather than through deferred deletion.
    QCOMPARE(destroyed.count(), 1); // at once, not later
    QVERIFY(!holder.loaded());
    // An empty title shows that get() built a new window rather than reusing the one titled
    // "changed".
    QVERIFY(holder.get()->windowTitle().isEmpty()); // a fresh window

    holder.get()->refuseClose = true; // a close handler that refuses keeps the window
    QVERIFY(!holder.unload());
    QVERIFY(holder.loaded());
    // The fresh window saw exactly one close request, the refused one.
    QCOMPARE(holder.get()->closes, 1);
    holder.get()->refuseClose = false;

    Window* shown = holder.get(); // closed by the user: unloaded from then on
    shown->show();
    // A close through the window itself, not through unload(), must also leave the holder unloaded
    // and make the next get() build another window.
    shown->close();
    QVERIFY(!holder.loaded());
    QVERIFY(holder.get() != shown);

    // Deleting the held window from outside must be noticed too. The following get() still returns
    // a live window.
    delete holder.get(); // deleted outright
    QVERIFY(!holder.loaded());
    QVERIFY(holder.get());
}

void TestControls::formHolderUnloadFromOwnHandler()
{
    kg::FormHolder<Window> holder;
    Window* window = holder.get();
    // The handler runs inside the button's own click, on the window that unload() deletes. The
    // QPointer checks that the window is gone once the click returns.
    QObject::connect(window->button, &QPushButton::clicked, window, [&holder] { holder.unload(); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QPointer<Window> guard(window);
    QTest::mouseClick(window->button, Qt::LeftButton);
    QVERIFY(guard.isNull());
    QVERIFY(!holder.loaded());
}

void TestControls::showModal()
{
    // Both ways out of the modal wait are run: closing the window and deleting it outright.
    for (const bool destroy : {false, true}) {
        QPointer<Window> window = new Window;
        Qt::WindowModality during = Qt::NonModal;
        // The timer fires while ShowModal is still waiting. It records the modality in force
        // during the wait, then ends the wait. Its context is the window, so it cannot fire after
        // the window is gone.
        QTimer::singleShot(50, window, [&] {
            during = window->windowModality();
            if (destroy)
                delete window.data();
            else
                window->close();
        });
        kg::ShowModal(window);
        QCOMPARE(during, Qt::ApplicationModal);
        QCOMPARE(window.isNull(), destroy);
        // A closed window must be hidden again and its modality restored to non-modal. The test
        // then deletes it itself.
        if (window) {
            QVERIFY(!window->isVisible());
            QCOMPARE(window->windowModality(), Qt::NonModal);
            delete window.data();
        }
    }
}

void TestControls::mediaControlPlaysWave()
{
    const QString wav = m_dir.filePath(QStringLiteral("beep.wav"));
    WriteFile(wav, WavBytes(200));
    MediaControl media;
    media.hide();
    QSignalSpy finished(&media, &MediaControl::finished);
    // The start-up and sound-effect sequence; no audio device is needed.
    media.command(QStringLiteral("close"));
    media.setDeviceType(QStringLiteral("WaveAudio"));
    media.setFileName(wav);
    media.command(QStringLiteral("open"));
    QCOMPARE(media.mode(), MediaControl::Mode::Stopped);
    media.command(QStringLiteral("Play"));
    QVERIFY(media.isPlaying());
    // Waits up to 10 s for the 200 ms tone to end. Exactly one finished signal is expected.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(!media.isPlaying());

    media.command(QStringLiteral("play"));
    media.command(QStringLiteral("pause"));
    QCOMPARE(media.mode(), MediaControl::Mode::Paused);
    media.command(QStringLiteral("stop"));
    // "prev" on a stopped control leaves it stopped.
    media.command(QStringLiteral("prev"));
    QCOMPARE(media.mode(), MediaControl::Mode::Stopped);
    media.command(QStringLiteral("close"));
    QVERIFY(!media.isOpen());
    QTest::qWait(50); // the released player goes through the event loop
    media.command(QStringLiteral("play")); // nothing open: recorded, not thrown
    QVERIFY(!media.lastError().isEmpty());
}

void TestControls::mediaControlFailures()
{
    const QString text = m_dir.filePath(QStringLiteral("text.wav"));
    // Begins with RIFF but carries no valid wave header.
    WriteFile(text, "RIFF but not really a wave file");
    struct Case {
        const char* device;
        QString file;
        const char* cmd;
        int error;
    } cases[] = {
        {"WaveAudio", m_dir.filePath(QStringLiteral("missing.wav")), "open", 53},
        {"WaveAudio", QString(), "open", 52},
        {"WaveAudio", text, "open", 75},
        {"CDAudio", text, "open", 5},
        {"WaveAudio", text, "rewind", 5},
    };
    // Each case gets a new control. The command must throw the listed error number, compared
    // through ErrorNumber, and leave nothing open.
    for (const Case& c : cases) {
        MediaControl media;
        media.setDeviceType(QString::fromLatin1(c.device));
        media.setFileName(c.file);
        QCOMPARE(ErrorNumber([&] { media.command(QString::fromLatin1(c.cmd)); }), c.error);
        QVERIFY(!media.isOpen());
    }
}

void TestControls::mediaControlRecordsPlayerErrors()
{
    // A wave header over garbage passes "open"; the player's failure comes later and must end
    // the playing state, and the display may go away while the file is open.
    const QString bad = m_dir.filePath(QStringLiteral("bad.wav"));
    // Keeps only the first 12 bytes of a real header, then 4000 filler bytes. The RIFF size field
    // still claims 36 + 800*2 = 1636 bytes.
    WriteFile(bad, WavBytes(100).left(12) + QByteArray(4000, '\x5a'));
    auto* display = new kg::VideoDisplay;
    MediaControl media;
    media.setDisplayWidget(display);
    media.setFileName(bad);
    media.command(QStringLiteral("open"));
    media.command(QStringLiteral("play"));
    // Playing must end by itself once the player fails, within 10 s, and the failure must be kept
    // as the last error.
    QTRY_VERIFY_WITH_TIMEOUT(!media.isPlaying(), 10000);
    QVERIFY(!media.lastError().isEmpty());
    // The display is deleted while the file is still open. The control must drop its pointer, and
    // the later "close" must not touch the deleted widget.
    delete display;
    QVERIFY(media.displayWidget() == nullptr);
    media.command(QStringLiteral("close"));
}

void TestControls::mediaControlButtons()
{
    auto* media = new MediaControl;
    media->resize(300, 30);
    media->show();
    QStringList names;
    // Nine buttons are expected in this order by object name. The order is that of findChildren
    // over the bar's children.
    for (auto* b : media->findChildren<QAbstractButton*>())
        names << b->objectName();
    QCOMPARE(names, (QStringList{"Prev", "Next", "Play", "Pause", "Back", "Step", "Stop", "Record", "Eject"}));

    media->setButtonVisible(MediaControl::Button::Record, false);
    media->setButtonEnabled(MediaControl::Button::Record, false);
    media->setButtonEnabled(MediaControl::Button::Pause, false);
    QVERIFY(!media->buttonVisible(MediaControl::Button::Record));
    QVERIFY(!media->buttonEnabled(MediaControl::Button::Pause));
    QVERIFY(media->buttonEnabled(MediaControl::Button::Play) && media->buttonVisible(MediaControl::Button::Play));
    // Hiding the whole bar must not clear any button's own visible flag, so Play still reads as
    // visible.
    media->hide(); // hiding the bar keeps each button's own flag
    QVERIFY(media->buttonVisible(MediaControl::Button::Play));
    media->show();

    QSignalSpy clicked(media, &MediaControl::buttonClicked);
    // A click on Play with no file open still reports the button. The click on disabled Pause
    // reports nothing, so exactly one signal is counted.
    QTest::mouseClick(media->button(MediaControl::Button::Play), Qt::LeftButton); // nothing open
    QTest::mouseClick(media->button(MediaControl::Button::Pause), Qt::LeftButton); // disabled
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<MediaControl::Button>(), MediaControl::Button::Play);

    // A handler may delete the bar with its window (the slide show's Exit does).
    QPointer<MediaControl> guard(media);
    // The connection's context is the bar itself, and the handler deletes the bar during its own
    // click. The QPointer checks that the deletion really happened and nothing used the bar
    // afterwards.
    QObject::connect(media, &MediaControl::buttonClicked, media, [media](MediaControl::Button b) {
        if (b == MediaControl::Button::Stop)
            delete media;
    });
    QTest::mouseClick(media->button(MediaControl::Button::Stop), Qt::LeftButton);
    QVERIFY(guard.isNull());
}

QTEST_MAIN(TestControls)
#include "test_controls.moc"
