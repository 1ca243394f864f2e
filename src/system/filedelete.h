#pragma once
// Deleting one named file (no pattern: a name holding * or ? is taken literally).
#include <QString>

namespace kg {

// Deletes the plain file at the path (program form, see paths.h).  Raises 53 when there is
// no such file and 70 when it cannot be deleted.
void DeleteFile(const QString& path);

} // namespace kg
