// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window with its copy panel, for the tests of the copy runs and removals: the
// panel's controls, the menu items, the boxes shown, and small discs made for one case.
#include "controls/panel3d.h"
#include "copies/copypanel.h"
#include "copies/copyset.h"
#include "core/form1.h"
#include "system/msgbox.h"
#include "copyfiles.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace kgtest {

// The record of a complete set, as a folder listing shows it.
inline const QString kRecord = QString::fromLatin1(kg::kCopySetRecord);

// Every file of a folder, hidden ones (the record, a partial copy) too.
inline QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The main window after start-up, with the copy panel's free-space query restored.
struct Copies : MainWindowFixture {
    Copies() { kg::SetFreeSpaceQueryForTesting(nullptr); }
    ~Copies() { kg::SetFreeSpaceQueryForTesting(nullptr); }

    kg::CopyPanelControls panel() const { return kg::CopyPanel(); }
    void trigger(const char* item) { f->menuItem(QLatin1String(item))->trigger(); }
    QString program(const QString& rel) const { return env.programFolder() + rel; }
    QStringList prompts() const
    {
        QStringList out;
        for (const kg::MsgBoxCall& c : env.boxes->shown)
            out << c.prompt;
        return out;
    }
    // The menu item, then the copy button as a person presses it.
    void copyRun(const char* item)
    {
        trigger(item);
        QVERIFY(panel().panel->isVisible());
        QTest::mouseClick(panel().cmdCopy, Qt::LeftButton);
    }
    // A disc of its own as drive E:, holding files of the given sizes in `folder`; `seed`
    // varies their bytes.
    QString ownDisc(const QList<std::pair<QString, int>>& photos, const QString& folder = "kestranas", int seed = 0)
    {
        const QString root = m_disc.path();
        for (const auto& [name, size] : photos) {
            QByteArray bytes(size, '\0');
            for (int i = 0; i < size; ++i)
                bytes[i] = char(i * 7 + name.size() + seed);
            Write(root + '/' + folder + '/' + name, bytes);
        }
        Environment::SetDrives("E=" + root);
        return root;
    }

private:
    QTemporaryDir m_disc;
};

} // namespace kgtest
