// Icon resources. A program here carries no resources, so an icon resource
// number stands for a picture file below the program's folder. The program may
// name an icon's file once, with a static IconResourceRegistrar beside the code
// that loads it; LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(n)) then
// finds it as on Windows. Unnamed numbers are files in "Skin2\res".
#pragma once

#include <platform/ui/GdiTypes.h>

#include <string>

using HINSTANCE = void*;

namespace platform {

// file: a path below the program's folder in the program's form
// ("\Skin2\main\app_icon.png"); any picture format the icon loader reads. A
// later registration of the number replaces the earlier one.
void RegisterIconResource(UINT id, std::u16string file);

struct IconResourceRegistrar {
    IconResourceRegistrar(UINT id, std::u16string file) { RegisterIconResource(id, std::move(file)); }
};

} // namespace platform

// A resource number: its registered picture, else "Skin2\res\<n>.ico" below the
// program's folder (NumberedResources.h), at the system's icon size (32 x 32),
// loaded on the first call and shared by every later one, as LoadIcon's icons
// are (DestroyIcon leaves it). Null for a name and while the file cannot be
// read (a later call tries again).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
