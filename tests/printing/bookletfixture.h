// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving the booklet panel of the main window as a user does.
#include "core/form1.h"
#include "pdfcheck.h"
#include "printing/booklet.h"
#include "system/printer.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace kgtest {

// The main window with the year lists filled, drive E: a disc holding the cover pictures
// and one marker document per booklet document of 1982 to 2001, and (unless told
// otherwise) every job printed into one PDF file.
struct Booklet : MainWindowFixture {
    QTemporaryDir disc;
    QString pdf;

    explicit Booklet(bool toPdf = true)
    {
        kg::FillBookletYearLists();
        QVERIFY(WriteBookletDisc(disc.path(), env.discFolder()));
        Environment::SetDrives(QStringLiteral("E=") + disc.path());
        pdf = disc.path() + QStringLiteral("/booklet.pdf");
        if (toPdf)
            qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
        kg::Printer::Instance().Reset();
    }
    ~Booklet()
    {
        qunsetenv("KESTRANA_PRINT_PDF");
        kg::Printer::Instance().Reset();
    }
    void writeDoc(const QString& stem) { QVERIFY(WriteMarkerRtf(disc.path() + "/RichText/" + stem + ".rtf", stem)); }

    QWidget* panel() const { return f->control(QStringLiteral("pnlPrint")); }
    template <class T>
    T* child(const QString& name) const { return panel()->findChild<T*>(name); }
    QCheckBox* box(int i) const { return child<QCheckBox>(QStringLiteral("Check1(%1)").arg(i)); }
    QListWidget* list(int i) const { return child<QListWidget>(QStringLiteral("List1(%1)").arg(i)); }
    QPushButton* cmdPrint() const { return child<QPushButton>(QStringLiteral("cmdPrint")); }
    QPushButton* cmdOK() const { return child<QPushButton>(QStringLiteral("cmdOK")); }

    void open() { f->menuItem(QStringLiteral("mnuPrnt"))->trigger(); }
    void tick(const QList<int>& boxes)
    {
        for (int i : boxes)
            QTest::mouseClick(box(i), Qt::LeftButton, {}, QPoint(5, box(i)->height() / 2));
    }
    void choose(int i, const QString& entry)
    {
        if (entry.isEmpty())
            return;
        const QList<QListWidgetItem*> items = list(i)->findItems(entry, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list(i)->setCurrentItem(items.first());
    }
    void print(const QList<int>& boxes, const QString& from, const QString& to)
    {
        open();
        tick(boxes);
        choose(0, from);
        choose(1, to);
        QVERIFY(cmdPrint()->isEnabled());
        cmdPrint()->click();
    }
    QStringList prompts() const
    {
        QStringList p;
        for (const kg::MsgBoxCall& c : env.boxes->shown)
            p.append(c.prompt);
        return p;
    }
};

} // namespace kgtest
