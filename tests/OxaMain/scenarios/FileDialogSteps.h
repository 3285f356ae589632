// Qt's file dialog as a person meets it where the program asks for a file to
// open or a place to save: the name typed into its name field, then Enter.
#pragma once

#include "ScenarioHarness.h"

#include <QString>

namespace oxa::scenario {

// Waits for the visible file dialog titled title, types path into its name
// field (replacing what it proposed) and presses Enter; with a shot name the
// dialog is photographed first, as it came up. False when it never showed or did not close.
bool ChooseInFileDialog(Driver& person, const QString& title, const QString& path,
                        const QString& shot = QString());

} // namespace oxa::scenario
