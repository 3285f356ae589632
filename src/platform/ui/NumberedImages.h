// Loading numbered resources from their files (NumberedResources.h).
#pragma once

#include <platform/ui/GdiTypes.h>

#include <optional>
#include <string>

namespace platform::ui {

// The program's folder in the layer's path form, without a trailing "\";
// empty when it is not known. CVantorWTS::GetWorkPath answers the same.
std::u16string ProgramFolder();

// The file registered for an icon number (below the program's folder, "\..."),
// if the program registered one.
std::optional<std::u16string> RegisteredIconFile(UINT id);

// Resource number id as IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR, with
// LoadImage's size and flags. Icons and cursors with LR_SHARED are loaded once
// per file and size and kept for the process (DestroyIcon leaves them); all
// else belongs to the caller. Null when the file is missing or unreadable; a
// later call tries again.
HANDLE LoadNumberedImage(UINT id, UINT type, int cx, int cy, UINT flags);

} // namespace platform::ui
