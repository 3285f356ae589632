// CStoreTestChild: the list, its rows, its scrolling and the scroll bar's pictures.
#include "checkup/StoreTestChild.h"

#include "checkup/StoreTestItem.h"
#include "checkup/StoreTestRules.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"

#include <Widgetry/VantorWTS.h>

#include <platform/ui/GdiDraw.h>

namespace {

using storetest::kRowHeight;
using storetest::kScrollUnit;

// The only control is a hidden mark. OnSize looks it up to tell whether the dialog's controls have
// been created yet.
platform::DialogTemplate ChildTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        pagetemplate::Item(CStoreTestChild::IDC_LAYOUT_MARK, u"BUTTON", u"",
                           pagetemplate::Hidden(pagetemplate::kButton)),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_childTemplate(CStoreTestChild::IDD, ChildTemplate());

// Equals the 15-pixel width of the vertical bar's cuts in kSources, so these are not scaled across
// the bar.
constexpr int kBarSize = 15;

// Where each part of a bar is cut from "\skin2\coolsb.bmp": x, y, width, height.
struct Source {
    int x, y, cx, cy;
};
// [bar: 0 horizontal, 1 vertical][state: 0 normal, 1 hot, 2 pressed][entry 0..7]
constexpr Source kSources[2][3][8] = {
    {{{0, 0, 18, 18},
      {0, 19, 18, 18},
      {0, 83, 1, 18},
      {0, 83, 1, 18},
      {},
      {54, 0, 9, 18},
      {63, 0, 1, 18},
      {63, 0, 9, 18}},
     {{18, 0, 18, 18},
      {18, 19, 18, 18},
      {4, 83, 1, 18},
      {4, 83, 1, 18},
      {},
      {54, 19, 9, 18},
      {63, 19, 1, 18},
      {63, 19, 9, 18}},
     {{36, 0, 18, 18},
      {36, 19, 18, 18},
      {4, 83, 1, 18},
      {4, 83, 1, 18},
      {},
      {54, 38, 9, 18},
      {63, 38, 1, 18},
      {63, 38, 9, 18}}},
    {{{60, 0, 15, 15},
      {60, 16, 15, 15},
      {60, 36, 15, 1},
      {60, 36, 15, 1},
      {},
      {105, 0, 15, 7},
      {105, 7, 15, 2},
      {105, 7, 15, 7}},
     {{90, 0, 15, 15},
      {90, 16, 15, 15},
      {75, 36, 15, 1},
      {75, 36, 15, 1},
      {},
      {105, 0, 15, 7},
      {105, 7, 15, 2},
      {105, 7, 15, 7}},
     {{75, 0, 15, 15},
      {75, 16, 15, 15},
      {75, 36, 15, 1},
      {75, 36, 15, 1},
      {},
      {105, 0, 15, 7},
      {105, 7, 15, 2},
      {105, 7, 15, 7}}},
};

// Skips empty cuts, such as the {} entries of kSources, and empty or inverted targets. The latter
// matter because StretchBlt mirrors a picture when given a negative size.
void Blit(HDC dest, const RECT& to, HDC src, const Source& from)
{
    if (from.cx <= 0 || from.cy <= 0 || to.right <= to.left || to.bottom <= to.top)
        return;
    ::StretchBlt(dest, to.left, to.top, to.right - to.left, to.bottom - to.top, src, from.x, from.y, from.cx, from.cy,
                 SRCCOPY);
}

} // namespace

BEGIN_MESSAGE_MAP(CStoreTestChild, CDialog)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_MOUSELEAVE, &CStoreTestChild::OnMouseLeave)
ON_MESSAGE(CStoreTestChild::WM_ROW_JUDGED, &CStoreTestChild::OnRowJudged)
END_MESSAGE_MAP()

CStoreTestChild::CStoreTestChild(CWnd* pParent) : CDialog(IDD, pParent) {}

// Defined here because the header only forward-declares CStoreTestItem, and unique_ptr needs the
// complete type to delete the rows.
CStoreTestChild::~CStoreTestChild()
{
    m_rows.clear();
}

BOOL CStoreTestChild::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nHighest = 0;
    m_nPosition = 0;
    // The kit has to be attached to the window before any of the CoolSB_ calls below can act on
    // its bar.
    InitializeCoolSB(m_hWnd);
    SCROLLINFO si{};
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled while there is nothing to scroll, as
    // with the range 0..0 set here.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = 0;
    si.nPage = 1;
    si.nPos = 0;
    CoolSB_SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    CoolSB_SetStyle(m_hWnd, SB_VERT, CSBS_NORMAL);
    CVantorWTS wts;
    m_hSkinDC = ::CreateCompatibleDC(nullptr);
    m_hSkin = wts.LoadImageFile(wts.GetWorkPath(0) + u"\\skin2\\coolsb.bmp");
    // The DC's original bitmap is remembered so that OnDestroy can select it back before deleting
    // the skin.
    if (m_hSkinDC != nullptr && m_hSkin != nullptr)
        m_hOldSkin = ::SelectObject(m_hSkinDC, m_hSkin);
    CoolSB_SetSize(m_hWnd, SB_VERT, kBarSize, kBarSize);
    CoolSB_SetMinThumbSize(m_hWnd, SB_VERT, kBarSize);
    return TRUE;
}

// Null for an index outside the list; ShowJudgedRow relies on this to drop positions that have no
// row.
CStoreTestItem* CStoreTestChild::Row(int nIndex) const
{
    return nIndex >= 0 && nIndex < RowCount() ? m_rows[static_cast<size_t>(nIndex)].get() : nullptr;
}

void CStoreTestChild::ClearRows()
{
    // Windows are destroyed before their objects. m_headings holds bare pointers into m_rows, so
    // the two lists must be emptied together.
    for (auto& pRow : m_rows)
        if (pRow->GetSafeHwnd() != nullptr)
            pRow->DestroyWindow();
    m_rows.clear();
    m_headings.clear();
    m_nGroupProblems = 0;
}

void CStoreTestChild::ResetRows(const StoreTestProjectMap& projects)
{
    ClearRows();
    for (const auto& [sortNo, pProject] : projects) {
        auto pRow = std::make_unique<CStoreTestItem>();
        if (!pRow->Create(CStoreTestItem::IDD, this))
            continue;
        pRow->SetProject(pProject.get());
        // A row stays hidden until ShowJudgedRow has chosen its texts, so the list appears to grow
        // as the check-up proceeds.
        pRow->ShowWindow(SW_HIDE);
        m_rows.push_back(std::move(pRow));
    }
}

// Uses unscrolled coordinates: row 3 lands at 3 * kRowHeight whatever m_nPosition holds. Callers
// therefore also set the scroll position to 0. The index is not checked here and must be valid.
void CStoreTestChild::PlaceRow(int nIndex)
{
    CRect client;
    GetClientRect(&client);
    m_rows[static_cast<size_t>(nIndex)]->MoveWindow(client.left + 1, nIndex * kRowHeight, client.Width() - 1,
                                                    kRowHeight);
}

void CStoreTestChild::SetKitInfo(BOOL bRedraw)
{
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = m_nHighest;
    // With a page of 1 the highest reachable position is nMax - nPage + 1 = nMax, so the thumb can
    // travel exactly to m_nHighest.
    si.nPage = 1;
    si.nPos = m_nPosition;
    CoolSB_SetScrollInfo(m_hWnd, SB_VERT, &si, bRedraw);
}

// Changes only the stored limit; the bar shows it after SetKitInfo or UpdateScrollBar has run.
void CStoreTestChild::UpdateScrollRange(int nRows)
{
    CRect client;
    GetClientRect(&client);
    m_nHighest = storetest::HighestScrollPosition(nRows, client.Height());
}

void CStoreTestChild::UpdateScrollBar()
{
    SCROLLINFO si{};
    si.fMask = SIF_ALL;
    CoolSB_GetScrollInfo(m_hWnd, SB_VERT, &si);
    SetKitInfo(TRUE);
    CoolSB_SetStyle(m_hWnd, SB_VERT, CSBS_NORMAL);
    CoolSB_SetSize(m_hWnd, SB_VERT, kBarSize, kBarSize);
    CoolSB_SetMinThumbSize(m_hWnd, SB_VERT, kBarSize);
}

// nPosition is a row index, not a scroll position. Index 4 means five rows are showing, so the
// range is computed for 5 and grows with each judged row.
void CStoreTestChild::ResetScroll(int nPosition)
{
    m_nPosition = 0;
    UpdateScrollRange(nPosition + 1);
    UpdateScrollBar();
}

// Shifts every row by the same distance, positive meaning down. Row positions are read back in
// screen coordinates and must be converted, since SetWindowPos takes client coordinates of the
// parent for a child window.
void CStoreTestChild::MoveRows(int nPixels)
{
    if (nPixels == 0)
        return;
    for (auto& pRow : m_rows) {
        CRect rc;
        pRow->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pRow->SetWindowPos(nullptr, rc.left, rc.top + nPixels, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate(FALSE);
}

BOOL CStoreTestChild::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CStoreTestChild::OnPaint()
{
    OffscreenPaint paint(this);
}

void CStoreTestChild::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before its controls and the
    // scroll bar are set up; a minimized window has no useful client area.
    if (GetDlgItem(IDC_LAYOUT_MARK) == nullptr || nType == SIZE_MINIMIZED)
        return;
    // PlaceRow puts every row back at its unscrolled place, which is why the position has to
    // return to 0 below.
    for (int i = 0; i < RowCount(); ++i)
        PlaceRow(i);
    m_nPosition = 0;
    UpdateScrollRange(RowCount());
    SetKitInfo(TRUE);
}

void CStoreTestChild::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // While the check-up is busy the rows are still being placed by unscrolled coordinates, so
    // scrolling is refused; the same goes for a list that fits.
    if (m_bBusy || m_nHighest <= 0) {
        CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The rules answer both the new position and the pixel shift that belongs to it. Both must be
    // applied, or the thumb and the rows drift apart.
    const storetest::ScrollMove move =
        storetest::ScrollRequest(nSBCode, static_cast<int>(nPos), m_nPosition, m_nHighest);
    m_nPosition = move.nPosition;
    MoveRows(move.nPixels);
    CoolSB_SetScrollPos(m_hWnd, SB_VERT, m_nPosition, TRUE);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CStoreTestChild::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!m_bBusy && m_nHighest > 0) {
        const storetest::ScrollMove move = storetest::WheelTurn(zDelta, m_nPosition, m_nHighest);
        if (move.nPixels != 0) {
            m_nPosition = move.nPosition;
            CoolSB_SetScrollPos(m_hWnd, SB_VERT, m_nPosition, TRUE);
            MoveRows(move.nPixels);
        }
    }
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}

LRESULT CStoreTestChild::OnMouseLeave(WPARAM, LPARAM)
{
    return 0;
}

BOOL CStoreTestChild::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The bar is part of this window rather than a control of its own, so its notifications carry
    // the dialog's own handle as sender.
    if (header != nullptr && header->code == NM_COOLSB_CUSTOMDRAW && header->hwndFrom == m_hWnd) {
        *pResult = DrawScrollPart(*reinterpret_cast<const NMCSBCUSTOMDRAW*>(lParam));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CStoreTestChild::DrawScrollPart(const NMCSBCUSTOMDRAW& nm)
{
    if (nm.dwDrawStage == CDDS_PREPAINT || m_hSkinDC == nullptr || m_hSkin == nullptr)
        return CDRF_SKIPDEFAULT;
    // SB_BOTH is 3 and would index past the two bars of kSources, so it is handled first with a
    // fixed cut.
    if (nm.nBar == SB_BOTH) {
        Blit(nm.hdc, nm.rect, m_hSkinDC, Source{100, 100, 15, 15});
        return CDRF_SKIPDEFAULT;
    }
    // SB_HORZ is 0 and SB_VERT is 1, so nBar serves directly as the first index. Entry 4 is empty
    // and anything above 7 lies outside the table.
    if ((nm.nBar != SB_HORZ && nm.nBar != SB_VERT) || nm.uItem > 7 || nm.uItem == 4)
        return CDRF_SKIPDEFAULT;
    // When both flags are set, hot wins over pressed.
    const int state = (nm.uState & CDIS_HOT) ? 1 : (nm.uState & CDIS_SELECTED) ? 2 : 0;
    const auto& sources = kSources[nm.nBar][state];
    if (nm.uItem != HTSCROLL_THUMB) {
        Blit(nm.hdc, nm.rect, m_hSkinDC, sources[nm.uItem]);
        return CDRF_SKIPDEFAULT;
    }
    // The thumb: two 7-pixel ends and the middle stretched between them.
    constexpr int kEnd = 7;
    RECT first = nm.rect;
    RECT middle = nm.rect;
    RECT last = nm.rect;
    // A vertical thumb from 20 to 60 splits into 20..27, 27..53 and 53..60. At the minimum thumb
    // size of 15 set for the bar, the middle is still one pixel high.
    if (nm.nBar == SB_VERT) {
        first.bottom = first.top + kEnd;
        last.top = last.bottom - kEnd;
        middle.top = first.bottom;
        middle.bottom = last.top;
    } else {
        first.right = first.left + kEnd;
        last.left = last.right - kEnd;
        middle.left = first.right;
        middle.right = last.left;
    }
    Blit(nm.hdc, first, m_hSkinDC, sources[5]);
    Blit(nm.hdc, middle, m_hSkinDC, sources[6]);
    Blit(nm.hdc, last, m_hSkinDC, sources[7]);
    return CDRF_SKIPDEFAULT;
}

void CStoreTestChild::OnDestroy()
{
    // The kit is detached first, while the window still exists and before the skin that
    // DrawScrollPart uses goes away.
    UninitializeCoolSB(m_hWnd);
    ClearRows();
    // The skin must be deselected before it is deleted, because GDI does not delete a bitmap that
    // is still selected into a DC.
    if (m_hSkinDC != nullptr) {
        if (m_hOldSkin != nullptr)
            ::SelectObject(m_hSkinDC, m_hOldSkin);
        ::DeleteDC(m_hSkinDC);
        m_hSkinDC = nullptr;
    }
    if (m_hSkin != nullptr) {
        ::DeleteObject(m_hSkin);
        m_hSkin = nullptr;
    }
    CDialog::OnDestroy();
}
