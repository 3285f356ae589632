// (Placeholder until the member logic is written.)
#include <MVBLL/MemberBLL.h>

#include <platform/CppSQLite3.h>

// Answers a default-constructed query without touching the database or the message, so an empty
// result here comes with no explanation in msg.
CppSQLite3Query CMemberBLL::GetLevelInfoAll(CppSQLite3DB&, CString&) { return {}; }
CppSQLite3Query CMemberBLL::GetLevelIfoByID(CppSQLite3DB&, int) { return {}; }
// The two reference texts aren't written; the caller sees whatever it put in them.
int CMemberBLL::GetLevelnfoByLevel(CppSQLite3DB&, CString&, CString&, CString) { return 0; }
// The discount as text. It agrees with the 1.0 of GetMemberDiscount and IsVipMemberByCust: taken
// as a factor, it leaves 80.00 at 80.00.
CString CMemberBLL::GetLevelDiscount(CppSQLite3DB&, CString) { return u"1"; }
// Being 1 and not 0, the value can be used as a factor or a divisor without changing an amount.
int CMemberBLL::GetLevelConversoin(CppSQLite3DB&, CString) { return 1; }
CppSQLite3Query CMemberBLL::GetMemberInfo(CppSQLite3DB&, CString, CString) { return {}; }
CppSQLite3Query CMemberBLL::GetMemberinfoByName(CppSQLite3DB&, CString) { return {}; }
CppSQLite3Query CMemberBLL::GetMemberinfoByID(CppSQLite3DB&, CString) { return {}; }
CppSQLite3Query CMemberBLL::GetMemberList(CppSQLite3DB&) { return {}; }
CppSQLite3Query CMemberBLL::GetMemberByBirthday(CppSQLite3DB&) { return {}; }
CppSQLite3Query CMemberBLL::GetMemberByLastDate(CppSQLite3DB&) { return {}; }
CppSQLite3Query CMemberBLL::GetSMSTempletInfo(CppSQLite3DB&, int) { return {}; }
CString CMemberBLL::GetMemberLevelByName(CppSQLite3DB&, CString) { return {}; }
double CMemberBLL::GetMemberDiscount(CppSQLite3DB&, CString) { return 1.0; }
// Answers 0 and leaves both reference texts as the caller set them, so they need a value before
// the call.
int CMemberBLL::GetMemberNameByCompanyID(CppSQLite3DB&, int, CString&, CString&) { return 0; }
int CMemberBLL::IsVipMemberByCust(CppSQLite3DB&, CString, CString&, CString&, double& discount)
{
    // Set before returning, so a caller that passes an uninitialised double still reads a defined,
    // neutral value. The two texts are not written.
    discount = 1.0;
    return 0;
}
int CMemberBLL::IsVipMemberByCompayID(CppSQLite3DB&, CString&, CString&, int) { return 0; }
// This check and the three after it answer -1, not 0. As a condition -1 counts as true in C++, so
// callers have to compare with the number and not test it like a bool.
int CMemberBLL::doCheckLevel(CppSQLite3DB&, int, CString) { return -1; }
int CMemberBLL::IsLevelUsed(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::IsMemberInfoUsed(CppSQLite3DB&, CString, CString) { return -1; }
int CMemberBLL::doCheckMemberByID(CppSQLite3DB&, CString, CString, CString) { return -1; }
// The writers from here on answer -1, the value the partner class uses for failure, and run no
// statement; a caller must not go on as if a row had been stored.
int CMemberBLL::InsertLevelSet(CppSQLite3DB&, int, CString, CString, CString, CString) { return -1; }
int CMemberBLL::UpdateLevelSet(CppSQLite3DB&, int, CString, CString, CString, int, CString) { return -1; }
int CMemberBLL::InsertMemberInfo(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::UpdateMemberInfoByName(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::UpdateMemberInfoByCard(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::UpdateMemberInfoByID(CppSQLite3DB&, CString, CString, CString) { return -1; }
int CMemberBLL::UpdateMemberInfoCompayID(CppSQLite3DB&, int, CString, CString, CString, CString, CString, CString,
                                         CString, CString, CString)
{
    return -1;
}
int CMemberBLL::UpdateMemberLevelName(CppSQLite3DB&, CString, CString) { return -1; }
int CMemberBLL::deleteLevelById(CppSQLite3DB&, int) { return -1; }
int CMemberBLL::deleteMemberByName(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::ImportCustToVipMember(CppSQLite3DB&, int) { return -1; }
// Answers 0 without writing the int, so the caller's variable needs a starting value. The two
// score look-ups that follow answer -1 instead.
int CMemberBLL::GetMemberScore(CppSQLite3DB&, CString, int&) { return 0; }
int CMemberBLL::GetMemberSocreFromScore(CppSQLite3DB&, CString, CString&) { return -1; }
int CMemberBLL::GetMemberSocreFromDoc(CppSQLite3DB&, CString, CString, CString&) { return -1; }
// No rows and no failure value: a caller can't tell this from a member without history.
CppSQLite3Query CMemberBLL::GetScoreHistory(CppSQLite3DB&, CString) { return {}; }
int CMemberBLL::UpdateMemberScore(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::AddMoneytoSocre(CppSQLite3DB&, CString, CString, CString) { return -1; }
int CMemberBLL::AddScoreByHistoryDoc(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::InsertScoreExpend(CppSQLite3DB&, CString, CString, CString, CString) { return -1; }
int CMemberBLL::AddReSetScoreByName(CppSQLite3DB&, CString, CString) { return -1; }
int CMemberBLL::doReSetScorebByMemberUpdate(CppSQLite3DB&, CString, CString, CString) { return -1; }
int CMemberBLL::UpDateConversion(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::UpdateScoreByConversion(CppSQLite3DB&, CString, CString) { return -1; }
int CMemberBLL::doCheckandDelDocMent(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::deleteScoreByName(CppSQLite3DB&, CString) { return -1; }
int CMemberBLL::deleteScoreByDocment(CppSQLite3DB&, CString, CString) { return -1; }
// Answers true and also raises the failure flag, so a caller that ignores the flag takes the entry
// as existing. Callers that need to tell the two apart have to pass failed and look at it first.
bool CMemberBLL::IsExisted(CppSQLite3DB&, const char16_t*, std::initializer_list<CString>, bool* failed)
{
    // The flag is optional: a null pointer is skipped and the answer stays the same.
    if (failed)
        *failed = true;
    return true;
}
