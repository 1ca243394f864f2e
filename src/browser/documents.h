// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The documents of the selection: description, options, statistics (or the details of the
// photograph on display), colours and nostalgia.
#include "viewer/opener.h"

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
// The details document of a photograph (its full path) in a selection.
QString DetailsPathOf(const QString& photoFile, const QString& caption);

// What each button hands the viewer for a selection caption.
DocumentRequest DescriptionRequest(const QString& caption);
DocumentRequest OptionsRequest(const QString& caption);
DocumentRequest StatisticsRequest(const QString& caption);
DocumentRequest ColorsRequest(const QString& caption);
// The year's nostalgia document ("\richtext\nostalgia53.rtf") and its viewer caption.
DocumentRequest NostalgiaRequest(const QString& caption);
// True for the categories with their own options, statistics and colour documents.
bool IsTunerCategory(const QString& caption);

} // namespace kg
