/*
 * Turns one sheet row of a product import into checked, normalised text and decides the reason for
 * which a row is refused. ReadProductRow fills a ProductRow, and the Check functions, CleanNumbers
 * and the KeepStored functions then read or rewrite that same row. A check answers with the text
 * of the first broken rule, or an empty string, and RejectLine puts such a reason at the end of
 * the row's line. CategoryBook, ProductBook and NamesSeen answer the lookups by name; each has to
 * be filled before its answers mean anything. CleanNumbers belongs before CheckRanges, because the
 * range test stops reading at a currency symbol.
 */
#include "products/ProductImportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/kits/WorkbookReader.h>

#include <limits>

namespace productimport {

namespace {

constexpr long long kStockLimit = 999'999'999;
constexpr long long kPriceLimit = 9'999'999;

// A number column as the automation reader gives it: an empty cell is 0.
CString NumberCell(const platform::kits::WorkbookSheet& sheet, long nRow, long nCol)
{
    // The kind is tested first so that a blank cell becomes a real zero. A cell with unusable
    // content can then still come back empty, and CheckUnits relies on that difference for the
    // ratio.
    if (sheet.Cell(static_cast<int>(nRow), static_cast<int>(nCol)).kind == platform::kits::WorkbookValueKind::Empty)
        return u"0.00000000";
    return CUtils::GetExcelCellText(sheet, nRow, nCol, 0, FALSE);
}

bool WithinLimit(const CString& strNumber, long long nLimit)
{
    // Both ends are allowed and decimals do not count: with the price limit, "9999999.99" has the
    // whole part 9999999 and passes, while "10000000" fails.
    const long long whole = WholePart(strNumber);
    return whole >= -nLimit && whole <= nLimit;
}

CString FormatIfNumber(const CString& strText, int nDecimals)
{
    if (!CUtils::IsNumber(strText))
        return u"0";
    return CUtils::FormatNumber(_wtof(strText), nDecimals);
}

} // namespace

ProductRow ReadProductRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn)
{
    const auto text = [&](int offset, int max) {
        // The offset counts from nColumn, so the table may start at any column of the sheet.
        return CUtils::GetExcelCellText(sheet, nRow, nColumn + offset, max, TRUE);
    };
    const auto number = [&](int offset) { return NumberCell(sheet, nRow, nColumn + offset); };
    ProductRow row;
    row.strCode = text(0, kCodeMax);
    row.strName = text(1, kNameMax);
    row.strCategory = text(2, kShortMax);
    row.strUnit = text(3, kShortMax);
    row.strUnit2 = text(4, kShortMax);
    row.strRatio = number(5);
    row.strStock = number(6);
    row.strInitPrice = number(7);
    row.strPurPrice = number(8);
    row.strSalePrice = number(9);
    row.strTradePrice = number(10);
    row.strMaxStock = number(11);
    row.strMinStock = number(12);
    row.strRemark = text(13, kRemarkMax);
    // The stock is read as a number but cleaned with the texts. CleanNumbers does not clean it
    // again, whereas it does clean the prices itself.
    for (CString* field :
         {&row.strCode, &row.strName, &row.strCategory, &row.strUnit, &row.strUnit2, &row.strStock, &row.strRemark})
        CMVGetJsonData::CleanInputText(*field);
    return row;
}

long long WholePart(const CString& strNumber)
{
    // A tenth of the maximum leaves room for one more digit: the largest value still multiplied is
    // 922337203685477579, and times ten plus nine it fits in a long long. Later digits are
    // skipped, so a very long number stays huge instead of wrapping round into the allowed range.
    constexpr long long kSaturated = std::numeric_limits<long long>::max() / 10;
    int i = 0;
    const int n = strNumber.GetLength();
    while (i < n && (strNumber[i] == u' ' || strNumber[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (strNumber[i] == u'-' || strNumber[i] == u'+'))
        negative = strNumber[i++] == u'-';
    long long value = 0;
    // Stops at the first character that is no digit, so "12.75" gives 12 and a text without
    // leading digits gives 0.
    for (; i < n && strNumber[i] >= u'0' && strNumber[i] <= u'9'; ++i) {
        if (value < kSaturated)
            value = value * 10 + (strNumber[i] - u'0');
    }
    return negative ? -value : value;
}

CString CheckUnits(const ProductRow& row)
{
    // The order decides which reason is shown. A ratio of 2 with only the auxiliary unit breaks
    // the first and the last rule and is reported as the first. An empty ratio counts as 0 in the
    // first rule, so the second one has to look for it.
    const bool hasUnit = !row.strUnit.IsEmpty();
    const bool hasUnit2 = !row.strUnit2.IsEmpty();
    if (WholePart(row.strRatio) >= 1 && (!hasUnit || !hasUnit2))
        return kRatioWithoutUnits;
    if (hasUnit && hasUnit2 && row.strRatio.IsEmpty())
        return kEmptyRatio;
    if (!hasUnit && hasUnit2)
        return kEmptyMainUnit;
    return {};
}

void CleanNumbers(ProductRow& row, const NumberFormats& formats)
{
    CString stock = row.strStock;
    // The symbols must go before the number test in FormatIfNumber: "￥12.5" is tested as "12.5". A
    // symbol left in place could turn the whole quantity into "0".
    for (const char16_t* symbol : {u"￥", u"$", u"€"})
        stock.Replace(symbol, u"");
    if (!formats.strCurrency.IsEmpty())
        stock.Replace(formats.strCurrency, u"");
    row.strStock = FormatIfNumber(stock, formats.nCountDecimals);
    for (CString* price : {&row.strInitPrice, &row.strPurPrice, &row.strSalePrice, &row.strTradePrice}) {
        // The prices come straight from NumberCell, so this is their first cleaning.
        CMVGetJsonData::CleanInputText(*price);
        if (!formats.strCurrency.IsEmpty())
            price->Replace(formats.strCurrency, u"");
        *price = FormatIfNumber(*price, formats.nPriceDecimals);
    }
}

CString CheckRanges(const ProductRow& row)
{
    // The stock limits were not rewritten by CleanNumbers and may be empty; an empty text counts
    // as 0 and passes. Negative values pass too, down to the negative limit.
    if (!WithinLimit(row.strStock, kStockLimit) || !WithinLimit(row.strMaxStock, kStockLimit) ||
        !WithinLimit(row.strMinStock, kStockLimit))
        return kStockOutOfRange;
    // Pairs each price with its own reason; the first one out of range ends the check, so the
    // table's order is the order of reporting.
    const struct {
        const CString* pValue;
        const char16_t* pszReason;
    } prices[] = {{&row.strInitPrice, kInitPriceOutOfRange},
                  {&row.strPurPrice, kPurPriceOutOfRange},
                  {&row.strSalePrice, kSalePriceOutOfRange},
                  {&row.strTradePrice, kTradePriceOutOfRange}};
    for (const auto& price : prices) {
        if (!WithinLimit(*price.pValue, kPriceLimit))
            return price.pszReason;
    }
    return {};
}

CString RejectLine(const ProductRow& row, const CString& strReason)
{
    CString line;
    // The fields follow the columns of kRejectedHeader, so a change to one needs the same change
    // in the other.
    line.Format(u"'%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s", row.strCode.GetString(), row.strName.GetString(),
                row.strCategory.GetString(), row.strUnit.GetString(), row.strUnit2.GetString(),
                row.strRatio.GetString(), row.strStock.GetString(), row.strInitPrice.GetString(),
                row.strPurPrice.GetString(), row.strTradePrice.GetString(), row.strSalePrice.GetString(),
                row.strMaxStock.GetString(), row.strMinStock.GetString(), row.strRemark.GetString(),
                strReason.GetString());
    return line;
}

CString SummaryWithRejected(int nAdded, int nUpdated, int nRejected)
{
    CString text;
    // The total is the sum of the three counts: 3 added, 2 updated and 1 rejected show as 6.
    text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新,%d条无效！\r\n\r\n您需要导出不成功的数据吗？\r\n",
                nAdded + nUpdated + nRejected, nAdded, nUpdated, nRejected);
    return text;
}

CString SummaryWithoutRejected(int nAdded, int nUpdated, double dSeconds)
{
    CString text;
    text.Format(u"您共处理%d条记录,其中：%d条增加，%d条更新！\r\n\r\n 执行时间：%f秒", nAdded + nUpdated, nAdded,
                nUpdated, dSeconds);
    return text;
}

void CategoryBook::Add(int nId, const CString& strName)
{
    // Find returns 0 for an unknown name, so an id of 0 or less must never be stored.
    if (nId <= 0)
        return;
    const auto [it, added] = m_ids.emplace(strName.str(), nId);
    // The result does not depend on the order of the rows: ids 7 and 3 under one name leave 3
    // either way.
    if (!added && nId < it->second)
        it->second = nId;
}

int CategoryBook::Find(const CString& strName) const
{
    const auto it = m_ids.find(strName.str());
    return it == m_ids.end() ? 0 : it->second;
}

void CategoryBook::Read(const Json::Value& reply)
{
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int nameAt = CMVGetJsonData::GetFieldIndex(fields, u"name");
    // Rows are added to what the book already holds; nothing is cleared first, unlike in
    // ProductBook::Read.
    for (const Json::Value& row : ReplyRows(reply))
        Add(JsonInt(RowCell(row, idAt)), JsonText(RowCell(row, nameAt)));
}

void ProductBook::Read(Json::Value reply)
{
    // The index goes before the reply is replaced, because its keys are views into the strings of
    // the old reply.
    m_rows.clear();
    m_reply = std::move(reply);
    const CString fields = CMVGetJsonData::JoinFieldNames(m_reply, u"flds");
    const auto at = [&](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(fields, name); };
    m_idAt = at(u"id");
    m_picAt = at(u"has_pic");
    m_unitAt = at(u"unit");
    m_unit2At = at(u"unit2");
    m_ratioAt = at(u"ratio");
    m_stopAt = at(u"is_stop");
    m_refAt = at(u"is_ref");
    m_billsAt = at(u"has_bills");
    m_stockAt = at(u"cur_stock");
    const int nameAt = at(u"name");
    const Json::Value& rows = ReplyRows(m_reply);
    m_rows.reserve(rows.size());
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const Json::Value& name = RowCell(rows[r], nameAt);
        const char* begin = nullptr;
        const char* end = nullptr;
        const int id = JsonInt(RowCell(rows[r], m_idAt));
        // The bytes are taken with both ends, so no copy is made and the key's length does not
        // hang on a terminator.
        if (id <= 0 || !name.isString() || !name.getString(&begin, &end))
            continue;
        const auto [it, added] = m_rows.emplace(std::string_view(begin, static_cast<std::size_t>(end - begin)), r);
        // With id 9 in row 0 and id 4 in row 5 under one name, the entry moves to row 5. Its key
        // still points at row 0's string, which is equal and lives as long in m_reply.
        if (!added && id < JsonInt(RowCell(rows[it->second], m_idAt)))
            it->second = r;
    }
}

bool ProductBook::Find(const CString& strName, StoredProduct& product) const
{
    // The name is converted to the bytes the reply holds, since the index compares bytes. The
    // string must outlive the lookup that views it.
    const std::string bytes = CMVGetJsonData::ToJsonString(strName);
    const auto it = m_rows.find(std::string_view(bytes));
    if (it == m_rows.end())
        return false;
    const Json::Value& row = ReplyRows(m_reply)[it->second];
    // Cleared only after a hit, so a failed lookup leaves the caller's product untouched.
    product = StoredProduct();
    product.nId = JsonInt(RowCell(row, m_idAt));
    product.nHasPic = JsonInt(RowCell(row, m_picAt));
    product.nIsRef = JsonInt(RowCell(row, m_refAt)) == 1 ? 1 : 0;
    product.nIsStop = JsonInt(RowCell(row, m_stopAt));
    product.strUnit = JsonText(RowCell(row, m_unitAt));
    product.strUnit2 = JsonText(RowCell(row, m_unit2At));
    product.strRatio.Format(u"%.6f", JsonReal(RowCell(row, m_ratioAt)));
    product.nHasBills = JsonInt(RowCell(row, m_billsAt)) == 1 ? 1 : 0;
    product.strStock.Format(u"%.6f", JsonReal(RowCell(row, m_stockAt)));
    return true;
}

void KeepStoredUnits(ProductRow& row, const StoredProduct& stored)
{
    if (stored.nIsRef != 1)
        return;
    // Units and ratio are replaced together, so the ratio always belongs to the units beside it.
    row.strUnit = stored.strUnit;
    row.strUnit2 = stored.strUnit2;
    row.strRatio = stored.strRatio;
}

void KeepStoredStock(ProductRow& row, const StoredProduct& stored)
{
    // The stored text has six decimals, so a stock of 12.5 arrives as "12.500000" whatever the
    // count decimals are.
    if (stored.nHasBills == 1)
        row.strStock = stored.strStock;
}

bool NamesSeen::Repeats(const CString& strName)
{
    // The question also records the name, so ask once per row: a second call for the same row
    // would answer true.
    return !m_names.insert(strName.str()).second;
}

} // namespace productimport
