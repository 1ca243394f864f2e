// SPDX-License-Identifier: GPL-3.0-or-later
// An installed program: a program folder its user cannot write.  The photo copies and the
// screen-saver selection go to the per-user folder, the next start finds them there, and a
// per-user folder that cannot be made is reported without losing anything.  The program
// folder counts as read-only through SetProgramFolderWritableForTesting, since the tests may
// run as root, who writes through any permission bits.
#include "catalogue/layout.h"
#include "controls/panel3d.h"
#include "controls/stretchimage.h"
#include "browser/hooks.h"
#include "copies/copyfolders.h"
#include "copies/copypanel.h"
#include "copies/removal.h"
#include "copies/ssphoto.h"
#include "core/appstate.h"
#include "core/form1.h"
#include "core/form2.h"
#include "system/paths.h"
#include "system/userfolders.h"
#include "copyfiles.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kg;

namespace {

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// XDG_DATA_HOME in a temporary folder and the program folder read-only; both undone at the end.
struct ReadOnlyProgramFolder {
    explicit ReadOnlyProgramFolder(const QString& dataHomeBelow = QString())
        : m_saved(qgetenv("XDG_DATA_HOME"))
    {
        dataHome = temp.path() + (dataHomeBelow.isEmpty() ? QStringLiteral("/data home") : dataHomeBelow);
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        SetProgramFolderWritableForTesting(false);
    }
    ~ReadOnlyProgramFolder()
    {
        SetProgramFolderWritableForTesting(std::nullopt);
        if (m_saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_saved);
    }
    QString userFolder() const { return dataHome + QStringLiteral("/kestrana-gallerion"); }
    QString dataHome;
    QTemporaryDir temp;

private:
    QByteArray m_saved;
};

struct Installed : ReadOnlyProgramFolder, kgtest::MainWindowFixture {
    explicit Installed(const QString& dataHomeBelow = QString()) : ReadOnlyProgramFolder(dataHomeBelow)
    {
        // The program folder ships the opening emblem, which the selection copies.
        QDir(env.programFolder()).mkpath("graphics");
        QFile::copy(env.discFolder() + "/graphics/C5EMBLEM.jpg", env.programFolder() + "/graphics/C5EMBLEM.jpg");
    }
    ~Installed() { CloseScreenSaverPhotoWindow(); }

    QString lastPrompt() const { return env.boxes->shown.isEmpty() ? QString() : env.boxes->shown.last().prompt; }
    void copyPhotos()
    {
        g.gbCopyBusy = true;
        f->menuItem(QStringLiteral("mnuCopy"))->trigger();
        if (CopyPanel().panel->isVisible())
            QTest::mouseClick(CopyPanel().cmdCopy, Qt::LeftButton);
    }
    void addOpeningEmblem()
    {
        QTest::mouseClick(f->image4(), Qt::RightButton);
        QVERIFY(LoadedSSPhotoWindow());
        QTest::mouseClick(LoadedSSPhotoWindow()->button(QStringLiteral("SSCommand7")), Qt::LeftButton);
    }
};

} // namespace

class TestUserFolder : public QObject {
    Q_OBJECT
private slots:
    // A program folder that can be written (the build folder) keeps everything in it.
    void writableProgramFolderKeepsItsFolders()
    {
        kgtest::Environment env;
        QCOMPARE(WritableProgramFolder(), env.programFolder());
        QCOMPARE(ScreenSaverFolder(), env.programFolder() + "\\sskestas\\");
    }

    void copiesAndSelectionFoundAtNextStart()
    {
        Installed t;
        const QString user = t.userFolder();
        const QString program = t.env.programFolder();
        QCOMPARE(WritableProgramFolder(), user);
        const int photos = g.giPhotoCount;
        QVERIFY(photos > 0);

        t.copyPhotos();
        QCOMPARE(t.lastPrompt(), QStringLiteral("Photos successfully copied!\r\n"));
        QCOMPARE(Files(user + "/kestranas").size(), photos);
        QCOMPARE(g.gsPhotoRoot, user);

        t.addOpeningEmblem();
        QCOMPARE(t.lastPrompt(), QStringLiteral("Photo Successfully Copied!"));
        QCOMPARE(Files(user + "/sskestas"), QStringList{"C5EMBLEM.jpg"});
        CloseScreenSaverPhotoWindow();
        // Nothing was written into the program folder.
        QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"graphics"});

        // The next start: the splash's disc search reads the photographs from the copies.
        UnloadMainWindow();
        ResetAppState();
        QVERIFY(LoadSplash()->Load());
        Splash()->Timer1()->stop();
        UnloadSplash();
        QCOMPARE(g.gsDataRoot, QStringLiteral("E:"));
        QCOMPARE(g.gsPhotoRoot, user);
        QCOMPARE(g.giPhotoCount, photos);
        QVERIFY(g.gsPhotos(1).startsWith(user + "\\kestranas\\"));
        QVERIFY(CopiesPresent(folders::SaverPhotos, QStringLiteral("*.jpg")));

        // Removing the copies removes them from the per-user folder.
        t.env.boxes->answer(mb::Yes);
        t.env.boxes->answer(mb::OK);
        RemovePhotosClick();
        QVERIFY(!QDir(user + "/kestranas").exists());
        QCOMPARE(Files(user + "/sskestas"), QStringList{"C5EMBLEM.jpg"});
    }

    // A per-user folder that cannot be made (its parent is a file, as a read-only home would
    // refuse it too): the copy and the selection report it, nothing is written, the program
    // goes on.
    void userFolderCannotBeMade()
    {
        Installed t("/a file/data");
        {
            QFile blocker(t.temp.path() + "/a file");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        t.copyPhotos();
        QCOMPARE(t.env.boxes->shown.size(), 1);
        QVERIFY(t.lastPrompt().startsWith("The folder for the copies cannot be created:"));
        QVERIFY(t.lastPrompt().endsWith("Nothing was copied."));
        QCOMPARE(g.gsPhotoRoot, QStringLiteral("E:"));
        QVERIFY(!CopyPanel().panel->isVisible());
        QVERIFY(t.f->isEnabled());

        const qsizetype before = t.env.boxes->shown.size();
        t.addOpeningEmblem();
        QCOMPARE(t.env.boxes->shown.size(), before + 1);
        QVERIFY(t.lastPrompt() != QLatin1String("Photo Successfully Copied!"));
        QVERIFY(LoadedSSPhotoWindow()->button(QStringLiteral("SSCommand7"))->isEnabled());
        QCOMPARE(QDir(t.env.programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"graphics"});
    }
};

QTEST_MAIN(TestUserFolder)
#include "test_userfolder.moc"
