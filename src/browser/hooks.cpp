// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/hooks.h"

#include "browser/insignia.h"
#include "copies/ssphoto.h"
#include "slideshow/frmslide.h"
#include "viewer/txtform.h"

namespace kg {

void RefreshInsigniaBoxes()
{
    // RefreshVisibleInsignia returns at once while the main window does not exist, and otherwise
    // dereferences every box it names, so those boxes must already be created.
    RefreshVisibleInsignia();
}

void CloseSlideShowWindow()
{
    CloseSlideShow();
}

void CloseDocumentViewer()
{
    UnloadDocViewer();
}

void CloseScreenSaverPhotoWindow()
{
    UnloadScreenSaverPhotoWindow();
}

void UpdateScreenSaverButtons()
{
    RefreshScreenSaverButtons();
}

} // namespace kg
