// Helpers of the edit tests: a parent that paints a known background, holds
// edits of the built-in class and writes down what they tell it; typing and
// reading an edit.
#pragma once

#include "ButtonTestSupport.h"

#include <platform/afxwin.h>

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace edittest {

using buttontest::kParentColor;
using buttontest::PixelAt;
using buttontest::Pump;
using buttontest::RepaintNow;

inline constexpr RECT kEditRect{20, 20, 180, 42};  // 160 x 22
inline constexpr int kEditId = 1501;

class EditParent : public CWnd {
public:
    EditParent();

    // An "Edit" child; dialog edits carry the client edge.
    HWND AddEdit(DWORD style = ES_AUTOHSCROLL, DWORD exStyle = WS_EX_CLIENTEDGE, const char16_t* text = u"",
                 const RECT& rect = kEditRect, int id = kEditId);
    // A push button to give the focus to.
    HWND AddButton();

    std::vector<UINT> notifications;  // EN_* codes that reached the parent (not reflected), in order
    std::vector<WPARAM> wheelNotes;   // wParam of each WM_SKINEDIT_WHEEL
    std::vector<LPARAM> wheelSources; // and its lParam
    int Count(UINT code) const;

protected:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnWheelNote(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Each character as WM_CHAR, the way TranslateMessage hands typed keys on.
void Type(HWND edit, std::u16string_view text);
std::u16string TextOf(HWND edit);
void Select(HWND edit, int start, int end);
std::pair<int, int> Selection(HWND edit);
// The text colour the edit's reflected WM_CTLCOLOREDIT sets.
COLORREF TextColorOf(HWND edit);
// Shift+Insert as Qt delivers it, after giving the edit the focus.
void ShiftInsert(HWND edit);
// WM_CONTEXTMENU to the edit and a choice of its menu by the item's text;
// false when no menu came up or it had no such item.
bool ChooseFromContextMenu(HWND edit, const QString& item);
// A mouse move onto the middle of the window, as Qt reports it.
void MouseOver(HWND hwnd);
// Runs events until done() holds or a guard time is up; answers done().
bool WaitFor(const std::function<bool()>& done);
// How many pixels of the window's surface inside rect have the colour.
int CountPixels(HWND hwnd, COLORREF color, const RECT& rect);

} // namespace edittest
