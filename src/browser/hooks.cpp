#include "browser/hooks.h"

#include "slideshow/frmslide.h"
#include "viewer/txtform.h"

namespace kg {

void RefreshInsigniaBoxes() {}
void CloseSlideShowWindow()
{
    CloseSlideShow();
}
void CloseDocumentViewer()
{
    UnloadDocViewer();
}

void CloseScreenSaverPhotoWindow() {}
void UpdateScreenSaverButtons() {}

} // namespace kg
