// The export of a result set by typed columns: categories and units looked up,
// rows of no stock, receivable or payable left out, cost prices hidden without the right.
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "framework/MoneyCompare.h"
#include "framework/Utils.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>

#include <vector>

namespace {

CString Entry(const CStringArray& list, INT_PTR index)
{
    // The decimals list sets the number of columns, so an index may lie past the end of the other
    // lists.
    return index < list.GetSize() ? list[index] : CString();
}

// The product categories, asked for once an export needs them.
class Categories {
  public:
    // FALSE when the request failed; name is then left as it was.
    BOOL NameOf(int nId, CString& strName)
    {
        if (!m_asked) {
            // Set before the request, so a failed one is not repeated: each later call on this
            // object returns FALSE at once.
            m_asked = true;
            m_ok = CMVGetJsonData().QueryProductTypes(u"id,name", m_reply);
        }
        if (!m_ok)
            return FALSE;
        // An id that is not in the list gives an empty name and still TRUE; FALSE is kept for a
        // failed request.
        strName.Empty();
        for (const Json::Value& row : ReplyRows(m_reply))
            if (JsonInt(RowCell(row, 0)) == nId)
                strName = JsonText(RowCell(row, 1)); // the last of an id wins
        return TRUE;
    }

  private:
    bool m_asked = false;
    BOOL m_ok = FALSE;
    Json::Value m_reply;
};

bool MayShowCosts()
{
    // Without a main window there is nobody whose right could be asked, so the costs stay hidden.
    return g_pMainDlg && g_pMainDlg->HasRight(u"0100");
}

} // namespace

int CUtils::ExportTypedRowsToExcel(CString strTitle, const Json::Value& reply, CString strHeaders, CString strFields,
                                   CString strKinds, CString strDecimals, BOOL bKeepZeroRows)
{
    CString strPath;
    // Cancelling gives 0 here, while an accepted but empty path gives a message and -1.
    if (excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, FALSE), u"请选择文件保存位置", strPath) != IDOK)
        return 0;
    if (strPath.IsEmpty()) {
        ShowMessageBox(u"系统提示", u"文件路径为空！", 96, 0, nullptr);
        return -1;
    }

    excelsheet::WaitCursor wait;
    // Turns to -1 when the categories cannot be fetched; the export still goes on, and the value
    // is returned at the end.
    int nResult = 1;
    CStringArray kinds, headers, decimals, fields;
    SplitString(strKinds, u',', kinds);
    SplitString(strHeaders, u',', headers);
    SplitString(strDecimals, u',', decimals);
    // Spaces before the first name would become part of it and spoil the lookup by name.
    strFields.TrimLeft(u' ');
    SplitString(strFields, u',', fields);

    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    sheet.SetDefaultColumnWidth(12);
    sheet.SetColumnWidth(1, 30);

    // A null reply writes no cells, but the sheet is still saved.
    if (!reply.isNull()) {
        for (INT_PTR col = 0; col < headers.GetSize(); ++col)
            sheet.SetValue(0, static_cast<int>(col), headers[col].str());
        const CString names = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const bool bWholesale = strTitle.Find(u"大客户批发价资料") >= 0;
        const bool bCosts = MayShowCosts();
        // Lives for the whole export, so the categories are requested at most once however many
        // rows need them.
        Categories categories;
        int sheetRow = 1;
        std::vector<CString> cells;
        for (const Json::Value& row : ReplyRows(reply)) {
            cells.clear();
            bool bDropped = false;
            // The decimals list decides how many columns a row gets; a header beyond its end has a
            // title but no values.
            for (INT_PTR col = 0; col < decimals.GetSize(); ++col) {
                const CString header = Entry(headers, col);
                const CString kind = Entry(kinds, col);
                const CString decimal = decimals[col];
                const Json::Value& value = RowCell(row, CMVGetJsonData::GetFieldIndex(names, Entry(fields, col)));
                CString strValue;
                double dValue = 0;
                if (kind == u"S") {
                    strValue = JsonText(value);
                    dValue = JsonReal(value);
                } else if (kind == u"I") {
                    const int nValue = JsonInt(value);
                    dValue = nValue;
                    if (header.Find(u"货品类别") >= 0) {
                        if (!categories.NameOf(nValue, strValue)) {
                            nResult = -1;
                            // Leaves the column loop only. The row is not marked as dropped, so
                            // its cells before the category are still written, and later rows end
                            // at the same column because the failure is remembered.
                            break; // the row keeps the cells written so far
                        }
                    } else if (bWholesale) {
                        Json::Value product;
                        // In this export a whole number is a choice of unit: the third cell of the
                        // row is the product's id, 1 takes "unit" and any other value "unit2".
                        // Each such cell costs one request.
                        if (!CMVGetJsonData().ReadRecord(u"products", JsonInt(RowCell(row, 2)), CString(),
                                                         u"unit,unit2", product))
                            return 0; // nothing is saved
                        strValue = JsonText(JsonMember(product, nValue == 1 ? "unit" : "unit2"));
                    } else {
                        strValue.Format(u"%d", nValue);
                    }
                } else if (kind == u"D") {
                    dValue = JsonReal(value);
                    const bool bMoney = header.Find(u"收款") >= 0 || header == u"应付款";
                    // Money is compared by the money helper, stock quantities exactly with 0.
                    const bool bZero = bMoney ? money::IsZero(dValue) : dValue == 0;
                    // Only receivable, payable and stock columns can drop a row; a zero in another
                    // D column is written as usual.
                    if ((bMoney || header.Find(u"库存数量") >= 0) && !bKeepZeroRows && bZero) {
                        bDropped = true; // the next row takes this sheet row
                        break;
                    }
                    strValue = JsonText(value);
                }
                CString text;
                // "-1" writes the text form with the apostrophe; any other entry formats dValue,
                // so an S column can also come out as a number.
                if (decimal == u"-1")
                    text = u"'" + strValue;
                else if ((header.Find(u"期初成本") >= 0 || header.Find(u"进货价") >= 0) && !bCosts)
                    text = u"***";
                else
                    text = FormatNumber(dValue, _wtoi(decimal));
                cells.push_back(text);
            }
            // The cells are collected first because the deciding zero may stand in a late column.
            // A dropped row has written nothing and sheetRow has not moved, so no gap is left.
            if (bDropped)
                continue;
            for (size_t col = 0; col < cells.size(); ++col)
                sheet.SetValue(sheetRow, static_cast<int>(col), cells[col].str());
            ++sheetRow;
        }
    }

    const int nSaved = excelsheet::SaveAndOpen(sheet, strPath);
    if (nSaved < 0)
        return -1;
    // A file that was saved but did not open gives 0, even if the categories failed; nResult
    // counts only when it opened.
    return nSaved == 0 ? 0 : nResult;
}
