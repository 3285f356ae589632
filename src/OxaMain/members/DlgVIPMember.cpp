// CDlgVIPMember: the window — its template, set-up, the grid's columns, the
// layout and the painting of the page and its side panel.
#include "members/DlgVIPMember.h"

#include "members/VipMemberRules.h"

#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <platform/kits/Grid.h>

namespace {

using D = CDlgVIPMember;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTitleText = RGB(50, 50, 50);
constexpr COLORREF kLinkText = RGB(58, 117, 215);
constexpr COLORREF kPanelBack = RGB(241, 243, 248);
constexpr COLORREF kPanelLine = RGB(144, 154, 164);
constexpr COLORREF kPanelTitle = RGB(98, 98, 98);
constexpr COLORREF kButtonText = RGB(0, 51, 153);
// Both cell formats wrap long text and centre it vertically; they differ in horizontal alignment
// alone, and InitMemberGrid turns them into the grid's static cell types.
constexpr long kLeftText = SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_WORDWRAP;
constexpr long kCentredText = SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER | SSS_WORDWRAP;
constexpr int kToolbarTop = 52;
constexpr int kToolbarWidth = 70;
constexpr int kToolbarHeight = 25;

// The layout places every control in pixels; the template only names them.
platform::DialogTemplate VipMemberTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 360;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // Items get a token 10 by 10 box at the origin. A shown control added here but not placed by
    // LayoutControls would stay in the page's top left corner.
    const auto add = [&dialog](int id, const char16_t* cls, const char16_t* text, DWORD style) {
        dialog.items.push_back({id, cls, text, style, 0, 0, 0, 10, 10});
    };
    add(D::IDC_TITLE, u"BUTTON", u"会员管理", kShown | BS_OWNERDRAW);
    add(D::IDC_IMPORT, u"BUTTON", u"导入会员", kButton);
    add(D::IDC_SMS, u"BUTTON", u"发短信", kButton);
    add(D::IDC_EXPORT, u"BUTTON", u"导出会员", kButton);
    add(D::IDC_POINTS_RULE, u"BUTTON", u"积分规则", kButton);
    add(D::IDC_SEARCH_LABEL, u"STATIC", u"", kShown | SS_RIGHT);
    add(D::IDC_SEARCH, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    add(D::IDC_FIND, u"BUTTON", u"", kButton);
    add(D::IDC_MOBILE_LABEL, u"STATIC", u"手机", kShown);
    add(D::IDC_MOBILE, u"EDIT", u"", kShown | WS_BORDER | ES_AUTOHSCROLL);
    add(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP);
    // Created without WS_VISIBLE, because ShowGridOrPicture decides between this picture and the
    // grid once the members are loaded.
    add(D::IDC_IMPORT_PICTURE, u"BUTTON", u"", WS_CHILD | BS_OWNERDRAW);
    add(D::IDC_BIRTHDAY_LINK, u"BUTTON", u"发送祝福短信 >>", kButton);
    add(D::IDC_SILENT_LINK, u"BUTTON", u"发送邀请短信 >>", kButton);
    return dialog;
}

// Constructed during static initialisation, so the template is registered under IDD before a page
// is built in the normal run of the program; the constructor passes nothing but that id.
const platform::DialogTemplateRegistrar g_vipMemberTemplate(CDlgVIPMember::IDD, VipMemberTemplate());

// Picks one of the main window's fonts by pointer to member. The result is borrowed and may be
// null, when there is no main window or the font has no handle yet; callers then keep the font
// already in use.
CFont* HostFont(CFont CMainHost::*member)
{
    if (g_pMainDlg == nullptr)
        return nullptr;
    CFont& font = g_pMainDlg->*member;
    return font.GetSafeHandle() != nullptr ? &font : nullptr;
}

} // namespace

// Button clicks have no entry here: they arrive as WM_COMMAND, for which the class overrides
// OnCommand. The grid reports its clicks through messages of its own.
BEGIN_MESSAGE_MAP(CDlgVIPMember, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(SSM_CLICK, &CDlgVIPMember::OnGridClick)
    ON_MESSAGE(SSM_DBLCLK, &CDlgVIPMember::OnGridDblClick)
END_MESSAGE_MAP()

CDlgVIPMember::CDlgVIPMember(CWnd* pParent) : CDialog(IDD, pParent) {}

// The two icons belong to the page and are deleted here. The band picture comes from the image
// manager and is left alone.
CDlgVIPMember::~CDlgVIPMember()
{
    for (HBITMAP* pIcon : {&m_hBirthdayIcon, &m_hCareIcon}) {
        if (*pIcon != nullptr)
            ::DeleteObject(*pIcon);
        *pIcon = nullptr;
    }
}

// Attaches the wrapper objects to the template's controls. The grid is absent from the table
// because the page drives it through its raw handle, and the two mobile controls because they are
// merely hidden.
void CDlgVIPMember::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const struct {
        int id;
        CWnd* control;
    } bound[] = {
        {IDC_TITLE, &m_btnTitle},
        {IDC_IMPORT, &m_btnImport},
        {IDC_SMS, &m_btnSms},
        {IDC_EXPORT, &m_btnExport},
        {IDC_POINTS_RULE, &m_btnPointsRule},
        {IDC_SEARCH_LABEL, &m_lblSearch},
        {IDC_SEARCH, &m_editSearch},
        {IDC_FIND, &m_btnFind},
        {IDC_IMPORT_PICTURE, &m_btnImportPicture},
        {IDC_BIRTHDAY_LINK, &m_btnBirthdayLink},
        {IDC_SILENT_LINK, &m_btnSilentLink},
    };
    for (const auto& item : bound)
        DDX_Control(pDX, item.id, *item.control);
}

BOOL CDlgVIPMember::OnInitDialog()
{
    // The base call runs DoDataExchange, so it has to precede any use of the button, label and
    // edit members below.
    CDialog::OnInitDialog();
    // Until this handle is set LayoutControls returns at once, so a size message that arrives
    // earlier does no harm.
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    CUtils::SetGridStandardLook(m_hGrid, TRUE, FALSE);
    m_strWorkPath = m_wts.GetWorkPath(0);
    for (int id : {IDC_MOBILE_LABEL, IDC_MOBILE})
        if (CWnd* pHidden = GetDlgItem(id))
            pHidden->ShowWindow(SW_HIDE);
    m_lblSearch.SetWindowText(u"会员名称或手机");
    m_lblSearch.SetAlignRight(TRUE);
    if (CFont* pText = HostFont(&CMainHost::m_fontText)) {
        m_lblSearch.SetTextFont(pText);
        m_editSearch.SetFont(pText, TRUE);
    }
    InitMemberGrid();

    m_hBirthdayIcon = m_wts.LoadImageFile(m_strWorkPath + u"\\skin2\\Member\\Pic_birthday.bmp");
    m_hCareIcon = m_wts.LoadImageFile(m_strWorkPath + u"\\skin2\\Member\\Pic_Carefor.bmp");
    m_pBand = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\Member\\member_ctrlbg.png");

    const CString strButton = m_strWorkPath + u"\\Skin2\\btn\\";
    for (CSkinBtn* pButton : {&m_btnImport, &m_btnSms, &m_btnExport, &m_btnPointsRule})
        pButton->SetImage(strButton + u"btn_normal.bmp", strButton + u"btn_on.bmp", strButton + u"btn_press.bmp",
                          strButton + u"btn_disable.bmp", 0);
    // The search and import pictures have no disabled image of their own; the normal one is passed
    // again in that place.
    m_btnFind.SetImage(strButton + u"Btn_search_normarl.bmp", strButton + u"Btn_search_on.bmp",
                       strButton + u"Btn_search_press.bmp", strButton + u"Btn_search_normarl.bmp", 0);
    m_btnImportPicture.SetImage(strButton + u"Btn_import_normal.bmp", strButton + u"Btn_import_on.bmp",
                                strButton + u"Btn_import_press.bmp", strButton + u"Btn_import_normal.bmp", 0);
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetTextHeight(14);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    for (CSkinBtn* pLink : {&m_btnBirthdayLink, &m_btnSilentLink}) {
        pLink->SetTextHeight(13);
        pLink->SetColor(kLinkText, kLinkText);
        pLink->SetAlignLeft(TRUE);
    }

    // The choice between grid and picture reads m_nRowCount, so it follows the load. The explicit
    // layout comes last because earlier size messages may have been ignored while the grid handle
    // was unset.
    LoadMembers();
    LoadCareLists();
    ShowGridOrPicture();
    LayoutControls();
    return TRUE;
}

void CDlgVIPMember::InitMemberGrid()
{
    if (m_hGrid == nullptr)
        return;
    // kColumns equals COL_ID, the last column. Column 0 is the row header and is not counted,
    // which is why the arrays indexed by column have kColumns + 1 entries.
    SSSetMaxCols(m_hGrid, kColumns);
    SSSetMaxRows(m_hGrid, m_nRowCapacity);
    // Indexed by the column enum: a column added or moved there must be moved here and in the
    // width shares of LayoutControls as well.
    static const char16_t* const kHeaders[kColumns + 1] = {u"行号", u"选择", u"会员名称", u"卡号", u"联系人",
                                                           u"手机", u"会员类型", u"积分", u"上次访问时间",
                                                           u"操作", u"操作", u"操作", u"ID"};
    for (long col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, 0, kHeaders[col]);
    // Joins the header cells of edit, delete and exchange, columns 9 to 11, into one heading.
    SSAddCellSpan(m_hGrid, COL_EDIT, 0, 3, 1);
    // The height for all rows goes first; the header's own 26 pixels then replace the general 25
    // for row 0.
    SSSetRowHeightInPixels(m_hGrid, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(m_hGrid, 0, kHeaderHeight);
    SSSetUserResizeRows(m_hGrid, SS_RESIZE_OFF);
    // The columns' types hold for every row the grid will ever have.
    SS_CELLTYPE left, centred;
    SSSetTypeStaticText(m_hGrid, &left, kLeftText);
    SSSetTypeStaticText(m_hGrid, &centred, kCentredText);
    for (long col : {COL_NAME, COL_CODE, COL_LINKMAN, COL_MOBILE, COL_VISIT, COL_ID})
        SSSetCellType(m_hGrid, col, SS_ALL, &left);
    for (long col : {COL_LEVEL, COL_POINTS})
        SSSetCellType(m_hGrid, col, SS_ALL, &centred);
    SSSetCellTypeRange(m_hGrid, COL_CHOICE, SS_ALL, COL_CHOICE, SS_ALL, &left);
    SSSetCellTypeRange(m_hGrid, COL_EDIT, SS_ALL, COL_EXCHANGE, SS_ALL, &left);
    SSSetColorRange(m_hGrid, 1, SS_ALL, kColumns, SS_ALL, kBaseBack, kBaseText);
}

// Grows the grid and never shrinks it, so rows already filled survive a smaller window. From the
// starting 13, a request for 19 gives 19, and a later one for 15 changes nothing.
void CDlgVIPMember::SetGridRows(long nRows)
{
    if (nRows <= m_nRowCapacity)
        return;
    m_nRowCapacity = static_cast<int>(nRows);
    SSSetMaxRows(m_hGrid, nRows);
}

// Shows exactly one of the two controls, which share the same area of the page.
void CDlgVIPMember::ShowGridOrPicture()
{
    const bool bGrid = vipmember::ShowsGrid(m_nRowCount);
    ::ShowWindow(m_hGrid, bGrid ? SW_SHOW : SW_HIDE);
    m_btnImportPicture.ShowWindow(bGrid ? SW_HIDE : SW_SHOW);
}

// Uses the left and top edges stored by the last layout. The inflation pushes the right and bottom
// one pixel past the client area: a client of 1000 by 600 gives a right edge of 1001 and a bottom
// of 601.
CRect CDlgVIPMember::PanelRect() const
{
    CRect client;
    GetClientRect(&client);
    client.InflateRect(1, 1);
    return CRect(m_nPanelLeft, m_nBandTop, client.right, client.bottom);
}

void CDlgVIPMember::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised window has no useful size, so the geometry of the last real layout is kept.
    if (nType != SIZE_MINIMIZED)
        LayoutControls();
}

// Places the controls and stores the geometry that the painting reads later, so both must change
// together. The figures below follow a client of 1000 by 600, which after the inflation runs from
// -1 to 1001 and from -1 to 601.
void CDlgVIPMember::LayoutControls()
{
    if (!::IsWindow(m_btnImport.GetSafeHwnd()) || m_hGrid == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.InflateRect(1, 1);
    m_btnTitle.MoveWindow(rc.left + 20, rc.top + 10, 100, 25, TRUE);
    int x = rc.left + 5;
    for (CSkinBtn* pButton : {&m_btnImport, &m_btnSms, &m_btnExport, &m_btnPointsRule}) {
        pButton->MoveWindow(x, kToolbarTop, kToolbarWidth, kToolbarHeight, TRUE);
        x += kToolbarWidth + 5;
    }
    m_nBandTop = kBandTop;
    // The side panel takes the right quarter: -1 + 1002 * 3 / 4 = 750. Multiplying before dividing
    // keeps the integer rounding to less than a pixel.
    m_nPanelLeft = rc.left + rc.Width() * 3 / 4;
    const int findRight = m_nPanelLeft - 10;
    m_btnFind.MoveWindow(findRight - 76, kToolbarTop, 76, kToolbarHeight, TRUE);
    // The search edit starts at a fixed offset and ends 5 pixels before the find button, here from
    // 431 to 659. In a narrow window the end can fall before the start, and the width is then held
    // at 0.
    const int editLeft = rc.left + 432;
    const int editRight = findRight - 76 - 5;
    m_editSearch.MoveWindow(editLeft, kToolbarTop, editRight > editLeft ? editRight - editLeft : 0, kToolbarHeight,
                            TRUE);
    m_lblSearch.MoveWindow(editLeft - 2 - 100, kToolbarTop + 6, 100, 15, TRUE);

    m_nGridTop = kGridTop;
    m_nGridWidth = m_nPanelLeft - (rc.left + 2);
    const int gridHeight = rc.bottom - 17 - m_nGridTop;
    ::MoveWindow(m_hGrid, rc.left + 2, m_nGridTop, m_nGridWidth > 0 ? m_nGridWidth : 0,
                 gridHeight > 0 ? gridHeight : 0, TRUE);
    // The extra row covers the remainder below the last full one: a height of 496 leaves 470 under
    // the header, which is 18 full rows and 20 pixels, so 19 rows are asked for.
    if (gridHeight > kHeaderHeight)
        SetGridRows((gridHeight - kHeaderHeight) / kRowHeight + 1);
    static const double kShares[kColumns + 1] = {0, 0, -1, 0, 0.15, 0.15, 0.12, 0.12, 0, 0.08, 0.08, 0.08, 0};
    CUtils::SetColumnWidthsByShare(m_hGrid, m_nGridWidth, kColumns + 1, kShares);

    // Halves the height below the band's top: 45 + (601 - 45) / 2 = 323. Each link button sits 10
    // pixels above the bottom of its half.
    m_nSplitTop = m_nBandTop + (rc.bottom - m_nBandTop) / 2;
    m_btnBirthdayLink.MoveWindow(rc.right - 10 - 100, m_nSplitTop - 10 - 23, 100, 23, TRUE);
    m_btnSilentLink.MoveWindow(rc.right - 10 - 100, rc.bottom - 10 - 23, 100, 23, TRUE);
    // The same area as the grid's, used to centre the 203 by 75 import picture; here its corner
    // lands at 274, 298.
    const CRect grid(rc.left + 2, m_nGridTop, m_nPanelLeft, rc.bottom - 17);
    m_btnImportPicture.MoveWindow(grid.left + (grid.Width() - 203) / 2, grid.top + (grid.Height() - 75) / 2, 203, 75,
                                  TRUE);
    // The band and the panel are painted rather than being controls, so moving the controls alone
    // would leave them drawn at their old places.
    Invalidate(FALSE);
}

// Reports the background as erased without drawing. OnPaint fills the whole surface itself, and a
// separate erase would flicker.
BOOL CDlgVIPMember::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgVIPMember::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    dc.FillSolidRect(0, 0, paint.Width(), paint.Height(), kWhite);
    // The band is stretched across to the panel's left edge but keeps its own height. It goes over
    // the white fill and before the panel; without the picture the white remains.
    if (m_pBand != nullptr && m_pBand->GetHeight() > 0)
        m_pBand->StretchBlt(dc.GetSafeHdc(), 0, m_nBandTop, m_nPanelLeft, m_pBand->GetHeight(), 0, 0,
                            m_pBand->GetWidth(), m_pBand->GetHeight());
    DrawCarePanel(dc);
}

void CDlgVIPMember::DrawCarePanel(CDC& dc)
{
    const CRect panel = PanelRect();
    // Before the first layout, or in a very small window, the rectangle can be empty or inverted.
    if (panel.Width() <= 0 || panel.Height() <= 0)
        return;
    dc.FillSolidRect(&panel, kPanelBack);
    dc.FillSolidRect(panel.left, panel.top, panel.Width(), 1, kPanelLine);
    dc.FillSolidRect(panel.left, panel.top, 1, panel.Height(), kPanelLine);
    // The dividing line lies on the first pixel row of the lower half, so it must be drawn after
    // the background.
    dc.FillSolidRect(panel.left, m_nSplitTop, panel.Width(), 1, kPanelLine);
    DrawPanelHalf(dc, CRect(panel.left, panel.top, panel.right, m_nSplitTop), u"会员生日", m_hBirthdayIcon,
                  m_arrBirthdays);
    DrawPanelHalf(dc, CRect(panel.left, m_nSplitTop, panel.right, panel.bottom), u"沉默会员", m_hCareIcon,
                  m_arrSilent);
}

// Draws a title with its icon, then the lines below it. A line is a text of two parts joined by
// '~': the first goes to the wide left column, the second to a 45 pixel column at the right.
void CDlgVIPMember::DrawPanelHalf(CDC& dc, const CRect& half, const char16_t* pszTitle, HBITMAP hIcon,
                                  const CStringArray& lines)
{
    dc.SetBkMode(TRANSPARENT);
    CFont* pOld = nullptr;
    if (CFont* pBold = HostFont(&CMainHost::m_fontBold))
        pOld = dc.SelectObject(pBold);
    dc.SetTextColor(kPanelTitle);
    CRect title(half.left + 35, half.top + 7, half.right - 10, half.top + 25);
    dc.DrawText(pszTitle, &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (hIcon != nullptr)
        m_wts.DrawBitmap(&dc, hIcon, CRect(half.left + 10, half.top + 7, half.left + 28, half.top + 25),
                         RGB(255, 0, 255), 255);
    if (CFont* pText = HostFont(&CMainHost::m_fontText))
        dc.SelectObject(pText);
    dc.SetTextColor(kBaseText);
    constexpr UINT kCell = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    const int fit = vipmember::PanelLinesThatFit(half.top, half.bottom);
    int top = half.top + 35;
    // Records and drawn lines are counted apart: a record that does not split into two parts is
    // skipped without using up a place or leaving a gap. With the half starting at 45, lines are
    // drawn at 80, 100, 120 and so on.
    for (INT_PTR i = 0, drawn = 0; i < lines.GetSize() && drawn < fit; ++i) {
        CStringArray parts;
        if (CUtils::SplitString(lines[i], u'~', parts) != 2)
            continue;
        // The left column stops 5 pixels before the right one, and longer text ends in an ellipsis
        // instead of running into it.
        CRect left(half.left + 15, top, half.right - 60, top + 15);
        CRect right(half.right - 55, top, half.right - 10, top + 15);
        dc.DrawText(parts[0], &left, kCell | DT_LEFT);
        dc.DrawText(parts[1], &right, kCell | DT_LEFT);
        top += 20;
        ++drawn;
    }
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

// Repaints the side panel's area without touching the grid or the toolbar. It relies on the edges
// stored by the last layout.
void CDlgVIPMember::InvalidatePanel()
{
    CRect client;
    GetClientRect(&client);
    CRect area(m_nPanelLeft, m_nBandTop, client.right, client.bottom);
    InvalidateRect(&area, FALSE);
}

CString CDlgVIPMember::CellText(long nCol, long nRow) const
{
    return CUtils::GetCellText(m_hGrid, nCol, nRow);
}
