// The member card's rules: the discount shown for a level, the birthday bounds,
// the sex code, the stepping buttons, the save checks and the points steps.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Time.h>

#include <json/value.h>

#include <vector>

namespace vipcard {

inline constexpr const char16_t* kTitle = u"门市版会员管理";
inline constexpr const char16_t* kSaved = u"保存成功";
inline constexpr const char16_t* kChanged = u"修改成功";
inline constexpr const char16_t* kNoCustomer = u"不存在此客户，请重新选择";
inline constexpr const char16_t* kNoLevel = u"不存在此会员类型，请重新选择";
inline constexpr const char16_t* kPointsFailed = u"积分处理失败，请重试";

// "85%" for a factor text of 0.85: an empty text counts as 1, a factor above 1 as 1.
CString DiscountPercent(const CString& strDisc);
// A date before 1900-01-01 becomes 1900-01-01, one in a year after 2100 becomes 2099-12-31.
COleDateTime BoundBirthday(const COleDateTime& date);
// The stored birthday as the picker takes it: an empty text is 1900-01-01.
CString StoredBirthday(const CString& strBirthday);
// 2 only for "女": an empty or other text is male (1).
int SexCode(const CString& strSex);
CString SexText(int nSex);

// The ids of "~"-joined ids; the id at a 1-based position, 0 outside the list.
CStringArray SplitIds(const CString& strIds);
int IdAt(const CStringArray& ids, int nPosition);

struct StepButtons {
    bool previous = false;
    bool next = false;
};
StepButtons StepState(int nPosition, int nCount);

// The first required field left empty, in the order the card checks them.
enum class Missing { None, Customer, Mobile, Level };
Missing FirstMissing(const CString& strCustomer, const CString& strMobile, const CString& strLevel);
const char16_t* MissingTip(Missing missing);

// The points to add from the points box: cleaned, empty as 0.
long long PointsOf(CString strText);

// The points commands one save sends, in order: the adjustment, then the
// import of history or else the recount by the current rule.
std::vector<const char*> PointsCommands(bool bAdjust, bool bImport, bool bRefresh);

// The level of a "level.q" result set whose name (column 1) equals strName when
// case is ignored: the first such row's id (column 0) and factor (column 2).
bool FindLevelRow(const Json::Value& reply, const CString& strName, int& nLevelId, double& dDisc);
// The id (column 0) of the last row of a "company.q" result set whose name
// (column 1) is strName; 0 without one. The service also matches parts of names,
// pinyin and phone numbers: a partial name must not pick some other customer.
int CustomerIdNamed(const Json::Value& reply, const CString& strName);

} // namespace vipcard
