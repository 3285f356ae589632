/*
 * Holds the member card's decisions as functions over plain values, so the card only has to show
 * the results or send them. Text from the card is checked or turned into codes, ids and points,
 * and replies are searched by name for the id to use. Nothing is kept between calls.
 */
#include "members/MemberCardRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>

namespace vipcard {

CString DiscountPercent(const CString& strDisc)
{
    const CString text = strDisc.IsEmpty() ? CString(u"1") : strDisc;
    double value = _wtof(text.GetString());
    if (value > 1)
        value = 1;
    CString percent;
    percent.Format(u"%0.0f%%", value * 100);
    return percent;
}

COleDateTime BoundBirthday(const COleDateTime& date)
{
    // An invalid date goes back untouched, because the comparison and GetYear below need a valid
    // one.
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    const COleDateTime first(1900, 1, 1, 0, 0, 0);
    if (date < first)
        return first;
    if (date.GetYear() > 2100)
        return COleDateTime(2099, 12, 31, 0, 0, 0);
    return date;
}

CString StoredBirthday(const CString& strBirthday)
{
    return strBirthday.IsEmpty() ? CString(u"1900-01-01") : strBirthday;
}

int SexCode(const CString& strSex)
{
    return strSex == u"女" ? 2 : 1;
}

// Not an exact mirror of SexCode: here every code other than 1 gives "女", while SexCode gives 1
// for every text other than "女".
CString SexText(int nSex)
{
    return nSex == 1 ? CString(u"男") : CString(u"女");
}

CStringArray SplitIds(const CString& strIds)
{
    CStringArray ids;
    CSysBLL().splitString(strIds, '~', ids);
    return ids;
}

int IdAt(const CStringArray& ids, int nPosition)
{
    // The bounds are tested before the shift to a 0-based index. For "3~7", position 2 gives 7 and
    // position 3 gives 0.
    if (nPosition < 1 || nPosition > ids.GetSize())
        return 0;
    return _wtoi(ids[nPosition - 1].GetString());
}

StepButtons StepState(int nPosition, int nCount)
{
    // At position 1 of 3 only next is on; with a single member both are off.
    return {nPosition > 1, nPosition < nCount};
}

Missing FirstMissing(const CString& strCustomer, const CString& strMobile, const CString& strLevel)
{
    if (strCustomer.IsEmpty())
        return Missing::Customer;
    if (strMobile.IsEmpty())
        return Missing::Mobile;
    if (strLevel.IsEmpty())
        return Missing::Level;
    return Missing::None;
}

const char16_t* MissingTip(Missing missing)
{
    switch (missing) {
    case Missing::Customer:
        return u"客户名称不可为空";
    case Missing::Mobile:
        return u"手机号码不可为空";
    case Missing::Level:
        return u"会员级别不可为空";
    default:
        return u"";
    }
}

// Taken by value because the cleaning changes the text in place.
long long PointsOf(CString strText)
{
    CSysBLL::GetSafeString(strText);
    if (strText.IsEmpty())
        return 0;
    return _wtoi64(strText.GetString());
}

std::vector<const char*> PointsCommands(bool bAdjust, bool bImport, bool bRefresh)
{
    std::vector<const char*> commands;
    if (bAdjust)
        commands.push_back("member.score.adjust");
    if (bImport)
        commands.push_back("member.score.import");
    else if (bRefresh)
        commands.push_back("member.score.refresh");
    return commands;
}

// When no row matches, nLevelId and dDisc keep the caller's values, so they count only after true.
bool FindLevelRow(const Json::Value& reply, const CString& strName, int& nLevelId, double& dDisc)
{
    for (const Json::Value& row : ReplyRows(reply)) {
        if (JsonText(RowCell(row, 1)).CompareNoCase(strName) != 0)
            continue;
        nLevelId = JsonInt(RowCell(row, 0));
        dDisc = JsonReal(RowCell(row, 2));
        return true;
    }
    return false;
}

int CustomerIdNamed(const Json::Value& reply, const CString& strName)
{
    int id = 0;
    for (const Json::Value& row : ReplyRows(reply))
        if (JsonText(RowCell(row, 1)) == strName)
            id = JsonInt(RowCell(row, 0));
    return id;
}

} // namespace vipcard
