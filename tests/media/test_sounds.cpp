// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-effects panel on the small sample disc: its table and layout, playing through
// the main window's media control, cutting off, Stop and Close, and missing or bad files.
#include "controls/mediacontrol.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "media/soundpanel.h"
#include "mediatestsupport.h"
#include "system/twips.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

namespace {

constexpr int kPlayTimeout = 10000;

struct Sounds : kgtest::MainWindowFixture {
    Panel3D* panel() const { return f->findChild<Panel3D*>("pnlSound"); }
    QPushButton* effect(int i) const { return panel()->findChild<QPushButton*>(QStringLiteral("SSCommand2(%1)").arg(i)); }
    QPushButton* named(const char* name) const { return panel()->findChild<QPushButton*>(name); }
    MediaControl* media() const { return f->MMControl1(); }
    void click(int i) const { QTest::mouseClick(effect(i), Qt::LeftButton); }
    int errors(const QString& code) const
    {
        int n = 0;
        for (const MsgBoxCall& c : env.boxes->shown)
            n += c.prompt.startsWith("Error number: " + code + "\r\n");
        return n;
    }
};

} // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    // Index, label and file as the panel pairs them (also where they do not look alike), and
    // where each button and label stand.
    void effectTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("twips"); // the button's design place and size
        QTest::newRow("first") << 0 << "Backfiring" << "backfrng.wav" << QRect(360, 600, 255, 255);
        QTest::newRow("wider") << 8 << "Race Car Takeoff" << "peel-out.wav" << QRect(360, 3480, 270, 255);
        QTest::newRow("capital T") << 9 << "At the Track" << "Track2.wav" << QRect(360, 3840, 255, 255);
        QTest::newRow("end of column 1") << 12 << "Race Car 2" << "indy-car.wav" << QRect(360, 4920, 255, 255);
        QTest::newRow("column 2") << 13 << "Motorcycle" << "mcycle.wav" << QRect(3000, 600, 255, 270);
        QTest::newRow("Mustang") << 15 << "Mustang" << "62kesta.wav" << QRect(3000, 1320, 255, 270);
        QTest::newRow("Camaro") << 16 << "Camaro" << "63kesta.wav" << QRect(3000, 1680, 255, 270);
        QTest::newRow("end of column 2") << 20 << "ZR-1 Starting" << "zr1start.wav" << QRect(3000, 3120, 255, 270);
        QTest::newRow("column 3") << 21 << "Motorcycle 2" << "motorcyc2.wav" << QRect(5520, 600, 255, 270);
        QTest::newRow("Mach I") << 24 << "Mustang Mach I" << "porche.wav" << QRect(5520, 1680, 255, 270);
        QTest::newRow("Cobra") << 25 << "Ford Cobra" << "stealth.wav" << QRect(5520, 2040, 255, 270);
        QTest::newRow("apostrophe") << 27 << "Rev n' Run" << "revnrun.wav" << QRect(5520, 2760, 255, 270);
        QTest::newRow("last") << 28 << "Going By" << "goingby.wav" << QRect(5520, 3120, 255, 270);
    }
    void effectTable()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, file);
        QFETCH(QRect, twips);
        QCOMPARE(QString(SoundEffectTable()[index].label), label);
        QCOMPARE(QString(SoundEffectTable()[index].file), file);
        Sounds s;
        QPushButton* b = s.effect(index);
        QVERIFY(b);
        QVERIFY(b->text().isEmpty());
        QCOMPARE(b->accessibleName(), label);
        QCOMPARE(b->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        auto* l = s.panel()->findChild<QLabel*>(QStringLiteral("lblSound(%1)").arg(index));
        QVERIFY(l);
        QCOMPARE(l->text(), label);
        QCOMPARE(l->pos(), QPoint(TwipsToPx(twips.x() + 360), TwipsToPx(twips.y())));
        QVERIFY(l->font().bold());
    }

    // The menu item centres the panel over the photograph, in front, focus on "Close"; the
    // main window stays usable.
    void showAndClose()
    {
        Sounds s;
        QCOMPARE(s.panel()->findChildren<QPushButton*>(QRegularExpression("^SSCommand2\\(")).size(), 29);
        QCOMPARE(s.named("SSCommand3")->text(), QString("Stop"));
        QCOMPARE(s.named("SSCommand1")->text(), QString("Close"));
        QVERIFY(!s.panel()->isVisible());
        s.f->menuItem("mnuSound")->trigger();
        QVERIFY(s.panel()->isVisible());
        QCOMPARE(s.panel()->pos(), QPoint((800 - s.panel()->width()) / 2, s.f->image4()->y()));
        QCOMPARE(s.panel()->parentWidget()->children().last(), s.panel());
        QCOMPARE(s.f->focusWidget(), static_cast<QWidget*>(s.named("SSCommand1")));
        QVERIFY(s.f->isEnabled());
        QTest::mouseClick(s.named("SSCommand1"), Qt::LeftButton);
        QVERIFY(!s.panel()->isVisible());
    }

    // A click plays the effect through the main window's media control, to its end; a second
    // click cuts the first sound off; "Stop" ends it; "Close" lets it play on.
    void playing()
    {
        Sounds s;
        s.f->menuItem("mnuSound")->trigger();
        QSignalSpy finished(s.media(), &MediaControl::finished);
        s.click(0);
        QCOMPARE(g.gsWavFile, QString("E:\\wav\\backfrng.wav"));
        QCOMPARE(s.media()->deviceType(), QString("WaveAudio"));
        QCOMPARE(s.media()->fileName(), s.env.discFolder() + "/wav/backfrng.wav");
        QVERIFY(s.media()->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);

        // Two quick clicks: the first sound is cut off, the second plays to its end.
        finished.clear();
        s.click(0);
        s.click(1);
        QCOMPARE(s.media()->fileName(), s.env.discFolder() + "/wav/car_door.wav");
        QVERIFY(s.media()->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);

        // Stop closes the device; again with nothing playing, nothing happens.
        QTest::mouseClick(s.named("SSCommand3"), Qt::LeftButton);
        QVERIFY(!s.media()->isOpen());
        QTest::mouseClick(s.named("SSCommand3"), Qt::LeftButton);
        QVERIFY(!s.media()->isOpen());

        // Close while a sound plays: the panel goes, the sound plays to its end.
        finished.clear();
        s.click(0);
        QTest::mouseClick(s.named("SSCommand1"), Qt::LeftButton);
        QVERIFY(!s.panel()->isVisible());
        QVERIFY(s.media()->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);
        QVERIFY(s.env.boxes->shown.isEmpty());
    }

    // Without a "\wav\" folder every button reports "ER038" and the panel stays.
    void missingWavFolder()
    {
        Sounds s;
        QTemporaryDir root;
        g.gsDataRoot = root.path();
        s.f->menuItem("mnuSound")->trigger();
        for (int i = 0; i < kSoundEffects; ++i)
            s.click(i);
        QCOMPARE(s.errors("ER038"), kSoundEffects);
        QCOMPARE(s.env.boxes->shown.size(), kSoundEffects);
        QVERIFY(s.panel()->isVisible());
        QVERIFY(!s.media()->isPlaying());
    }

    // A wave file that is empty, text, or cut inside its header is "ER038" (at the click, or
    // as soon as the player finds out); one cut inside its samples plays what there is.  The
    // next click works either way.
    void badWaveFiles_data()
    {
        QTest::addColumn<int>("keep");     // bytes of the good file kept; -1: a text file
        QTest::addColumn<bool>("reported");
        QTest::newRow("empty") << 0 << true;
        QTest::newRow("text file") << -1 << true;
        QTest::newRow("cut in its header") << 30 << true;
        QTest::newRow("cut in its samples") << 4000 << false;
    }
    void badWaveFiles()
    {
        QFETCH(int, keep);
        QFETCH(bool, reported);
        Sounds s;
        QTemporaryDir root;
        const QByteArray good = mediatest::ReadBytes(s.env.discFolder() + "/wav/backfrng.wav");
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/backfrng.wav"),
                                      keep < 0 ? QByteArray("Backfiring, as text.\r\n") : good.left(keep)));
        QVERIFY(mediatest::WriteBytes(root.filePath("wav/car_door.wav"), good));
        g.gsDataRoot = root.path();
        s.f->menuItem("mnuSound")->trigger();
        QSignalSpy finished(s.media(), &MediaControl::finished);
        s.click(0);
        if (reported) {
            QTRY_VERIFY_WITH_TIMEOUT(s.errors("ER038") == 1, kPlayTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);
            QVERIFY(s.env.boxes->shown.isEmpty());
        }
        finished.clear();
        s.click(1);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);
        QCOMPARE(s.env.boxes->shown.size(), reported ? 1 : 0);
    }

    // Clicks as fast as events arrive, across good and missing files: no crash, no stray box,
    // and the last click plays.
    void rapidClicks()
    {
        Sounds s;
        s.f->menuItem("mnuSound")->trigger();
        for (int n = 0; n < 60; ++n) {
            s.click(n % 2);
            QCoreApplication::processEvents();
        }
        s.click(2); // not on the small disc
        s.click(1);
        QCOMPARE(s.errors("ER038"), 1);
        QCOMPARE(s.env.boxes->shown.size(), 1);
        QSignalSpy finished(s.media(), &MediaControl::finished);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kPlayTimeout);
    }
};

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
