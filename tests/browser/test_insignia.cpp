// SPDX-License-Identifier: GPL-3.0-or-later
// The insignia and clip-art boxes and the clicks on the photograph, driven through the main
// window's real controls on the small sample disc: which picture each box takes, where it
// goes, what a failed load leaves, the refresh on a change of selection, the clipboard offer
// of a right press, and the walk through the collection by clicks on the photograph.
#include "browser/insignia.h"
#include "controls/panel3d.h"
#include "controls/picturebox.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/screen.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

// Lets Insignia serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(kg::Insignia)

namespace {

// Adds box lookup, button presses and error-code extraction to the shared main-window fixture.
struct Browser : kgtest::MainWindowFixture {
    QString caption() const { return f->panYear()->caption(); }
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Finds the box by the object name from InsigniaBoxName; gives null if no child has that name.
    PictureBox* box(Insignia which) const { return f->findChild<PictureBox*>(InsigniaBoxName(which)); }
    // A mouse click, which also moves the focus; nothingSelected uses click() so the focus stays
    // put.
    void press(Insignia which) { QTest::mouseClick(f->button(InsigniaButtonName(which)), Qt::LeftButton); }
    void clickYear(int k) { QTest::mouseClick(f->yearButton(k), Qt::LeftButton); }
    void clickPhoto(Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(f->image4(), button); }
    // Takes the five characters after the "Error number: " prefix of each prompt, e.g. "Error
    // number: ER022 ..." gives "ER022"; a prompt without that prefix yields unrelated text.
    QStringList errors() const
    {
        QStringList codes;
        for (const MsgBoxCall& c : env.boxes->shown)
            codes << c.prompt.mid(QStringLiteral("Error number: ").size(), 5);
        return codes;
    }
    // Where the placement rule puts a box of this size.
    QPoint expectedPlace(Insignia which) const
    {
        const QRect image = f->image4()->geometry();
        const int frameTop = f->frame1()->y();
        const QSize s = box(which)->size();
        switch (which) {
        case Insignia::Nose: return {image.width() - s.width() + 8, frameTop - s.height() - 1};
        case Insignia::Rear: return {image.left() + 1, frameTop - s.height() - 1};
        case Insignia::Side: return {(image.width() - s.width()) / 2, frameTop - s.height() - 1};
        case Insignia::Script: return {image.left() + 1, image.top() + 50};
        case Insignia::ClipArt: return {image.width() - s.width() + 6, image.top()};
        }
        // Reached only for a value outside the five cases.
        return {};
    }
};

} // namespace

class TestInsignia : public QObject {
    Q_OBJECT
private slots:
    // Maps a box and a year-panel caption to a picture path below the data root, with backslashes.
    // The trailing blank matters: "Mallett Cars" without it gives embllf.jpg, and years with no
    // emblem get a placeholder from graphics.
    void pictureTables_data()
    {
        QTest::addColumn<Insignia>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        // Captions and paths are written as Latin-1 literals and converted once here.
        const auto row = [](const char* name, Insignia w, const char* caption, const char* picture) {
            QTest::newRow(name) << w << QString::fromLatin1(caption) << QString::fromLatin1(picture);
        };
        using I = Insignia;
        row("nose ZR-1", I::Nose, "1990-1995 ZR-1 ", "\\embfront\\EMBZR1f.jpg");
        row("nose ski boat", I::Nose, "Malibu Kestrana Ski Boat ", "\\embfront\\EMB96f.jpg");
        row("nose C12", I::Nose, "Callaway C12 ", "\\embfront\\EMBc12f.jpg");
        row("nose twin-turbo", I::Nose, "Callaway Twin-Turbo ", "\\embfront\\EMBcwf.jpg");
        row("nose Gisser", I::Nose, "Gisser Automotive Concepts ", "\\graphics\\nonose.jpg");
        row("nose Lingenfelter", I::Nose, "Lingenfelter Cars ", "\\embfront\\EMB99f.jpg");
        row("nose Mallett", I::Nose, "Mallett Cars ", "\\embfront\\EMB99f.jpg");
        row("nose race cars", I::Nose, "Race Cars ", "\\embfront\\EMBRacef.jpg");
        row("nose 1953", I::Nose, "1953", "\\embfront\\emb53f.jpg");
        row("nose 2001", I::Nose, "2001", "\\embfront\\emb01f.jpg");
        row("nose without the blank", I::Nose, "Mallett Cars", "\\embfront\\embllf.jpg");
        row("rear 1953", I::Rear, "1953", "\\graphics\\norear.jpg");
        row("rear 1954", I::Rear, "1954", "\\graphics\\norear.jpg");
        row("rear 1955", I::Rear, "1955", "\\graphics\\norear.jpg");
        row("rear 1956", I::Rear, "1956", "\\embrear\\emb56r.jpg");
        row("rear 1974", I::Rear, "1974", "\\graphics\\norear.jpg");
        row("rear 1975", I::Rear, "1975", "\\embrear\\emb75r.jpg");
        row("rear ZR-1", I::Rear, "1990-1995 ZR-1 ", "\\embrear\\embZR1r.jpg");
        row("rear ski boat", I::Rear, "Malibu Kestrana Ski Boat ", "\\embrear\\emb96r.jpg");
        row("rear C12", I::Rear, "Callaway C12 ", "\\embrear\\embc12r.jpg");
        row("rear twin-turbo", I::Rear, "Callaway Twin-Turbo ", "\\embrear\\embcwr.jpg");
        row("rear Gisser", I::Rear, "Gisser Automotive Concepts ", "\\graphics\\norear.jpg");
        row("rear Lingenfelter", I::Rear, "Lingenfelter Cars ", "\\embrear\\emb99r.jpg");
        row("rear Mallett", I::Rear, "Mallett Cars ", "\\embrear\\emb99r.jpg");
        row("rear race cars", I::Rear, "Race Cars ", "\\embrear\\embcer.jpg");
        row("rear 2000", I::Rear, "2000", "\\embrear\\emb00r.jpg");
        row("side 1953", I::Side, "1953", "\\graphics\\noside.jpg");
        row("side 1955", I::Side, "1955", "\\graphics\\noside.jpg");
        row("side 1981", I::Side, "1981", "\\graphics\\noside.jpg");
        row("side 1990", I::Side, "1990", "\\embside\\emb90s.jpg");
        row("side 1991", I::Side, "1991", "\\embside\\emb91s.jpg");
        // 1992, 1994 and 1995 reuse the 1991 side emblem, while 1993 has its own.
        row("side 1992", I::Side, "1992", "\\embside\\emb91s.jpg");
        row("side 1993", I::Side, "1993", "\\embside\\emb93s.jpg");
        row("side 1994", I::Side, "1994", "\\embside\\emb91s.jpg");
        row("side 1995", I::Side, "1995", "\\embside\\emb91s.jpg");
        row("side 1996", I::Side, "1996", "\\embside\\emb96s.jpg");
        row("side ZR-1", I::Side, "1990-1995 ZR-1 ", "\\embside\\embzr1s.jpg");
        row("side ski boat", I::Side, "Malibu Kestrana Ski Boat ", "\\graphics\\noside.jpg");
        row("side C12", I::Side, "Callaway C12 ", "\\embside\\embc12s.jpg");
        row("side twin-turbo", I::Side, "Callaway Twin-Turbo ", "\\graphics\\noside.jpg");
        row("side Gisser", I::Side, "Gisser Automotive Concepts ", "\\graphics\\noside.jpg");
        row("side Lingenfelter", I::Side, "Lingenfelter Cars ", "\\graphics\\noside.jpg");
        row("side Mallett", I::Side, "Mallett Cars ", "\\embside\\embmlets.jpg");
        row("side race cars", I::Side, "Race Cars ", "\\embside\\embces.jpg");
        row("script ZR-1", I::Script, "1990-1995 ZR-1 ", "\\SCRIPTS\\SCRIzr1.jpg");
        row("script ski boat", I::Script, "Malibu Kestrana Ski Boat ", "\\SCRIPTS\\SCRIsk.jpg");
        row("script C12", I::Script, "Callaway C12 ", "\\SCRIPTS\\SCRIC12.jpg");
        row("script twin-turbo", I::Script, "Callaway Twin-Turbo ", "\\SCRIPTS\\SCRIcw.jpg");
        row("script Gisser", I::Script, "Gisser Automotive Concepts ", "\\SCRIPTS\\SCRIgs.jpg");
        row("script Lingenfelter", I::Script, "Lingenfelter Cars ", "\\SCRIPTS\\SCRIfl.jpg");
        row("script Mallett", I::Script, "Mallett Cars ", "\\SCRIPTS\\SCRIfm.jpg");
        row("script race cars", I::Script, "Race Cars ", "\\SCRIPTS\\SCRIRace.jpg");
        row("script 2001", I::Script, "2001", "\\scripts\\scri01.jpg");
        row("clip art ski boat", I::ClipArt, "Malibu Kestrana Ski Boat ", "\\ClipArt\\skkesta.jpg");
        row("clip art twin-turbo", I::ClipArt, "Callaway Twin-Turbo ", "\\ClipArt\\cwkesta.jpg");
        row("clip art ZR-1", I::ClipArt, "1990-1995 ZR-1 ", "\\ClipArt\\ZRkesta.jpg");
        row("clip art 1953", I::ClipArt, "1953", "\\ClipArt\\1953.jpg");
        row("clip art 2000", I::ClipArt, "2000", "\\ClipArt\\2000.jpg");
        row("clip art C12", I::ClipArt, "Callaway C12 ", "\\ClipArt\\Call.jpg");
    }
    // InsigniaPicture is called directly with no window, so only the mapping is tested.
    void pictureTables()
    {
        QFETCH(Insignia, which);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        QCOMPARE(InsigniaPicture(which, caption), picture);
    }

    // 1953 has a picture for every box on the fixture (the rear and side placeholders).
    void toggleAndPlace()
    {
        Browser b;
        b.clickYear(1);
        // Each press shows its box at the placement rule's position and sized to its picture, and
        // every box but clip art moves the focus to the next year.
        for (Insignia which : kAllInsignia) {
            PictureBox* box = b.box(which);
            b.press(which);
            QVERIFY2(box->isVisible(), InsigniaBoxName(which));
            QVERIFY(box->hasPicture());
            QCOMPARE(box->pos(), b.expectedPlace(which));
            // The box is its picture plus one frame width on every side, so the picture is not
            // scaled.
            QCOMPARE(box->size(), box->picture().size() + QSize(2 * box->frameWidth(), 2 * box->frameWidth()));
            if (which != Insignia::ClipArt)
                QCOMPARE(b.focused(), QStringLiteral("cmdYR(2)"));
        }
        QVERIFY(b.env.boxes->shown.isEmpty());
        // A second press hides the box; so does a click on a box, which moves the focus on.
        b.press(Insignia::Nose);
        QVERIFY(!b.box(Insignia::Nose)->isVisible());
        b.press(Insignia::ClipArt);
        QVERIFY(!b.box(Insignia::ClipArt)->isVisible());
        // The focus is moved elsewhere first, so landing on cmdYR(2) shows that the click on the
        // box sets the focus itself.
        b.f->yearButton(9)->setFocus();
        QTest::mouseClick(b.box(Insignia::Script), Qt::LeftButton);
        QVERIFY(!b.box(Insignia::Script)->isVisible());
        QCOMPARE(b.focused(), QStringLiteral("cmdYR(2)"));
        QVERIFY(b.box(Insignia::Rear)->isVisible());
    }

    // With nothing selected every button does nothing: no box, no message, no focus change.
    void nothingSelected()
    {
        Browser b;
        b.f->yearButton(7)->setFocus();
        for (Insignia which : kAllInsignia) {
            // QAbstractButton::click() does not take the focus, so the final focus check sees only
            // what the handler did.
            b.f->button(InsigniaButtonName(which))->click(); // a click that leaves the focus where it is
            QVERIFY(!b.box(which)->isVisible());
        }
        QCOMPARE(b.focused(), QStringLiteral("cmdYR(7)"));
        QVERIFY(b.env.boxes->shown.isEmpty());
    }

    // A missing picture: its code, and the box rule (the nose emblem, script and a clip art
    // pressed for hide; the rear and side emblems and a refreshed clip art keep the picture
    // they had).
    void failedLoads_data()
    {
        QTest::addColumn<Insignia>("which");
        QTest::addColumn<int>("shownOn");
        QTest::addColumn<int>("failsOn");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("nose") << Insignia::Nose << 1 << 4 << "ER022" << false;
        QTest::newRow("script") << Insignia::Script << 1 << 2 << "ER021" << false;
        QTest::newRow("rear") << Insignia::Rear << 4 << 46 << "ER041" << true;
        QTest::newRow("side") << Insignia::Side << 4 << 46 << "ER042" << true;
        QTest::newRow("clip art refresh") << Insignia::ClipArt << 1 << 3 << "ER024" << true;
        QTest::newRow("clip art button") << Insignia::ClipArt << 0 << 3 << "ER035" << false;
        QTest::newRow("nose button") << Insignia::Nose << 0 << 4 << "ER022" << false;
    }
    void failedLoads()
    {
        QFETCH(Insignia, which);
        QFETCH(int, shownOn);
        QFETCH(int, failsOn);
        QFETCH(QString, code);
        QFETCH(bool, keeps);
        Browser b;
        QImage before;
        if (shownOn) {
            b.clickYear(shownOn);
            b.press(which);
            QVERIFY(b.box(which)->isVisible());
            before = b.box(which)->picture();
            const QPoint place = b.box(which)->pos();
            b.clickYear(failsOn); // the refresh fails
            // Even a failed refresh leaves the box where it was.
            QCOMPARE(b.box(which)->pos(), place);
        } else {
            b.clickYear(failsOn);
            b.press(which);
        }
        // Exactly one message, carrying this code.
        QCOMPARE(b.errors(), QStringList{code});
        QCOMPARE(b.box(which)->isVisible(), keeps);
        if (keeps)
            QCOMPARE(b.box(which)->picture(), before);
        // The program goes on: the next year shows its photograph and the box again.
        b.clickYear(1);
        QVERIFY(b.f->image4()->isVisible());
    }

    // A picture file that exists but does not decode gives ER022 and a hidden box; a file on the
    // disc then loads again.
    void corruptPicture()
    {
        Browser b;
        QTemporaryDir other;
        QDir().mkpath(other.filePath("embfront"));
        QFile bad(other.filePath("embfront/emb53f.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Bytes that are not a loadable picture, so loading fails after the file is found.
        bad.write("\xff\xd8\xff\xe0 not really a picture");
        bad.close();
        // Drive E maps to the sample disc and F to the temporary folder.
        kgtest::Environment::SetDrives("E=" + b.env.discFolder() + ";F=" + other.path());
        b.clickYear(1);
        // Switched after the year click, so the photograph still comes from the disc and only the
        // nose emblem is read from F.
        g.gsDataRoot = QStringLiteral("F:");
        b.press(Insignia::Nose);
        QCOMPARE(b.errors(), QStringList{"ER022"});
        QVERIFY(!b.box(Insignia::Nose)->isVisible());
        g.gsDataRoot = QStringLiteral("E:");
        b.press(Insignia::Nose);
        QVERIFY(b.box(Insignia::Nose)->isVisible());
    }

    // On a year change a shown box loads that year's picture, keeps its place and is raised above
    // widgets shown over it; hidden boxes stay hidden.
    void refreshOnSelection()
    {
        Browser b;
        b.clickYear(1);
        b.press(Insignia::Nose);
        const QImage nose53 = b.box(Insignia::Nose)->picture();
        // Created after the box, so it starts above the box in the client area's stacking order;
        // the client area owns it.
        auto* cover = new QWidget(b.f->clientArea()); // something shown over the box meanwhile
        cover->setGeometry(b.box(Insignia::Nose)->geometry());
        cover->show();
        b.clickYear(2); // 1954: its own nose emblem, in place and in front
        // QWidget::raise moves a widget to the end of its parent's children, so the box being last
        // shows it was raised.
        QCOMPARE(b.f->clientArea()->children().last(), b.box(Insignia::Nose));
        QVERIFY(b.box(Insignia::Nose)->isVisible());
        QVERIFY(b.box(Insignia::Nose)->picture() != nose53);
        QCOMPARE(b.box(Insignia::Nose)->pos(), b.expectedPlace(Insignia::Nose));
        QVERIFY(!b.box(Insignia::Rear)->isVisible()); // hidden boxes stay hidden
        b.press(Insignia::Side);
        QVERIFY(b.box(Insignia::Side)->isVisible());
        QVERIFY(b.env.boxes->shown.isEmpty());
        // A selection with none of these pictures hides every box.
        b.f->menuItem("mnuMiscellany")->trigger();
        for (Insignia which : kAllInsignia)
            QVERIFY(!b.box(which)->isVisible());
    }

    // The clip art's name comes from the caption, but the selection's photo code stays, so
    // the photographs still step within the selection afterwards.
    void clipArtKeepsPhotoCode()
    {
        Browser b;
        b.f->menuItem("mnuSpecialty(1)")->trigger(); // Callaway Twin-Turbo: CCA, CCB
        // Fails with ER035, but gsCatCode keeps the selection's code "CC".
        b.press(Insignia::ClipArt);                  // cwkesta.jpg is not on the fixture
        QCOMPARE(b.errors(), QStringList{"ER035"});
        QCOMPARE(g.gsCatCode, QStringLiteral("CC"));
        SpinButton* spin = b.f->spinButton1();
        // The up arrow reaches the second photograph of the same selection.
        QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upRect().center());
        QVERIFY(g.gsPhotoFile.endsWith(QLatin1String("CCB.JPG")));
    }

    // answer is the button value that the message-box recorder returns to the program.
    void rightPressCopiesPicture_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("copied");
        QTest::newRow("yes") << int(mb::Yes) << true;
        QTest::newRow("no") << int(mb::No) << false;
    }
    // A right press records "2" in gsMouseBtn and asks once; Yes puts the box's picture on the
    // clipboard, No leaves the clipboard text alone.
    void rightPressCopiesPicture()
    {
        QFETCH(int, answer);
        QFETCH(bool, copied);
        Browser b;
        b.clickYear(1);
        b.press(Insignia::ClipArt);
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        // Set before the press, so the question receives this reply.
        b.env.boxes->answer(answer);
        QTest::mouseClick(b.box(Insignia::ClipArt), Qt::RightButton);
        QCOMPARE(g.gsMouseBtn, QStringLiteral("2"));
        QCOMPARE(b.env.boxes->shown.size(), 1);
        const MsgBoxCall& ask = b.env.boxes->shown.first();
        QCOMPARE(ask.prompt, QStringLiteral("Would you like to copy this image to the Windows Clipboard?"));
        QCOMPARE(ask.buttons, mb::YesNo | mb::Question);
        QCOMPARE(ask.title, QStringLiteral("The Kestrana Gallerion 2001"));
        QCOMPARE(g.giAnswer, answer);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (copied) {
            // Both images are converted to RGB32 because the clipboard may return the image in
            // another pixel format.
            QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32),
                     b.box(Insignia::ClipArt)->picture().convertToFormat(QImage::Format_RGB32));
        } else {
            QCOMPARE(clipboard->text(), QStringLiteral("held before"));
        }
        QVERIFY(b.box(Insignia::ClipArt)->isVisible()); // a right press does not hide the box
        // Any other button asks nothing.
        QTest::mouseClick(b.box(Insignia::ClipArt), Qt::MiddleButton);
        // A middle press records a blank in gsMouseBtn and asks nothing.
        QCOMPARE(g.gsMouseBtn, QStringLiteral(" "));
        QCOMPARE(b.env.boxes->shown.size(), 1);
    }

    // Each click on the photograph moves the selection one place along a fixed walk: through the
    // years, into the categories after 2001, through menu rows, and back to 1953.
    void walk_data()
    {
        QTest::addColumn<QString>("start"); // a year button "y<k>", a menu item, or "" for none
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("focus");
        QTest::newRow("nothing selected") << "" << QStringList{"1953", "1954"} << QStringList{"cmdYR(2)", "cmdYR(3)"};
        // 1983 has no button, so the walk goes from 1982 to 1984, whose next button is 32.
        QTest::newRow("1982 to 1984") << "y30" << QStringList{"1984"} << QStringList{"cmdYR(32)"};
        QTest::newRow("1999 to 2000") << "y46" << QStringList{"2000", "2001"} << QStringList{"cmdYR(48)", "cmdYR(1)"};
        QTest::newRow("2001 into the categories")
            << "y48" << QStringList{"1990-1995 ZR-1 ", "Callaway C12 ", "Callaway Twin-Turbo "}
            << QStringList{"cmdYR(1)", "cmdYR(1)", "cmdYR(1)"};
        QTest::newRow("into the menu rows") << "mnuSpecialty(2)"
                                            << QStringList{"Additional Clip Art ", "Ferrowyn Art Print "}
                                            << QStringList{"cmdYR(1)", "cmdYR(1)"};
        QTest::newRow("top ten back to 1953") << "mnuTopTen" << QStringList{"1953", "1954"}
                                              << QStringList{"cmdYR(2)", "cmdYR(3)"};
        QTest::newRow("miscellany to top ten") << "mnuMiscellany" << QStringList{"Top Ten Kestrana People ", "1953"}
                                               << QStringList{"cmdYR(1)", "cmdYR(2)"};
        // A selection outside the walk restarts it at 1953.
        QTest::newRow("not in the walk") << "mnuMus(2)" << QStringList{"1953"} << QStringList{"cmdYR(2)"};
    }
    void walk()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, focus);
        Browser b;
        if (start.startsWith(u'y'))
            b.clickYear(start.mid(1).toInt());
        else if (!start.isEmpty())
            b.f->menuItem(start)->trigger();
        for (int i = 0; i < captions.size(); ++i) {
            // The number is set to 7 and gbStepFwd to true before each click, so the checks below
            // show that the click resets the number, clears the flag and zeroes giPhoto.
            b.f->panPhoto()->setCaption(QStringLiteral("7"));
            g.gbStepFwd = true;
            b.clickPhoto();
            QCOMPARE(b.caption(), captions[i]);
            QCOMPARE(b.focused(), focus[i]);
            QCOMPARE(b.f->panPhoto()->caption(), QStringLiteral("1"));
            QCOMPARE(g.giPhoto, 0);
            QVERIFY(!g.gbStepFwd);
            // The mouse pointer must be back to the default after the selection is shown.
            QCOMPARE(MousePointer(), Pointer::Default);
        }
    }
};

QTEST_MAIN(TestInsignia)
#include "test_insignia.moc"
