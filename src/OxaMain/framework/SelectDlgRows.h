// The product picker's rows: the catalogue as plain rows, the in-memory filter
// that runs on every keystroke, and the ProductPickRecord text of chosen rows.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

struct ProductPickRow {
    CString strCategory;
    CString strName;
    CString strCode;
    CString strUnit;
    CString strPinyin;
    CString strId; // decimal text
};

// The first row of a list opened with the all-products flag.
inline constexpr char16_t kAllProductsRow[] = u"全部货品";
// A shown row that stands for the "全部货品" row rather than a catalogue row.
inline constexpr int kAllProductsIndex = -1;

// The catalogue statement: every active product with its category, in pinyin
// order; no text of the operator's enters it.
CString ProductCatalogueSql();

// The catalogue statement's result set ("flds", "rows") as rows, in reply order.
std::vector<ProductPickRow> ReadProductCatalogue(const Json::Value& reply);

// The catalogue indexes shown for a keyword and a category, in catalogue order,
// kAllProductsIndex first when bAllRow. A row passes when the category is empty
// or equal to the row's, and the keyword or its lower-case copy occurs in its
// name, code or pinyin initials (case-sensitive; an empty keyword everywhere).
std::vector<int> FilterProductRows(const std::vector<ProductPickRow>& catalogue, const CString& strKeyword,
                                   const CString& strCategory, bool bAllRow);

// One record "code,name,unit,,id~".
CString ProductPickRecordOf(const ProductPickRow& row);
