// CSkinComboBox: entries and their records, looks, and the messages.
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPollMs = 10;

// Compares without regard to case. A null window, or one whose class name can't be read, counts as
// no match.
bool IsClassName(CWnd* pWnd, const char16_t* name)
{
    char16_t cls[32] = {};
    if (pWnd == nullptr || ::GetClassNameW(pWnd->GetSafeHwnd(), cls, 32) == 0)
        return false;
    return CString(cls).CompareNoCase(name) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinComboBox, CComboBox)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CSkinComboBox::OnDropdown)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CSkinComboBox::OnSelendok)
    ON_MESSAGE(WM_MOUSELEAVE, &CSkinComboBox::OnMouseLeave)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CSkinComboBox::CSkinComboBox() : m_pFont(new CFont)
{
    m_pFont->CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CSkinComboBox::~CSkinComboBox()
{
    delete m_pFont;
    // The arrows are ours: they go with the combo box, not only when replaced.
    if (m_hArrow != nullptr)
        ::DeleteObject(m_hArrow);
    if (m_hArrowOn != nullptr)
        ::DeleteObject(m_hArrowOn);
}

BOOL CSkinComboBox::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Without CBS_HASSTRINGS the control would not keep the entry texts, and GetItemComboInfo and
    // DeleteItem find their records by text. The variable style makes Windows ask MeasureItem for
    // the heights.
    return CWnd::Create(lpszClassName != nullptr ? lpszClassName : u"COMBOBOX", lpszWindowName,
                        dwStyle | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, rect, pParentWnd, nID, pContext);
}

void CSkinComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
}

BOOL CSkinComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    return CComboBox::PreCreateWindow(cs);
}

// The combo box owns both arrow bitmaps, so the old pair is freed before the new handles overwrite
// the members. A null arrow handle makes DrawComboBox draw its own chevron.
void CSkinComboBox::SetCombBoxSytle(CString strArrowImage, CString strArrowImageOn, COLORREF crBorder)
{
    if (m_hArrow != nullptr)
        ::DeleteObject(m_hArrow);
    if (m_hArrowOn != nullptr)
        ::DeleteObject(m_hArrowOn);
    CVantorWTS wts;
    m_hArrow = wts.LoadImageFile(strArrowImage);
    m_hArrowOn = wts.LoadImageFile(strArrowImageOn);
    m_crBorder = crBorder;
}

void CSkinComboBox::SetBorderColor(COLORREF crBorder)
{
    m_crBorder = crBorder;
    // Hover gets the same colour, so after this call the frame no longer changes under the mouse.
    m_crHoverBorder = crBorder;
}

// The size is in tenths of a point, as CreatePointFont expects. The CFont object stays the same
// and only its handle changes, so both windows must be given the new handle.
void CSkinComboBox::SetFontSize(int nPointSize)
{
    m_pFont->DeleteObject();
    if (!m_pFont->CreatePointFont(nPointSize, u"Arial"))
        return;
    // WM_SETFONT doesn't hand over ownership: the font still belongs to m_pFont and has to outlive
    // its use by the windows.
    if (m_hWnd != nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), TRUE);
    if (m_pEditWnd != nullptr && ::IsWindow(m_pEditWnd->GetSafeHwnd()))
        m_pEditWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetSafeHandle()), TRUE);
}

// The list is kept by pointer and not freed here, so the caller must keep it alive. With an image
// size of 16, fixed entries become 21 high, the closed field 16, and the font size 16 * 6 = 96, or
// 9.6 points.
void CSkinComboBox::SetImageList(CImageList* pImageList, int nImageSize)
{
    m_pImageList = pImageList;
    m_nImageSize = nImageSize;
    if (m_hWnd != nullptr) {
        if (GetStyle() & CBS_OWNERDRAWFIXED)
            SetItemHeight(0, static_cast<UINT>(nImageSize + 5));
        SetItemHeight(-1, static_cast<UINT>(nImageSize));
    }
    SetFontSize(nImageSize * 6);
}

// Keeps a copy of the record beside the list entry. The text is the only link between the two: a
// sorted list can place the entry elsewhere, so its index must not be used on m_items.
int CSkinComboBox::AddString(COMBOBOXITEM* pItem)
{
    if (pItem == nullptr)
        return CB_ERR;
    m_items.push_back(*pItem);
    return CComboBox::AddString(pItem->strText);
}

int CSkinComboBox::AddString(LPCWSTR lpszText, int nValue)
{
    COMBOBOXITEM item;
    item.nValue = nValue;
    item.strText = lpszText;
    return AddString(&item);
}

// Copies the first record whose text matches. Two entries "A" with values 1 and 2 therefore both
// give 1. Without a match *pItem is left as it was, so callers pass in a record that already has
// usable defaults.
void CSkinComboBox::GetItemComboInfo(int nIndex, COMBOBOXITEM* pItem)
{
    if (pItem == nullptr)
        return;
    CString text;
    GetLBText(nIndex, text);
    for (const COMBOBOXITEM& item : m_items) {
        if (item.strText == text) {
            *pItem = item;
            return;
        }
    }
}

int CSkinComboBox::DeleteItem(int nIndex)
{
    // Read before DeleteString, since afterwards the index names a different entry or none.
    CString text;
    GetLBText(nIndex, text);
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->strText == text) {
            m_items.erase(it);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
    }
    return DeleteString(static_cast<UINT>(nIndex));
}

void CSkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nImageSize + 6);
}

void CSkinComboBox::RedrawNow()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The edit field announces itself through its first colour request, which is used to subclass it.
// The null test on m_pEditWnd makes that happen once. The brush is the base class's in every case.
HBRUSH CSkinComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
    if (IsClassName(pWnd, u"Edit")) {
        if (m_pEditWnd == nullptr && m_edit.SubclassWindow(pWnd->GetSafeHwnd())) {
            m_pEditWnd = &m_edit;
            m_edit.ModifyStyle(ES_READONLY, ES_AUTOHSCROLL);
            if (m_pImageList != nullptr || m_nStyleType != 0) {
                CRect rc;
                GetClientRect(&rc);
                const bool sc = m_nStyleType != 0;
                // Makes room for what is painted around the edit. In the plain style with image
                // size 16 and arrow width 20, it keeps 17 pixels on the left for the icon and 22
                // on the right for the arrow.
                rc.DeflateRect(sc ? 5 : m_nImageSize + 1, sc ? 3 : 4, sc ? 25 : m_nArrowWidth + 2, sc ? 2 : 1);
                m_edit.MoveWindow(&rc);
            }
        }
    } else if (IsClassName(pWnd, u"ComboLBox")) {
        if (m_listBox.m_hWnd == nullptr)
            m_listBox.m_hWnd = pWnd->GetSafeHwnd();
        m_pListWnd = pWnd;
    }
    return hbr;
}

void CSkinComboBox::OnDropdown()
{
    RedrawNow();
}

void CSkinComboBox::OnSelendok()
{
    // DrawEdit looks up the icon of the closed field by this index, so it must be updated before
    // the redraw.
    m_nCurIndex = GetCurSel();
    RedrawNow();
}

LRESULT CSkinComboBox::OnMouseLeave(WPARAM, LPARAM)
{
    m_bArrowHot = FALSE;
    RedrawNow();
    return 0;
}

// Full height of the window, in screen coordinates: a right edge at 300 and an arrow width of 20
// give 280 to 300. Points to be tested must be in screen coordinates too.
CRect CSkinComboBox::ArrowArea() const
{
    CRect window;
    GetWindowRect(&window);
    window.left = window.right - m_nArrowWidth;
    return window;
}

// The frame lights up while the mouse is over the combo box, the arrow while
// it is over the arrow; the poll timer puts both out again.
void CSkinComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    const BOOL arrowHot = ArrowArea().PtInRect(screen) ? TRUE : FALSE;
    // Repaints only when something changes, not on every move. Setting a timer with the same id
    // restarts it, so there is never a second one.
    if (!m_bHover || arrowHot != m_bArrowHot) {
        m_bHover = TRUE;
        m_bArrowHot = arrowHot;
        SetTimer(kHoverTimer, kHoverPollMs, nullptr);
        RedrawNow();
    }
    CComboBox::OnMouseMove(nFlags, point);
}

// Polling is needed because the edit field is a window of its own: while the mouse is over it, the
// combo box gets no mouse moves.
void CSkinComboBox::OnTimer(UINT_PTR nIDEvent)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(cursor)) {
        m_bHover = FALSE;
        m_bArrowHot = FALSE;
        RedrawNow();
        KillTimer(nIDEvent);
    }
    // Reached with the flag set only while the cursor is still inside the combo box, for instance
    // when it slid from the arrow to the text.
    if (m_bArrowHot && !ArrowArea().PtInRect(cursor)) {
        m_bArrowHot = FALSE;
        RedrawNow();
    }
    CComboBox::OnTimer(nIDEvent);
}
