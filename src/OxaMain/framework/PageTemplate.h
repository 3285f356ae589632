// A page's dialog template item whose place its OnSize sets: the template only
// makes the control.
#pragma once

#include <platform/mfc/DialogTemplate.h>

namespace pagetemplate {

inline platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style)
{
    return {id, cls, text, style, 0, 0, 0, 40, 12};
}

} // namespace pagetemplate
