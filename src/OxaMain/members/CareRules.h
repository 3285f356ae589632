// Member care's rules as plain functions: the statement of each mode, the
// rows of its reply, the recipients of the ticked rows and the checks and
// words of a send.
#pragma once

#include "sms/SmsSendJob.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <cstddef>
#include <vector>

namespace membercare {

inline constexpr int kModeBirthdays = 0;
inline constexpr int kModeAll = -1;
// Any other mode lists the silent members.
inline constexpr int kModeSilent = 1;
inline constexpr int kSilentDays = 30;
inline constexpr int kBirthdayDays = 7;

// The members of a mode as of now: id, mobile, birthday, last change, name.
// Only live members of live customers; the statements carry no typed text.
CString CareStatement(int nMode, const CTime& now);
// Birthdays from today to the sixth day after, by month and day, so the days
// after the year's end are in the window too.
CString BirthdayStatement(const CTime& now);
// Members unchanged since before the start of the day thirty days ago.
CString SilentStatement(const CTime& now);
CString AllMembersStatement();

struct CareRow {
    int nId = 0;
    CString strMobile;
    CString strBirthday;
    CString strReviseAt;
    CString strName;
};
// The rows of a reply, by position; none for a reply without rows.
std::vector<CareRow> CareRows(const Json::Value& reply);

// A mobile of 11 characters or more is taken; shorter ones are skipped.
bool IsUsableMobile(const CString& strMobile);
// The numbers joined by the separator, without a trailing one.
CString JoinNumbers(const std::vector<CString>& numbers, const char16_t* separator);
// The dedicated channel sends only a chosen template: more than five characters.
bool TemplateChosen(const CString& strText);

// The words of the dialog.
inline constexpr const char16_t* kNoMobile = u"没有可用手机号码，请选择有效手机号码";
inline constexpr const char16_t* kNoTemplate = u"请选择短信模板";
inline constexpr const char16_t* kNoBalance = u"余额不足，请充值！";
inline constexpr const char16_t* kSent = u"短信已发送！";
inline constexpr const char16_t* kFailureLog = u"发送短信失败，异常=====";

// What the dialog says after a dedicated send; nMembersSent counts the members
// reached before a failure.
CString OutcomeText(const smssend::SendOutcome& outcome, std::size_t nMembersSent);

} // namespace membercare
