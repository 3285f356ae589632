// The wholesale price screen's "导入(&I)" and "导出(&E)": a workbook of prices
// checked row by row against the store's partners and products (one write per
// row), and the matching prices written to a new workbook.
#include "partners/PriceImport.h"

#include "partners/PartnerImportRules.h"
#include "partners/PriceImportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/ImportSheetRows.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "maintenance/DataImprotDlg.h"

#include <Widgetry/MessageBox.h>

#include <platform/kits/WorkbookReader.h>

namespace partners {

namespace {

using priceimport::PriceRow;

// A text is set and the label shown; null hides it. A label without a window is skipped.
void ShowProgress(const PriceScreenView& view, const char16_t* pszText)
{
    if (view.pProgressLabel == nullptr || view.pProgressLabel->GetSafeHwnd() == nullptr)
        return;
    if (pszText != nullptr)
        view.pProgressLabel->SetWindowText(pszText);
    view.pProgressLabel->ShowWindow(pszText != nullptr ? SW_SHOW : SW_HIDE);
}

// Falls back to two decimals when there is no main dialog.
CString PriceFormat()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
}

// Each finished row lands in exactly one of the two, so their sum is the number of rows processed.
struct Counters {
    int nAdded = 0, nInvalid = 0;
};

// The rows of the sheet; stops at a failed lookup (it has been shown), keeping what was written.
void ImportRowsOf(const platform::kits::WorkbookSheet& sheet, Counters& n, CStringArray& rejected)
{
    CMVGetJsonData client;
    const CString format = PriceFormat();
    const importsheet::Rows range = importsheet::UsedRows(sheet);
    // The checks on the sheet's own text come before the lookups, so a row that fails them costs
    // no request. The first failed check ends the row, which gives each rejected row one reason.
    for (long r = range.nFirst; r <= range.nLast; ++r) {
        PriceRow row = priceimport::ReadPriceRow(sheet, r, range.nColumn);
        // The row is captured by reference: a rejection after the price step lists the formatted
        // price, an earlier one the text as read.
        const auto reject = [&](const CString& reason) {
            ++n.nInvalid;
            rejected.Add(priceimport::RejectLine(row, reason));
        };
        if (row.strPartner.IsEmpty()) {
            reject(priceimport::kEmptyPartner);
            continue;
        }
        if (row.strProduct.IsEmpty()) {
            reject(priceimport::kEmptyProduct);
            continue;
        }
        CString formatted;
        const double price = priceimport::ParseImportPrice(row.strPrice, format, formatted);
        row.strPrice = formatted;
        // The range test looks at the formatted text, while the write below sends the parsed
        // number.
        if (!priceimport::IsPriceInRange(row.strPrice)) {
            reject(priceimport::kPriceOutOfRange);
            continue;
        }
        Json::Value partner;
        // A failed request ends the whole run, whereas a successful reply without a positive id
        // rejects this row alone.
        if (!client.ReadRecord(u"companies", 0, row.strPartner, u"id", partner))
            return;
        const int partnerId = JsonInt(JsonMember(partner, "id"));
        if (partnerId <= 0) {
            reject(priceimport::kUnknownPartner);
            continue;
        }
        Json::Value product;
        if (!client.ReadRecord(u"products", 0, row.strProduct, u"id,unit,unit2", product))
            return;
        const int productId = JsonInt(JsonMember(product, "id"));
        if (productId <= 0) {
            reject(priceimport::kUnknownProduct);
            continue;
        }
        // Needs the product's two unit names, which is why the product is read before the unit is
        // judged.
        const int unitKind = priceimport::UnitKindOf(row.strUnit, JsonText(JsonMember(product, "unit")),
                                                     JsonText(JsonMember(product, "unit2")));
        if (unitKind == 0) {
            reject(priceimport::kBadUnit);
            continue;
        }
        // Unlike a failed lookup, a failed write rejects the row and the run goes on.
        if (client.WriteCustomerPrice(partnerId, productId, unitKind, price, 1))
            ++n.nAdded;
        else
            reject(priceimport::kWriteFailed);
    }
}

// A box that still shows its cue gives an empty string. The cue is compared both as it is and
// cleaned, because the text has been cleaned and the cue may change under the same cleaning.
CString BoxText(const CString& strText, const CString& strCue)
{
    CString text = strText;
    CMVGetJsonData::CleanInputText(text);
    CString cue = strCue;
    CMVGetJsonData::CleanInputText(cue);
    return text == strCue || text == cue ? CString() : text;
}

} // namespace

// Opens the workbook, runs the rows, reports the counts and offers the rejected rows as a new
// workbook. TRUE means that the sheet could be opened, even if rows were rejected or a failed
// lookup ended the run early.
BOOL ImportPricesFromFile(const PriceScreenView& view, const CString& strPath)
{
    platform::kits::WorkbookSheet sheet;
    if (!CUtils::OpenExcelSheet(strPath, sheet))
        return FALSE; // refused whole, before any row
    ShowProgress(view, u"正在导入中，请稍候...");
    Counters n;
    CStringArray rejected;
    {
        // The inner block ends the wait cursor's lifetime before a message box asks for an answer.
        excelsheet::WaitCursor wait;
        ImportRowsOf(sheet, n, rejected);
    }
    // Rows after a failed lookup are not counted: if the lookup fails on the seventh of ten rows,
    // the total is 6.
    const int total = n.nAdded + n.nInvalid;
    CString text;
    if (n.nInvalid == 0) {
        text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新！", total, n.nAdded, 0);
        ShowMessageBox(u"系统提示", text, 96, 0, view.pPage);
    } else {
        text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新,%d条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n",
                    total, n.nAdded, 0, n.nInvalid);
        if (ShowMessageBox(u"导入提示", text, 48, 4, view.pPage) == 1)
            CUtils::ExportRowsToExcel(priceimport::kFailedTitle, priceimport::kFailedHeader, rejected);
    }
    ShowProgress(view, nullptr);
    return TRUE;
}

// Cancelling the chooser returns FALSE before a file is opened.
BOOL ImportPrices(const PriceScreenView& view)
{
    CDataImprotDlg chooser(nullptr);
    chooser.m_importKind = 3;
    if (chooser.DoModal() != IDOK)
        return FALSE;
    return ImportPricesFromFile(view, chooser.m_filePath);
}

void ExportPrices(const PriceScreenView& view)
{
    ShowProgress(view, u"正在导出中，请稍候...");
    Json::Value reply;
    if (CMVGetJsonData().QueryCustomerPricesFuzzy(BoxText(view.strPartnerText, view.strPartnerCue),
                                                  BoxText(view.strProductText, view.strProductCue), reply)) {
        CString decimals;
        // The fourth entry carries the price decimals; without a main dialog the text is
        // "-1,-1,-1,2".
        decimals.Format(u"-1,-1,-1,%d", g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2);
        CUtils::ExportTypedRowsToExcel(priceimport::kExportTitle, reply, priceimport::kExportHeaders,
                                       priceimport::kExportFields, priceimport::kExportKinds, decimals, TRUE);
    }
    // Stands outside the query's branch, so the label is hidden after a failed query too.
    ShowProgress(view, nullptr);
}

} // namespace partners
