// CPartnerListDlg: the frame — the templates of dialogs 152 and 153, set-up,
// rights, key and mouse routing, commands and the private messages.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerListRules.h"

#include "client/LocalService.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <platform/CRuntime.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

using namespace partners;

namespace {

constexpr COLORREF kTitleText = 0x3C3C3C;
// A COLORREF holds blue in its high byte and red in its low one, so this is a strong blue and not
// a red.
constexpr COLORREF kLinkBack = 0xFA0000;

// Without a main window no right is granted, so ApplyRights then hides each control it checks.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

using pagesteps::FocusInGrid;

// Every control is placed in pixels by the layout; the template only names them.
platform::DialogTemplate PartnerListTemplate(const PartnerListKind& kind)
{
    const PartnerListIds& ids = kind.ids;
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 800;
    dialog.cy = 500;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // The card's buttons, edits and labels are made without WS_VISIBLE, so the card starts hidden
    // while the search box, the command buttons and the grids show at once.
    constexpr DWORD kCardButton = WS_CHILD | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kEdit = WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kLabel = WS_CHILD | SS_RIGHT;
    // Items are kept in the order of the calls below, and a dialog's tab order follows its items,
    // so moving a line also moves that control's place in the tab order.
    const auto add = [&dialog](int id, const char16_t* cls, const char16_t* text, DWORD style) {
        dialog.items.push_back({id, cls, text, style, 0, 0, 0, 10, 10});
    };
    add(ids.nTitle, u"BUTTON", kind.pszPageTitle, kButton);
    add(ids.nSearchLabel, u"STATIC", kind.pszSearchLabel, kShown);
    add(ids.nSearch, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    add(ids.nDrop, u"BUTTON", u"", kButton);
    add(ids.nFind, u"BUTTON", u"查找(&F)", kButton);
    add(ids.nNew, u"BUTTON", kind.pszNewCaption, kButton);
    add(ids.nImport, u"BUTTON", u"导入(&I)", kButton);
    add(ids.nExport, u"BUTTON", u"导出(&E)", kButton);
    add(ids.nPrint, u"BUTTON", u"打印(&P)", kButton);
    add(ids.nPreview, u"BUTTON", u"预览", kButton);
    add(ids.nHideZero, u"BUTTON", u"隐藏零欠款(&S)", kButton);
    add(ids.nProgress, u"STATIC", u"正在导入中，请稍候...", WS_CHILD);
    for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
        add(ids.cardLabels[f], u"STATIC", kind.cardLabels[f], kLabel);
        // Only the initial amount starts disabled; OnInitDialog disables it again through its
        // control object.
        add(ids.cardEdits[f], u"EDIT", u"", kEdit | (f == CARD_INIT_AMT ? WS_DISABLED : 0));
    }
    add(ids.nSave, u"BUTTON", u"保存(&O)", kCardButton);
    add(ids.nCancel, u"BUTTON", u"取消(&C)", kCardButton);
    add(ids.nListGrid, SS_CLASSNAME, u"", kShown | WS_TABSTOP);
    add(ids.nTotalGrid, SS_CLASSNAME, u"", kShown);
    add(ids.nBarUp, u"BUTTON", u"", kShown | BS_OWNERDRAW);
    add(ids.nBar, u"BUTTON", u"", kShown | BS_OWNERDRAW);
    add(ids.nBarDown, u"BUTTON", u"", kShown | BS_OWNERDRAW);
    add(ids.nReportIcon, u"BUTTON", u"", kButton);
    add(ids.nReportLink, u"BUTTON", kind.pszReportTitle, kButton);
    add(ids.nStatementIcon, u"BUTTON", u"", kButton);
    add(ids.nStatementLink, u"BUTTON", kind.pszStatementTitle, kButton);
    return dialog;
}

// These are objects at namespace scope, so both templates are registered during static
// initialisation, before a page can be created from its dialog id. The two kinds are read at that
// moment and must already hold their values.
const platform::DialogTemplateRegistrar g_custListTemplate(kCustomerListKind.nDialogId,
                                                           PartnerListTemplate(kCustomerListKind));
const platform::DialogTemplateRegistrar g_suppListTemplate(kSupplierListKind.nDialogId,
                                                           PartnerListTemplate(kSupplierListKind));

} // namespace

// Control notifications are absent from the map because the control ids come from m_kind at run
// time. OnCommand compares them there.
BEGIN_MESSAGE_MAP(CPartnerListDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_CTLCOLOR()
ON_MESSAGE(CPartnerListDlg::WM_PARTNER_PICKED, &CPartnerListDlg::OnPartnerPicked)
ON_MESSAGE(CPartnerListDlg::WM_NEW_PARTNER_REQUEST, &CPartnerListDlg::OnNewPartnerRequest)
ON_MESSAGE(CPartnerListDlg::WM_FOCUS_SCREEN, &CPartnerListDlg::OnFocusScreen)
ON_MESSAGE(CPartnerListDlg::WM_GRID_CLICK, &CPartnerListDlg::OnGridClick)
ON_MESSAGE(CPartnerListDlg::WM_GRID_DBLCLK, &CPartnerListDlg::OnGridDblClick)
END_MESSAGE_MAP()

CPartnerListDlg::CPartnerListDlg(const PartnerListKind& kind, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_kind(kind)
{
    m_strSearchCue = kind.pszSearchCue;
    // Each slot first points at the plain edit of the same index, then the two amount slots are
    // turned to the numeric edits. This must be settled before DoDataExchange, which attaches
    // whatever the slots point at; the plain edits at those two indexes never get a window from
    // it.
    for (int f = 0; f < CARD_FIELD_COUNT; ++f)
        m_cardEdits[f] = &m_cardTextEdits[f];
    m_cardEdits[CARD_CUR_AMT] = &m_editCurAmt;
    m_cardEdits[CARD_INIT_AMT] = &m_editInitAmt;
}

CPartnerListDlg::~CPartnerListDlg()
{
    // OnDestroy drops the picker too. This call covers a page deleted without that message, so
    // DropPicker has to bear being called twice.
    DropPicker();
}

void CPartnerListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const PartnerListIds& ids = m_kind.ids;
    // The ids are known only through m_kind, so they are paired with the members in a local table.
    // A new fixed control needs its line here as well as in PartnerListTemplate, or its member
    // stays without a window.
    const struct {
        int id;
        CWnd* control;
    } bound[] = {
        {ids.nTitle, &m_btnTitle},
        {ids.nSearchLabel, &m_lblSearch},
        {ids.nSearch, &m_editSearch},
        {ids.nDrop, &m_btnDrop},
        {ids.nFind, &m_btnFind},
        {ids.nNew, &m_btnNew},
        {ids.nImport, &m_btnImport},
        {ids.nExport, &m_btnExport},
        {ids.nPrint, &m_btnPrint},
        {ids.nPreview, &m_btnPreview},
        {ids.nHideZero, &m_btnHideZero},
        {ids.nProgress, &m_lblProgress},
        {ids.nBarUp, &m_btnBarUp},
        {ids.nBar, &m_btnBar},
        {ids.nBarDown, &m_btnBarDown},
        {ids.nReportIcon, &m_btnReportIcon},
        {ids.nReportLink, &m_btnReportLink},
        {ids.nStatementIcon, &m_btnStatementIcon},
        {ids.nStatementLink, &m_btnStatementLink},
        {ids.nSave, &m_btnSave},
        {ids.nCancel, &m_btnCancel},
    };
    for (const auto& item : bound)
        DDX_Control(pDX, item.id, *item.control);
    for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
        DDX_Control(pDX, ids.cardLabels[f], m_cardLabels[f]);
        // Binding through the pointers gives the amount fields their numeric edits, as chosen in
        // the constructor.
        DDX_Control(pDX, ids.cardEdits[f], *m_cardEdits[f]);
    }
    DDX_Text(pDX, ids.nSearch, m_strSearch);
}

// Looked up by id at each call and null while the page has no window, so message handling may ask
// for it at any time. Callers that can run that early must check the result.
HWND CPartnerListDlg::ListGrid() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, m_kind.ids.nListGrid) : nullptr;
}

HWND CPartnerListDlg::TotalGrid() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, m_kind.ids.nTotalGrid) : nullptr;
}

BOOL CPartnerListDlg::OnInitDialog()
{
    // The base call has to come first: it runs DoDataExchange, which attaches the control members
    // that everything below works on.
    CDialog::OnInitDialog();
    m_hBackBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");

    // The buffer is one character longer than the size passed to the call and starts as zeros, so
    // the text read through c_str() is ended whatever was copied.
    std::u16string buffer(501, u'\0');
    ::GetPrivateProfileStringW(u"SysSetting", m_kind.pszHideZeroKey, u"0", buffer.data(), 500,
                               g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    // The stored "0", also the default for a missing key, means that zero balances are shown. Any
    // other value hides them, and the button then offers to show all. The flag is thus the reverse
    // of the setting.
    m_bShowZeroBalance = CString(buffer.c_str()) == u"0";
    m_btnHideZero.SetWindowText(m_bShowZeroBalance ? u"隐藏零欠款(&S)" : u"显示全部(&S)");

    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    const CString strWork = g_strWorkPath;
    m_btnDrop.SetWindowText(u"");
    popups::SetDropArrow(m_btnDrop, strWork);
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } pictures[] = {{&m_btnBarUp, u"\\Skin2\\verbar\\verbar_up.bmp"},
                    {&m_btnBar, u"\\Skin2\\verbar\\verbar.bmp"},
                    {&m_btnBarDown, u"\\Skin2\\verbar\\verbar_down.bmp"},
                    {&m_btnReportIcon, m_kind.pszReportIcon},
                    {&m_btnStatementIcon, m_kind.pszStatementIcon}};
    for (const auto& part : pictures) {
        const CString strPath = strWork + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, 0);
    }
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBar, &m_btnBarDown})
        pBar->SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnReportIcon.SetWindowText(u"");
    m_btnStatementIcon.SetWindowText(u"");
    for (CSkinBtn* pLink : {&m_btnReportLink, &m_btnStatementLink}) {
        pLink->SetAlignLeft(TRUE);
        pLink->SetColor(kTitleText, kLinkBack);
    }
    m_btnReportLink.SetWindowText(m_kind.pszReportTitle);
    m_btnStatementLink.SetWindowText(m_kind.pszStatementTitle);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);

    for (CMyStatic& label : m_cardLabels)
        label.SetAlignRight(TRUE);
    m_lblSearch.SetAlignRight(m_kind.bSearchLabelRight ? TRUE : FALSE);
    // Without a main window the edits keep the font they were created with, and money falls back
    // to two decimals just below.
    if (g_pMainDlg != nullptr) {
        m_editSearch.SetFont(&g_pMainDlg->m_font, TRUE);
        for (CWnd* pEdit : m_cardEdits)
            pEdit->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    // One number of decimals serves both amount edits and the balance columns of the two grids, so
    // a balance looks the same in the card and in the list.
    const int nMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
    m_editCurAmt.SetIntegerDigits(10);
    m_editCurAmt.SetDecimalDigits(static_cast<UINT>(nMoney));
    m_editInitAmt.SetIntegerDigits(10);
    m_editInitAmt.SetDecimalDigits(static_cast<UINT>(nMoney));
    m_editInitAmt.EnableWindow(FALSE);
    // One limit per card field, in the order of the field indexes; 0 means that the loop sets
    // none. A field inserted in the card needs its limit at the same position, or the later limits
    // slip to the wrong edits.
    const std::array<int, CARD_FIELD_COUNT> limits = {50, 0, 0, 50, 50, m_kind.nFaxLimit, 50, 50, 100, 50, 100};
    for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
        // The slots are held as CWnd pointers, so the cast requires each field with a limit to be
        // a class derived from CEdit.
        if (limits[f] > 0)
            static_cast<CEdit*>(m_cardEdits[f])->SetLimitText(static_cast<UINT>(limits[f]));
    }

    // The list grid and the totals row below it.
    const HWND hGrid = ListGrid();
    const HWND hTotal = TotalGrid();
    m_hListGrid = hGrid;
    m_hTotalGrid = hTotal;
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxCols(hGrid, kListColumns);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kListRowHeight);
    // Row 0 is the header row, so its height is set after and apart from the SS_ALL height given
    // to the rest.
    SSSetRowHeightInPixels(hGrid, 0, kListHeaderHeight);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    CUtils::SetGridStandardLook(hTotal, FALSE, FALSE);
    SSSetMaxCols(hTotal, kListColumns);
    SSSetMaxRows(hTotal, 1);
    // The totals grid has the same columns as the list but no use for a header: height 0 hides row
    // 0 and leaves just the single totals row.
    SSSetRowHeightInPixels(hTotal, 0, 0);
    SSSetRowHeightInPixels(hTotal, 1, kListHeaderHeight);
    SSSetData(hTotal, 0, 1, u"合计");

    // Column 0 holds the row number, so the array has one entry more than kListColumns and the
    // loop below includes its upper end. The order has to agree with the PCOL_ constants, by which
    // the page addresses its columns.
    const char16_t* const headers[kListColumns + 1] = {u"行号",
                                                       m_kind.pszCodeHeader,
                                                       m_kind.pszNameHeader,
                                                       u"联系人",
                                                       u"联系电话",
                                                       u"传真号码",
                                                       m_kind.pszBalanceHeader,
                                                       u"停用",
                                                       u"CompanyID",
                                                       u"操作",
                                                       u"操作",
                                                       u"操作"};
    for (long col = 0; col <= kListColumns; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // The span joins the three action columns in the header row, so their common title appears
    // once across all three.
    SSAddCellSpan(hGrid, PCOL_DELETE, 0, 3, 1);
    SSAddCellSpan(hTotal, PCOL_DELETE, 0, 3, 1);
    // The arrow is only the starting value; PreTranslateMessage swaps it for a hand while the
    // mouse is over a balance.
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, 73);
    SSSetCellType(hGrid, SS_ALL, SS_ALL, &type);
    SSSetCellType(hTotal, SS_ALL, SS_ALL, &type);
    // The currency type must follow the static text set for all cells. In the reverse order the
    // balance columns would be turned back into plain text.
    SSSetTypeCurrencyEx(hGrid, &type, 0x10C20000, nMoney, -1e15, 1e15, u'.', u',', FALSE, TRUE);
    SSSetCellType(hGrid, PCOL_BALANCE, SS_ALL, &type);
    SSSetCellType(hTotal, PCOL_BALANCE, SS_ALL, &type);

    m_editSearch.SetTips(m_strSearchCue);
    m_tip.Create(this, TRUE);
    m_tip.SetDirection(0);
    m_tip.SetBehaviour(12);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, static_cast<DWORD>(m_kind.nTipAutoPop));

    SSSetUserColAction(hGrid, 1);
    SSSetColUserSortIndicator(hGrid, PCOL_CODE, 1);
    // The first search runs last, when the columns, the cell types and the edits are in place for
    // its result.
    OnFind();
    return TRUE;
}

// This only ever hides. It never shows a control again, so it can be repeated after each change of
// row, but a right gained later does not bring a button back through it.
void CPartnerListDlg::ApplyRights()
{
    if (m_hWnd == nullptr)
        return;
    std::vector<std::pair<const char16_t*, CWnd*>> hidden = {{m_kind.pszRightNew, &m_btnNew},
                                                             {m_kind.pszRightImport, &m_btnImport},
                                                             {m_kind.pszRightExport, &m_btnExport},
                                                             {m_kind.pszReportRight, &m_btnReportIcon},
                                                             {m_kind.pszReportRight, &m_btnReportLink},
                                                             {m_kind.pszStatementRight, &m_btnStatementIcon},
                                                             {m_kind.pszStatementRight, &m_btnStatementLink}};
    // For a kind without this flag the print and preview buttons are left as they are, whatever
    // the rights say.
    if (m_kind.bPrintHiddenWithoutRight) {
        hidden.push_back({m_kind.pszRightPrint, &m_btnPrint});
        hidden.push_back({m_kind.pszRightPrint, &m_btnPreview});
    }
    for (const auto& [code, pControl] : hidden) {
        if (!Right(code))
            pControl->ShowWindow(SW_HIDE);
    }
}

void CPartnerListDlg::OnRowChanged()
{
    ApplyRights();
}

// Hands out the remembered selection without reading the grid, so the three values are as recent
// as the last code that set the members.
void CPartnerListDlg::GetSelectedPartner(CString& strId, CString& strName, CString& strAmount) const
{
    strId = m_strSelId;
    strName = m_strSelName;
    strAmount = m_strSelAmount;
}

// ---- commands ----

BOOL CPartnerListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word names the control and the high word says what happened to it; both are needed,
    // since one control sends several kinds of notification.
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    const PartnerListIds& ids = m_kind.ids;
    if (nId == ids.nListGrid) {
        // A handled grid notification ends here with TRUE. The grid's other codes still go to the
        // base class.
        if (nCode == SSN_CHECKCHANGED) {
            OnGridStopNotify();
            return TRUE;
        }
        if (nCode == SSN_BUTTONCLICKED) {
            OnGridButtonNotify();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    if (nId == ids.nSearch) {
        // The page's own handler runs first, and the base class still receives the notification in
        // each case.
        if (nCode == EN_CHANGE)
            OnSearchChange();
        else if (nCode == EN_KILLFOCUS)
            OnSearchKillFocus();
        return CDialog::OnCommand(wParam, lParam);
    }
    // From here on only clicks count. A button's other notifications go to the base class and
    // cannot start a command.
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    if (nId == ids.nFind)
        OnFind();
    else if (nId == ids.nDrop)
        OnSearchDropDown();
    else if (nId == ids.nHideZero)
        OnHideZeroBalance();
    else if (nId == ids.nReportIcon || nId == ids.nReportLink)
        OnBalanceReport();
    else if (nId == ids.nStatementIcon || nId == ids.nStatementLink)
        OnStatement();
    else if (nId == ids.nNew)
        OnNewPartner();
    else if (nId == ids.nImport)
        OnImport();
    else if (nId == ids.nExport)
        OnExport();
    else if (nId == ids.nPrint)
        OnPrint();
    else if (nId == ids.nPreview)
        OnPreview();
    else if (nId == ids.nSave)
        OnSaveCard();
    else if (nId == ids.nCancel)
        OnCancelCard();
    else
        return CDialog::OnCommand(wParam, lParam);
    return TRUE;
}

// ---- keys and the mouse ----

void CPartnerListDlg::RunEnterAction(const MSG* pMsg)
{
    const PartnerListIds& ids = m_kind.ids;
    const HWND hFocus = ::GetFocus();
    // Only a direct child of the page gives an id. With the focus anywhere else nId is 0, and
    // Enter then does nothing unless the message is meant for the search box.
    const int nId = hFocus != nullptr && ::GetParent(hFocus) == m_hWnd ? ::GetDlgCtrlID(hFocus) : 0;
    if (pMsg->hwnd == m_editSearch.GetSafeHwnd() || nId == ids.nFind) {
        OnFind();
        return;
    }
    if (nId == 0)
        return;
    if (nId == ids.nNew)
        OnNewPartner();
    else if (nId == ids.nImport)
        OnImport();
    else if (nId == ids.nExport)
        OnExport();
    else if (nId == ids.nPrint)
        OnPrint();
    else if (nId == ids.nPreview)
        OnPreview();
    else if (nId == ids.nDrop)
        OnSearchDropDown();
    else if (nId == ids.nReportIcon)
        OnBalanceReport();
    else if (nId == ids.nStatementIcon) {
        // The kinds differ here: with the flag off, Enter on the statement icon does nothing,
        // while a click still opens the statement through OnCommand.
        if (m_kind.bEnterOpensStatement)
            OnStatement();
    } else if (nId == ids.nSave)
        OnSaveCard();
    else if (nId == ids.nCancel)
        OnCancelCard();
    else {
        // Enter in a card field saves the card just as the save button does. The initial amount is
        // left out, being disabled for input.
        for (int f = 0; f < CARD_FIELD_COUNT; ++f) {
            if (f != CARD_INIT_AMT && nId == ids.cardEdits[f]) {
                OnSaveCard();
                return;
            }
        }
    }
}

BOOL CPartnerListDlg::MoveHighlight(int nStep)
{
    const HWND hGrid = ListGrid();
    // FALSE means that the list does not have the focus and lets the key go on to its usual
    // handling. An empty list answers TRUE, so the key is used up with nothing moved.
    if (!FocusInGrid(hGrid))
        return FALSE;
    const long nRows = SSGetMaxRows(hGrid);
    if (nRows < 1)
        return TRUE;
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const long nNext = WrapRow(nRow, nStep, nRows);
    SSSetActiveCell(hGrid, nCol, nNext);
    // Clearing must come first: SS_ALL puts every row back to the normal colours, and only then is
    // the new row coloured. Swapped, the highlight would be wiped at once.
    PaintRow(SS_ALL, m_crNormalBack, m_crNormalText);
    PaintRow(nNext, m_crHighlightBack, m_crHighlightText);
    // The row is stored before OnRowChanged is called, so code reached from there finds the new
    // one.
    m_nHighlightRow = nNext;
    OnRowChanged();
    return TRUE;
}

BOOL CPartnerListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL) {
        // With the picker open, the wheel message hands the focus to its list and is then used up.
        // Without the picker it passes on unchanged.
        if (PickerShown()) {
            m_pPicker->m_list.SetFocus();
            return TRUE;
        }
    } else if (pMsg->message == WM_MOUSEMOVE && ListGrid() != nullptr) {
        const HWND hGrid = ListGrid();
        // The message's own point is in screen coordinates and can be converted for the grid
        // whichever window the message was sent to; lParam would be relative to that window.
        POINT pt{pMsg->ptX, pMsg->ptY};
        ::ScreenToClient(hGrid, &pt);
        long nCol = 0, nRow = 0;
        // The hand appears only over a balance in a data row. The header, being row 0, and the
        // other columns keep the arrow, and the move itself is still passed on.
        const bool bHand = SSGetCellFromPixel(hGrid, &nCol, &nRow, pt.x, pt.y) && nRow >= 1 && nCol == PCOL_BALANCE;
        SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, bHand ? IDC_HAND : IDC_ARROW));
    } else if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        // Enter and Escape stop here. Left to the dialog base they would act as OK and Cancel and
        // could close the page.
        case VK_RETURN:
            RunEnterAction(pMsg);
            return TRUE;
        case VK_ESCAPE:
            return TRUE;
        case VK_UP:
        case VK_DOWN: {
            const int nStep = pMsg->wParam == VK_DOWN ? 1 : -1;
            // While the search box has the focus and the picker is open, the arrows belong to the
            // picker, with 1 for down and 0 for up. Otherwise they try the grid, and if that lacks
            // the focus the key goes on as usual.
            if (::GetFocus() == m_editSearch.GetSafeHwnd() && PickerShown()) {
                m_pPicker->MoveSelection(nStep > 0 ? 1 : 0);
                return TRUE;
            }
            if (MoveHighlight(nStep))
                return TRUE;
            break;
        }
        default:
            // Keys not named above are offered to ParkOffColumn first and go no further when it
            // answers true.
            if (pagesteps::ParkOffColumn(ListGrid(), PCOL_BALANCE))
                return TRUE;
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- messages ----

HBRUSH CPartnerListDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class runs first, as an argument, so whatever TransparentStatics then sets on the
    // device context is not overwritten by the base's own settings.
    return pagesteps::TransparentStatics(pDC, nCtlColor, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

LRESULT CPartnerListDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    // The parameter is a pointer to zero-ended UTF-16 text, so the sender must keep that text
    // alive until this returns, which suits a sent message and not a posted one. A zero pointer
    // leaves the selection as it was.
    if (lParam != 0)
        m_strSelId = reinterpret_cast<const char16_t*>(lParam);
    return 1;
}

LRESULT CPartnerListDlg::OnNewPartnerRequest(WPARAM, LPARAM)
{
    OnNewPartner();
    return 0;
}

LRESULT CPartnerListDlg::OnFocusScreen(WPARAM, LPARAM)
{
    SetFocus();
    return 0;
}

void CPartnerListDlg::OnDestroy()
{
    // The picker goes first, while the page's window still exists for it.
    DropPicker();
    CDialog::OnDestroy();
}

void CPartnerListDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the bare page closes the picker. Presses on child controls go to those windows
    // and do not arrive here.
    DropPicker();
    CDialog::OnLButtonDown(nFlags, point);
}
