// What the pick popups share: the messages they send their owners, the set-up
// of their report lists, the highlight and wrap-around of the current row, the
// text written into an anchor, and the frame of the popups without a skin of
// their own.
#pragma once

#include "framework/FramePieces.h"

#include <platform/afxwin.h>

#include <functional>

class CSkinBtn;
class CSkinEdit;

namespace popups {

inline constexpr UINT kMsgChoiceWritten = 1500; // lParam: the anchor's control id
inline constexpr UINT kMsgYearMonth = 2024;     // wParam: the anchor window object
inline constexpr UINT kMsgListChoice = 2327;    // lParam: the chosen text, valid during the call

// The main window's default font (宋体, 12 pixels), or one like it without a main window.
CFont* ListFont();

// Grid lines, full-row selection, info tips; rows rowHeight high through a
// 1-pixel-wide image list as the small-image list.
void SetUpList(CListCtrl& list, CImageList& rowImages, int rowHeight);

// The row is deselected, scrolled fully into view, selected, focused and made the selection mark.
void HighlightRow(CListCtrl& list, int row);

// One step of the current row, down or up, wrapping round: false (current
// unchanged) when wrapping finds no rows. atWrap is told the row left behind.
bool StepRow(int& current, int count, bool down, const std::function<void(int)>& atWrap = {});

// A skinned edit takes the text through its own call, any other window as its text.
void SetAnchorText(HWND anchor, const CString& text);

// A change of the box that a person typed: the box has the focus and is not
// writing or clearing its own cue (focusing a box that shows its cue is no typing).
bool TypedInto(const CSkinEdit& box);

// A screen's popup made on first use, owned by pOwner; false when it cannot be made.
template <class Popup> bool MakeOnce(Popup*& pPopup, CWnd* pOwner)
{
    if (pPopup != nullptr)
        return true;
    auto* pMade = new Popup(nullptr, 0);
    if (!pMade->Create(Popup::IDD, pOwner)) {
        delete pMade;
        return false;
    }
    pPopup = pMade;
    return true;
}

// A screen's popup destroyed and freed with the screen; null afterwards (also when never made).
template <class Popup> void FreeMade(Popup*& pPopup)
{
    if (pPopup == nullptr)
        return;
    if (pPopup->GetSafeHwnd() != nullptr)
        pPopup->DestroyWindow();
    delete pPopup;
    pPopup = nullptr;
}

// The four pictures of the arrow button that drops a popup, from the work folder's Skin2.
void SetDropArrow(CSkinBtn& button, const CString& strWorkPath);

// The eight pieces of "\\Skin2\\dialog\\frame_*" from the skin image cache (the
// cache owns them), and the popup's paint: fill, frame, region cut at the key colour, copy.
struct PopupFrame : FramePieces {
    static constexpr FrameSpans kSpans{26, 40, 4};

    void Load();
    void Paint(CWnd& wnd) const;
};

} // namespace popups
