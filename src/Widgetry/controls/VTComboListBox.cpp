// The combo box's own drop-down (template 309) and the skinned list inside it.
#include <Widgetry/VTComboBox.h>

#include <algorithm>

namespace {

constexpr int kFirstItemHeight = 18;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kChosenText = RGB(40, 40, 40);
constexpr COLORREF kText = RGB(100, 100, 100);

// The owner-draw style allows a height per row, which LoadItems relies on. LBS_HASSTRINGS keeps
// the texts in the list so that DrawItem can ask for them, and LBS_NOINTEGRALHEIGHT stops the list
// from cutting its height to whole rows.
platform::DialogTemplate DropDownTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 161;
    dialog.cy = 87;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CVTComboListBox::IDC_LIST, u"LISTBOX", u"",
         WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
             LBS_NOINTEGRALHEIGHT,
         0, 0, 0, 160, 86},
    };
    return dialog;
}

// Registered while the globals are set up, so the template is in place when a combo box creates
// its popup.
const platform::DialogTemplateRegistrar g_dropDown(CVTComboListBox::IDD, DropDownTemplate());

// The caller owns the font; the drop-down deletes it in its destructor.
CFont* MakeListFont()
{
    auto* font = new CFont;
    font->CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    return font;
}

HBITMAP LoadSkin(CVantorWTS& wts, const char16_t* name)
{
    return wts.LoadImageFile(wts.GetWorkPath(0) + name);
}

} // namespace

// ---------------------------------------------------------------- drop-down

IMPLEMENT_DYNAMIC(CVTComboListBox, CDialog)

BEGIN_MESSAGE_MAP(CVTComboListBox, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CVTComboListBox::CVTComboListBox(CWnd* pParent) : CDialog(IDD, pParent), m_pFont(MakeListFont()) {}

CVTComboListBox::~CVTComboListBox() { delete m_pFont; }

void CVTComboListBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Subclasses the list, and only from then on do the drawing and mouse handlers of
    // CInsideListBox take part.
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CVTComboListBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Has to follow the base call, which runs DoDataExchange and so gives m_list its window.
    m_list.SetItemHeight(0, 16);
    return TRUE;
}

BOOL CVTComboListBox::OnEraseBkgnd(CDC*) { return FALSE; }

void CVTComboListBox::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before the list is attached, hence the test. With cx = 96 the list
    // covers 2 to 95, which leaves the rim free for the frame that DrawListBoxBorder draws.
    if (::IsWindow(m_list.m_hWnd))
        m_list.MoveWindow(2, 2, cx - 3, cy - 3);
}

void CVTComboListBox::OnNcPaint() {}

// Copies the combo's items anew on each opening, so a change to the combo needs no notice to the
// popup. CVTComboBox must have set its width and height before.
void CVTComboListBox::LoadItems()
{
    if (m_pComboBox == nullptr || !::IsWindow(m_list.m_hWnd))
        return;
    m_list.ResetContent();
    CString current;
    m_pComboBox->GetWindowText(current);
    m_list.SetFont(m_pFont, TRUE);
    const int count = m_pComboBox->GetCount();
    int match = -1;
    for (int i = 0; i < count; ++i) {
        CString text;
        m_pComboBox->GetLBText(i, text);
        m_list.AddString(text);
        m_list.SetItemHeight(0, kFirstItemHeight);
        // The loop does not stop at a match, so among equal texts the last row is chosen.
        if (text == current)
            match = i;
    }
    // An empty combo leaves the popup at the height it was given.
    if (count <= 0)
        return;
    // A text that matches no item selects the first row.
    m_list.SetCurSel(match >= 0 ? match : 0);
    // The rows after the first keep the font's height; with a single row
    // there is no second one to ask.
    int rowHeight = count > 1 ? m_list.GetItemHeight(1) : LB_ERR;
    if (rowHeight == LB_ERR || rowHeight <= 0)
        rowHeight = m_list.GetItemHeight(0);
    // Five rows of 16 give a total of 82. A popup 150 high then shrinks to 86, while one of 80
    // keeps its height and the list scrolls.
    const int total = count * std::max(rowHeight, 0) + 2;
    CRect window;
    GetWindowRect(&window);
    // The popup is only ever made smaller here. The flags keep its place and order and leave the
    // activation to the combo's ShowDropDown.
    if (window.Height() > total)
        SetWindowPos(nullptr, 0, 0, window.Width(), total + 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- list

IMPLEMENT_DYNAMIC(CInsideListBox, CListBox)

BEGIN_MESSAGE_MAP(CInsideListBox, CListBox)
    ON_CONTROL_REFLECT(LBN_KILLFOCUS, &CInsideListBox::OnLbnKillfocus)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CInsideListBox::CInsideListBox()
{
    m_hBackImage = LoadSkin(m_wts, u"\\Skin2\\bg.bmp");
    m_hSelImage = LoadSkin(m_wts, u"\\Skin2\\btn\\List_Sel.bmp");
}

CInsideListBox::~CInsideListBox()
{
    if (m_hBackImage != nullptr)
        ::DeleteObject(m_hBackImage);
    if (m_hSelImage != nullptr)
        ::DeleteObject(m_hSelImage);
}

// Goes row by row because the heights differ, so the index cannot be had by division. Returns -1
// for an empty list or a point below the last row.
int CInsideListBox::HitTest(CPoint point)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CRect rc;
        if (GetItemRect(i, &rc) != LB_ERR && rc.PtInRect(point))
            return i;
    }
    return -1;
}

// Closes the popup once the focus leaves the list. CVTComboBox::OnKillFocus does not see this,
// since the combo gave up the focus when the popup opened.
void CInsideListBox::OnLbnKillfocus()
{
    if (CWnd* parent = GetParent())
        parent->ShowWindow(SW_HIDE);
}

// Besides painting the background, this keeps it in m_bmpBack, from which DrawItem takes the
// ground for each row. It is rebuilt on every erase and so fits the current client size.
BOOL CInsideListBox::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC mem;
    if (pDC == nullptr || !mem.CreateCompatibleDC(pDC))
        return FALSE;
    // MFC asserts when a CBitmap that still holds a bitmap is given another, so the old one goes
    // first.
    m_bmpBack.DeleteObject();
    if (!m_bmpBack.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return FALSE;
    CBitmap* old = mem.SelectObject(&m_bmpBack);
    if (m_hBackImage != nullptr)
        m_wts.StretchBitmap(&mem, 0, 0, client.Width(), client.Height(), CBitmap::FromHandle(m_hBackImage));
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // Released from this DC because a bitmap can be selected into only one DC at a time, and
    // DrawItem needs it later.
    mem.SelectObject(old);
    return FALSE;
}

void CInsideListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An empty list that has the focus asks for item -1, which has no text.
    if (lpDIS == nullptr || static_cast<int>(lpDIS->itemID) == -1)
        return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    const CRect item(lpDIS->rcItem);
    // The order counts: ground, then the selection picture, then the text on top.
    if (m_bmpBack.GetSafeHandle() != nullptr)
        m_wts.DrawBitmap(dc, static_cast<HBITMAP>(m_bmpBack.GetSafeHandle()), item, kKey, 255);
    // Items arrive drawn whole; the chosen one carries ODS_SELECTED.
    const bool chosen = (lpDIS->itemAction & ODA_FOCUS) || (lpDIS->itemState & ODS_SELECTED);
    COLORREF textColour = kText;
    if (chosen) {
        if (m_hSelImage != nullptr) {
            CSize size;
            m_wts.GetBitmapSize(m_hSelImage, size);
            m_wts.StretchBitmap(dc, item.left + 1, item.top, item.Width() - 2, item.Height(),
                                CBitmap::FromHandle(m_hSelImage), 2, 2, size.cx - 6, size.cy - 4);
        }
        textColour = kChosenText;
    }
    // An opaque mode would fill a box behind the letters and hide the pictures.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(textColour);
    CString text;
    GetText(static_cast<int>(lpDIS->itemID), text);
    CRect textRect = item;
    textRect.left += 3;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
}

// The selection follows the pointer, and OnLButtonDown relies on that when it reads GetCurSel. An
// unchanged row is skipped to save a redraw on each small move.
void CInsideListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    const int index = HitTest(point);
    if (index != -1 && index != GetCurSel())
        SetCurSel(index);
    CListBox::OnMouseMove(nFlags, point);
}

void CInsideListBox::OnDestroy() {}

void CInsideListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Scrolling shifts pixels already drawn, the background picture with them, so the whole list
    // is painted again.
    Invalidate(TRUE);
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Leaves out the base handler: the row is already selected by the hover, and the popup is about to
// vanish.
void CInsideListBox::OnLButtonDown(UINT, CPoint)
{
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->ShowWindow(SW_HIDE);
    // The cast also accepts a null parent and then gives null, so both cases end at the test
    // below.
    auto* dropDown = dynamic_cast<CVTComboListBox*>(parent);
    CVTComboBox* combo = dropDown != nullptr ? dropDown->GetComboBox() : nullptr;
    if (combo == nullptr || !::IsWindow(combo->m_hWnd))
        return;
    combo->SetCurSel(GetCurSel());
    // SetCurSel sends no notification of its own, so the owner is told here. Posting lets this
    // handler finish before the owner reacts.
    if (CWnd* owner = combo->GetParent())
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(combo->GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->m_hWnd));
    // The hidden list had the focus, so it is given back to the combo.
    combo->SetFocus();
}
