// Dialog templates as tables. Each library registers its templates by number
// (or name) when it loads, for example with a static DialogTemplateRegistrar.
// Positions and sizes are in dialog units (see MapDialogRect); the controls are
// created in table order, each as a child (WS_CHILD is added) with its id.
#pragma once

#include <platform/Types.h>
#include <platform/ui/Resources.h>  // MAKEINTRESOURCE

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DialogItem {
    int id = 0;
    std::u16string className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX" or a registered class
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string caption;
    std::u16string fontName;  // with DS_SETFONT: the font every control gets
    int fontSize = 0;         // points
    std::vector<DialogItem> items;
};

// A later registration of the same number or name replaces the earlier one.
void RegisterDialogTemplate(UINT id, DialogTemplate dialog);
void RegisterDialogTemplate(const char16_t* name, DialogTemplate dialog);
std::optional<DialogTemplate> FindDialogTemplate(UINT id);
// name may be a number made with MAKEINTRESOURCE.
std::optional<DialogTemplate> FindDialogTemplate(const char16_t* name);

struct DialogTemplateRegistrar {
    DialogTemplateRegistrar(UINT id, DialogTemplate dialog) { RegisterDialogTemplate(id, std::move(dialog)); }
    DialogTemplateRegistrar(const char16_t* name, DialogTemplate dialog) { RegisterDialogTemplate(name, std::move(dialog)); }
};

} // namespace platform
