// The pick popups' shared pieces.
#include "framework/PopupSupport.h"

#include "host/MainHost.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

namespace popups {

bool TypedInto(const CSkinEdit& box)
{
    // The null test must come first: GetFocus returns null when no window of this thread has the
    // focus, and a box without a window would match that null.
    return box.m_hWnd != nullptr && ::GetFocus() == box.m_hWnd && !box.IsWritingCue();
}

void SetDropArrow(CSkinBtn& button, const CString& strWorkPath)
{
    button.SetImage(strWorkPath + u"\\Skin2\\droparrow_normal.bmp", strWorkPath + u"\\Skin2\\droparrow_on.bmp",
                    strWorkPath + u"\\Skin2\\droparrow_press.bmp", strWorkPath + u"\\Skin2\\droparrow_disable.bmp", 0);
}

CFont* ListFont()
{
    if (g_pMainDlg && g_pMainDlg->m_font.GetSafeHandle())
        return &g_pMainDlg->m_font;
    // Being static, the font is created by the first call that needs it and shared by later ones,
    // so a caller must not delete it.
    static CFont fallback;
    if (!fallback.GetSafeHandle())
        fallback.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    return &fallback;
}

void SetUpList(CListCtrl& list, CImageList& rowImages, int rowHeight)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // A second call with the same rowImages keeps the existing image list, so the height given
    // first stands.
    if (!rowImages.GetSafeHandle())
        rowImages.Create(1, rowHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
    list.SetImageList(&rowImages, LVSIL_SMALL);
}

void HighlightRow(CListCtrl& list, int row)
{
    list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
}

bool StepRow(int& current, int count, bool down, const std::function<void(int)>& atWrap)
{
    // The wrap puts current just outside the rows and lets the common step below bring it in: with
    // 3 rows, down from 2 sets -1 and ends on 0. An unset current of -1 goes down to 0 without a
    // wrap.
    if (down && current >= count - 1) {
        if (count < 1)
            return false;
        if (atWrap)
            atWrap(current);
        current = -1;
    } else if (!down && current < 1) {
        // Going up from 0, or from an unset -1, sets current to count, so with 3 rows the step
        // ends on 2. atWrap can therefore be given -1.
        if (count < 1)
            return false;
        if (atWrap)
            atWrap(current);
        current = count;
    }
    current += down ? 1 : -1;
    return true;
}

void SetAnchorText(HWND anchor, const CString& text)
{
    // A handle without a permanent MFC object gives null here and takes the plain branch.
    if (auto* edit = DYNAMIC_DOWNCAST(CSkinEdit, CWnd::FromHandlePermanent(anchor)))
        edit->SetWindowTextW(text);
    else
        ::SetWindowTextW(anchor, text);
}

void PopupFrame::Load()
{
    LoadFromCache({u"\\Skin2\\dialog\\frame_topleft.bmp", u"\\Skin2\\dialog\\frame_topmid.bmp",
                   u"\\Skin2\\dialog\\frame_topright.bmp", u"\\Skin2\\dialog\\frame_bottomleft.bmp",
                   u"\\Skin2\\dialog\\frame_bottommid.bmp", u"\\Skin2\\dialog\\frame_bottomright.bmp",
                   u"\\Skin2\\dialog\\frame_leftmid.bmp", u"\\Skin2\\dialog\\frame_rightmid.bmp"});
}

void PopupFrame::Paint(CWnd& wnd) const
{
    // Made before the early return on purpose: its constructor validates the update region,
    // without which Windows would keep sending WM_PAINT.
    CPaintDC dc(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    const int R = client.right;
    const int B = client.bottom;
    CDC mem;
    CBitmap canvas;
    if (R <= 0 || B <= 0 || !mem.CreateCompatibleDC(&dc) || !canvas.CreateCompatibleBitmap(&dc, R, B))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&canvas);
    mem.FillSolidRect(&client, RGB(255, 255, 255));
    mem.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    CFont* oldFont = mem.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    mem.SetBkMode(TRANSPARENT);

    if (topLeft || topMid || topRight || bottomLeft || bottomMid || bottomRight)
        DrawFramePieces(mem, *this, R, B, kSpans);
    CVantorWTS wts;
    // The region is cut from the finished picture, so this has to follow the frame drawing.
    wts.ChangeWindowRgn(wnd.m_hWnd, &mem, 0xFF00FF, 0);
    dc.BitBlt(0, 0, R, B, &mem, 0, 0, SRCCOPY);
    // The old objects go back in before the destructors run, because a bitmap still selected into
    // a device context cannot be deleted.
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
}

} // namespace popups
