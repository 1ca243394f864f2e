#pragma once
// The documents of the selection: description, options, statistics (or the details of the
// photograph on display), colours and nostalgia.
#include <QString>

namespace kg {

void DescClick();
void OptionsClick();
void StatsClick();
void ColorsClick();
void NostalgiaClick();
// Reloads the details box for the photograph on display.
void ShowPhotoDetails();
// A click on the details box hides it.
void DetailsClick();

// The details document of the photograph on display ("E:\richtext\53A.rtf").
QString PhotoDetailsPath();
// True for the categories whose statistics button shows the details box.
bool IsDetailsCategory(const QString& caption);

} // namespace kg
