// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oversize picture viewer frmScroll: one large picture (an advertisement, a brochure
// cover, a page of the illustrated series) at its natural size in a scrollable viewport,
// with a zoomed-out view that stretches the whole picture over the screen.
//
// The picture is decoded once, at its own size, and that one image is shown by both views:
// picChild draws the part of it that is exposed, Image1 draws it scaled when it paints.
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

class QPushButton;
class QScrollBar;

namespace kg {

class PictureBox;
class StretchImage;

class FrmScroll : public QWidget {
    Q_OBJECT
public:
    explicit FrmScroll(QWidget* parent = nullptr);
    ~FrmScroll() override;

    PictureBox* picParent() const { return m_parent; }
    PictureBox* picChild() const { return m_child; }
    QScrollBar* HScroll1() const { return m_hscroll; }
    QScrollBar* VScroll1() const { return m_vscroll; }
    StretchImage* Image1() const { return m_image; }
    QPushButton* SSCommand1() const { return m_corner; }

    // Puts an already decoded picture into the window under a caption and shows it without
    // blocking the main window.
    void Open(const QString& caption, const QImage& picture);

    // Lays the viewport, the scroll bars and the corner button out for the window's size.
    void ResizeLayout();
    // A click on the picture at natural size, and a click on the zoomed-out picture.
    void ZoomOut();
    void ZoomIn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pictureMousePressed(Qt::MouseButton button);
    // The scroll bars and both picture boxes: what the zoomed-out view hides.
    std::array<QWidget*, 4> scrollingView() const;

    PictureBox* m_parent = nullptr;
    PictureBox* m_child = nullptr;
    QScrollBar* m_hscroll = nullptr;
    QScrollBar* m_vscroll = nullptr;
    StretchImage* m_image = nullptr;
    QPushButton* m_corner = nullptr;
};

// The caption the illustrated series opens its pages under; pages shown under it have no
// zoomed-out view.
QString SeriesViewerCaption();

// Opens the viewer on the picture file at `path` (a content path) under `caption`.  The
// pointer shows the hourglass while the picture is decoded.  A picture that cannot be loaded
// throws kg::RuntimeError and leaves everything as it was: no viewer is created, and a
// viewer already open keeps its picture and caption.  The caller reports the failure.
void ShowOversize(const QString& caption, const QString& path);

// ShowOversize for a button or menu handler: a picture that cannot be loaded is reported
// with the code "ER044" and the pointer goes back to normal.  Returns true when it is shown.
bool ShowOversizeOrReport(const QString& caption, const QString& path);

// The viewer while it is loaded, else nullptr.
FrmScroll* OversizeViewer();
// Unloads the viewer when it is loaded.
void CloseOversize();

} // namespace kg
