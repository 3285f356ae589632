// CGrapChexBox: the graphic check box, and the radio button it becomes in radio mode.
#include <Widgetry/GrapChexBox.h>

namespace {

constexpr int kMarkWidth = 18;
constexpr int kRadioCellStep = 15;
// Where each radio slot is cut from the built-in sheet: the pressed pictures repeat others.
constexpr int kRadioCellLeft[] = {0, kRadioCellStep, 0, 2 * kRadioCellStep, 3 * kRadioCellStep, 3 * kRadioCellStep};
constexpr DWORD kHoverMs = 10;
constexpr int kCaptionX = 20;
constexpr int kCaptionY = 2;

} // namespace

IMPLEMENT_DYNAMIC(CGrapChexBox, CSkinBtn)

BEGIN_MESSAGE_MAP(CGrapChexBox, CSkinBtn)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CGrapChexBox::OnMouseLeave)
    ON_MESSAGE(WM_MOUSEHOVER, &CGrapChexBox::OnMouseHover)
END_MESSAGE_MAP()

CGrapChexBox::CGrapChexBox(int nRadio) : m_nRadioMode(nRadio)
{
    // The font is made once here and selected at each paint in DrawItem.
    m_fontCaption.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    m_BoxTip.Create(this, TRUE);
    LoadSkinFile();
}

CGrapChexBox::~CGrapChexBox()
{
    m_imgSprite.Clear();
    if (::IsWindow(m_BoxTip.m_hWnd))
        m_BoxTip.HideTooltip();
    for (auto& image : m_pRadioImage)
        image.reset();
}

// In check mode the whole strip is kept and DrawItem cuts a cell from it at each paint. In radio
// mode the six slot pictures are cut here, and the sheet is then dropped.
void CGrapChexBox::LoadSkinFile()
{
    if (!m_nRadioMode) {
        m_imgSprite = m_wts.LoadAnyTypePicture(u"\\skin2\\Graph_ChexBox.png", 0);
        return;
    }
    const platform::ui::Picture sheet = m_wts.LoadAnyTypePicture(u"\\skin2\\radio_png\\radio.png", 0);
    for (int slot = 0; slot < kRadioSlots; ++slot) {
        // Slots 0 to 2 are unchecked normal, hovered and pressed; 3 to 5 are the same for checked.
        // Slot 2 starts at 0 like slot 0, and slot 5 at 45 like slot 4.
        const int left = kRadioCellLeft[slot];
        const CRect cell(left, 0, left + m_nCellWidth, m_nCellHeight);
        m_pRadioImage[slot] = std::make_unique<platform::ui::Picture>(sheet.Crop(cell));
    }
}

int CGrapChexBox::GetCheck()
{
    // The radio state lives in this class, while the check state is held by CSkinBtn; m_nRadioMode
    // decides which one is used.
    return m_nRadioMode ? m_nRadio : GetBtnCheck();
}

void CGrapChexBox::SetCheck(int nCheck)
{
    if (m_nRadioMode)
        SetRadio(nCheck);
    else
        SetBtnCheck(nCheck);
}

void CGrapChexBox::SetRadio(int nRadio)
{
    m_nRadio = nRadio;
    // The state may be set before the window exists. It is kept, and the first paint shows it.
    if (::IsWindow(m_hWnd))
        InvalidateR(0);
}

// Radio mode refuses the call and changes nothing. Otherwise the picture and cell size are
// replaced even if loading fails, and the result tells whether the picture is valid. No repaint is
// requested here.
BOOL CGrapChexBox::SetCheckSkin(CString strPath, int nWidth, int nHeight)
{
    if (m_nRadioMode)
        return FALSE;
    m_imgSprite = m_wts.LoadAnyTypePicture(strPath, 1);
    m_nCellWidth = nWidth;
    m_nCellHeight = nHeight;
    return m_imgSprite.IsValid() ? TRUE : FALSE;
}

void CGrapChexBox::SetRadioBtnImage(CString strUncheckNormal, CString strUncheckHover, CString strUncheckDown,
                                    CString strCheckNormal, CString strCheckHover, CString strCheckDown)
{
    if (!m_nRadioMode)
        return;
    // The order must match the slot number that DrawItem computes: unchecked before checked, and
    // in each group normal, hover, down.
    const CString* paths[kRadioSlots] = {&strUncheckNormal, &strUncheckHover, &strUncheckDown,
                                         &strCheckNormal,   &strCheckHover,   &strCheckDown};
    for (int slot = 0; slot < kRadioSlots; ++slot) {
        if (m_pRadioImage[slot])
            m_pRadioImage[slot]->Clear();
        else
            m_pRadioImage[slot] = std::make_unique<platform::ui::Picture>();
        m_pRadioImage[slot]->Load(*paths[slot]);
    }
}

void CGrapChexBox::PreSubclassWindow()
{
    CSkinBtn::PreSubclassWindow();
    // The owner-draw style is what makes Windows request the painting that ends up in DrawItem.
    ModifyStyle(0, BS_OWNERDRAW);
}

// The control does not erase its own background, so the parent is asked to repaint the strip under
// the mark. The rectangle goes from screen to parent coordinates and is cut to 18 pixels, which
// leaves most of the caption alone. The argument is not used.
void CGrapChexBox::InvalidateR(int)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect mark;
    GetWindowRect(&mark);
    parent->ScreenToClient(&mark);
    mark.right = mark.left + kMarkWidth;
    parent->InvalidateRect(&mark, TRUE);
    // A parent that clips its children leaves the control's own picture alone: the mark is redrawn here.
    if (parent->GetStyle() & WS_CLIPCHILDREN) {
        CRect own(0, 0, kMarkWidth, 0);
        CRect client;
        GetClientRect(&client);
        own.bottom = client.bottom;
        InvalidateRect(&own, TRUE);
    }
}

void CGrapChexBox::DrawBoxbutton(CDC*) {}

void CGrapChexBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC dc = lpDrawItemStruct->hDC;
    const CRect item(lpDrawItemStruct->rcItem);
    if (m_nRadioMode) {
        // Pressed wins over hovered. Checked and hovered gives 3 + 1 = 4; checked and pressed
        // gives 3 + 2 = 5.
        const int slot = (m_nRadio ? 3 : 0) + (m_nPressed ? 2 : (m_nHovered ? 1 : 0));
        if (m_pRadioImage[slot])
            m_pRadioImage[slot]->Draw(dc, 0, 0);
    } else {
        // The strip's cells are unchecked, unchecked pressed, disabled, checked, checked pressed.
        // With a cell width of 15, checked and pressed starts at 45 + 15 = 60. The disabled cell
        // wins over both states, and hovering has no picture here.
        int offset = 2 * m_nCellWidth;
        if (!m_nShowDisable)
            offset = (GetCheck() ? 3 * m_nCellWidth : 0) + (m_nPressed ? m_nCellWidth : 0);
        if (m_imgSprite.IsValid()) {
            platform::ui::Picture cell = m_imgSprite.Crop(CRect(offset, 0, offset + m_nCellWidth, m_nCellHeight));
            // Magenta pixels of the cell are left out, so the background shows through them.
            cell.SetTransparentColor(RGB(255, 0, 255));
            cell.Draw(dc, CRect(item.left, item.top, item.left + m_nCellWidth, item.top + m_nCellHeight));
        }
    }
    CDC* pDC = CDC::FromHandle(dc);
    CFont* oldFont = pDC->SelectObject(&m_fontCaption);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crCaption);
    CString text;
    GetWindowText(text);
    pDC->TextOut(kCaptionX, kCaptionY, text);
    // The DC belongs to the caller, so the font must not stay selected in it.
    pDC->SelectObject(oldFont);
}

void CGrapChexBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows cancels the request when it delivers the hover or leave message, so each move asks
    // anew. The hover message comes after the pointer has rested for 10 ms.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, kHoverMs};
    ::TrackMouseEvent(&track);
    CRect window;
    GetWindowRect(&window);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The cursor is tested in screen coordinates, as moves can also arrive from outside the window
    // while the mouse is captured.
    if (window.PtInRect(cursor) && !m_strPopText.IsEmpty()) {
        m_BoxTip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
        m_BoxTip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 1000);
        CPoint at(window.left + 10, window.bottom - 10);
        m_BoxTip.ShowHelpTooltip(&at, m_strPopText);
    }
    CSkinBtn::OnMouseMove(nFlags, point);
}

LRESULT CGrapChexBox::OnMouseHover(WPARAM, LPARAM)
{
    // Hover messages repeat, because each move asks for one; only the first repaints.
    if (!m_nHovered) {
        m_nHovered = 1;
        InvalidateR(0);
    }
    return 1;
}

LRESULT CGrapChexBox::OnMouseLeave(WPARAM, LPARAM)
{
    m_nPressed = 0;
    m_nHovered = 0;
    InvalidateR(0);
    return 1;
}

void CGrapChexBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The pressed picture needs the hover state, which OnMouseHover sets. The base class gets the
    // click either way.
    if (m_nHovered)
        m_nPressed = 1;
    InvalidateR(0);
    CSkinBtn::OnLButtonDown(nFlags, point);
}

void CGrapChexBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_nPressed = 0;
    InvalidateR(0);
    CSkinBtn::OnLButtonUp(nFlags, point);
}

// A double click counts as a second click of the check box.
void CGrapChexBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_nRadioMode) {
        // BM_CLICK makes the button act out a full click, so the parent gets its notification
        // again. It is addressed by control id through the parent.
        if (CWnd* parent = GetParent())
            parent->SendDlgItemMessage(GetDlgCtrlID(), BM_CLICK, 0, 0);
        InvalidateR(0);
    }
    CSkinBtn::OnLButtonDblClk(nFlags, point);
}

BOOL CGrapChexBox::OnEraseBkgnd(CDC*)
{
    // FALSE leaves the background unerased; the strip that InvalidateR requests from the parent
    // supplies it.
    return FALSE;
}
