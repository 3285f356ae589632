// Numbered resources. A program here carries no resources, so a picture
// resource number n stands for a file in the program folder's "Skin2\res":
// "<n>.ico" for LoadIcon, "<n>.cur" for LoadCursor, "<n>.bmp" for LoadBitmap
// and the matching LoadImage types. An icon number registered in
// IconResources.h loads its registered file instead.
#pragma once

#include <platform/CString.h>
#include <platform/ui/GdiTypes.h>

namespace platform {

// "<program folder>\Skin2\res\<id>.<ext>" in the layer's path form (ext
// without its dot); empty when the program's folder is not known.
CString NumberedResourceFile(UINT id, const char16_t* ext);

} // namespace platform
