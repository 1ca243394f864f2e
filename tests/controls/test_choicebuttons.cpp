// SPDX-License-Identifier: GPL-3.0-or-later
// Check boxes and option buttons operated every way a person can: the mouse, the space bar
// and an assistive tool's actions all click them, and every such control of the main window
// is one of them.
#include "controls/choicebuttons.h"
#include "core/form1.h"
#include "testsupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kg;

namespace {

enum class Way { Mouse, Space, ToggleAction, PressAction };

void Operate(QAbstractButton* button, Way way)
{
    switch (way) {
    case Way::Mouse:
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        break;
    case Way::Space:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Way::ToggleAction:
    case Way::PressAction: {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface && iface->actionInterface());
        const QString action = way == Way::ToggleAction ? QAccessibleActionInterface::toggleAction()
                                                        : QAccessibleActionInterface::pressAction();
        QVERIFY(iface->actionInterface()->actionNames().contains(action));
        iface->actionInterface()->doAction(action);
        break;
    }
    }
}

} // namespace

class TestChoiceButtons : public QObject {
    Q_OBJECT
private slots:
    void everyWayIsAClick_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("mouse") << Way::Mouse;
        QTest::newRow("space bar") << Way::Space;
        QTest::newRow("accessible toggle") << Way::ToggleAction;
        QTest::newRow("accessible press") << Way::PressAction;
    }
    void everyWayIsAClick()
    {
        QFETCH(Way, way);
        QWidget window;
        auto* box = new CheckBox(&window);
        box->setText(QStringLiteral("&Tick"));
        auto* first = new OptionButton(&window);
        auto* second = new OptionButton(&window);
        first->setAccessibleName(QStringLiteral("First"));
        first->move(0, 30);
        second->move(0, 60);
        first->setChecked(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QSignalSpy boxClicks(box, &QAbstractButton::clicked);
        Operate(box, way);
        Operate(box, way);
        QCOMPARE(boxClicks.size(), 2);
        QCOMPARE(boxClicks[0][0].toBool(), true); // ticked, then unticked
        QCOMPARE(boxClicks[1][0].toBool(), false);
        QVERIFY(!box->isChecked());

        // An option button is chosen by every way, and choosing the chosen one is a click too.
        QSignalSpy firstClicks(first, &QAbstractButton::clicked), secondClicks(second, &QAbstractButton::clicked);
        Operate(second, way);
        QVERIFY(second->isChecked() && !first->isChecked());
        Operate(second, way);
        QVERIFY(second->isChecked());
        QCOMPARE(secondClicks.size(), 2);
        QCOMPARE(firstClicks.size(), 0);

        // Disabled, it offers no action and ignores one.
        box->setEnabled(false);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(boxClicks.size(), 2);
        QVERIFY(!box->isChecked());
    }

    // What assistive tools read of them: role, name and state.
    void accessibleDescription()
    {
        QWidget window;
        auto* box = new CheckBox(&window);
        box->setText(QStringLiteral("&Tick"));
        auto* option = new OptionButton(&window);
        option->setText(QStringLiteral("All Photos"));
        option->setAccessibleName(QStringLiteral("All Photos"));
        QAccessibleInterface* boxIface = QAccessible::queryAccessibleInterface(box);
        QAccessibleInterface* optionIface = QAccessible::queryAccessibleInterface(option);
        QCOMPARE(boxIface->role(), QAccessible::CheckBox);
        QCOMPARE(optionIface->role(), QAccessible::RadioButton);
        QCOMPARE(boxIface->text(QAccessible::Name), QStringLiteral("Tick"));
        QCOMPARE(optionIface->text(QAccessible::Name), QStringLiteral("All Photos"));
        QVERIFY(boxIface->state().checkable && !boxIface->state().checked);
        box->setChecked(true);
        QVERIFY(boxIface->state().checked);
        box->setCheckState(Qt::PartiallyChecked);
        QVERIFY(boxIface->state().checkStateMixed);
    }

    // Every check box and option button of the main window and its panels is one of these.
    void mainWindowUsesThem()
    {
        kgtest::MainWindowFixture t;
        const QList<QAbstractButton*> all = t.f->findChildren<QAbstractButton*>();
        int found = 0;
        for (QAbstractButton* b : all) {
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                continue;
            ++found;
            QVERIFY2(qobject_cast<CheckBox*>(b) || qobject_cast<OptionButton*>(b), qPrintable(b->objectName()));
        }
        QVERIFY(found >= 6); // the booklet's four boxes and the screen saver's two options
    }
};

QTEST_MAIN(TestChoiceButtons)
#include "test_choicebuttons.moc"
