// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-saver photo window, opened by a right-click on the photograph of the main
// window on the small sample disc, with a temporary program folder: its controls, the add
// and remove buttons following the photograph on display, the files it writes and deletes,
// failed adds, the clipboard, and closing it from outside.
#include "browser/hooks.h"
#include "controls/gauge.h"
#include "controls/spinbutton.h"
#include "controls/stretchimage.h"
#include "copies/ssphoto.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "system/twips.h"
#include "system/screen.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kg;

namespace {

struct Photos : kgtest::MainWindowFixture {
    Photos()
    {
        // The program folder ships the opening emblem in its "graphics" folder.
        QDir(env.programFolder()).mkpath("graphics");
        QFile::copy(env.discFolder() + "/graphics/C5EMBLEM.jpg", programFile("graphics/C5EMBLEM.jpg"));
    }
    ~Photos() { CloseScreenSaverPhotoWindow(); }

    QString programFile(const QString& relative) const { return env.programFolder() + '/' + relative; }
    QStringList selection() const
    {
        QStringList names = QDir(programFile("sskestas")).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    FrmSSPhoto* open()
    {
        QTest::mouseClick(f->image4(), Qt::RightButton);
        return LoadedSSPhotoWindow();
    }
    QPushButton* button(const char* name) const { return LoadedSSPhotoWindow()->button(QLatin1String(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // "+" when add is the enabled button, "-" when remove is.
    QString offered() const
    {
        const bool add = button("SSCommand7")->isEnabled(), remove = button("SSCommand8")->isEnabled();
        return add == remove ? QStringLiteral("both or neither") : add ? QStringLiteral("+") : QStringLiteral("-");
    }
    void step() { QTest::mouseClick(f->spinButton1(), Qt::LeftButton, {}, f->spinButton1()->upRect().center()); }
    QString lastPrompt() const { return env.boxes->shown.isEmpty() ? QString() : env.boxes->shown.last().prompt; }
};

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class TestSSPhoto : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls()
    {
        Photos p;
        QVERIFY(!QDir(p.programFile("sskestas")).exists());
        FrmSSPhoto* w = p.open();
        QVERIFY(w && w->isVisible());
        QVERIFY(QDir(p.programFile("sskestas")).exists());
        QVERIFY(p.f->isVisible() && p.f->isEnabled()); // the main window stays usable
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("The Kestrana Gallerion"));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->size(), QSize(TwipsToPx(4065), TwipsToPx(5295)));
        QCOMPARE(w->frameGeometry().center().x() / 10, QRect(0, 0, 800, 600).center().x() / 10);
        QCOMPARE(w->findChild<QLineEdit*>("Text4")->text(), QStringLiteral("Screen Saver Photo Selection"));
        QCOMPARE(w->findChild<QWidget*>("ProgressGuage")->geometry(), TwipsRect(240, 2880, 3615, 375));
        const QList<std::tuple<const char*, const char*, QRect>> buttons{
            {"SSCommand7", "Add this photo to list", TwipsRect(240, 3360, 3615, 375)},
            {"SSCommand8", "Remove this photo from list", TwipsRect(240, 3720, 3615, 375)},
            {"SSCommand2", "Remove all photos from the list", TwipsRect(240, 4080, 3615, 375)},
            {"SSCommand3", "Copy this photo to Clipboard", TwipsRect(240, 4440, 3615, 375)},
            {"SSCommand1", "Help", TwipsRect(240, 4800, 1815, 375)},
            {"SSCommand9", "Exit", TwipsRect(2040, 4800, 1815, 375)},
        };
        for (const auto& [name, caption, place] : buttons) {
            QCOMPARE(p.button(name)->text(), QString::fromLatin1(caption));
            QCOMPARE(p.button(name)->accessibleName(), QString::fromLatin1(caption));
            QCOMPARE(p.button(name)->geometry(), place);
        }
        // A second right-click (the folder exists now) shows the same window.
        QCOMPARE(p.open(), w);

        p.click("SSCommand1");
        QVERIFY(p.lastPrompt().startsWith(QLatin1String("Use this form to add or remove Kestrana photos from the\r\n"
                                                         "Kestrana Gallerion Screen Saver play list.")));
        QVERIFY(p.lastPrompt().endsWith(QLatin1String("re-install the \r\nScreen Saver and choose the Select All Photos option.")));
        QCOMPARE(p.env.boxes->shown.last().buttons, mb::OKOnly);
    }

    // Before anything is selected the photograph on display is the opening emblem.
    void addAndRemoveOpeningEmblem()
    {
        Photos p;
        p.open();
        QCOMPARE(p.offered(), QStringLiteral("+"));
        p.click("SSCommand7");
        QCOMPARE(p.lastPrompt(), QStringLiteral("Photo Successfully Copied!"));
        QCOMPARE(p.env.boxes->shown.last().buttons, mb::OKOnly | mb::Exclamation);
        QCOMPARE(p.selection(), QStringList{"C5EMBLEM.jpg"});
        QCOMPARE(Digest(p.programFile("sskestas/C5EMBLEM.jpg")), Digest(p.programFile("graphics/C5EMBLEM.jpg")));
        QCOMPARE(p.offered(), QStringLiteral("-"));
        QCOMPARE(LoadedSSPhotoWindow()->ProgressGuage()->percent(), 100);
        p.click("SSCommand8");
        QCOMPARE(p.lastPrompt(), QStringLiteral("Photo Successfully Removed!"));
        QVERIFY(p.selection().isEmpty());
        QCOMPARE(p.offered(), QStringLiteral("+"));
        QCOMPARE(LoadedSSPhotoWindow()->ProgressGuage()->percent(), 0);
    }

    // The buttons follow the photograph on display while the user steps and selects.
    void buttonsFollowThePhotograph()
    {
        Photos p;
        p.open();
        QTest::mouseClick(p.f->yearButton(1), Qt::LeftButton); // 1953: 53A
        QCOMPARE(p.offered(), QStringLiteral("+"));
        p.click("SSCommand7");
        QCOMPARE(p.selection(), QStringList{"53A.JPG"});
        QCOMPARE(g.gsCopyDst, p.env.programFolder() + "\\sskestas\\53A.JPG");
        p.step(); // 53B
        QCOMPARE(p.offered(), QStringLiteral("+"));
        p.step();
        p.step(); // back round to 53A
        QCOMPARE(p.offered(), QStringLiteral("-"));
        QTest::mouseClick(p.f->yearButton(2), Qt::LeftButton);
        QCOMPARE(p.offered(), QStringLiteral("+"));
        QTest::mouseClick(p.f->yearButton(1), Qt::LeftButton);
        QCOMPARE(p.offered(), QStringLiteral("-"));
        // Opened anew on a photograph already in the selection, only remove is offered.
        p.click("SSCommand9");
        QVERIFY(!LoadedSSPhotoWindow());
        p.open();
        QCOMPARE(p.offered(), QStringLiteral("-"));
        // A photo removed outside the program is gone already: removing it is no failure.
        QFile::remove(p.programFile("sskestas/53A.JPG"));
        p.click("SSCommand8");
        QCOMPARE(p.lastPrompt(), QStringLiteral("Photo Successfully Removed!"));
        QCOMPARE(p.offered(), QStringLiteral("+"));
    }

    void removeAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mb::Yes);
        QTest::newRow("no") << int(mb::No);
    }
    void removeAll()
    {
        QFETCH(int, answer);
        Photos p;
        p.open();
        QTest::mouseClick(p.f->yearButton(1), Qt::LeftButton);
        p.click("SSCommand7");
        p.step();
        p.click("SSCommand7");
        // Other files in the selection folder are not the remove-all's to delete.
        QFile notes(p.programFile("sskestas/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        QDir(p.programFile("sskestas")).mkdir("kept.jpg");
        p.env.boxes->answer(answer);
        p.click("SSCommand2");
        const MsgBoxCall ask = p.env.boxes->shown.at(p.env.boxes->shown.size() - (answer == mb::Yes ? 2 : 1));
        QCOMPARE(ask.prompt, QStringLiteral("Would you like to remove all photos from the Kestrana Gallerion Screen Saver list?"));
        QCOMPARE(ask.buttons, mb::YesNo | mb::Question);
        if (answer == mb::No) {
            QCOMPARE(p.selection(), (QStringList{"53A.JPG", "53B.JPG", "notes.txt"}));
            QVERIFY(p.button("SSCommand2")->isEnabled());
            return;
        }
        QCOMPARE(p.lastPrompt(), QStringLiteral("All Photos Successfully Removed!\r\n\r\nYou must re-install the Kestrana "
                                                "Gallerion Screen Saver \r\nif you have previously installed it to play "
                                                "Selected Photos."));
        QCOMPARE(p.selection(), QStringList{"notes.txt"});
        QVERIFY(QDir(p.programFile("sskestas/kept.jpg")).exists());
        QCOMPARE(p.offered(), QStringLiteral("+"));
        // Remove all stays disabled while the window is open, even after a new add ...
        QVERIFY(!p.button("SSCommand2")->isEnabled());
        p.click("SSCommand7");
        QVERIFY(!p.button("SSCommand2")->isEnabled());
        // ... and is back when it is opened again.
        LoadedSSPhotoWindow()->close();
        QVERIFY(!LoadedSSPhotoWindow());
        p.open();
        QVERIFY(p.button("SSCommand2")->isEnabled());
    }

    // A failed add shows the failure's own text, not the success message; the buttons stay
    // as they were and the selection folder holds nothing new.
    void failedAdd_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::newRow("source missing") << "source";
        QTest::newRow("no selection folder") << "folder";
    }
    void failedAdd()
    {
        QFETCH(QString, breakage);
        Photos p;
        p.open();
        if (breakage == QLatin1String("source")) {
            QFile::remove(p.programFile("graphics/C5EMBLEM.jpg"));
        } else {
            QDir(p.programFile("sskestas")).removeRecursively();
            QFile blocker(p.programFile("sskestas"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        p.click("SSCommand7");
        QCOMPARE(p.env.boxes->shown.size(), 1);
        QVERIFY(p.lastPrompt() != QLatin1String("Photo Successfully Copied!"));
        QVERIFY(p.lastPrompt().contains(breakage == QLatin1String("source") ? QLatin1String("File not found")
                                                                           : QLatin1String("Path not found")));
        QCOMPARE(p.env.boxes->shown.last().buttons, mb::OKOnly);
        QCOMPARE(p.offered(), QStringLiteral("+"));
        if (breakage == QLatin1String("source"))
            QVERIFY(p.selection().isEmpty());
        else
            QCOMPARE(QFileInfo(p.programFile("sskestas")).size(), 0);
        QCOMPARE(MousePointer(), Pointer::Default);
    }

    // The slide show closing the window while an add is still copying: the copy is abandoned
    // whole, no success is reported, and the window goes once the add has returned.
    void closedDuringAdd()
    {
        Photos p;
        QFile big(p.programFile("graphics/C5EMBLEM.jpg"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(200000, 'x'));
        big.close();
        p.open();
        QTimer::singleShot(0, [] { CloseScreenSaverPhotoWindow(); });
        p.click("SSCommand7");
        QVERIFY(p.selection().isEmpty());
        QVERIFY(p.env.boxes->shown.isEmpty());
        QTRY_VERIFY(!LoadedSSPhotoWindow());
        QCOMPARE(MousePointer(), Pointer::Default);
    }

    // The block count is no 16-bit number: a file of more than 32767 blocks of 1000 bytes
    // copies whole, and the gauge ends full.
    void largeCopy()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("big.jpg");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + i / 4096);
        for (int i = 0; i < 33; ++i)
            file.write(block);
        file.write("tail", 4);
        file.close();
        Gauge gauge;
        int seen = 0;
        QVERIFY(CopyFileWithGauge(source, dir.filePath("copy.jpg"), &gauge, [&] { ++seen; return true; }));
        QCOMPARE(QFileInfo(dir.filePath("copy.jpg")).size(), QFileInfo(source).size());
        QCOMPARE(Digest(dir.filePath("copy.jpg")), Digest(source));
        QCOMPARE(seen, int((QFileInfo(source).size() + 999) / 1000));
        QCOMPARE(gauge.percent(), 100);
        // Stopped half-way: nothing at the target, an earlier copy as it was.
        QFile earlier(dir.filePath("earlier.jpg"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier copy");
        earlier.close();
        int blocks = 0;
        QVERIFY(!CopyFileWithGauge(source, dir.filePath("earlier.jpg"), nullptr, [&] { return ++blocks < 100; }));
        QCOMPARE(Digest(dir.filePath("earlier.jpg")), QCryptographicHash::hash("earlier copy", QCryptographicHash::Sha256));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    void copyPhotoToClipboard()
    {
        Photos p;
        QTest::mouseClick(p.f->yearButton(1), Qt::LeftButton);
        p.open();
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        p.click("SSCommand3");
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 p.f->image4()->picture().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(p.env.boxes->shown.size(), 0);
    }

    void onTopAndClosedFromOutside()
    {
        Photos p;
        FrmSSPhoto* w = p.open();
        w->move(40, 30);
        const QRect place = w->geometry();
        SetWindowOnTop(w, false);
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), place);
        SetWindowOnTop(w, true);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->geometry(), place);
        // The slide show and the oversize viewer close it through the hook; the main window
        // is enabled again.
        p.f->setEnabled(false);
        CloseScreenSaverPhotoWindow();
        QVERIFY(!LoadedSSPhotoWindow());
        QVERIFY(p.f->isEnabled());
        CloseScreenSaverPhotoWindow(); // not loaded: nothing to do
        // Steps while it is not loaded do not build it.
        QTest::mouseClick(p.f->yearButton(1), Qt::LeftButton);
        QVERIFY(!LoadedSSPhotoWindow());
    }
};

QTEST_MAIN(TestSSPhoto)
#include "test_ssphoto.moc"
