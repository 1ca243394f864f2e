#include "browser/hooks.h"

#include "viewer/txtform.h"

namespace kg {

void RefreshInsigniaBoxes() {}
void CloseSlideShowWindow() {}
void CloseDocumentViewer()
{
    UnloadDocViewer();
}

void CloseScreenSaverPhotoWindow() {}
void UpdateScreenSaverButtons() {}

} // namespace kg
