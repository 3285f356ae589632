// The checks of the wholesale price import without a window: the row's cells,
// the price's form and range, the unit kind and the line of a rejected row.
#pragma once

#include <platform/CString.h>

namespace platform::kits {
class WorkbookSheet;
}

namespace priceimport {

inline constexpr int kPartnerMax = 50;
inline constexpr int kProductMax = 100;
inline constexpr int kUnitMax = 100;
inline constexpr int kPriceMax = 30;

inline constexpr const char16_t* kEmptyPartner = u"往来单位名称为空";
inline constexpr const char16_t* kEmptyProduct = u"品名规格为空";
inline constexpr const char16_t* kPriceOutOfRange = u"大客户批发价错误，超出范围！";
inline constexpr const char16_t* kUnknownPartner = u"往来单位名称错误，不存在！";
inline constexpr const char16_t* kUnknownProduct = u"品名规格错误，不存在！";
inline constexpr const char16_t* kBadUnit = u"单位错误，与货品单位不同！";
inline constexpr const char16_t* kWriteFailed = u"保存大客户批发价错误！";
inline constexpr const char16_t* kFailedTitle = u"导入失败的货品";
inline constexpr const char16_t* kFailedHeader = u"往来单位名称,品名规格,单位,大客户批发价,失败原因";

inline constexpr const char16_t* kExportTitle = u"大客户批发价资料";
inline constexpr const char16_t* kExportHeaders = u"往来单位名称,品名规格,单位,大客户批发价";
inline constexpr const char16_t* kExportFields = u"company_name,product_name,utye,prc";
inline constexpr const char16_t* kExportKinds = u"S,S,I,D";

struct PriceRow {
    CString strPartner, strProduct, strUnit, strPrice;
};

// Four cells of the row from the column, cut and cleaned.
PriceRow ReadPriceRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn);

// The price without "," and one leading "￥" or "$": its value and its text in
// the price format, or 0 and "0" when no number is left.
double ParseImportPrice(const CString& strPrice, const CString& strPriceFormat, CString& strFormatted);
// Whether the whole number at the start of the price text lies within ±9999999.
bool IsPriceInRange(const CString& strFormatted);

// 1 the base unit, 2 the second unit (when the product has one), 0 neither.
int UnitKindOf(const CString& strUnit, const CString& strBaseUnit, const CString& strSecondUnit);

// "'partner|product|unit|price|reason".
CString RejectLine(const PriceRow& row, const CString& strReason);

} // namespace priceimport
