/*
 * Converts between the service's replies, the grid's cells and the form's text, and decides which
 * input is refused. A discount arrives as a factor, is shown as a percentage, returns to the form
 * as a factor and is rounded before it is sent. The functions keep no state, so they can be called
 * in any order.
 */
#include "members/LevelSetRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "members/PointsHistoryRules.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace levelset {

namespace {

// Copied to a std::wstring because wcstod takes wchar_t. Text without a leading number reads as 0.
double ReadDecimal(const CString& strText)
{
    const std::wstring wide(strText.GetString(), strText.GetString() + strText.GetLength());
    return std::wcstod(wide.c_str(), nullptr);
}

} // namespace

std::vector<LevelRow> LevelRows(const Json::Value& reply)
{
    std::vector<LevelRow> rows;
    for (const Json::Value& cells : ReplyRows(reply))
        rows.push_back({JsonInt(RowCell(cells, 0)), JsonText(RowCell(cells, 1)), JsonReal(RowCell(cells, 2))});
    return rows;
}

CString DiscountCellText(double dDisc)
{
    CString strText;
    strText.Format(u"%0.0f%%", dDisc * 100.0);
    return strText;
}

CString DiscountFromCell(const CString& strCell)
{
    const int nPercent = strCell.Find(u'%');
    const CString strNumber = nPercent >= 0 ? strCell.Left(nPercent) : strCell;
    CString strText;
    strText.Format(u"%0.2f", ReadDecimal(strNumber) / 100.0);
    return strText;
}

double DiscountToSend(const CString& strText)
{
    // For example 0.856 becomes 85.6, rounds to 86 and is sent as 0.86.
    return std::round(ReadDecimal(strText) * 100.0) / 100.0;
}

FormRefusal CheckLevelForm(const CString& strName, const CString& strDisc)
{
    if (strName.IsEmpty())
        return {FormField::Name, u"级别名称不可以为空"};
    if (strDisc.IsEmpty())
        return {FormField::Discount, u"购买折扣率不可以为空"};
    const double dDisc = ReadDecimal(strDisc);
    // Written as a negated range so that NaN, which wcstod accepts as "nan", is refused too.
    if (!(dDisc >= 0.0 && dDisc <= 1.0))
        return {FormField::Discount, u"购买折扣率需大于等于0，小于等于1"};
    return {};
}

CString RuleRefusal(const CString& strRule)
{
    if (strRule.IsEmpty())
        return u"积分兑换额不可以为空";
    if (!(ReadDecimal(strRule) > 0.0))
        return u"积分兑换额需大于0";
    return CString();
}

int RuleValue(const CString& strRule)
{
    return pointshistory::ReadCount(strRule);
}

int IdOfCell(const CString& strCell)
{
    return pointshistory::ReadCount(strCell);
}

} // namespace levelset
