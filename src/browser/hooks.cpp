#include "browser/hooks.h"

#include "viewer/txtform.h"

namespace kg {

void RefreshInsigniaBoxes() {}
void CloseSlideShowWindow() {}
void CloseDocumentViewer()
{
    UnloadDocViewer();
}

void UpdateScreenSaverButtons() {}

} // namespace kg
