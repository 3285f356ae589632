/*
 * Builds the member-care queries and turns their replies and send results into what the dialog
 * needs. CareStatement picks one of three statements that share a common select, and CareRows
 * reads the reply by column position, so select and reader must change together. The remaining
 * functions check numbers and templates, join recipients and word the outcome; none of them keeps
 * state.
 */
#include "members/CareRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

namespace membercare {
namespace {

// The column order is the one CareRows reads by index. The text ends inside the where clause, so a
// statement can append "and ..." or go straight to its order by.
constexpr const char16_t* kSelect =
    u"select a.id, a.mobile, a.birthday, a.revise_at as revise_at, b.name as name from members a "
    u"join companies b on b.id = a.company_id where a.is_del = 0 and b.is_del = 0";

constexpr int kMinMobileChars = 11;
constexpr int kMinTemplateChars = 6;

} // namespace

CString BirthdayStatement(const CTime& now)
{
    // Month and day against [today, today + 7 days): across the year's end the window wraps.
    const CString from = now.Format(u"%m-%d");
    const CString to = (now + CTimeSpan(kBirthdayDays, 0, 0, 0)).Format(u"%m-%d");
    // On 10 March the window is '03-10' to '03-17' and both bounds must hold. On 28 December it is
    // '12-28' to '01-04', where no day meets both, so either one is enough.
    const char16_t* joint = from < to ? u"and" : u"or";
    CString sql;
    // The doubled percent signs leave single ones for strftime after Format. The 1900 bound also
    // drops null and empty birthdays.
    sql.Format(u"%s and a.birthday > '1900-01-01' and (strftime('%%m-%%d', a.birthday) >= '%s' %s "
               u"strftime('%%m-%%d', a.birthday) < '%s') order by a.birthday;",
               kSelect, from.GetString(), joint, to.GetString());
    return sql;
}

CString SilentStatement(const CTime& now)
{
    // The time of day is cut to midnight: at 15:00 on 31 May the cut-off is 1 May 00:00:00, so a
    // change made during 1 May is not yet silent.
    const CString cutOff = (now - CTimeSpan(kSilentDays, 0, 0, 0)).Format(u"%Y-%m-%d 00:00:00");
    CString sql;
    sql.Format(u"%s and a.revise_at < '%s' order by a.revise_at;", kSelect, cutOff.GetString());
    return sql;
}

CString AllMembersStatement()
{
    return CString(kSelect) + u" order by b.name;";
}

CString CareStatement(int nMode, const CTime& now)
{
    if (nMode == kModeBirthdays)
        return BirthdayStatement(now);
    if (nMode == kModeAll)
        return AllMembersStatement();
    return SilentStatement(now);
}

std::vector<CareRow> CareRows(const Json::Value& reply)
{
    std::vector<CareRow> rows;
    for (const Json::Value& cells : ReplyRows(reply)) {
        CareRow row;
        row.nId = JsonInt(RowCell(cells, 0));
        row.strMobile = JsonText(RowCell(cells, 1));
        row.strBirthday = JsonText(RowCell(cells, 2));
        row.strReviseAt = JsonText(RowCell(cells, 3));
        row.strName = JsonText(RowCell(cells, 4));
        rows.push_back(row);
    }
    return rows;
}

bool IsUsableMobile(const CString& strMobile)
{
    return strMobile.GetLength() >= kMinMobileChars;
}

CString JoinNumbers(const std::vector<CString>& numbers, const char16_t* separator)
{
    CString joined;
    for (const CString& number : numbers) {
        if (number.IsEmpty())
            continue;
        // Tests the text so far, not the index, so a skipped first entry leaves no leading
        // separator: "", "A", "B" with "," gives "A,B".
        if (!joined.IsEmpty())
            joined += separator;
        joined += number;
    }
    return joined;
}

bool TemplateChosen(const CString& strText)
{
    return strText.GetLength() >= kMinTemplateChars;
}

CString OutcomeText(const smssend::SendOutcome& outcome, std::size_t nMembersSent)
{
    using K = smssend::SendOutcome;
    switch (outcome.kind) {
    case K::Sent:
        return kSent;
    case K::NoBalance:
        return kNoBalance;
    case K::NoAddress:
        return sms::NotConfiguredText();
    case K::BadNumbers:
    case K::OpenFailed:
        return smssend::OutcomeText(outcome, sms::Channel::Dedicated);
    case K::Failed:
        // Only a failed send goes on to the composed text below, which adds the count when some
        // members were already reached.
        break;
    }
    CString text = u"短信发送失败！" + outcome.strReason;
    if (nMembersSent > 0) {
        CString note;
        note.Format(u"已有%d位会员收到短信，未收到的会员仍为勾选。", static_cast<int>(nMembersSent));
        text += note;
    }
    return text;
}

} // namespace membercare
