// The control's own dialogs (ShowControlDialog 0, 1, 2). Each edits a copy of
// the template; when OK changed it, the copy goes to the editor as one undo step.
// They answer whether the template changed.
#pragma once

#include "NoteEditor.h"

#include <platform/Types.h>

namespace platform::kits::print {

bool EditHeaderFooter(HWND owner, NoteEditor& editor);
// The first selected object; false at once when nothing is selected.
bool EditObjectProperties(HWND owner, NoteEditor& editor);
bool EditPreprintedForm(HWND owner, NoteEditor& editor);

// Control ids of the dialogs.
namespace note_dialog {
inline constexpr int IDC_HEADER_TEXT = 1001;
inline constexpr int IDC_HEADER_HEIGHT = 1002;
inline constexpr int IDC_HEADER_ALIGN = 1003;
inline constexpr int IDC_FOOTER_TEXT = 1011;
inline constexpr int IDC_FOOTER_HEIGHT = 1012;
inline constexpr int IDC_FOOTER_ALIGN = 1013;

inline constexpr int IDC_OBJECT_TEXT = 1101;
inline constexpr int IDC_OBJECT_FIELD = 1102;
inline constexpr int IDC_OBJECT_FONT_SIZE = 1103;
inline constexpr int IDC_OBJECT_BOLD = 1104;
inline constexpr int IDC_OBJECT_ALIGN = 1105;
inline constexpr int IDC_OBJECT_LINE_COLOR = 1106;
inline constexpr int IDC_OBJECT_TEXT_COLOR = 1107;
inline constexpr int IDC_OBJECT_LEFT = 1108;
inline constexpr int IDC_OBJECT_TOP = 1109;
inline constexpr int IDC_OBJECT_WIDTH = 1110;
inline constexpr int IDC_OBJECT_HEIGHT = 1111;

inline constexpr int IDC_FORM_FILE = 1201;
inline constexpr int IDC_FORM_LEFT = 1202;
inline constexpr int IDC_FORM_TOP = 1203;
inline constexpr int IDC_FORM_WIDTH = 1204;
inline constexpr int IDC_FORM_HEIGHT = 1205;
inline constexpr int IDC_FORM_SHOWN = 1206;

// The captions, by which the windows are found.
inline constexpr const char16_t* HEADER_FOOTER_CAPTION = u"页眉页脚";
inline constexpr const char16_t* OBJECT_CAPTION = u"对象属性";
inline constexpr const char16_t* FORM_CAPTION = u"套打设置";
} // namespace note_dialog

} // namespace platform::kits::print
