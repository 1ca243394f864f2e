// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The movie window frmMovie: six movies to choose from, a media bar (Prev, Play, Pause,
// Stop) that plays the chosen one into the picture PicMovie, "Help" (the video codec
// installer) and "Exit".  Shown modally from the main window's "&Movies"; the main window
// is disabled from the window's load to its unload.
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

namespace kg {

class MediaControl;
class VideoDisplay;

// The movies the window offers, one option button each.
inline constexpr int kMovieRows = 6;

class FrmMovie : public QWidget {
    Q_OBJECT
public:
    FrmMovie();
    ~FrmMovie() override;

    VideoDisplay* PicMovie() const { return m_picture; }
    MediaControl* MMControl1() const { return m_media; }
    // The option button of a row of the movie table; nullptr for any other index (the
    // design's hidden members 3, 5, 8 and 9 are never shown and have no part here).
    QRadioButton* optMovie(int index) const;
    QPushButton* SSCommand1() const { return m_exit; }
    QPushButton* SSCommand2() const { return m_help; }

    // Chooses movie `index`: caption, close what was open, open the file; "ER045" when it
    // is missing or cannot be played.  Nothing starts playing.
    void optMovieClick(int index);
    // "Exit": unloads the window and puts the focus on the next year's button.
    void ExitClick();
    // "Help": the codec question; after the installer ran, the window starts afresh.
    void HelpClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reportMovieError();

    VideoDisplay* m_picture = nullptr;
    MediaControl* m_media = nullptr;
    std::array<QRadioButton*, kMovieRows> m_options{};
    QPushButton* m_exit = nullptr;
    QPushButton* m_help = nullptr;
};

// The movie window while it is loaded (nullptr otherwise), and loading and unloading it.
FrmMovie* MovieWindow();
FrmMovie* LoadMovieWindow();
void UnloadMovieWindow();

// The movie folder: the program folder's "\movies\" when it holds an ".avi" file (movies
// copied to the hard drive), otherwise the data root's.
QString ChooseMovieFolder();

// "&Movies": sets g.gsMovieDir and shows the movie window modally (again as a fresh window
// when "Help" asks for it).
void MoviesClick();

} // namespace kg
