// CProdListDlg: the frame — the template of dialog 151, set-up, rights, the
// grid's columns, key and mouse routing, the private messages, the picture
// worker and closing.
#include "products/ProdListDlg.h"

#include "client/LocalService.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <platform/CRuntime.h>
#include <platform/Profile.h>
#include <platform/kits/Grid.h>

namespace {

using D = CProdListDlg;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
// Replaces the text that the template gives this button; OnInitDialog sets it.
const char16_t* const kStockReportTitle = u"库存统计报告";

// Every control is placed in pixels by the layout; the template only names them.
platform::DialogTemplate ProdListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 800;
    dialog.cy = 500;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kLabel = kShown | SS_RIGHT;
    struct Item {
        int id;
        const char16_t* cls;
        const char16_t* text;
        DWORD style;
    };
    // The progress label has WS_CHILD without WS_VISIBLE, so it starts hidden. Items without
    // WS_TABSTOP, such as the side bar pieces, are passed over by the Tab key. In a Win32 dialog
    // the order of the items is also the tab order, so moving an entry changes the way through the
    // form.
    const Item items[] = {
        {D::IDC_TITLE, u"BUTTON", u"货品库存", kButton},
        {D::IDC_SEARCH_LABEL, u"STATIC", u"货品：", kLabel},
        {D::IDC_SEARCH, u"EDIT", u"", kEdit},
        {D::IDC_SEARCH_DROP, u"BUTTON", u"", kButton},
        {D::IDC_FIND, u"BUTTON", u"查找(&F)", kButton},
        {D::IDC_NEW_PRODUCT, u"BUTTON", u"新增货品(&N)", kButton},
        {D::IDC_BATCH_DELETE, u"BUTTON", u"批量删除(&D)", kButton},
        {D::IDC_IMPORT, u"BUTTON", u"导入(&I)", kButton},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton},
        {D::IDC_ZERO_STOCK, u"BUTTON", u"隐藏零库存(&S)", kButton},
        {D::IDC_CHANGE_CATEGORY, u"BUTTON", u"修改类别至", kButton},
        {D::IDC_TARGET_CATEGORY, u"EDIT", u"", kEdit},
        {D::IDC_TARGET_CATEGORY_DROP, u"BUTTON", u"", kButton},
        {D::IDC_SELECT_ALL, u"BUTTON", u"全选", kButton},
        {D::IDC_PROGRESS_LABEL, u"STATIC", u"正在导入中，请稍候...", WS_CHILD},
        {D::IDC_NAME_LABEL, u"STATIC", u"品名规格(*)：", kLabel},
        {D::IDC_NAME, u"EDIT", u"", kEdit},
        {D::IDC_CODE_LABEL, u"STATIC", u"货品代码：", kLabel},
        {D::IDC_CODE, u"EDIT", u"", kEdit},
        {D::IDC_PICTURE, u"BUTTON", u"", kButton},
        {D::IDC_PICTURE_FRAME, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_PICTURE_IMPORT, u"BUTTON", u"导入", kButton},
        {D::IDC_PICTURE_DELETE, u"BUTTON", u"删除", kButton},
        {D::IDC_CATEGORY_LABEL, u"STATIC", u"货 品 类 别：", kLabel},
        {D::IDC_CATEGORY, u"EDIT", u"", kEdit},
        {D::IDC_CATEGORY_DROP, u"BUTTON", u"", kButton},
        {D::IDC_INIT_STOCK_LABEL, u"STATIC", u"初始库存数量：", kLabel},
        {D::IDC_INIT_STOCK, u"EDIT", u"", kEdit},
        {D::IDC_INIT_STOCK_MASK, u"EDIT", u"***", kEdit | ES_READONLY},
        {D::IDC_INIT_PRICE_LABEL, u"STATIC", u"期初成本：", kLabel},
        {D::IDC_INIT_PRICE, u"EDIT", u"", kEdit},
        {D::IDC_INIT_PRICE_MASK, u"EDIT", u"***", kEdit | ES_READONLY},
        {D::IDC_UNIT_LABEL, u"STATIC", u"主计量单位：", kLabel},
        {D::IDC_UNIT, u"EDIT", u"", kEdit},
        {D::IDC_UNIT_DROP, u"BUTTON", u"", kButton},
        {D::IDC_STOCK_LABEL, u"STATIC", u"当前库存数量：", kLabel},
        {D::IDC_STOCK, u"EDIT", u"", kEdit},
        {D::IDC_PUR_PRICE_LABEL, u"STATIC", u"进 货 价：", kLabel},
        {D::IDC_PUR_PRICE, u"EDIT", u"", kEdit},
        {D::IDC_PUR_PRICE_MASK, u"EDIT", u"***", kEdit | ES_READONLY},
        {D::IDC_UNIT2_LABEL, u"STATIC", u"辅计量单位：", kLabel},
        {D::IDC_UNIT2, u"EDIT", u"", kEdit},
        {D::IDC_UNIT2_DROP, u"BUTTON", u"", kButton},
        {D::IDC_MAX_STOCK_LABEL, u"STATIC", u"最高库存数量：", kLabel},
        {D::IDC_MAX_STOCK, u"EDIT", u"", kEdit},
        {D::IDC_SALE_PRICE_LABEL, u"STATIC", u"零 售 价：", kLabel},
        {D::IDC_SALE_PRICE, u"EDIT", u"", kEdit},
        {D::IDC_RATIO_LABEL, u"STATIC", u"换算率     ：", kLabel},
        {D::IDC_RATIO_HINT, u"STATIC", u"(辅/主)", kLabel},
        {D::IDC_RATIO, u"EDIT", u"", kEdit},
        {D::IDC_MIN_STOCK_LABEL, u"STATIC", u"最低库存数量：", kLabel},
        {D::IDC_MIN_STOCK, u"EDIT", u"", kEdit},
        {D::IDC_TRADE_PRICE_LABEL, u"STATIC", u"批 发 价：", kLabel},
        {D::IDC_TRADE_PRICE, u"EDIT", u"", kEdit},
        {D::IDC_SAVE, u"BUTTON", u"保存(&S)", kButton},
        {D::IDC_CANCEL_EDIT, u"BUTTON", u"取消(&C)", kButton},
        {D::IDC_REMARK_LABEL, u"STATIC", u"备    注：", kLabel},
        {D::IDC_REMARK, u"EDIT", u"", kEdit},
        {D::IDC_TYPE_TREE, u"SysTreeView32", u"",
         kShown | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT},
        {D::IDC_ADD_TYPE, u"BUTTON", u"新增类别", kButton},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP},
        {D::IDC_STOCK_REPORT_ICON, u"BUTTON", u"", kButton},
        {D::IDC_STOCK_REPORT, u"BUTTON", u"其他相关操作", kButton},
        {D::IDC_FIRST_PAGE, u"BUTTON", u"", kButton},
        {D::IDC_PREV_PAGE, u"BUTTON", u"", kButton},
        {D::IDC_NEXT_PAGE, u"BUTTON", u"", kButton},
        {D::IDC_LAST_PAGE, u"BUTTON", u"", kButton},
        {D::IDC_PAGE_NUMBER, u"EDIT", u"0", kEdit},
        {D::IDC_PAGE_TEXT, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW},
    };
    for (const Item& item : items)
        dialog.items.push_back({item.id, item.cls, item.text, item.style, 0, 0, 0, 10, 10});
    return dialog;
}

// Built during static initialisation, before any dialog of this class can be created. It hands
// over the template under IDD, the same id the constructor passes to CDialog.
const platform::DialogTemplateRegistrar g_prodListTemplate(CProdListDlg::IDD, ProdListTemplate());

// Without a main window the answer is FALSE, so controls and columns that depend on a right are
// then treated as not permitted.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

using pagesteps::FocusInGrid;

// A popup of the screen: its window destroyed, the object deleted.
template <class Popup>
void DropPopup(Popup*& pPopup)
{
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->DestroyWindow();
    // Deleting a null pointer does nothing, and the caller's pointer is reset through the
    // reference. That is why OnDestroy and the destructor can both drop the same popups without
    // deleting one twice.
    delete pPopup;
    pPopup = nullptr;
}

} // namespace

// Some handlers serve two sources: the category menu command and the add button both lead to
// OnAddType, and the icon and the text button both lead to OnStockReport. Changing such a handler
// changes both ways in. Buttons reached by Enter are called from RunEnterAction as well, without
// passing through this map.
BEGIN_MESSAGE_MAP(CProdListDlg, CDialog)
ON_WM_CTLCOLOR()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_MESSAGE(CProdListDlg::WM_GRID_CELL_CHANGED, &CProdListDlg::OnGridCellChangedMsg)
ON_MESSAGE(CProdListDlg::WM_GRID_DBLCLK, &CProdListDlg::OnGridDblClickMsg)
ON_MESSAGE(CProdListDlg::WM_START_NEW_PRODUCT, &CProdListDlg::OnStartNewProduct)
ON_MESSAGE(CProdListDlg::WM_UNIT_WRITTEN, &CProdListDlg::OnUnitWritten)
ON_MESSAGE(CProdListDlg::WM_FOCUS_TITLE, &CProdListDlg::OnFocusTitle)
ON_EN_CHANGE(CProdListDlg::IDC_SEARCH, &CProdListDlg::OnSearchChange)
ON_EN_KILLFOCUS(CProdListDlg::IDC_SEARCH, &CProdListDlg::OnSearchKillFocus)
ON_BN_CLICKED(CProdListDlg::IDC_SEARCH_DROP, &CProdListDlg::OnSearchDropDown)
ON_BN_CLICKED(CProdListDlg::IDC_FIND, &CProdListDlg::OnFind)
ON_BN_CLICKED(CProdListDlg::IDC_ZERO_STOCK, &CProdListDlg::OnHideZeroStock)
ON_BN_CLICKED(CProdListDlg::IDC_FIRST_PAGE, &CProdListDlg::OnFirstPage)
ON_BN_CLICKED(CProdListDlg::IDC_PREV_PAGE, &CProdListDlg::OnPrevPage)
ON_BN_CLICKED(CProdListDlg::IDC_NEXT_PAGE, &CProdListDlg::OnNextPage)
ON_BN_CLICKED(CProdListDlg::IDC_LAST_PAGE, &CProdListDlg::OnLastPage)
ON_NOTIFY(NM_KILLFOCUS, CProdListDlg::IDC_TYPE_TREE, &CProdListDlg::OnTreeKillFocus)
ON_CONTROL(SSN_BUTTONCLICKED, CProdListDlg::IDC_GRID, &CProdListDlg::OnGridButtonClick)
ON_BN_CLICKED(CProdListDlg::IDC_BATCH_DELETE, &CProdListDlg::OnBatchDelete)
ON_BN_CLICKED(CProdListDlg::IDC_CHANGE_CATEGORY, &CProdListDlg::OnChangeCategory)
ON_BN_CLICKED(CProdListDlg::IDC_SELECT_ALL, &CProdListDlg::OnSelectAll)
ON_BN_CLICKED(CProdListDlg::IDC_NEW_PRODUCT, &CProdListDlg::OnNewProduct)
ON_BN_CLICKED(CProdListDlg::IDC_SAVE, &CProdListDlg::OnSaveProduct)
ON_BN_CLICKED(CProdListDlg::IDC_CANCEL_EDIT, &CProdListDlg::OnCancelEdit)
ON_EN_SETFOCUS(CProdListDlg::IDC_CATEGORY, &CProdListDlg::OnCategoryEditFocus)
ON_BN_CLICKED(CProdListDlg::IDC_CATEGORY_DROP, &CProdListDlg::OnPickCategory)
ON_EN_SETFOCUS(CProdListDlg::IDC_TARGET_CATEGORY, &CProdListDlg::OnTargetCategoryEditFocus)
ON_BN_CLICKED(CProdListDlg::IDC_TARGET_CATEGORY_DROP, &CProdListDlg::OnPickTargetCategory)
ON_BN_CLICKED(CProdListDlg::IDC_UNIT_DROP, &CProdListDlg::OnMainUnitButton)
ON_BN_CLICKED(CProdListDlg::IDC_UNIT2_DROP, &CProdListDlg::OnAuxUnitButton)
ON_EN_CHANGE(CProdListDlg::IDC_UNIT, &CProdListDlg::OnMainUnitChange)
ON_EN_SETFOCUS(CProdListDlg::IDC_UNIT, &CProdListDlg::OnMainUnitSetFocus)
ON_EN_KILLFOCUS(CProdListDlg::IDC_UNIT, &CProdListDlg::OnMainUnitKillFocus)
ON_EN_CHANGE(CProdListDlg::IDC_UNIT2, &CProdListDlg::OnAuxUnitChange)
ON_EN_SETFOCUS(CProdListDlg::IDC_UNIT2, &CProdListDlg::OnAuxUnitSetFocus)
ON_EN_KILLFOCUS(CProdListDlg::IDC_UNIT2, &CProdListDlg::OnAuxUnitKillFocus)
ON_EN_SETFOCUS(CProdListDlg::IDC_RATIO, &CProdListDlg::OnRatioSetFocus)
ON_EN_CHANGE(CProdListDlg::IDC_RATIO, &CProdListDlg::OnRatioChange)
ON_EN_KILLFOCUS(CProdListDlg::IDC_RATIO, &CProdListDlg::OnRatioKillFocus)
ON_NOTIFY(NM_RCLICK, CProdListDlg::IDC_TYPE_TREE, &CProdListDlg::OnRclickTypeTree)
ON_NOTIFY(TVN_SELCHANGED, CProdListDlg::IDC_TYPE_TREE, &CProdListDlg::OnSelchangedTypeTree)
ON_COMMAND(CProdListDlg::ID_TYPE_ADD, &CProdListDlg::OnAddType)
ON_COMMAND(CProdListDlg::ID_TYPE_MODIFY, &CProdListDlg::OnModifyType)
ON_COMMAND(CProdListDlg::ID_TYPE_DELETE, &CProdListDlg::OnDeleteType)
ON_BN_CLICKED(CProdListDlg::IDC_ADD_TYPE, &CProdListDlg::OnAddType)
ON_BN_CLICKED(CProdListDlg::IDC_IMPORT, &CProdListDlg::OnImport)
ON_BN_CLICKED(CProdListDlg::IDC_EXPORT, &CProdListDlg::OnExport)
ON_BN_CLICKED(CProdListDlg::IDC_PRINT, &CProdListDlg::OnPrint)
ON_BN_CLICKED(CProdListDlg::IDC_PREVIEW, &CProdListDlg::OnPreview)
ON_BN_CLICKED(CProdListDlg::IDC_STOCK_REPORT_ICON, &CProdListDlg::OnStockReport)
ON_BN_CLICKED(CProdListDlg::IDC_STOCK_REPORT, &CProdListDlg::OnStockReport)
ON_BN_CLICKED(CProdListDlg::IDC_PICTURE_IMPORT, &CProdListDlg::OnImportPicture)
ON_BN_CLICKED(CProdListDlg::IDC_PICTURE_DELETE, &CProdListDlg::OnDeletePicture)
END_MESSAGE_MAP()

CProdListDlg::CProdListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProdListDlg::~CProdListDlg()
{
    // A window that never existed leaves only the objects to delete.
    WaitForPictureWorker();
    DropPopup(m_pProductPicker);
    DropPopup(m_pUnitDropDown);
    DropPopup(m_pCategoryPicker);
    // Cleared only after the wait at the top, because the worker takes its records from this
    // queue.
    m_pictureQueue.Clear();
}

// Attaches the member objects to the template's controls and moves the search text between its box
// and m_strSearch. The table holds plain CWnd pointers, so one loop serves the different control
// classes. The grid is not in it; code reaches that through Grid(). A control added to the
// template needs a row here before its member can be used.
void CProdListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const struct {
        int id;
        CWnd* control;
    } bound[] = {
        {IDC_TITLE, &m_btnTitle},
        {IDC_SEARCH_LABEL, &m_lblSearch},
        {IDC_SEARCH, &m_editSearch},
        {IDC_SEARCH_DROP, &m_btnSearchDrop},
        {IDC_FIND, &m_btnFind},
        {IDC_NEW_PRODUCT, &m_btnNewProduct},
        {IDC_BATCH_DELETE, &m_btnBatchDelete},
        {IDC_IMPORT, &m_btnImport},
        {IDC_EXPORT, &m_btnExport},
        {IDC_PRINT, &m_btnPrint},
        {IDC_PREVIEW, &m_btnPreview},
        {IDC_ZERO_STOCK, &m_btnZeroStock},
        {IDC_CHANGE_CATEGORY, &m_btnChangeCategory},
        {IDC_TARGET_CATEGORY, &m_editTargetCategory},
        {IDC_TARGET_CATEGORY_DROP, &m_btnTargetCategoryDrop},
        {IDC_SELECT_ALL, &m_chkSelectAll},
        {IDC_PROGRESS_LABEL, &m_lblProgress},
        {IDC_NAME_LABEL, &m_lblName},
        {IDC_NAME, &m_editName},
        {IDC_CODE_LABEL, &m_lblCode},
        {IDC_CODE, &m_editCode},
        {IDC_PICTURE, &m_btnPicture},
        {IDC_PICTURE_FRAME, &m_btnPictureFrame},
        {IDC_PICTURE_IMPORT, &m_btnPictureImport},
        {IDC_PICTURE_DELETE, &m_btnPictureDelete},
        {IDC_CATEGORY_LABEL, &m_lblCategory},
        {IDC_CATEGORY, &m_editCategory},
        {IDC_CATEGORY_DROP, &m_btnCategoryDrop},
        {IDC_INIT_STOCK_LABEL, &m_lblInitStock},
        {IDC_INIT_STOCK, &m_editInitStock},
        {IDC_INIT_STOCK_MASK, &m_editInitStockMask},
        {IDC_INIT_PRICE_LABEL, &m_lblInitPrice},
        {IDC_INIT_PRICE, &m_editInitPrice},
        {IDC_INIT_PRICE_MASK, &m_editInitPriceMask},
        {IDC_UNIT_LABEL, &m_lblUnit},
        {IDC_UNIT, &m_editUnit},
        {IDC_UNIT_DROP, &m_btnUnitDrop},
        {IDC_STOCK_LABEL, &m_lblStock},
        {IDC_STOCK, &m_editStock},
        {IDC_PUR_PRICE_LABEL, &m_lblPurPrice},
        {IDC_PUR_PRICE, &m_editPurPrice},
        {IDC_PUR_PRICE_MASK, &m_editPurPriceMask},
        {IDC_UNIT2_LABEL, &m_lblUnit2},
        {IDC_UNIT2, &m_editUnit2},
        {IDC_UNIT2_DROP, &m_btnUnit2Drop},
        {IDC_MAX_STOCK_LABEL, &m_lblMaxStock},
        {IDC_MAX_STOCK, &m_editMaxStock},
        {IDC_SALE_PRICE_LABEL, &m_lblSalePrice},
        {IDC_SALE_PRICE, &m_editSalePrice},
        {IDC_RATIO_LABEL, &m_lblRatio},
        {IDC_RATIO_HINT, &m_lblRatioHint},
        {IDC_RATIO, &m_editRatio},
        {IDC_MIN_STOCK_LABEL, &m_lblMinStock},
        {IDC_MIN_STOCK, &m_editMinStock},
        {IDC_TRADE_PRICE_LABEL, &m_lblTradePrice},
        {IDC_TRADE_PRICE, &m_editTradePrice},
        {IDC_SAVE, &m_btnSave},
        {IDC_CANCEL_EDIT, &m_btnCancelEdit},
        {IDC_REMARK_LABEL, &m_lblRemark},
        {IDC_REMARK, &m_editRemark},
        {IDC_TYPE_TREE, &m_treeType},
        {IDC_ADD_TYPE, &m_btnAddType},
        {IDC_STOCK_REPORT_ICON, &m_btnStockReportIcon},
        {IDC_STOCK_REPORT, &m_btnStockReport},
        {IDC_FIRST_PAGE, &m_btnFirstPage},
        {IDC_PREV_PAGE, &m_btnPrevPage},
        {IDC_NEXT_PAGE, &m_btnNextPage},
        {IDC_LAST_PAGE, &m_btnLastPage},
        {IDC_PAGE_NUMBER, &m_editPageNumber},
        {IDC_PAGE_TEXT, &m_btnPageText},
        {IDC_BAR_UP, &m_btnBarUp},
        {IDC_BAR, &m_btnBar},
        {IDC_BAR_DOWN, &m_btnBarDown},
    };
    for (const auto& item : bound)
        DDX_Control(pDX, item.id, *item.control);
    DDX_Text(pDX, IDC_SEARCH, m_strSearch);
}

// Looks the grid up anew on each call and gives null while the dialog has no window. Several
// methods test for that null, since they can be called before the window exists.
HWND CProdListDlg::Grid() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDC_GRID) : nullptr;
}

BOOL CProdListDlg::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and until then the control members used
    // below have no windows behind them.
    CDialog::OnInitDialog();
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_hPanelBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");
    m_strDefaultCategory = u"其它类别";

    // The buffer holds one character more than the 500 given to the call, so the text is
    // terminated in any case.
    std::u16string buffer(501, u'\0');
    ::GetPrivateProfileStringW(u"SysSetting", u"HideZeroStock", u"0", buffer.data(), 500,
                               g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    // A missing entry reads as "0", which means all products are shown and the button offers to
    // hide those without stock. Any other value gives the reverse: m_bShowAll is false and the
    // button offers to show everything. The caption names what a click will do, not the present
    // state.
    m_bShowAll = CString(buffer.c_str()) == u"0";
    m_btnZeroStock.SetWindowText(m_bShowAll ? u"隐藏零库存(&S)" : u"显示全部(&S)");

    m_btnSave.SetWindowText(u"保存(&S)");
    for (CEdit* pMask : {&m_editInitStockMask, &m_editPurPriceMask, &m_editInitPriceMask})
        pMask->SetWindowText(u"***");
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnStockReport.SetWindowText(kStockReportTitle);
    m_btnStockReportIcon.SetWindowText(u"");
    m_lblUnit.SetWindowText(u"主计量单位：");
    m_lblName.SetWindowText(u"品名规格(*)：");

    const CString strWork = g_strWorkPath;
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } bar[] = {{&m_btnBarUp, u"\\Skin2\\verbar\\verbar_up.bmp"},
               {&m_btnBar, u"\\Skin2\\verbar\\verbar.bmp"},
               {&m_btnBarDown, u"\\Skin2\\verbar\\verbar_down.bmp"},
               {&m_btnStockReportIcon, u"\\Skin2\\FunIcon\\stockreport_mini.bmp"},
               {&m_btnFirstPage, u"\\Skin2\\tab_head.png"},
               {&m_btnPrevPage, u"\\Skin2\\tab_pre.png"},
               {&m_btnNextPage, u"\\Skin2\\tab_next.png"},
               {&m_btnLastPage, u"\\Skin2\\tab_tail.png"}};
    // Each button gets one path for all four picture arguments, so it looks the same whichever of
    // them is drawn.
    for (const auto& part : bar) {
        const CString strPath = strWork + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, 0);
    }
    for (CSkinBtn* pBar : {&m_btnBarUp, &m_btnBar, &m_btnBarDown})
        pBar->SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    for (CSkinBtn* pDrop :
         {&m_btnSearchDrop, &m_btnCategoryDrop, &m_btnUnitDrop, &m_btnUnit2Drop, &m_btnTargetCategoryDrop}) {
        pDrop->SetWindowText(u"");
        popups::SetDropArrow(*pDrop, strWork);
    }
    m_chkSelectAll.SetCheckSkin(strWork + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);

    m_editPageNumber.SetPositiveNumber(TRUE);
    m_editPageNumber.SetDecimalDigits(0);
    m_editPageNumber.SetWindowText(u"0");
    if (g_pMainDlg != nullptr) {
        // The list type is spelled out because the controls have different classes. A bare brace
        // list of such pointers has no common type for the loop to deduce.
        for (CWnd* pWnd : std::initializer_list<CWnd*>{
                 &m_editPageNumber, &m_editSearch, &m_treeType, &m_editTargetCategory, &m_editName, &m_editCode,
                 &m_editCategory, &m_editInitStock, &m_editInitPrice, &m_editUnit, &m_editStock, &m_editPurPrice,
                 &m_editUnit2, &m_editMaxStock, &m_editSalePrice, &m_editRatio, &m_editMinStock, &m_editTradePrice,
                 &m_editRemark})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    for (CMyStatic* pLabel :
         {&m_lblSearch, &m_lblName, &m_lblCode, &m_lblCategory, &m_lblInitStock, &m_lblInitPrice, &m_lblUnit,
          &m_lblStock, &m_lblPurPrice, &m_lblUnit2, &m_lblMaxStock, &m_lblSalePrice, &m_lblRatio, &m_lblRatioHint,
          &m_lblMinStock, &m_lblTradePrice, &m_lblRemark})
        pLabel->SetAlignRight(TRUE);
    // "换算率" starts at the left, clear of the "(辅/主)" label laid over the label's right half.
    m_lblRatio.SetAlignRight(FALSE);
    m_lblRatioHint.SetFontSize(10, 0, FALSE, 0);
    m_editInitStock.EnableWindow(FALSE);
    // Without a main window, prices and quantities fall back to two decimals. SetupGridCellTypes
    // uses the same fallback, so the boxes and the grid columns agree; change both together.
    const int nPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    const int nCount = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    for (CNumberEdit* pPrice : {&m_editPurPrice, &m_editSalePrice, &m_editTradePrice, &m_editInitPrice}) {
        pPrice->SetDecimalDigits(static_cast<UINT>(nPrice));
        pPrice->SetIntegerDigits(pPrice == &m_editInitPrice ? 7 : 9);
    }
    for (CNumberEdit* pCount : {&m_editStock, &m_editMaxStock, &m_editMinStock}) {
        pCount->SetDecimalDigits(static_cast<UINT>(nCount));
        pCount->SetIntegerDigits(9);
    }
    // The limit of an edit control holds for typing and pasting. Text set by code is not cut to
    // it, so values loaded into these boxes can be longer.
    const struct {
        CEdit* edit;
        int limit;
    } limits[] = {{&m_editName, 200}, {&m_editCode, 30}, {&m_editUnit, 10}, {&m_editUnit2, 10}, {&m_editRemark, 200}};
    for (const auto& item : limits)
        item.edit->SetLimitText(static_cast<UINT>(item.limit));
    m_editName.SetSel(0, 0);
    m_editCategory.SetTips(m_strCategoryHint);
    m_editUnit.SetTips(m_strUnitHint);
    m_editUnit2.SetTips(m_strUnit2Hint);

    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    m_nRowsPerPage = 13;
    m_nBottomReserve = 57;
    // The colours must be set before SelectRow(1) below, which paints with them. A COLORREF is
    // stored as blue, green, red: 0xFFEBE1 is blue FF, green EB, red E1, a light blue behind the
    // active row.
    m_crHighlightBack = 0xFFEBE1;
    m_crHighlightText = 0x3C3C3C;
    m_crNormalBack = 0xFFFFFF;
    m_crNormalText = 0x3C3C3C;
    SSSetMaxRows(hGrid, 13);
    SSSetMaxCols(hGrid, COL_COUNT);
    // The index is the column number, with entry 0 for the row header. The share table in
    // SetColumnWidths follows the same order, so a new column must be inserted at the same place
    // in both tables.
    const char16_t* const headers[COL_COUNT + 1] = {
        u"行号", u"行号",   u"选择",   u"图片", u"货品代码",     u"品名规格", u"助记码",   u"货品类别",
        u"单位", u"库存数量", u"进货价", u"零售价", u"批发价", u"大客户批发价", u"ID",       u"辅助单位",
        u"换算率", u"最高库存", u"最低库存", u"操作", u"操作",     u"操作",       u"初始库存", u"备注"};
    for (long col = 0; col <= COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // Joins the three header cells from COL_DELETE on, which carry the same text, into one
    // heading. The cells in the rows below stay separate.
    SSAddCellSpan(hGrid, COL_DELETE, 0, 3, 1);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    // Needs the row and column counts set above.
    SetupGridCellTypes();

    m_treeType.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    SelectRow(1);
    m_editSearch.SetTips(m_strSearchHint);
    ::SetFocus(hGrid);

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetDelayTime(2, 3000);

    SSSetUserColAction(hGrid, 1);
    SSSetColUserSortable(hGrid, COL_ROW, FALSE);

    InitTypeTree();
    return TRUE;
}

// Goes from the general to the particular: first one type for the whole grid, then the columns
// that differ. The order matters, because a type set for all cells would replace those given to
// single columns before it.
void CProdListDlg::SetupGridCellTypes()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    SS_CELLTYPE type;
    // Columns 1 and 8 are centred; the other texts sit left.
    SSSetTypeStaticText(hGrid, &type, 73);
    SSSetCellType(hGrid, SS_ALL, SS_ALL, &type);
    SSSetTypeStaticText(hGrid, &type, 76);
    SSSetCellType(hGrid, COL_ROW, SS_ALL, &type);
    SSSetCellType(hGrid, COL_UNIT, SS_ALL, &type);
    const int nCount = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    const int nPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    // Stock may be negative, so its range runs down to -999999.999999, while the prices below
    // begin at 0. Values in both keep to six digits before the point.
    SSSetTypeFloat(hGrid, &type, 0x10C20000, nCount, -999999.999999, 999999.999999, u'.', u',', TRUE);
    SSSetCellType(hGrid, COL_STOCK, SS_ALL, &type);
    SSSetTypeCurrencyEx(hGrid, &type, 0x10C20000, nPrice, 0, 999999.999999, u'.', u',', FALSE, TRUE);
    // The range covers the columns from the purchase to the trade price, so a column placed
    // between them would become a currency column too.
    SSSetCellTypeRange(hGrid, COL_PUR_PRICE, SS_ALL, COL_TRADE_PRICE, SS_ALL, &type);
}

void CProdListDlg::SetColumnWidths()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The code column gets width only if the main window has product codes switched on. The delete
    // and modify columns likewise depend on rights 1003 and 1002, and fall to 0 without them.
    const BOOL bCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    // Shares are fractions of m_nGridWidth, so that width has to be known before this runs. With
    // the code column and both rights present the positive shares add up to 0.79; with neither
    // right and no codes they make 0.57. The product name has -1 in place of a share.
    const double shares[COL_COUNT + 1] = {0,    0.07, 0.04, 0.06, bCode ? 0.1 : 0, -1,
                                          0,    0.1,  0.04, 0.1,  0,               0.1,
                                          0,    0,    0,    0,    0,               0,
                                          0,    Right(u"1003") ? 0.06 : 0,         Right(u"1002") ? 0.06 : 0,
                                          0.06, 0,    0};
    CUtils::SetColumnWidthsByShare(hGrid, m_nGridWidth, COL_COUNT + 1, shares);
    ApplyRights();
}

// Only hides and does not show anything, so a control whose right is granted keeps the state it
// has. Code that makes one of these controls visible has to be followed by this call;
// SetColumnWidths and OnGridCellChanged both end with it.
void CProdListDlg::ApplyRights()
{
    if (m_hWnd == nullptr)
        return;
    const struct {
        const char16_t* code;
        CWnd* control;
    } hidden[] = {{u"1001", &m_btnNewProduct},       {u"1003", &m_btnBatchDelete},  {u"1004", &m_btnImport},
                  {u"1005", &m_btnExport},           {u"1006", &m_btnAddType},      {u"1007", &m_btnChangeCategory},
                  {u"1007", &m_editTargetCategory},  {u"1007", &m_btnTargetCategoryDrop},
                  {u"0500", &m_btnStockReportIcon},  {u"0500", &m_btnStockReport}};
    for (const auto& item : hidden) {
        if (!Right(item.code))
            item.control->ShowWindow(SW_HIDE);
    }
}

// Repaints the whole grid in the normal colours first, so no highlight can remain, whatever
// m_nHighlightRow says. The cursor goes to column 1, which is not the stock column, so selecting a
// row this way does not open the stock report.
void CProdListDlg::SelectRow(long nRow)
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    SSSetColorRange(hGrid, SS_ALL, SS_ALL, SS_ALL, SS_ALL, m_crNormalBack, m_crNormalText);
    SSSetActiveCell(hGrid, 1, nRow);
    OnGridCellChanged();
}

// Moves the highlight to the active row and reacts to the column that was entered. Both the grid's
// message and SelectRow end up here, so it must cope with header cells and with a grid whose row
// count has changed since the last call.
void CProdListDlg::OnGridCellChanged()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The remembered row may no longer exist, for example when a shorter page was loaded after row
    // 13 was highlighted. It may also be 0 after a header cell was active. In both cases there is
    // nothing to repaint.
    if (m_nHighlightRow >= 1 && m_nHighlightRow <= SSGetMaxRows(hGrid))
        SSSetColor(hGrid, SS_ALL, m_nHighlightRow, m_crNormalBack, m_crNormalText);
    if (nRow >= 1)
        SSSetColor(hGrid, SS_ALL, nRow, m_crHighlightBack, m_crHighlightText);
    m_nHighlightRow = nRow;

    if (nCol > 0 && nRow > 0) {
        // Entering a stock cell opens the report for the product of that row. The comparison with
        // m_nLastClickRow keeps a second entry on the same row from opening it again, and a row
        // without a name is ignored.
        if (nCol == COL_STOCK && nRow != m_nLastClickRow) {
            const CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
            if (!strName.IsEmpty() && g_pMainDlg != nullptr) {
                OpenStockReportFor(strName);
                SSSetActiveCell(hGrid, 1, 1);
            }
        }
        m_nLastClickCol = nCol;
        m_nLastClickRow = nRow;
        // The cursor is put on column 0 so that it does not rest in a number cell. Should this
        // move bring the handler back, column 0 fails the nCol > 0 test above and nothing is
        // opened.
        if (nCol == COL_STOCK || nCol == COL_PUR_PRICE || nCol == COL_SALE_PRICE || nCol == COL_TRADE_PRICE)
            SSSetActiveCell(hGrid, 0, nRow);
    }
    ApplyRights();
}

// ---- keys and the mouse ----

void CProdListDlg::UpdateGridCursor(const MSG* pMsg)
{
    const HWND hGrid = Grid();
    POINT pt{pMsg->ptX, pMsg->ptY};
    ::ScreenToClient(hGrid, &pt);
    long nCol = 0, nRow = 0;
    // The hand appears only where a click has an effect: on the stock cell and on the columns from
    // COL_DELETE to COL_STOP, in rows that hold a product. The header row and the empty rows at
    // the end of a page keep the arrow.
    const bool bActs = SSGetCellFromPixel(hGrid, &nCol, &nRow, pt.x, pt.y) && nRow >= 1 &&
                       !CUtils::GetCellText(hGrid, COL_NAME, nRow).IsEmpty() &&
                       (nCol == COL_STOCK || (nCol >= COL_DELETE && nCol <= COL_STOP));
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, bActs ? IDC_HAND : IDC_ARROW));
}

// Steps the highlight by keyboard and says whether the key was used. FALSE means the focus is not
// in the grid and the caller may give the key to another control; an empty grid still returns
// TRUE, so the key goes no further.
BOOL CProdListDlg::MoveHighlight(int nStep)
{
    const HWND hGrid = Grid();
    if (!FocusInGrid(hGrid))
        return FALSE;
    const long nRows = SSGetMaxRows(hGrid);
    if (nRows < 1)
        return TRUE;
    long nCol = 0, nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The step wraps at both ends. With 13 rows, Down on row 13 gives 14 and becomes 1, and Up on
    // row 1 gives 0 and becomes 13.
    long nNext = nRow + nStep;
    if (nNext > nRows)
        nNext = 1;
    if (nNext < 1)
        nNext = nRows;
    SSSetActiveCell(hGrid, nCol, nNext);
    if (m_nHighlightRow >= 1 && m_nHighlightRow <= nRows)
        SSSetColor(hGrid, SS_ALL, m_nHighlightRow, m_crNormalBack, m_crNormalText);
    SSSetColor(hGrid, SS_ALL, nNext, m_crHighlightBack, m_crHighlightText);
    // Keeps the remembered row equal to the painted one. OnGridCellChanged relies on it to know
    // which row to set back to the normal colours.
    m_nHighlightRow = nNext;
    return TRUE;
}

// PreTranslateMessage consumes Enter after this call, so a control reacts to the key only if it is
// handled here.
void CProdListDlg::RunEnterAction(const MSG* pMsg)
{
    const HWND hTarget = pMsg->hwnd;
    if (hTarget == m_editSearch.GetSafeHwnd())
        OnFind();
    const HWND hFocus = ::GetFocus();
    // The id counts only for direct children of the dialog. With the focus in the grid's cell
    // editor, whose parent is the grid, it is 0 and no case applies.
    const int nId = hFocus != nullptr && ::GetParent(hFocus) == m_hWnd ? ::GetDlgCtrlID(hFocus) : 0;
    switch (nId) {
    case IDC_FIND: OnFind(); return;
    case IDC_NEW_PRODUCT: OnNewProduct(); return;
    case IDC_IMPORT: OnImport(); return;
    case IDC_EXPORT: OnExport(); return;
    case IDC_ZERO_STOCK: OnHideZeroStock(); return;
    case IDC_ADD_TYPE: OnAddType(); return;
    case IDC_SEARCH_DROP: OnSearchDropDown(); return;
    case IDC_PRINT: OnPrint(); return;
    case IDC_PREVIEW: OnPreview(); return;
    case IDC_STOCK_REPORT_ICON: OnStockReport(); return;
    case IDC_SAVE: OnSaveProduct(); return;
    case IDC_CANCEL_EDIT: OnCancelEdit(); return;
    // In the unit boxes Enter takes the choice from the open list and does not save. The other
    // entry boxes listed below save the product straight away.
    case IDC_UNIT:
    case IDC_UNIT2:
        if (m_pUnitDropDown != nullptr && m_pUnitDropDown->GetSafeHwnd() != nullptr &&
            m_pUnitDropDown->IsWindowVisible())
            m_pUnitDropDown->CommitSelection();
        return;
    case IDC_NAME:
    case IDC_CODE:
    case IDC_STOCK:
    case IDC_PUR_PRICE:
    case IDC_SALE_PRICE:
    case IDC_TRADE_PRICE:
    case IDC_RATIO:
    case IDC_MAX_STOCK:
    case IDC_MIN_STOCK:
    case IDC_INIT_PRICE: OnSaveProduct(); return;
    default: break;
    }
    if (hTarget == m_editSearch.GetSafeHwnd()) {
        if (m_pProductPicker != nullptr && m_pProductPicker->GetSafeHwnd() != nullptr &&
            m_pProductPicker->IsWindowVisible())
            m_pProductPicker->ReturnSelection();
    } else if (hTarget == m_editPageNumber.GetSafeHwnd()) {
        OnPageNumberEnter();
    }
}

// Sees messages before the focused control does; TRUE means the message is used up. Mouse moves
// only update the cursor and travel on, while Enter and Escape stop here, so the base dialog does
// not act on them.
BOOL CProdListDlg::PreTranslateMessage(MSG* pMsg)
{
    const auto visible = [](CWnd* pPopup) {
        return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr && pPopup->IsWindowVisible();
    };
    if (pMsg->message == WM_MOUSEWHEEL) {
        if (visible(m_pProductPicker)) {
            // This wheel message is spent on moving the focus to the open popup. Later ones are
            // sent to the focused window, so they reach the popup directly.
            m_pProductPicker->SetFocus();
            return TRUE;
        }
        if (visible(m_pUnitDropDown)) {
            m_pUnitDropDown->SetFocus();
            return TRUE;
        }
    } else if (pMsg->message == WM_MOUSEMOVE && Grid() != nullptr) {
        UpdateGridCursor(pMsg);
    } else if (pMsg->message == WM_KEYDOWN) {
        if (m_bTooltipShown) {
            m_tooltip.HideTooltip();
            m_bTooltipShown = FALSE;
        }
        const HWND hFocus = ::GetFocus();
        const bool bInUnit = hFocus == m_editUnit.GetSafeHwnd() || hFocus == m_editUnit2.GetSafeHwnd();
        switch (pMsg->wParam) {
        case VK_RETURN:
            RunEnterAction(pMsg);
            return TRUE;
        case VK_ESCAPE:
            return TRUE;
        case VK_DOWN:
        case VK_UP: {
            const int nStep = pMsg->wParam == VK_DOWN ? 1 : -1;
            // The arrow keys are offered in a fixed order: the grid, then the search box, then the
            // unit boxes. In the search box they are consumed even when its list is closed; in a
            // unit box with no open list they pass on to the edit control.
            if (MoveHighlight(nStep))
                return TRUE;
            if (hFocus == m_editSearch.GetSafeHwnd()) {
                if (visible(m_pProductPicker))
                    m_pProductPicker->MoveSelection(nStep > 0);
                return TRUE;
            }
            if (bInUnit && visible(m_pUnitDropDown)) {
                m_pUnitDropDown->MoveSelection(nStep > 0);
                return TRUE;
            }
            break;
        }
        default:
            if (pagesteps::ParkOffColumn(Grid(), COL_STOCK))
                return TRUE;
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- messages ----

HBRUSH CProdListDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return pagesteps::TransparentStatics(pDC, nCtlColor, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

LRESULT CProdListDlg::OnGridCellChangedMsg(WPARAM, LPARAM)
{
    OnGridCellChanged();
    return 0;
}

LRESULT CProdListDlg::OnGridDblClickMsg(WPARAM, LPARAM)
{
    OnGridDblClick();
    return 0;
}

LRESULT CProdListDlg::OnStartNewProduct(WPARAM, LPARAM)
{
    OnNewProduct();
    return 0;
}

LRESULT CProdListDlg::OnUnitWritten(WPARAM, LPARAM)
{
    // Writing the ratio raises the box's change notification, so OnRatioChange runs inside this
    // call.
    m_editRatio.SetWindowText(RatioText());
    return 0;
}

LRESULT CProdListDlg::OnFocusTitle(WPARAM, LPARAM)
{
    m_btnTitle.SetFocus();
    return 0;
}

// ---- the picture worker ----

bool CProdListDlg::PictureWorkerRunning() const
{
    // A thread handle is signalled once the thread has ended, and a timeout of 0 asks without
    // waiting. The pointer alone does not tell: it stays set after the worker has finished, until
    // WaitForPictureWorker releases it.
    return m_pWorkerThread != nullptr && ::WaitForSingleObject(m_hWorker, 0) != WAIT_OBJECT_0;
}

void CProdListDlg::StartPictureWorker()
{
    // At most one worker exists at a time. Records queued while one is running stay in the queue,
    // because that worker has already taken its share; they need another call of this method after
    // it has ended.
    if (m_pictureQueue.IsEmpty() || m_bStopWorker || PictureWorkerRunning())
        return;
    if (m_pWorkerThread != nullptr)
        WaitForPictureWorker(); // the last one has ended: release it
    // Created suspended because m_bAutoDelete has to be cleared before the thread runs. A worker
    // that finished first would delete its own thread object, and the pointer and handle kept here
    // would be invalid.
    m_pWorkerThread = AfxBeginThread(&CProdListDlg::PictureWorker, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_pWorkerThread == nullptr)
        return;
    m_pWorkerThread->m_bAutoDelete = FALSE;
    m_hWorker = m_pWorkerThread->m_hThread;
    m_pWorkerThread->ResumeThread();
}

// The worker takes the queue whole as it starts: what it walks is its own, and
// the window thread's reads of the queue meanwhile see it empty.
UINT CProdListDlg::PictureWorker(LPVOID pParam)
{
    auto* pDlg = static_cast<CProdListDlg*>(pParam);
    // The temporary returned by TakeAll lives until the loop ends, so walking it directly is
    // valid.
    for (const auto& [nId, record] : pDlg->m_pictureQueue.TakeAll()) {
        // The flag is looked at between two pictures. A fetch already begun is completed, and the
        // records after it are dropped, since the queue no longer holds them.
        if (pDlg->m_bStopWorker)
            break;
        // Runs on the worker's thread. The window thread may be standing in WaitForPictureWorker,
        // where it handles no messages, so a SendMessage to the window from here would leave both
        // waiting for each other.
        pDlg->m_fetchPicture(nId, record);
    }
    return 1;
}

// The thread object is the window thread's to delete, after the worker has ended.
void CProdListDlg::WaitForPictureWorker()
{
    // With no worker this returns at once, so OnClose, OnDestroy and the destructor may each call
    // it in turn.
    if (m_pWorkerThread == nullptr)
        return;
    ::WaitForSingleObject(m_hWorker, INFINITE);
    // Deleting the thread object also closes its handle. m_hWorker is a copy of that handle, so it
    // is cleared together with the pointer.
    delete m_pWorkerThread;
    m_pWorkerThread = nullptr;
    m_hWorker = nullptr;
}

// ---- closing ----

void CProdListDlg::OnClose()
{
    // The flag goes up before the wait. In the opposite order the window would stand still until
    // the worker had fetched all its remaining pictures.
    m_bStopWorker = true;
    WaitForPictureWorker();
    CDialog::OnClose();
}

void CProdListDlg::OnDestroy()
{
    CDialog::OnDestroy();
    DropPopup(m_pProductPicker);
    DropPopup(m_pUnitDropDown);
    DropPopup(m_pCategoryPicker);
    // A child window destroyed along with its parent gets no WM_CLOSE, so the worker is stopped
    // here as well. While the flag is up, StartPictureWorker starts nothing new.
    m_bStopWorker = true;
    WaitForPictureWorker();
}
