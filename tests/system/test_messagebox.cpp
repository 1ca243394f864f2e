// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box, answered from the keyboard: which buttons each button set offers,
// the answer code of each button, Enter for the first button and Escape for Cancel or No.
#include "system/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace kg;

using SB = QMessageBox::StandardButton;

namespace {

// What the box showed, and whether the keys alone answered it.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The standard button holding focus when the box first appeared; NoButton when focus was on no
    // standard button.
    SB focusedFirst = SB::NoButton;
    // Stays false when eight Tabs did not bring focus to the target.
    bool reachedTarget = false;
    // Read right after the key, before the fallback close, so a box closed by done(0) leaves it
    // false.
    bool closedByKeys = false;
};

// Shows a real box and answers it as a person at the keyboard does: Tab until `target` has
// the focus (NoButton: the focus stays where the box put it), then `key`.  A box the keys
// did not close is closed afterwards, so that a wrong answer fails instead of hanging.
int AnswerByKeys(int flags, SB target, Qt::Key key, Seen& seen)
{
    // MsgBox blocks in the box's own event loop, so a timer polled every 10 ms from inside that
    // loop has to find and answer the box.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The QPointer becomes null if the key press deletes the box, so the checks after the key
        // never touch a freed object.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is visible with a native window, key clicks would have nowhere to go, so
        // this tick returns and the next one tries again.
        if (!box || !box->isVisible() || !box->windowHandle())
            return;
        // Stopping first keeps later ticks from answering the same box a second time.
        driver.stop();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.focusedFirst = box->standardButton(qobject_cast<QAbstractButton*>(box->focusWidget()));
        QWindow* window = box->windowHandle();
        // At most eight Tabs are sent, so a target the focus never reaches cannot loop forever;
        // the key then goes wherever focus is.
        for (int i = 0; target != SB::NoButton && box->focusWidget() != box->button(target) && i < 8; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        seen.reachedTarget = target == SB::NoButton || box->focusWidget() == box->button(target);
        QTest::keyClick(window, key);
        seen.closedByKeys = !box || !box->isVisible();
        // done(0) ends the box's loop so MsgBox returns and the test fails on the answer instead
        // of hanging.
        if (box && box->isVisible())
            box->done(0);
    });
    driver.start();
    // The timer answers this call from inside its wait; its return value is the answer code the
    // tests compare.
    return MsgBox(QStringLiteral("Continue?\r\nSecond line"), flags, QStringLiteral("Box title"));
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    // With no service installed, MsgBox shows a real QMessageBox instead of recording the call.
    void initTestCase() { SetMsgBoxService(nullptr); }

    void keysGiveAnswerCodes_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("offered"); // the standard buttons on the box
        QTest::addColumn<SB>("target");   // NoButton: where the focus starts
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("answer");
        // The expected button sets are kept as int so they fit the int column of the data table.
        const int okOnly = SB::Ok, okCancel = SB::Ok | SB::Cancel, yesNo = SB::Yes | SB::No,
                  yesNoCancel = SB::Yes | SB::No | SB::Cancel, retryCancel = SB::Retry | SB::Cancel,
                  abortRetryIgnore = SB::Abort | SB::Retry | SB::Ignore;
        // Each row gives the flags, the buttons the box must offer, the button to Tab to (NoButton
        // keeps the starting focus), the key, and the answer code; Space presses the focused
        // button, Return and Enter the first one, Escape gives Cancel, No, or OK on an OK-only
        // box.
        const struct {
            const char* name;
            int flags, offered;
            SB target;
            Qt::Key key;
            int answer;
        } rows[] = {
            {"OK: Enter", mb::OKOnly, okOnly, SB::NoButton, Qt::Key_Return, mb::OK},
            {"OK: Escape", mb::OKOnly, okOnly, SB::NoButton, Qt::Key_Escape, mb::OK},
            {"OK/Cancel: Enter", mb::OKCancel, okCancel, SB::NoButton, Qt::Key_Enter, mb::OK},
            {"OK/Cancel: OK", mb::OKCancel, okCancel, SB::Ok, Qt::Key_Space, mb::OK},
            {"OK/Cancel: Cancel", mb::OKCancel, okCancel, SB::Cancel, Qt::Key_Space, mb::Cancel},
            {"OK/Cancel: Escape", mb::OKCancel, okCancel, SB::NoButton, Qt::Key_Escape, mb::Cancel},
            {"Yes/No: Enter", mb::YesNo, yesNo, SB::NoButton, Qt::Key_Return, mb::Yes},
            {"Yes/No: Yes", mb::YesNo, yesNo, SB::Yes, Qt::Key_Space, mb::Yes},
            {"Yes/No: No", mb::YesNo, yesNo, SB::No, Qt::Key_Space, mb::No},
            {"Yes/No: Escape", mb::YesNo, yesNo, SB::NoButton, Qt::Key_Escape, mb::No},
            {"Yes/No/Cancel: Yes", mb::YesNoCancel, yesNoCancel, SB::Yes, Qt::Key_Space, mb::Yes},
            {"Yes/No/Cancel: No", mb::YesNoCancel, yesNoCancel, SB::No, Qt::Key_Space, mb::No},
            {"Yes/No/Cancel: Cancel", mb::YesNoCancel, yesNoCancel, SB::Cancel, Qt::Key_Space, mb::Cancel},
            {"Yes/No/Cancel: Escape", mb::YesNoCancel, yesNoCancel, SB::NoButton, Qt::Key_Escape, mb::Cancel},
            {"Retry/Cancel: Enter", mb::RetryCancel, retryCancel, SB::NoButton, Qt::Key_Return, mb::Retry},
            {"Retry/Cancel: Retry", mb::RetryCancel, retryCancel, SB::Retry, Qt::Key_Space, mb::Retry},
            {"Retry/Cancel: Cancel", mb::RetryCancel, retryCancel, SB::Cancel, Qt::Key_Space, mb::Cancel},
            {"Retry/Cancel: Escape", mb::RetryCancel, retryCancel, SB::NoButton, Qt::Key_Escape, mb::Cancel},
            {"Abort/Retry/Ignore: Abort", mb::AbortRetryIgnore, abortRetryIgnore, SB::Abort, Qt::Key_Space, mb::Abort},
            {"Abort/Retry/Ignore: Retry", mb::AbortRetryIgnore, abortRetryIgnore, SB::Retry, Qt::Key_Space, mb::Retry},
            {"Abort/Retry/Ignore: Ignore", mb::AbortRetryIgnore, abortRetryIgnore, SB::Ignore, Qt::Key_Space, mb::Ignore},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.flags << r.offered << r.target << r.key << r.answer;
    }
    void keysGiveAnswerCodes()
    {
        QFETCH(int, flags);
        QFETCH(int, offered);
        QFETCH(SB, target);
        QFETCH(Qt::Key, key);
        QFETCH(int, answer);
        Seen seen;
        // Question is added to every row, so the icon check below holds for all of them.
        QCOMPARE(AnswerByKeys(flags | mb::Question, target, key, seen), answer);
        QVERIFY(seen.reachedTarget);
        QVERIFY(seen.closedByKeys);
        QCOMPARE(int(seen.buttons), offered);
        QCOMPARE(seen.title, QStringLiteral("Box title"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        // The focus starts on the first button of the set, which Enter presses.
        const SB first = flags == mb::OKOnly || flags == mb::OKCancel ? SB::Ok
                         : flags == mb::RetryCancel                  ? SB::Retry
                         : flags == mb::AbortRetryIgnore             ? SB::Abort
                                                                      : SB::Yes;
        QCOMPARE(seen.focusedFirst, first);
    }

    // The icon flags.
    void icons_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QMessageBox::Icon>("icon");
        // mb::OKOnly stands for flags with no icon flag added, which must give no icon at all.
        QTest::newRow("none") << int(mb::OKOnly) << QMessageBox::NoIcon;
        QTest::newRow("critical") << int(mb::Critical) << QMessageBox::Critical;
        QTest::newRow("question") << int(mb::Question) << QMessageBox::Question;
        // The exclamation flag maps to Qt's Warning icon, not an icon of the same name.
        QTest::newRow("exclamation") << int(mb::Exclamation) << QMessageBox::Warning;
        QTest::newRow("information") << int(mb::Information) << QMessageBox::Information;
    }
    void icons()
    {
        QFETCH(int, flags);
        QFETCH(QMessageBox::Icon, icon);
        Seen seen;
        // Return presses the first button, which is OK for every row here, so each box closes
        // without any Tab.
        QCOMPARE(AnswerByKeys(flags, SB::NoButton, Qt::Key_Return, seen), int(mb::OK));
        QCOMPARE(seen.icon, icon);
        // The text keeps its CR LF unchanged, as the box's text() returns it.
        QCOMPARE(seen.text, QStringLiteral("Continue?\r\nSecond line"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
