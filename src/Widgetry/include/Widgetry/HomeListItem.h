// One item of the home list as the drag feedback shows it: its name, its icon
// from the skin cache and the rectangle it was last painted in.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/CString.h>
#include <platform/Geometry.h>

struct tagHOMELISTITEM_a {
    CString strName;
    CSkinImage* pIcon = nullptr; // the cache's; null shows no icon
    RECT rcItem{};
};
