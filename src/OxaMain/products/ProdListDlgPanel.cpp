// CProdListDlg: the edit panel: showing a product, the checks and saving, the
// check balloons and the category pickers of the panel and of "修改类别至".
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/StockByBills.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/Profile.h>

#include <cmath>
#include <initializer_list>

namespace {

// Fills the product edit panel, checks what was typed and stores it, while the export, import and
// batch controls stay locked. OnNewProduct and ShowProductInPanel gather a PanelTexts and hand it
// to ShowPanelTexts, which writes the fields. OnSaveProduct runs SaveProduct, then opens a blank
// panel again after an addition or clears the fields after a change, and reloads the list.
// m_nEditedProductId decides between the two: 0 adds a product, another id updates that one.
// m_strRatioValue carries the bare ratio, because the ratio field shows a sentence built around
// it.
constexpr const char16_t* kAllCategories = u"全部类别";

// The leading number of a text, 0 when there is none.
double ReadNumber(const CString& text)
{
    // wcstod stops at the first character that is no part of a number: "12.5kg" gives 12.5 and
    // "abc" gives 0. With no end pointer, a caller can't tell a typed 0 from a text without a
    // number.
    return wcstod(text.GetString(), nullptr);
}

// The controls a product in the panel keeps from use.
constexpr int kLockedWhileEditing[] = {
    CProdListDlg::IDC_EXPORT,        CProdListDlg::IDC_IMPORT,          CProdListDlg::IDC_PRINT,
    CProdListDlg::IDC_PREVIEW,       CProdListDlg::IDC_ZERO_STOCK,      CProdListDlg::IDC_BATCH_DELETE,
    CProdListDlg::IDC_CHANGE_CATEGORY, CProdListDlg::IDC_TARGET_CATEGORY, CProdListDlg::IDC_TARGET_CATEGORY_DROP};

} // namespace

int CProdListDlg::PriceDecimals() const
{
    // Two decimals stand in while there is no main dialog to ask.
    return g_pMainDlg ? g_pMainDlg->m_nPriceDecimals : 2;
}

int CProdListDlg::CountDecimals() const
{
    return g_pMainDlg ? g_pMainDlg->m_nCountDecimals : 2;
}

BOOL CProdListDlg::IsStockZero(double dStock) const
{
    // Compared at the shown decimals: a stock of 0.5 is stock, a rounding residue is not.
    const double scale = std::pow(10.0, CountDecimals());
    // With 2 decimals, 0.004 becomes 0.4 and rounds to 0, so it counts as no stock; 0.006 becomes
    // 0.6, rounds to 1 and counts as stock. A small negative residue such as -0.004 is zero too.
    return std::llround(dStock * scale) == 0;
}

void CProdListDlg::SetProductsChanged()
{
    if (g_pMainDlg)
        g_pMainDlg->m_bProductsChanged = 1;
}

// TRUE says that the query worked, not that the name was found: an unknown name also returns TRUE,
// with nId 0. Of several rows with the same name the first one counts.
BOOL CProdListDlg::FindCategoryId(const CString& strName, int& nId)
{
    nId = 0;
    Json::Value reply;
    if (!CMVGetJsonData().QueryProductTypes(u"id,pid,name", reply))
        return FALSE;
    for (const Json::Value& row : ReplyRows(reply)) {
        // The cells are read by position, so 0 and 2 follow the order of "id,pid,name" in the
        // query and must change with it.
        if (JsonText(RowCell(row, 2)) == strName) {
            nId = JsonInt(RowCell(row, 0));
            break;
        }
    }
    return TRUE;
}

// Has to be called in pairs: ShowPanelTexts locks, and OnCancelEdit or a saved change unlocks. The
// select-all box is hidden as well as disabled.
void CProdListDlg::LockForPanel(BOOL bLock)
{
    for (int id : kLockedWhileEditing) {
        if (CWnd* pItem = GetDlgItem(id))
            pItem->EnableWindow(!bLock);
    }
    if (CWnd* pSelectAll = GetDlgItem(IDC_SELECT_ALL)) {
        pSelectAll->EnableWindow(!bLock);
        pSelectAll->ShowWindow(bLock ? SW_HIDE : SW_SHOW);
    }
}

// Also called by OnSaveProduct after an addition, so that products can be entered one after
// another.
void CProdListDlg::OnNewProduct()
{
    if (m_bEditPanelLaidOut) {
        if (CWnd* pName = GetDlgItem(IDC_NAME)) {
            ::SendMessageW(pName->m_hWnd, EM_SETSEL, 0, -1);
            pName->SetFocus();
        }
    }
    m_bAddingNew = TRUE;
    m_bEditPanelRequested = TRUE;
    // Id 0 makes SaveProduct add a product; the emptied name and code keep those of the last grid
    // row out of the new one.
    m_nEditedProductId = 0;
    m_strGridProductName.Empty();
    m_strGridProductCode.Empty();

    const CString strPriceZero = CUtils::FormatNumber(0, PriceDecimals());
    const CString strCountZero = CUtils::FormatNumber(0, CountDecimals());
    PanelTexts texts;
    texts.strSalePrice = texts.strPurPrice = texts.strTradePrice = texts.strInitPrice = strPriceZero;
    texts.strInitStock = texts.strStock = texts.strMinStock = texts.strMaxStock = texts.strRatio = strCountZero;
    // ShowPanelTexts takes over the ratio only with an auxiliary unit or a stored id. A blank
    // product has neither, so without this line the ratio of the product shown before would stay.
    m_strRatioValue.Empty();
    // The category the list is filtered by becomes the suggestion for the new product. With all
    // categories shown the field stays empty, and SaveProduct falls back on m_strDefaultCategory.
    if (m_strCategoryFilter != kAllCategories)
        texts.strCategory = m_strCategoryFilter;
    // -1 means no stored product: it fails the nId > 0 tests for the ratio and the picture.
    ShowPanelTexts(-1, texts);
}

// The grid row gives just the id and the name; the values shown come from a fresh read of the
// stored record, not from the grid's cells.
void CProdListDlg::ShowProductInPanel(long nRow)
{
    const HWND hGrid = Grid();
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    // An empty cell leaves the id of the previous call in place instead of turning it into 0,
    // which would mean a new product.
    if (!strId.IsEmpty())
        m_nEditedProductId = _wtoi(strId.GetString());
    const CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
    if (!strName.IsEmpty())
        m_strGridProductName = strName;
    m_bEditPanelRequested = TRUE;
    m_bAddingNew = FALSE;

    CMVGetJsonData client;
    Json::Value product;
    // A failed read returns before ShowPanelTexts, so the fields are not overwritten with blanks.
    if (!client.ReadRecord(u"products", m_nEditedProductId, m_strGridProductName,
                           u"id,name,code,pinyin,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,init_stock,"
                           u"cur_stock,min_stock,max_stock,init_amt,is_stop,remark,init_prc,has_pic",
                           product))
        return;
    PanelTexts texts;
    const int nCount = CountDecimals();
    const int nPrice = PriceDecimals();
    // A reply without an id leaves the texts empty, and the panel opens with blank fields.
    if (product.isObject() && product.isMember("id")) {
        texts.strName = JsonText(product["name"]);
        texts.strCode = JsonText(product["code"]);
        m_strGridProductCode = texts.strCode;
        texts.strUnit = JsonText(product["unit"]);
        texts.strUnit2 = JsonText(product["unit2"]);
        texts.strRemark = JsonText(product["remark"]);
        texts.strRatio = CUtils::FormatNumber(JsonReal(product["ratio"]), nCount);
        texts.strInitStock = CUtils::FormatNumber(JsonReal(product["init_stock"]), nCount);
        texts.strStock = CUtils::FormatNumber(JsonReal(product["cur_stock"]), nCount);
        texts.strMinStock = CUtils::FormatNumber(JsonReal(product["min_stock"]), nCount);
        texts.strMaxStock = CUtils::FormatNumber(JsonReal(product["max_stock"]), nCount);
        texts.strPurPrice = CUtils::FormatNumber(JsonReal(product["pur_prc"]), nPrice);
        texts.strSalePrice = CUtils::FormatNumber(JsonReal(product["sale_prc"]), nPrice);
        texts.strTradePrice = CUtils::FormatNumber(JsonReal(product["trade_prc"]), nPrice);
        texts.strInitPrice = CUtils::FormatNumber(JsonReal(product["init_prc"]), nPrice);
        Json::Value category;
        // The product row holds the category's id while the panel shows its name, hence a second
        // read. If that fails, the panel isn't filled at all.
        if (!client.ReadRecord(u"ptypes", JsonInt(product["ptype_id"]), CString(), u"id,name", category))
            return;
        if (category.isObject())
            texts.strCategory = JsonText(category["name"]);
    }
    ShowPanelTexts(m_nEditedProductId, texts);
}

// While the guard lives, the writes and focus moves below count as the program's own, so the unit
// edits' handlers don't take them for typing.
void CProdListDlg::ShowPanelTexts(int nId, const PanelTexts& texts)
{
    const ProgramFocusMove quiet(*this);
    LockForPanel(TRUE);
    // The auxiliary unit starts disabled. RefreshAuxUnitLock at the end opens it when there is a
    // main unit and no bill uses the auxiliary one; if that look-up fails, it stays closed.
    if (CWnd* pUnit2 = GetDlgItem(IDC_UNIT2))
        pUnit2->EnableWindow(FALSE);

    SetDlgItemText(IDC_NAME, texts.strName);
    SetDlgItemText(IDC_CODE, texts.strCode);
    SetDlgItemText(IDC_CATEGORY, texts.strCategory);
    SetDlgItemText(IDC_UNIT, texts.strUnit);
    SetDlgItemText(IDC_SALE_PRICE, texts.strSalePrice);
    SetDlgItemText(IDC_PUR_PRICE, texts.strPurPrice);
    SetDlgItemText(IDC_TRADE_PRICE, texts.strTradePrice);
    SetDlgItemText(IDC_INIT_STOCK, texts.strInitStock);
    SetDlgItemText(IDC_STOCK, texts.strStock);
    // Kept as the reference for SaveProduct, which compares the typed stock with it to find out
    // whether the operator changed it.
    m_strShownStock = texts.strStock;
    SetDlgItemText(IDC_REMARK, texts.strRemark);
    SetDlgItemText(IDC_UNIT2, texts.strUnit2);

    // A stored product keeps its own ratio even without an auxiliary unit, so
    // saving it never carries the ratio of the product shown before.
    if (!texts.strUnit2.IsEmpty() || nId > 0)
        m_strRatioValue = texts.strRatio;
    // RatioText reads the two unit edits and m_strRatioValue, so all three must be set before this
    // line. With the units 箱 and 个 and the ratio 12 it gives "1箱=12个".
    SetDlgItemText(IDC_RATIO, texts.strUnit2.IsEmpty() ? CString(u"1辅=()主") : RatioText());
    SetDlgItemText(IDC_MAX_STOCK, texts.strMaxStock);
    SetDlgItemText(IDC_MIN_STOCK, texts.strMinStock);
    SetDlgItemText(IDC_INIT_PRICE, texts.strInitPrice);

    // An empty name means that no record was found or the product is new; id 0 then clears the
    // picture without a look-up.
    LoadPanelPicture(texts.strName.IsEmpty() ? 0 : nId);
    // A panel that is already laid out is just refilled with the next product.
    if (!m_bEditPanelLaidOut)
        LayoutControls();
    if (CWnd* pName = GetDlgItem(IDC_NAME))
        pName->SetFocus();
    // Comes last because it reads the name and unit edits filled above.
    RefreshAuxUnitLock();
}

// The focus goes to the field first, whether or not a balloon follows, so a refused save still
// points at the place to correct.
void CProdListDlg::ShowCheckBalloon(int nControlId, const CString& strText, const CString& strKey)
{
    CWnd* pField = GetDlgItem(nControlId);
    if (pField) {
        const ProgramFocusMove quiet(*this);
        pField->SetFocus();
    }
    if (!m_tooltip.m_hWnd || !pField)
        return;
    CRect rect;
    pField->GetWindowRect(&rect);
    // Screen coordinates just inside the field's lower left corner: a field with left 100 and
    // bottom 60 gives the point 110, 50.
    POINT at{rect.left + 10, rect.bottom - 10};
    m_tooltip.SetDirection(0);
    const CString strIni = g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
    // The key switches a single kind of message. A missing entry counts as 1 and shows the
    // balloon; another value suppresses it, with the focus already moved.
    if (GetPrivateProfileInt(u"SHOWTOOLTIP", strKey, 1, strIni) != 1)
        return;
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tooltip.ShowHelpTooltip(&at, strText);
    m_bTooltipShown = TRUE;
}

// The field checks all come before the first write, so a refused entry changes nothing in the
// stored product. FALSE leaves the panel open with what was typed.
BOOL CProdListDlg::SaveProduct()
{
    excelsheet::WaitCursor wait;
    CString strName, strCode, strCategory, strUnit, strSalePrice, strPurPrice, strTradePrice, strStock, strRemark,
        strUnit2, strMinStock, strMaxStock, strInitPrice;
    GetDlgItemText(IDC_NAME, strName);
    GetDlgItemText(IDC_CODE, strCode);
    GetDlgItemText(IDC_CATEGORY, strCategory);
    GetDlgItemText(IDC_UNIT, strUnit);
    GetDlgItemText(IDC_SALE_PRICE, strSalePrice);
    GetDlgItemText(IDC_PUR_PRICE, strPurPrice);
    GetDlgItemText(IDC_TRADE_PRICE, strTradePrice);
    GetDlgItemText(IDC_STOCK, strStock);
    GetDlgItemText(IDC_REMARK, strRemark);
    GetDlgItemText(IDC_UNIT2, strUnit2);
    GetDlgItemText(IDC_MIN_STOCK, strMinStock);
    GetDlgItemText(IDC_MAX_STOCK, strMaxStock);
    GetDlgItemText(IDC_INIT_PRICE, strInitPrice);
    // Taken from the member and not from the field, whose text may be the whole sentence, such as
    // "1箱=12个".
    CString strRatio = m_strRatioValue;

    for (CString* pText :
         {&strName, &strCode, &strCategory, &strUnit, &strRemark, &strUnit2, &strRatio, &strMinStock, &strMaxStock,
          &strInitPrice})
        CMVGetJsonData::CleanInputText(*pText);
    // An edit without an entry shows its hint as real text. Unless it is emptied here, the hint
    // itself would be stored as the unit or looked up as the category.
    if (strUnit == m_strUnitHint)
        strUnit.Empty();
    if (strCategory == m_strCategoryHint)
        strCategory.Empty();
    if (strUnit2 == m_strUnit2Hint)
        strUnit2.Empty();

    // The checks see the numbers as typed; what is sent is rounded to the decimals.
    const double dSale = ReadNumber(strSalePrice), dPur = ReadNumber(strPurPrice),
                 dTrade = ReadNumber(strTradePrice), dInit = ReadNumber(strInitPrice);
    const double dStock = ReadNumber(strStock), dMin = ReadNumber(strMinStock), dMax = ReadNumber(strMaxStock);
    const int nPrice = PriceDecimals(), nCount = CountDecimals();
    // With 2 decimals, a minimum of 1.004 and a maximum of 1.001 are refused below although both
    // would be sent as 1.00.
    strSalePrice = CUtils::FormatNumber(dSale, nPrice);
    strPurPrice = CUtils::FormatNumber(dPur, nPrice);
    strTradePrice = CUtils::FormatNumber(dTrade, nPrice);
    strInitPrice = CUtils::FormatNumber(dInit, nPrice);
    strStock = CUtils::FormatNumber(dStock, nCount);
    strMinStock = CUtils::FormatNumber(dMin, nCount);
    strMaxStock = CUtils::FormatNumber(dMax, nCount);

    // One rule of the panel: the condition that refuses the save, the message, the ini key that
    // can silence it and the field that gets the focus.
    struct Check {
        bool bFails;
        const char16_t* pszText;
        const char16_t* pszKey;
        int nField;
    };
    const bool bAux = !strUnit2.IsEmpty();
    const Check first[] = {
        {strName.IsEmpty(), u"请输入品名规格！", u"IDC_PROD_NAME", IDC_NAME},
        {bAux && strUnit.IsEmpty(), u"使用辅助单位，必须录入主单位！", u"IDC_PROD_UNIT", IDC_UNIT},
    };
    // The conditions were worked out when the table was built; the loop reports the first one that
    // fails, so the order of the rows is the order of the messages.
    for (const Check& check : first) {
        if (check.bFails) {
            ShowCheckBalloon(check.nField, check.pszText, check.pszKey);
            return FALSE;
        }
    }
    // A missing category is filled in and not refused.
    if (strCategory.IsEmpty())
        strCategory = m_strDefaultCategory;
    // The ratio matters only with an auxiliary unit, and a text without a number reads as 0 and is
    // refused too. A maximum of 0 is a real limit: with a minimum of 5 it fails 5 > 0, and the
    // focus goes to the maximum.
    const Check rest[] = {
        {bAux && ReadNumber(strRatio) == 0, u"请输入换算率！", u"IDC_PROD_COFF", IDC_RATIO},
        {dMax < 0, u"最高库存不可以为负！", u"IDC_PROD_HIGHTLIMIT", IDC_MAX_STOCK},
        {dMin < 0, u"最低库存不可以为负！", u"IDC_PROD_LIMIT", IDC_MIN_STOCK},
        {dMin > dMax, u"最高库存应该大于等于最低库存！", u"IDC_PROD_HIGHTLIMIT", IDC_MAX_STOCK},
        {dInit < 0, u"期初成本不能小于0！", u"IDC_PROD_HIGHTLIMIT", IDC_INIT_PRICE},
        {dPur < 0, u"进货价不能小于0！", u"IDC_PROD_HIGHTLIMIT", IDC_PUR_PRICE},
        {dSale < 0, u"零售价不能小于0！", u"IDC_PROD_HIGHTLIMIT", IDC_SALE_PRICE},
        {dTrade < 0, u"批发价不能小于0！", u"IDC_PROD_HIGHTLIMIT", IDC_TRADE_PRICE},
    };
    for (const Check& check : rest) {
        if (check.bFails) {
            ShowCheckBalloon(check.nField, check.pszText, check.pszKey);
            return FALSE;
        }
    }

    // A stock typed for a product that bills name would not be taken: said here, at the field.
    if (m_nEditedProductId > 0 && stockbybills::Retyped(strStock, m_strShownStock, nCount)) {
        BOOL bHasBills = FALSE;
        // If the question can't be answered, the save stops, since the typed stock might not be
        // taken.
        if (!stockbybills::AskHasBills(m_nEditedProductId, bHasBills))
            return FALSE;
        if (bHasBills) {
            ShowCheckBalloon(IDC_STOCK, stockbybills::kText, u"IDC_PROD_STOCK");
            return FALSE;
        }
    }

    CString strPinyin;
    CSysBLL().GetFirstPY(strName, strPinyin);
    int nTypeId = 0;
    // Only a failed query stops the save; a name that isn't among the categories goes on with type
    // id 0.
    if (!FindCategoryId(strCategory, nTypeId))
        return FALSE;

    // The picture button shows a picture exactly when it has no text.
    CString strPictureText;
    m_btnPicture.GetWindowText(strPictureText);
    const int nHasPic = strPictureText.IsEmpty() ? 1 : 0;

    CMVGetJsonData client;
    Json::Value reply;
    // A change keeps the known id, an addition receives the new one through the pointer. The stop
    // flag and the picture below need it in both cases.
    int nSavedId = m_nEditedProductId;
    if (m_nEditedProductId == 0) {
        if (!client.AddProduct(strName, strCode, strPinyin, strUnit, strUnit2, strRatio, nTypeId, strPurPrice,
                               strSalePrice, strTradePrice, strStock, strMinStock, strMaxStock, strRemark,
                               strInitPrice, nHasPic, &nSavedId, 0, reply))
            return FALSE;
    } else if (!client.UpdateProduct(m_nEditedProductId, strName, strCode, strPinyin, strUnit, strUnit2, strRatio,
                                     nTypeId, strPurPrice, strSalePrice, strTradePrice, strStock,
                                     strMinStock, strMaxStock, strRemark, strInitPrice, nHasPic, 0, reply)) {
        return FALSE;
    }
    // A product with stock cannot stay stopped.
    if (!IsStockZero(ReadNumber(strStock)) && !client.SetProductStopped(nSavedId, 0))
        return FALSE;
    // A picture that cannot be stored fails the save; a failed removal does not.
    if (nSavedId > 0) {
        if (nHasPic == 1) {
            if (!SaveProductPicture(nSavedId))
                return FALSE;
        } else {
            DeleteProductPicture(nSavedId);
        }
    }
    // Units the service does not know yet are registered; a failed look-up registers nothing.
    for (const CString* pUnit : {&strUnit, &strUnit2}) {
        if (!pUnit->IsEmpty() && client.UnitExists(*pUnit) == 0)
            client.AddUnit(*pUnit);
    }
    // Reached only when everything is stored. After an earlier return the path is still there, so
    // the next attempt can store the picture.
    m_strPanelPicture.Empty();
    return TRUE;
}

// A failed save returns before anything is cleared, so the operator can correct the entry and try
// again.
void CProdListDlg::OnSaveProduct()
{
    if (!SaveProduct())
        return;
    SetProductsChanged();
    // Also puts the caption back on the picture button. SaveProduct reads that caption, so a
    // picture left here would count for the next product.
    LoadPanelPicture(0);
    if (m_bAddingNew) {
        OnNewProduct();
    } else {
        // Emptying the unit edits below would otherwise look like the operator's typing to their
        // change handlers.
        const ProgramFocusMove quiet(*this);
        m_bEditPanelLaidOut = FALSE;
        LockForPanel(FALSE);
        m_nEditedProductId = 0;
        m_strGridProductName.Empty();
        m_strGridProductCode.Empty();
        for (int id : {IDC_NAME, IDC_CODE, IDC_CATEGORY, IDC_UNIT, IDC_UNIT2, IDC_REMARK})
            SetDlgItemText(id, CString());
        for (int id : {IDC_SALE_PRICE, IDC_PUR_PRICE, IDC_TRADE_PRICE, IDC_INIT_STOCK, IDC_STOCK, IDC_MAX_STOCK,
                       IDC_MIN_STOCK, IDC_INIT_PRICE})
            SetDlgItemText(id, u"0.0");
        m_strRatioValue = u"0.0";
        SetDlgItemText(IDC_RATIO, u"1辅=()主");
    }
    // Reloads the list so that it shows the stored values; an empty filter stands for all
    // categories.
    LoadProductPage(m_strCategoryFilter.IsEmpty() ? CString(kAllCategories) : m_strCategoryFilter);
}

// Stores nothing and leaves the typed texts in the fields; the next ShowPanelTexts overwrites
// them.
void CProdListDlg::OnCancelEdit()
{
    LockForPanel(FALSE);
    m_bEditPanelRequested = FALSE;
    m_bEditPanelLaidOut = FALSE;
    LayoutControls();
}

// Keeps at most one picker: the window of the previous call is destroyed and its object deleted
// before a new one is made. nEditId names the edit whose window is handed to the picker's tree.
void CProdListDlg::OpenCategoryPicker(int nEditId)
{
    if (m_pCategoryPicker) {
        m_pCategoryPicker->DestroyWindow();
        delete m_pCategoryPicker;
        m_pCategoryPicker = nullptr;
    }
    auto* picker = new CProdTypeSelDlg();
    if (!picker->Create(CProdTypeSelDlg::IDD, this)) {
        delete picker;
        return;
    }
    // Set only after Create has succeeded, so the member doesn't point to an object without a
    // window.
    m_pCategoryPicker = picker;
    m_pCategoryPicker->LoadTypeTree(GetDlgItem(nEditId));
}

void CProdListDlg::OnPickCategory()
{
    OpenCategoryPicker(IDC_CATEGORY);
}

// The edit gives the focus to its drop button before the picker opens, so keys pressed next don't
// land in the category text.
void CProdListDlg::OnCategoryEditFocus()
{
    if (CWnd* pDrop = GetDlgItem(IDC_CATEGORY_DROP))
        pDrop->SetFocus();
    OpenCategoryPicker(IDC_CATEGORY);
}

void CProdListDlg::OnPickTargetCategory()
{
    OpenCategoryPicker(IDC_TARGET_CATEGORY);
}

// Works as OnCategoryEditFocus does, for the category that selected products are to be moved to.
void CProdListDlg::OnTargetCategoryEditFocus()
{
    if (CWnd* pDrop = GetDlgItem(IDC_TARGET_CATEGORY_DROP))
        pDrop->SetFocus();
    OpenCategoryPicker(IDC_TARGET_CATEGORY);
}
