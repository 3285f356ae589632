// The product picker's rows and their filter.
#include "framework/SelectDlgRows.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <string_view>

namespace {

bool Contains(const CString& text, std::u16string_view part)
{
    // The view carries the length explicitly, so the text is searched without a copy. An empty
    // part is found at position 0, which lets an empty keyword match every row.
    return std::u16string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())).find(part) !=
           std::u16string_view::npos;
}

bool AnyContains(const ProductPickRow& row, std::u16string_view part)
{
    return Contains(row.strName, part) || Contains(row.strCode, part) || Contains(row.strPinyin, part);
}

} // namespace

CString ProductCatalogueSql()
{
    CString sql;
    sql.Format(u"select %s from products, ptypes where ",
               u"products.id, products.name, ptypes.name AS ptype_name, products.code, products.unit,products.pinyin");
    sql += u"products.is_stop=0 and ";
    sql += u"products.ptype_id=ptypes.id and products.is_del=0 ";
    // An empty search text in all three places: every product with a name or pinyin.
    CString match;
    // After formatting, '%%%s%%' becomes '%%', which matches any text that is not NULL. The code
    // test has no wildcards, so on its own it matches only an empty code.
    match.Format(u"and (products.code like '%s' or products.name like '%%%s%%' or products.pinyin like '%%%s%%') "
                 u"order by products.pinyin",
                 u"", u"", u"");
    return sql + match;
}

std::vector<ProductPickRow> ReadProductCatalogue(const Json::Value& reply)
{
    // The cell positions come from this list and not from the reply, so it must keep the column
    // order of the select list in ProductCatalogueSql.
    const CString fields = u"id,name,ptype_name,code,unit,pinyin";
    const int id = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int name = CMVGetJsonData::GetFieldIndex(fields, u"name");
    const int category = CMVGetJsonData::GetFieldIndex(fields, u"ptype_name");
    const int code = CMVGetJsonData::GetFieldIndex(fields, u"code");
    const int unit = CMVGetJsonData::GetFieldIndex(fields, u"unit");
    const int pinyin = CMVGetJsonData::GetFieldIndex(fields, u"pinyin");
    const Json::Value& rows = ReplyRows(reply);
    std::vector<ProductPickRow> catalogue;
    catalogue.reserve(rows.size());
    for (const Json::Value& cells : rows) {
        ProductPickRow& row = catalogue.emplace_back();
        row.strCategory = JsonText(RowCell(cells, category));
        row.strName = JsonText(RowCell(cells, name));
        row.strCode = JsonText(RowCell(cells, code));
        row.strUnit = JsonText(RowCell(cells, unit));
        row.strPinyin = JsonText(RowCell(cells, pinyin));
        row.strId.Format(u"%d", JsonInt(RowCell(cells, id)));
    }
    return catalogue;
}

std::vector<int> FilterProductRows(const std::vector<ProductPickRow>& catalogue, const CString& strKeyword,
                                   const CString& strCategory, bool bAllRow)
{
    CString lower = strKeyword;
    lower.MakeLower();
    // Both views point into the buffers of strKeyword and lower, so neither string may change
    // before the loop ends.
    const std::u16string_view keyword(strKeyword.GetString(), static_cast<std::size_t>(strKeyword.GetLength()));
    const std::u16string_view lowerKeyword(lower.GetString(), static_cast<std::size_t>(lower.GetLength()));
    // "Ab" is tried as "Ab" and as "ab"; a keyword already in lower case is searched once. The
    // row's text is not lowered, so "ab" does not find "AB".
    const bool twoForms = keyword != lowerKeyword;
    std::vector<int> shown;
    if (bAllRow)
        shown.push_back(kAllProductsIndex);
    // The result holds positions in this catalogue, so it is void once the catalogue is reloaded
    // or reordered.
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
        const ProductPickRow& row = catalogue[i];
        if (!strCategory.IsEmpty() && strCategory != row.strCategory)
            continue;
        if (AnyContains(row, keyword) || (twoForms && AnyContains(row, lowerKeyword)))
            shown.push_back(i);
    }
    return shown;
}

CString ProductPickRecordOf(const ProductPickRow& row)
{
    // The fourth field stays empty but keeps its comma, so the id remains fifth: code A1, name
    // Tea, unit box and id 7 give "A1,Tea,box,,7~". The closing tilde lets records be joined end
    // to end.
    CString record;
    record.Format(u"%s,%s,%s,%s,%s~", row.strCode.GetString(), row.strName.GetString(), row.strUnit.GetString(),
                  u"", row.strId.GetString());
    return record;
}
