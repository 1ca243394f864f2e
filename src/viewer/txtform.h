// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document viewer: a small window with a rich-text view, an "OK" bar that closes it and
// a print button.  It never chooses its document: the code that opens it sets the caption,
// loads the file and shows the window.
#include <QWidget>

class QPushButton;

namespace kg {

class FindBar;
class RichTextView;

class TxtForm : public QWidget {
    Q_OBJECT
public:
    TxtForm();
    ~TxtForm() override;

    RichTextView* rtbText() const { return m_text; }
    QPushButton* SSCommand1() const { return m_ok; }
    QPushButton* cmdPrint() const { return m_print; }
    FindBar* findBar() const { return m_find; }

    // Ctrl+F: the find bar under the OK bar (the window grows to hold it), on `text` when
    // given.
    void OpenFindBar(const QString& text = {});

    // The print question and, on Yes, printing with one-inch margins.
    void PrintClick();
    // The OK bar and a double-click in the text: unloads the window.
    void CloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RichTextView* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_print = nullptr;
    FindBar* m_find = nullptr;
    int m_designHeight = 0;
};

// The viewer, loaded on first use (its load step centres it and takes g.gsDocTitle).
TxtForm* DocViewer();
bool DocViewerLoaded();
void UnloadDocViewer();

// The document title every caption starts with, five blanks included.
QString DocCaption(const QString& title);

// Shows the loaded viewer modally (returns when it has closed).
void ShowDocViewerModal();

} // namespace kg
