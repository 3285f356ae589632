// The product import's rules without a window: the fourteen cells of a sheet
// row, the unit rules, the cleaning and ranges of the numbers, the line of a
// rejected row, and the category and product tables looked up by name.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::kits {
class WorkbookSheet;
}

namespace productimport {

// Reasons of a rejected row.
inline constexpr const char16_t* kEmptyName = u"货品品名名称为空！";
inline constexpr const char16_t* kRepeatedName = u"货品品名规格已经存在！";
inline constexpr const char16_t* kRatioWithoutUnits = u"换算率不为空时，主辅计量单位都不能有空值！";
inline constexpr const char16_t* kEmptyRatio = u"转换率不能为空！";
inline constexpr const char16_t* kEmptyMainUnit = u"主计量单位不能为空！";
inline constexpr const char16_t* kStockOutOfRange = u"库存数量错误，超出范围！";
inline constexpr const char16_t* kInitPriceOutOfRange = u"期初成本错误，超出范围！";
inline constexpr const char16_t* kPurPriceOutOfRange = u"进货价错误，超出范围！";
inline constexpr const char16_t* kSalePriceOutOfRange = u"零售价错误，超出范围！";
inline constexpr const char16_t* kTradePriceOutOfRange = u"批发价错误，超出范围！";

// The export of the rejected rows.
inline constexpr const char16_t* kRejectedTitle = u"导入失败的货品";
inline constexpr const char16_t* kRejectedHeader =
    u"货品代码,品名规格(必填),货品类别,主计量单位,辅计量单位,换算率(辅/主),库存数量,期初成本,进货价,批发价,"
    u"零售价,最高库存,最低库存,备注,失败原因";

// The category of a row without one.
inline constexpr int kNoCategoryId = 2;
// The parent of a category the import creates.
inline constexpr int kNewCategoryParent = 1;

// The longest text kept of the text columns.
inline constexpr int kCodeMax = 30;
inline constexpr int kNameMax = 200;
inline constexpr int kShortMax = 30; // category and units
inline constexpr int kRemarkMax = 200;

// One sheet row in the columns of the import template (and of the export).
struct ProductRow {
    CString strCode, strName, strCategory, strUnit, strUnit2, strRatio, strStock, strInitPrice, strPurPrice,
        strSalePrice, strTradePrice, strMaxStock, strMinStock, strRemark;
};

// The cells of row nRow from column nColumn on: text columns cut and cleaned
// (all of them at once, so that a row rejected early cannot carry a "|" into
// the rejected-rows workbook), number columns written "%0.8lf", an empty
// number cell as 0 and a cell that holds no number as empty.
ProductRow ReadProductRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn);

// The whole-number part of a number text, its digits before the point with
// their sign ("-2.5" -2, "" 0); saturated far beyond every range checked.
long long WholePart(const CString& strNumber);

// The first unit rule the row breaks (empty when none): a ratio of 1 or more
// needs both units, both units need a ratio that is a number, an auxiliary
// unit needs the main unit.
CString CheckUnits(const ProductRow& row);

struct NumberFormats {
    int nCountDecimals = 2;
    int nPriceDecimals = 2;
    CString strCurrency; // the symbol of the system's locale
};
// The stock quantity and the four prices rewritten at their decimals; a text
// that is no number (after its currency symbols went) becomes "0". The ratio
// and the stock limits stay as read.
void CleanNumbers(ProductRow& row, const NumberFormats& formats);

// The first range the row leaves, on the whole-number parts (empty when none):
// stock and limits within ±999,999,999, the prices within ±9,999,999.
CString CheckRanges(const ProductRow& row);

// "'code|name|...|remark|reason": fifteen fields, wholesale before retail.
CString RejectLine(const ProductRow& row, const CString& strReason);

// The summary's texts.
CString SummaryWithRejected(int nAdded, int nUpdated, int nRejected);
CString SummaryWithoutRejected(int nAdded, int nUpdated, double dSeconds);

// The category table: a name stands for its lowest id.
class CategoryBook {
  public:
    void Add(int nId, const CString& strName);
    // 0 when no category has the name.
    int Find(const CString& strName) const;
    // The rows of a "ptype.q" reply with "id" and "name"; a row without an id is passed over.
    void Read(const Json::Value& reply);

  private:
    std::unordered_map<std::u16string, int> m_ids;
};

// What the import needs of a stored product.
struct StoredProduct {
    int nId = 0;
    int nHasPic = 0;
    int nIsRef = 0; // used in bills: its units stay
    int nIsStop = 0;
    int nHasBills = 0; // bills move its stock: its stock stays
    CString strUnit, strUnit2, strRatio; // the ratio written "%.6f"
    CString strStock;                    // the current stock, written "%.6f"
};

// The product table: a name stands for the product of its lowest id. The
// reply is kept as it came and indexed by the names' bytes (code page 936, as
// a parsed reply holds them), so loading a large store decodes no text; a
// product's fields are read when a row names it.
class ProductBook {
  public:
    ProductBook() = default;
    ProductBook(const ProductBook&) = delete; // the index points into the kept reply
    ProductBook& operator=(const ProductBook&) = delete;

    // The rows of a "product.q" reply with the import's fields; a missing
    // "is_ref" reads as 0, a row without an id is passed over.
    void Read(Json::Value reply);
    // False when no product has the name (exactly).
    bool Find(const CString& strName, StoredProduct& product) const;
    std::size_t Size() const { return m_rows.size(); }

  private:
    Json::Value m_reply;
    int m_idAt = -1, m_picAt = -1, m_unitAt = -1, m_unit2At = -1, m_ratioAt = -1, m_stopAt = -1, m_refAt = -1,
        m_billsAt = -1, m_stockAt = -1;
    std::unordered_map<std::string_view, Json::ArrayIndex> m_rows;
};

// The fields the import asks of every product.
inline constexpr const char16_t* kProductFields =
    u"id,name,has_pic,unit,unit2,ratio,is_stop,is_ref,has_bills,cur_stock";

// A product used in bills keeps its stored units and ratio.
void KeepStoredUnits(ProductRow& row, const StoredProduct& stored);
// A product whose stock bills move keeps its stored stock (the service takes no other).
void KeepStoredStock(ProductRow& row, const StoredProduct& stored);

// The names of the earlier rows of the sheet.
class NamesSeen {
  public:
    // True when an earlier row had the name (exactly); else it is remembered.
    bool Repeats(const CString& strName);

  private:
    std::unordered_set<std::u16string> m_names;
};

} // namespace productimport
