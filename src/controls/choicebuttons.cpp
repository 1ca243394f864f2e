// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/choicebuttons.h"

#include <QAccessibleWidget>

namespace kg {

namespace {

// What assistive tools see of a check box or option button: its role, name and checked
// state, and actions that click it.
class AccessibleChoice : public QAccessibleWidget {
public:
    AccessibleChoice(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins. Otherwise the caption with its ampersands
        // removed is used, so "&Names" gives "Names".
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = button()->text().remove(u'&');
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Both kinds are always checkable. Mixed is reported only for a partly checked check box.
        s.checkable = true;
        s.checked = button()->isChecked();
        if (auto* box = qobject_cast<QCheckBox*>(button()))
            s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // Toggle and Press are offered only while the button is enabled, ahead of the inherited
        // actions.
        if (button()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Both actions run click(), which changes the state and emits clicked() as a mouse click
        // does. On a disabled button they do nothing and are not passed on.
        if (action == toggleAction() || action == pressAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ChoiceFactory(const QString& className, QObject* object)
{
    // Matching is by exact class name, so only these two classes get the interface. Returning
    // nullptr lets Qt fall back to its other factories.
    if (className == QLatin1String(CheckBox::staticMetaObject.className()))
        return new AccessibleChoice(static_cast<CheckBox*>(object), QAccessible::CheckBox);
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new AccessibleChoice(static_cast<OptionButton*>(object), QAccessible::RadioButton);
    return nullptr;
}

void InstallChoiceFactory()
{
    // A static local is initialised once, so the factory is installed once however many buttons
    // are built.
    static const bool installed = [] {
        QAccessible::installFactory(ChoiceFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    // It is installed when the first button is constructed, before any interface is asked for it.
    InstallChoiceFactory();
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent)
{
    InstallChoiceFactory();
}

} // namespace kg
