// The price search page's rules: records, pages, the page bar, columns and texts.
#include "products/PriceSearchRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <algorithm>

namespace pricesearch {

namespace {

// Decimals as the formats can take them.
int Decimals(int nDecimals)
{
    // Out-of-range settings are pulled to the nearest end: -1 gives 0 and 12 gives 10.
    return std::clamp(nDecimals, 0, 10);
}

CString Fixed(double dValue, int nDecimals)
{
    return CUtils::FormatNumber(dValue, Decimals(nDecimals));
}

// A text field of a record: a "~" would start a new field.
CString FieldText(CString strText)
{
    strText.Replace(u"~", u"*");
    return strText;
}

const Json::Value& ValueAt(const Json::Value& row, int nIndex)
{
    // The function returns a reference, so the null value must outlive the call; a local one would
    // dangle. An absent field or a row that is no array thus reads as null.
    static const Json::Value kNull;
    if (nIndex < 0 || !row.isArray() || static_cast<Json::ArrayIndex>(nIndex) >= row.size())
        return kNull;
    return row[static_cast<Json::ArrayIndex>(nIndex)];
}

// Headings show fixed text, hence field -1 throughout. The entry with a null heading stands above
// the unit column. The x ranges are kept apart from those of the rows below and do not coincide
// with them.
constexpr Column kHeaderWithCodes[] = {
    {-1, 12, 120, false, u"货品代码"}, {-1, 120, 357, false, u"品名规格"}, {-1, 362, 442, true, u"库存"},
    {-1, 447, 472, false, nullptr},    {-1, 477, 557, true, u"进货价"},    {-1, 562, 642, true, u"批发价"},
    {-1, 647, 727, true, u"零售价"},
};
constexpr Column kHeaderWithoutCodes[] = {
    {-1, 12, 357, false, u"品名规格"}, {-1, 362, 442, true, u"库存"},   {-1, 447, 472, false, nullptr},
    {-1, 477, 557, true, u"进货价"},   {-1, 562, 642, true, u"批发价"}, {-1, 647, 727, true, u"零售价"},
};
// The first number is the field's position in BuildRecord's text: 9 code, 0 name, 1 stock, 2 unit,
// 3 to 5 the purchase, trade and sale price. Reordering the record means changing these tables and
// the editor's ReadEditRow too.
constexpr Column kRowsWithCodes[] = {
    {9, 10, 110, false, nullptr}, {0, 120, 365, false, nullptr}, {1, 370, 450, true, nullptr},
    {2, 455, 480, false, nullptr}, {3, 485, 565, true, nullptr}, {4, 570, 650, true, nullptr},
    {5, 655, 735, true, nullptr},
};
constexpr Column kRowsWithoutCodes[] = {
    {0, 10, 355, false, nullptr}, {1, 360, 440, true, nullptr}, {2, 445, 470, false, nullptr},
    {3, 475, 555, true, nullptr}, {4, 560, 640, true, nullptr}, {5, 645, 725, true, nullptr},
};

} // namespace

int RowsPerPage(int nClientHeight)
{
    // A height of 600 gives 502 / 24 = 20 rows. A height of 50 gives a negative quotient, which
    // the lower bound turns into 1, so callers may divide by the result.
    return std::max(1, (nClientHeight - 98) / kRowHeight);
}

int PageCount(int nTotal, int nRowsPerPage)
{
    const int rows = std::max(1, nRowsPerPage);
    const int total = std::max(0, nTotal);
    // 45 rows at 20 per page give 2 full pages and a remainder, so 3; no rows still make 1 page.
    return std::max(1, total / rows + (total % rows != 0 ? 1 : 0));
}

// Values are located by name in strFields, so the order of the queried columns is free as long as
// strFields describes the same row.
PriceRow RowFromResult(const Json::Value& row, const CString& strFields)
{
    const auto at = [&](const char16_t* name) -> const Json::Value& {
        return ValueAt(row, CMVGetJsonData::GetFieldIndex(strFields, name));
    };
    PriceRow out;
    out.id = JsonInt(at(u"id"));
    out.name = JsonText(at(u"name"));
    out.code = JsonText(at(u"code"));
    out.unit = JsonText(at(u"unit"));
    out.unit2 = JsonText(at(u"unit2"));
    out.remark = JsonText(at(u"remark"));
    out.purPrice = JsonReal(at(u"pur_prc"));
    out.salePrice = JsonReal(at(u"sale_prc"));
    out.tradePrice = JsonReal(at(u"trade_prc"));
    out.stock = JsonReal(at(u"cur_stock"));
    out.maxStock = JsonReal(at(u"max_stock"));
    out.minStock = JsonReal(at(u"min_stock"));
    out.ratio = JsonReal(at(u"ratio"));
    return out;
}

// Uses the same keys as RowFromResult, so a row re-read singly can stand in for one from a list; a
// new field belongs in both.
PriceRow RowFromRecord(const Json::Value& record)
{
    PriceRow out;
    out.id = JsonInt(JsonMember(record, "id"));
    out.name = JsonText(JsonMember(record, "name"));
    out.code = JsonText(JsonMember(record, "code"));
    out.unit = JsonText(JsonMember(record, "unit"));
    out.unit2 = JsonText(JsonMember(record, "unit2"));
    out.remark = JsonText(JsonMember(record, "remark"));
    out.purPrice = JsonReal(JsonMember(record, "pur_prc"));
    out.salePrice = JsonReal(JsonMember(record, "sale_prc"));
    out.tradePrice = JsonReal(JsonMember(record, "trade_prc"));
    out.stock = JsonReal(JsonMember(record, "cur_stock"));
    out.maxStock = JsonReal(JsonMember(record, "max_stock"));
    out.minStock = JsonReal(JsonMember(record, "min_stock"));
    out.ratio = JsonReal(JsonMember(record, "ratio"));
    return out;
}

CString BuildRecord(const PriceRow& row, const CString& strSearch, int nCountDecimals, int nPriceDecimals)
{
    const CString name = FieldText(row.name);
    const CString code = FieldText(row.code);
    CString upper = strSearch;
    upper.MakeUpper();
    CString record;
    // Positions are the contract here. Field 7 is a constant 1, field 8 is left empty and is what
    // the editor reads as the reference price, and the code is written twice, at 9 and 14.
    record.Format(u"%s~%s~%s~%s~%s~%s~%d~%d~%s~%s~%s~%s~%s~%s~%s~%s", name.GetString(),
                  Fixed(row.stock, nCountDecimals).GetString(), FieldText(row.unit).GetString(),
                  Fixed(row.purPrice, nPriceDecimals).GetString(), Fixed(row.tradePrice, nPriceDecimals).GetString(),
                  Fixed(row.salePrice, nPriceDecimals).GetString(), row.id, 1, u"", code.GetString(),
                  FieldText(row.unit2).GetString(), Fixed(row.ratio, nPriceDecimals).GetString(),
                  Fixed(row.maxStock, nCountDecimals).GetString(),
                  Fixed(row.minStock, nCountDecimals).GetString(), code.GetString(),
                  FieldText(row.remark).GetString());
    // The places are sought in the raw texts, yet they fit the written ones because "~" and "*"
    // are both one character long. The name is searched as typed, the code with the upper-cased
    // text. "M8" in the name "Bolt M8" gives 5, with a length of 7.
    record.AppendFormat(u"~%d~%d~%d", row.name.Find(strSearch), row.code.Find(upper), row.name.GetLength());
    return record;
}

CString RecordField(const CString& strRecord, int nField)
{
    CStringArray fields;
    CUtils::SplitString(strRecord, u'~', fields);
    return nField >= 0 && nField < fields.GetSize() ? fields[nField] : CString();
}

int RecordFieldCount(const CString& strRecord)
{
    CStringArray fields;
    return CUtils::SplitString(strRecord, u'~', fields);
}

void ResetPaging(PageWindow& paging)
{
    paging = PageWindow{};
}

RowSpan ApplyQueryTotal(PageWindow& paging, int nTotal, int nRowsPerPage)
{
    const int rows = std::max(1, nRowsPerPage);
    paging.count = PageCount(nTotal, rows);
    // The current page is corrected before the span is worked out; otherwise a result that shrank
    // would leave first beyond the last row. With 45 rows at 20 per page, page 5 becomes 3 and the
    // span is [40, 45). With no rows it is [0, 0).
    if (paging.current > paging.count)
        paging.current = paging.count;
    if (paging.current < 1)
        paging.current = 1;
    RowSpan span;
    span.first = (paging.current - 1) * rows;
    span.end = std::min(paging.current * rows, std::max(0, nTotal));
    return span;
}

int PressPageButton(PageWindow& paging, int k)
{
    k = std::clamp(k, 1, kPageButtons);
    // The page is taken from the window as it stood when the button was pressed, so this must
    // precede the changes to shift and group below.
    paging.current = paging.Base() + k;
    if (k == 1 && paging.current > 1) {
        // Sliding the window back by one page puts the pressed page on button 2: from base 10,
        // button 1 sets page 11, the base becomes 9 and 9 + 2 is 11. A shift of -10 is rewritten
        // as one group less with shift 0, which is the same base.
        if (--paging.shift < -9) {
            --paging.group;
            paging.shift = 0;
        }
        return 2;
    }
    if (k == kPageButtons && paging.current < paging.count) {
        // The mirror case: the last button's page moves to button 9, and a shift of 10 becomes the
        // next group with shift 0, again without moving the base.
        if (++paging.shift > 9) {
            ++paging.group;
            paging.shift = 0;
        }
        return 9;
    }
    return k;
}

int PressPrevGroup(PageWindow& paging)
{
    --paging.group;
    // This is Base() + 2, the page on the second button of the new window. Group 3 with shift 0
    // leads to page 12. Group 1 with shift 3 gives -5, so everything returns to page 1 of the
    // first group.
    paging.current = (paging.group - 1) * kPageButtons + paging.shift + 2;
    if (paging.current <= 1) {
        paging.group = 1;
        paging.shift = 0;
        paging.current = 1;
        return 1;
    }
    return 2;
}

int PressNextGroup(PageWindow& paging)
{
    // groups is set by BuildPageBar, so the bar must have been built for the current count before
    // this is called. From group 1 with 11 pages the target 12 is cut to 11, which button 1 shows.
    paging.group = std::min(paging.group + 1, std::max(1, paging.groups));
    paging.current = std::min((paging.group - 1) * kPageButtons + paging.shift + 2, paging.count);
    return ButtonShowingPage(paging, paging.current);
}

int ButtonShowingPage(const PageWindow& paging, int nPage)
{
    // Captions are capped as in BuildPageBar, so several buttons can carry the last page; the
    // first match is the visible one. With base 10 and 13 pages, page 13 is on buttons 3 to 10 and
    // the answer is 3.
    for (int k = 1; k <= kPageButtons; ++k)
        if (std::min(paging.Base() + k, paging.count) == nPage)
            return k;
    return 1;
}

int FirstButtonLeft(int nClientWidth, int nCounted)
{
    const int half = nCounted / 2;
    // Even and odd counts use different offsets. At width 800, 4 buttons start at 400 - 50 - 5 -
    // 14 = 331 and 5 buttons at 400 - 50 - 10 - 24 = 316.
    if (nCounted % 2 == 0)
        return nClientWidth / 2 - half * kPageButtonWidth - (half - 1) * kPageButtonGap - 14;
    return nClientWidth / 2 - half * kPageButtonWidth - half * kPageButtonGap - 24;
}

PageBar BuildPageBar(PageWindow& paging, int nClientWidth)
{
    PageBar bar;
    const int base = paging.Base();
    for (int k = 1; k <= kPageButtons; ++k) {
        bar.captions[static_cast<size_t>(k - 1)] = std::min(base + k, paging.count);
        // Button 1 is shown even if its page lies past the count, so the bar is never without a
        // page button.
        bar.shown[static_cast<size_t>(k - 1)] = k == 1 || base + k <= paging.count;
    }
    // Must come before showNext, which compares against it; PressNextGroup relies on the stored
    // value later. 25 pages make 3 groups.
    paging.groups = paging.count / kPageButtons + (paging.count % kPageButtons != 0 ? 1 : 0);
    bar.showNext = paging.group < paging.groups;
    bar.showPrev = paging.group >= 2 || paging.current != 1;
    bar.counted = static_cast<int>(std::count(bar.shown.begin(), bar.shown.end(), true)) + (bar.showNext ? 1 : 0);
    // From the second group on the centring counts "<<", and in the last group the hidden ">>" as well.
    if (paging.group >= 2)
        bar.counted += bar.showNext ? 1 : 2;
    bar.firstLeft = FirstButtonLeft(nClientWidth, bar.counted);
    return bar;
}

std::span<const Column> HeaderColumns(bool bProductCodes)
{
    // The spans point at tables of static lifetime, so callers may keep them.
    return bProductCodes ? std::span<const Column>(kHeaderWithCodes) : std::span<const Column>(kHeaderWithoutCodes);
}

std::span<const Column> RowColumns(bool bProductCodes)
{
    return bProductCodes ? std::span<const Column>(kRowsWithCodes) : std::span<const Column>(kRowsWithoutCodes);
}

CString ResultLine(const CString& strSearch, int nTotal, int nCurrent, int nCount)
{
    CString counts;
    counts.Format(u"共搜到 %d 条结果， 页数 %d / %d", nTotal, nCurrent, nCount);
    if (strSearch.IsEmpty())
        return counts;
    return u"\"" + strSearch + u"\" " + counts;
}

CString ShortSearchText(const CString& strSearch)
{
    // The cut starts at 13 characters; a text of exactly 12 is shown whole.
    if (strSearch.GetLength() > 12)
        return strSearch.Left(10) + u"...";
    return strSearch;
}

NoResultTexts NoResultLines(const CString& strSearch)
{
    NoResultTexts texts;
    const CString shown = ShortSearchText(strSearch);
    if (shown.IsEmpty()) {
        texts.line1 = u"您还没有录入货品,请先新增货品！";
        return texts;
    }
    texts.title.Format(u"很抱歉，没有查到“%s”的价格", shown.GetString());
    texts.line1 = u"建议：1、请检查您录入的货品名称是否正确；";
    // The three full-width blanks are as wide as "建议：" in line1, so "2、" lines up under "1、".
    texts.line2.Format(u"\u3000\u3000\u30002、请先把 “%s” 添加到货品资料。", shown.GetString());
    return texts;
}

CString DoubleClickTipText(const CString& strProductName)
{
    CString text = strProductName;
    text += u"提示：\r\n\r\n      双击可修改！";
    text += u"\r\n";
    text += u"<b><a msg=\"双击修改\"> \r\n我知道了 </a></b>";
    return text;
}

} // namespace pricesearch
