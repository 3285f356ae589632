// What the control's dialogs share: their frame, lengths in millimetres,
// colours as "#RRGGBB" and the alignment list.
#pragma once

#include "NoteTemplate.h"

#include <platform/afxwin.h>

#include <QString>

namespace platform::kits::print::dialogs {

// A dialog of the layer's plain look: caption, "宋体" 9 pt, 确定 and 取消 at the bottom right.
platform::DialogTemplate Frame(const char16_t* caption, int cx, int cy, std::vector<platform::DialogItem> items);
// A label and a control beside it, in dialog units.
void AddLabelled(std::vector<platform::DialogItem>& items, const char16_t* label, int x, int y, int labelWidth,
                 platform::DialogItem control);
// An edit of the given id and width for AddLabelled.
platform::DialogItem EditItem(int id, int width);

QString ToQString(const CString& text);
CString ToCString(const QString& text);

// 0.1 mm shown as millimetres ("12.5", "10"); a value that is no number, or below 0, fails the exchange.
void DDX_Millimetres(CDataExchange* pDX, int id, int& tenths);
// 0x00BBGGRR shown as "#RRGGBB".
void DDX_Colour(CDataExchange* pDX, int id, std::uint32_t& colour);
// The alignment list (左, 居中, 右) in a drop-down list; fill it before the first exchange.
void FillAlignments(CWnd& dialog, int id);
void DDX_Alignment(CDataExchange* pDX, int id, NoteAlign& align);
// Tells the operator and fails the exchange at the control.
[[noreturn]] void Refuse(CDataExchange* pDX, const char16_t* message);

} // namespace platform::kits::print::dialogs
