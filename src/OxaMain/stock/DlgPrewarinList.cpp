// CDlgPrewarinList: the window — template, skins, messages, keys, the status
// menu and painting.
#include "stock/DlgPrewarinList.h"

#include "framework/DecorativeBar.h"
#include "framework/PopupMenuSkinner.h"
#include "host/MainHost.h"

namespace {

using D = CDlgPrewarinList;

// Sets up and runs the window of the stock warning page. The dialog template is registered during
// static initialisation; OnInitDialog then attaches and skins the controls and calls SetUpGrid,
// which also loads the first list. A status choice is kept in m_filter and, like the refresh
// button, leads to Refresh. Enter on a focused button calls the same handler as a click. Painting
// goes through a memory bitmap and relies on m_gridTop and m_gridWidth, which LayoutControls keeps
// up to date.
constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr COLORREF kTitleKey = 0xFF00FF;
constexpr COLORREF kRule = RGB(178, 178, 178);

// The index is shared: it is the item's offset from ID_STATUS_FIRST and the value kept in
// m_filter, so the order here must not change on its own.
const char16_t* const kStatusTexts[] = {u"全部", u"超出", u"短缺"};

// Every control is placed again in LayoutControls; the template names them and gives their texts.
platform::DialogTemplate PrewarinListTemplate()
{
    platform::DialogTemplate dialog;
    // WS_CLIPCHILDREN keeps OnPaint's full-window copy from drawing over the controls.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 400;
    dialog.cy = 250;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // The positions are dialog units, not the pixels LayoutControls works in. The three bar parts
    // leave out WS_TABSTOP, so Tab passes them by.
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"货品库存预警表", kButton, 0, 10, 2, 50, 12},
        {D::IDC_STATUS_LABEL, u"STATIC", u"状态", kShown, 0, 275, 3, 15, 12},
        {D::IDC_STATUS, u"EDIT", u"全部", kShown | WS_BORDER | ES_READONLY, 0, 292, 2, 40, 12},
        {D::IDC_STATUS_DROP, u"BUTTON", u"", kButton, 0, 332, 2, 12, 12},
        {D::IDC_REFRESH, u"BUTTON", u"刷新(&R)", kButton, 0, 350, 2, 40, 12},
        {D::IDC_EXPORT, u"BUTTON", u"导 出(&E)", kButton, 0, 3, 23, 39, 12},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 47, 23, 30, 12},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 77, 23, 25, 12},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 400, 200},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 393, 40, 7, 9},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 393, 49, 7, 180},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 393, 229, 7, 9},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_prewarinListTemplate(CDlgPrewarinList::IDD, PrewarinListTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgPrewarinList, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CDlgPrewarinList::IDC_REFRESH, &CDlgPrewarinList::OnRefresh)
ON_BN_CLICKED(CDlgPrewarinList::IDC_EXPORT, &CDlgPrewarinList::OnExport)
ON_BN_CLICKED(CDlgPrewarinList::IDC_PRINT, &CDlgPrewarinList::OnPrint)
ON_BN_CLICKED(CDlgPrewarinList::IDC_PREVIEW, &CDlgPrewarinList::OnPreview)
ON_BN_CLICKED(CDlgPrewarinList::IDC_STATUS_DROP, &CDlgPrewarinList::OnStatusDropDown)
ON_COMMAND_RANGE(CDlgPrewarinList::ID_STATUS_FIRST, CDlgPrewarinList::ID_STATUS_LAST, &CDlgPrewarinList::OnStatusChoice)
ON_CONTROL(SSN_BUTTONCLICKED, CDlgPrewarinList::IDC_GRID, &CDlgPrewarinList::OnGridClick)
ON_MESSAGE(CDlgPrewarinList::WM_GRID_ACTIVATE, &CDlgPrewarinList::OnGridMessage)
ON_MESSAGE(CDlgPrewarinList::WM_GRID_SELECT, &CDlgPrewarinList::OnGridMessage)
END_MESSAGE_MAP()

CDlgPrewarinList::CDlgPrewarinList(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The page owns both bitmaps. OnPaint tests each handle, so a picture that is null is left out
    // of the painting.
    const CString strWork = m_utils.GetWorkPath(0);
    m_bgLineBitmap = m_utils.LoadImageFile(strWork + u"\\Skin2\\bgline.bmp");
    m_titleBitmap = m_utils.LoadImageFile(strWork + u"\\Skin2\\childtitle.bmp");
}

// Frees the bitmaps of a page whose window was never created; after OnDestroy both handles are
// null and nothing is deleted twice.
CDlgPrewarinList::~CDlgPrewarinList()
{
    for (HBITMAP* pBitmap : {&m_bgLineBitmap, &m_titleBitmap}) {
        if (*pBitmap != nullptr)
            ::DeleteObject(*pBitmap);
        *pBitmap = nullptr;
    }
}

void CDlgPrewarinList::DoDataExchange(CDataExchange* pDX)
{
    // The grid is not attached to a member here; code reaches it through Grid() by its control id.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_titleButton);
    DDX_Control(pDX, IDC_STATUS_LABEL, m_statusLabel);
    DDX_Control(pDX, IDC_STATUS, m_statusEdit);
    DDX_Control(pDX, IDC_STATUS_DROP, m_statusDropButton);
    DDX_Control(pDX, IDC_REFRESH, m_refreshButton);
    DDX_Control(pDX, IDC_EXPORT, m_exportButton);
    DDX_Control(pDX, IDC_PRINT, m_printButton);
    DDX_Control(pDX, IDC_PREVIEW, m_previewButton);
    DDX_Control(pDX, IDC_BAR_UP, m_scrollUpButton);
    DDX_Control(pDX, IDC_BAR, m_scrollBarButton);
    DDX_Control(pDX, IDC_BAR_DOWN, m_scrollDownButton);
}

// Null before the window exists, so SetUpGrid, LoadWarnings and LayoutControls test the result
// first.
HWND CDlgPrewarinList::Grid() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDC_GRID) : nullptr;
}

// The title, print and scroll-bar buttons' looks; the controls exist from here on.
void CDlgPrewarinList::LoadSkin()
{
    m_titleButton.SetHoverCursor(static_cast<HICON>(nullptr));
    m_titleButton.SetFontType(800, 0);
    m_titleButton.SetColor(kTitleText, kTitleText);
    m_titleButton.SetAlignLeft(TRUE);
    m_printButton.SetPrintButtonMode(0);
    m_previewButton.SetPrintButtonMode(1);
    SkinDecorativeBar(m_scrollUpButton, m_scrollBarButton, m_scrollDownButton);
}

BOOL CDlgPrewarinList::OnInitDialog()
{
    // The base call runs DoDataExchange and so attaches the control members; LoadSkin and
    // everything below need them attached.
    CDialog::OnInitDialog();
    LoadSkin();
    const CString strWork = m_utils.GetWorkPath(0);
    m_statusDropButton.SetWindowText(u"");
    m_statusDropButton.SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                                strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp",
                                0);
    m_titleButton.SetWindowText(u"库存预警报告");
    SSSetUserColAction(Grid(), 1);
    SSSetColUserSortIndicator(Grid(), 1, 1);
    // Also loads the list, with m_filter still at its initial 0, which is why the status field
    // then shows the first text.
    SetUpGrid();
    m_statusEdit.SetWindowText(kStatusTexts[0]);
    if (g_pMainDlg != nullptr)
        m_statusEdit.SetFont(&g_pMainDlg->m_font, TRUE);
    return TRUE;
}

void CDlgPrewarinList::OnDestroy()
{
    // Setting the handles to null matters, because the destructor runs the same loop later.
    for (HBITMAP* pBitmap : {&m_bgLineBitmap, &m_titleBitmap}) {
        if (*pBitmap != nullptr)
            ::DeleteObject(*pBitmap);
        *pBitmap = nullptr;
    }
    CDialog::OnDestroy();
}

void CDlgPrewarinList::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are attached; LayoutControls returns early in that
    // case.
    LayoutControls();
}

BOOL CDlgPrewarinList::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing, since OnPaint covers the whole client
    // area; erasing first would only cause flicker.
    return TRUE;
}

void CDlgPrewarinList::OnPaint()
{
    // Created before any early return, because its constructor and destructor validate the window;
    // without it Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    if (w <= 0 || h <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&paint, w, h))
        return;
    // The old bitmap is kept so that it can be put back at the end: bitmap is declared after
    // memory, so it is destroyed first and must no longer be selected by then.
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.FillSolidRect(CRect(0, 0, w, h), RGB(250, 250, 250));
    if (m_bgLineBitmap != nullptr) {
        CSize size;
        m_utils.GetBitmapSize(m_bgLineBitmap, size);
        m_utils.StretchBitmapH(&memory, m_bgLineBitmap, CRect(0, 0, w, size.cy), kTitleKey, 255, 0);
    }
    if (m_titleBitmap != nullptr)
        m_utils.StretchBitmapH(&memory, m_titleBitmap, CRect(0, 0, w, 33), kTitleKey, 255, 4);
    m_utils.ChangeWindowRgn(m_hWnd, &memory, kTitleKey, 0);
    // A rule one pixel high just above the grid: with m_gridTop at 80 it fills y 79. Before the
    // first layout m_gridWidth is 0 and nothing is drawn.
    memory.FillSolidRect(CRect(0, m_gridTop - 1, m_gridWidth, m_gridTop), kRule);
    memory.FillSolidRect(CRect(0, h - 17, w, h - 16), kRule);
    paint.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
}

// ---- the status menu ----

void CDlgPrewarinList::OnStatusDropDown()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    // The ids run from 2000 to 2002, and the picked one comes back as WM_COMMAND to
    // OnStatusChoice.
    for (UINT i = 0; i < 3; ++i)
        ::AppendMenuW(menu, MF_STRING, ID_STATUS_FIRST + i, kStatusTexts[i]);
    // The menu opens at the button's bottom, 80 pixels left of its left edge. That is the left
    // edge of the status field, which LayoutControls makes 80 wide and places directly before the
    // button.
    CRect button;
    m_statusDropButton.GetWindowRect(&button);
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    // The skinner is on only while TrackPopupMenu runs, and is switched off before the menu handle
    // is destroyed.
    skinner->Enable(TRUE, menu, m_hWnd);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, button.left - 80, button.bottom, 0, m_hWnd, nullptr);
    skinner->Enable(FALSE, menu, m_hWnd);
    ::DestroyMenu(menu);
}

void CDlgPrewarinList::OnStatusChoice(UINT nID)
{
    const int nChoice = static_cast<int>(nID - ID_STATUS_FIRST);
    // The command range in the message map reaches 2003, one past the last item. That id gives 3
    // and stops here, before it could index beyond kStatusTexts.
    if (nChoice < 0 || nChoice > 2)
        return;
    // Stored before Refresh, because LoadWarnings sends m_filter with its request. Id 2002, for
    // example, gives 2 and the text "短缺".
    m_filter = nChoice;
    m_statusEdit.SetWindowText(kStatusTexts[nChoice]);
    Refresh();
}

// ---- grid notices and keys ----

void CDlgPrewarinList::OnGridClick()
{
    long col = 0, row = 0;
    // A click that makes column 1 active moves the active cell to column 0 of the same row; clicks
    // in other columns leave it where it is.
    if (SSGetActiveCell(Grid(), &col, &row) && col == 1)
        SSSetActiveCell(Grid(), 0, row);
}

LRESULT CDlgPrewarinList::OnGridMessage(WPARAM, LPARAM)
{
    return 0;
}

// Sees the keys before the dialog's own handling, which would turn Esc into Cancel and Enter into
// the default button.
BOOL CDlgPrewarinList::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND hFocus = ::GetFocus();
        if (hFocus == m_exportButton.GetSafeHwnd())
            OnExport();
        else if (hFocus == m_printButton.GetSafeHwnd())
            OnPrint();
        else if (hFocus == m_previewButton.GetSafeHwnd())
            OnPreview();
        else if (hFocus == m_refreshButton.GetSafeHwnd())
            OnRefresh();
        // Enter is used up even when none of the four buttons has the focus.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
