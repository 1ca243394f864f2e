#include "browser/pictureactions.h"

namespace kg {

void CopyPictureToClipboard() {}

} // namespace kg
