// CProdListDlg: the product import from a workbook (导入): the file chosen, the
// sheet read whole, the categories and products loaded once, every row checked
// and then added or updated by name, the summary with the rejected rows offered
// as a workbook, and the tree and grid read again.
#include "products/ProdListDlg.h"

#include "products/CategoryRows.h"
#include "products/ProductImportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/ImportSheetRows.h"
#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"
#include "print/PrintFieldFeed.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/WorkbookReader.h>

#include <chrono>
#include <unordered_set>

namespace {

using productimport::ProductRow;

constexpr int kProductKind = 4; // "货品资料" of the import dialog

enum class RowsEnd {
    AllRead,        // summary and refresh follow
    CategoryFailed, // a category could not be made: the rows after it are not read
    StopFailed,     // re-enabling failed: the import ends at once
};

CString PinyinOf(const CString& strText)
{
    CString text = strText, code;
    CSysBLL().GetFirstPY(text, code);
    return code;
}

// One import's state over the sheet: the tables, counters and rejected rows.
class ProductImport {
  public:
    ProductImport(CProdListDlg& screen, const platform::kits::WorkbookSheet& sheet) : m_screen(screen), m_sheet(sheet)
    {
        m_formats.nCountDecimals = screen.CountDecimals();
        m_formats.nPriceDecimals = screen.PriceDecimals();
        m_formats.strCurrency = print::SystemCurrencySymbol();
    }

    // The category and product tables; FALSE when a query failed (it has been shown).
    BOOL LoadTables()
    {
        Json::Value types;
        if (!m_client.QueryProductTypes(u"id,name", types))
            return FALSE;
        m_categories.Read(types);
        // One query answers "is_ref" of every product with the rest of its fields.
        Json::Value products;
        if (!m_client.QueryProducts(0, u"", productimport::kProductFields, products))
            return FALSE;
        m_products.Read(std::move(products));
        return TRUE;
    }

    RowsEnd ImportRows()
    {
        const importsheet::Rows rows = importsheet::UsedRows(m_sheet);
        for (long r = rows.nFirst; r <= rows.nLast; ++r) {
            const auto end = ImportRow(productimport::ReadProductRow(m_sheet, r, rows.nColumn));
            if (end != RowsEnd::AllRead)
                return end;
        }
        return RowsEnd::AllRead;
    }

    int Added() const { return m_nAdded; }
    int Updated() const { return m_nUpdated; }
    int Rejected() const { return m_nRejected; }
    bool ChangedAnything() const { return m_nAdded + m_nUpdated > 0 || m_bCategoryAdded; }
    const CStringArray& RejectedRows() const { return m_rejected; }

  private:
    void Reject(const ProductRow& row, const CString& strReason)
    {
        ++m_nRejected;
        m_rejected.Add(productimport::RejectLine(row, strReason));
    }

    static CString FailureText(const Json::Value& reply)
    {
        CString text = JsonText(JsonMember(reply, "errmsg"));
        return text.IsEmpty() ? JsonText(JsonMember(reply, "msg")) : text;
    }

    // The category's id: found, 2 for none, or made; 0 when making it failed.
    int CategoryId(const CString& strName)
    {
        if (const int id = m_categories.Find(strName))
            return id;
        if (strName.IsEmpty())
            return productimport::kNoCategoryId;
        Json::Value reply;
        if (!m_client.AddProductType(productimport::kNewCategoryParent, strName, PinyinOf(strName), reply))
            return 0;
        const int id = JsonInt(JsonMember(reply, "id"));
        m_categories.Add(id, strName);
        m_bCategoryAdded = m_bCategoryAdded || id > 0;
        return id;
    }

    RowsEnd ImportRow(ProductRow row)
    {
        if (row.strName.IsEmpty()) {
            Reject(row, productimport::kEmptyName);
            return RowsEnd::AllRead;
        }
        if (m_names.Repeats(row.strName)) {
            Reject(row, productimport::kRepeatedName);
            return RowsEnd::AllRead;
        }
        CString reason = productimport::CheckUnits(row);
        if (reason.IsEmpty()) {
            productimport::CleanNumbers(row, m_formats);
            reason = productimport::CheckRanges(row);
        }
        if (!reason.IsEmpty()) {
            Reject(row, reason);
            return RowsEnd::AllRead;
        }
        const int typeId = CategoryId(row.strCategory);
        if (typeId <= 0)
            return RowsEnd::CategoryFailed;
        productimport::StoredProduct stored;
        const bool found = m_products.Find(row.strName, stored);
        const CString pinyin = PinyinOf(row.strName);
        Json::Value reply;
        if (!found) {
            int newId = 0;
            if (!m_client.AddProduct(row.strName, row.strCode, pinyin, row.strUnit, row.strUnit2, row.strRatio, typeId,
                                     row.strPurPrice, row.strSalePrice, row.strTradePrice, row.strStock,
                                     row.strMinStock, row.strMaxStock, row.strRemark, row.strInitPrice, 0, &newId, 1,
                                     reply)) {
                Reject(row, FailureText(reply));
                return RowsEnd::AllRead;
            }
            ++m_nAdded;
        } else {
            productimport::KeepStoredUnits(row, stored);
            productimport::KeepStoredStock(row, stored);
            if (!m_client.UpdateProduct(stored.nId, row.strName, row.strCode, pinyin, row.strUnit, row.strUnit2,
                                        row.strRatio, typeId, row.strPurPrice, row.strSalePrice, row.strTradePrice,
                                        row.strStock, row.strMinStock, row.strMaxStock, row.strRemark, row.strInitPrice,
                                        stored.nHasPic, 1, reply)) {
                Reject(row, FailureText(reply));
                return RowsEnd::AllRead;
            }
            // Stock at the count decimals, as the product list decides: 0.5 is stock.
            if (stored.nIsStop == 1 && !m_screen.IsStockZero(_wtof(row.strStock)) &&
                !m_client.SetProductStopped(stored.nId, 0))
                return RowsEnd::StopFailed;
            ++m_nUpdated;
        }
        RegisterUnit(row.strUnit);
        RegisterUnit(row.strUnit2);
        return RowsEnd::AllRead;
    }

    // A unit the service does not know yet is added; a unit is asked about once an import.
    void RegisterUnit(const CString& strUnit)
    {
        if (strUnit.IsEmpty() || m_knownUnits.count(strUnit.str()) != 0)
            return;
        const int exists = m_client.UnitExists(strUnit);
        if (exists == 1 || (exists == 0 && m_client.AddUnit(strUnit)))
            m_knownUnits.insert(strUnit.str());
    }

    CProdListDlg& m_screen;
    const platform::kits::WorkbookSheet& m_sheet;
    CMVGetJsonData m_client;
    productimport::NumberFormats m_formats;
    productimport::CategoryBook m_categories;
    productimport::ProductBook m_products;
    productimport::NamesSeen m_names;
    std::unordered_set<std::u16string> m_knownUnits;
    int m_nAdded = 0, m_nUpdated = 0, m_nRejected = 0;
    bool m_bCategoryAdded = false;
    CStringArray m_rejected;
};

} // namespace

void CProdListDlg::OnImport()
{
    CDataImprotDlg chooser(nullptr);
    chooser.m_importKind = kProductKind;
    if (chooser.DoModal() != IDOK)
        return;
    m_strImportFile = chooser.m_filePath;
    ImportProductsFrom(m_strImportFile);
}

void CProdListDlg::ShowImportProgress(BOOL bShow)
{
    if (m_lblProgress.GetSafeHwnd() == nullptr)
        return;
    if (bShow) {
        m_lblProgress.SetWindowText(u"正在导入中，请稍候...");
        m_lblProgress.ShowWindow(SW_SHOW);
        m_lblProgress.UpdateWindow();
    } else {
        m_lblProgress.ShowWindow(SW_HIDE);
    }
}

BOOL CProdListDlg::ImportProductsFrom(const CString& strPath)
{
    const auto start = std::chrono::steady_clock::now();
    platform::kits::WorkbookSheet sheet;
    // An unreadable workbook is refused whole, before any row (the reader has said why).
    if (!CUtils::OpenExcelSheet(strPath, sheet))
        return FALSE;
    ShowImportProgress(TRUE);
    ProductImport import(*this, sheet);
    RowsEnd end = RowsEnd::AllRead;
    {
        excelsheet::WaitCursor wait;
        if (!import.LoadTables()) {
            ShowImportProgress(FALSE);
            return FALSE;
        }
        end = import.ImportRows();
    }
    if (import.ChangedAnything())
        SetProductsChanged();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ShowImportProgress(FALSE);
    if (end == RowsEnd::StopFailed)
        return FALSE;

    if (import.Rejected() > 0) {
        const CString text = productimport::SummaryWithRejected(import.Added(), import.Updated(), import.Rejected());
        if (ShowMessageBox(u"导入提示", text, 48, 4) == 1)
            CUtils::ExportRowsToExcel(productimport::kRejectedTitle, productimport::kRejectedHeader,
                                      import.RejectedRows());
    } else {
        ShowMessageBox(u"导入提示", productimport::SummaryWithoutRejected(import.Added(), import.Updated(), seconds),
                       96, 0);
    }

    // The tree and the grid read again, whatever the summary; a failed category
    // request leaves the root alone and the grid as it was.
    if (RebuildTypeTree()) {
        FindTypeSelection();
        LoadProductPage(m_strCategoryFilter.IsEmpty() ? CString(categories::kRootName) : m_strCategoryFilter);
    }
    return TRUE;
}
