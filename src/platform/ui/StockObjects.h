// The stock objects and the defaults of a new DC. Internal to the ui module.
#pragma once

#include "GdiObjectsImpl.h"

namespace platform::ui::gdi {

// The stock object's handle (made on first use), or null for an unknown index.
void* StockHandle(int index);
// The 1 x 1 one-bit bitmap that a new memory DC holds.
void* DefaultBitmapHandle();
// A solid brush of a system colour, for the COLOR_xxx + 1 brush arguments; null otherwise.
std::shared_ptr<BrushObject> SystemColorBrush(const void* handle);
// The brush a handle names: a live brush, or a system colour + 1.
std::shared_ptr<BrushObject> BrushOf(const void* handle);

} // namespace platform::ui::gdi
