// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/msgbox.h"

#include "core/appstate.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kg {

namespace {

// Null until the first MsgBox installs the Qt box or SetMsgBoxService sets one. Setting null makes
// the next MsgBox build a new Qt box.
std::shared_ptr<MsgBoxService>& Service()
{
    static std::shared_ptr<MsgBoxService> service;
    return service;
}

// The low three bits choose the button set. This returns the answer of that set's first button;
// for example, YesNoCancel gives Yes.
int FirstButton(int buttons)
{
    switch (buttons & 7) {
    case mb::OKCancel: return mb::OK;
    case mb::AbortRetryIgnore: return mb::Abort;
    case mb::YesNoCancel:
    case mb::YesNo: return mb::Yes;
    case mb::RetryCancel: return mb::Retry;
    default: return mb::OK;
    }
}

class QtMsgBox : public MsgBoxService {
public:
    int show(const MsgBoxCall& call) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(call.title);
        box.setText(call.prompt);
        // Bits 0x70 choose the icon. Any other value shows none.
        switch (call.buttons & 0x70) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        // Each entry pairs a Qt button with the answer code returned for it. The list order is the
        // button set's order, and the first entry is the default button.
        struct B { QMessageBox::StandardButton qt; int code; };
        QList<B> list;
        switch (call.buttons & 7) {
        case mb::OKCancel: list = {{QMessageBox::Ok, mb::OK}, {QMessageBox::Cancel, mb::Cancel}}; break;
        case mb::AbortRetryIgnore:
            list = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
            break;
        case mb::YesNoCancel:
            list = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
            break;
        case mb::YesNo: list = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
        case mb::RetryCancel: list = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
        default: list = {{QMessageBox::Ok, mb::OK}}; break;
        }
        QMessageBox::StandardButtons buttons;
        for (const B& b : list)
            buttons |= b.qt;
        box.setStandardButtons(buttons);
        box.setDefaultButton(list.first().qt);
        // SystemModal only keeps the box above other windows.
        if (call.buttons & mb::SystemModal)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // exec returns the StandardButton value of the button pressed, which is matched back to
        // its code below.
        const int result = box.exec();
        for (const B& b : list)
            if (result == b.qt)
                return b.code;
        // Closed with Escape: the box's cancelling answer.
        for (const B& b : list)
            if (b.code == mb::Cancel || b.code == mb::No)
                return b.code;
        // Reached when the set has neither Cancel nor No, as with OK alone or AbortRetryIgnore.
        // Escape then answers with the first button, for example Abort.
        return list.first().code;
    }
};

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    auto& service = Service();
    if (!service)
        service = std::make_shared<QtMsgBox>();
    // An empty title is replaced by the application title.
    return service->show({prompt, buttons, title.isEmpty() ? QString::fromLatin1(kAppTitle) : title});
}

void SetMsgBoxService(std::shared_ptr<MsgBoxService> service)
{
    Service() = std::move(service);
}

// Records every call and lets onShow see it, then returns the queued answers in order. Once they
// run out, it answers with the set's first button.
int ScriptedMsgBox::show(const MsgBoxCall& call)
{
    shown.append(call);
    if (onShow)
        onShow(call);
    if (m_answers.isEmpty())
        return FirstButton(call.buttons);
    return m_answers.takeFirst();
}

} // namespace kg
