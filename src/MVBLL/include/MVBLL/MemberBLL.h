// VIP members of the older layout: the member cards (VipMember), their levels
// (VipLevelSet), the SMS templates (SMSTemplet) and the points ledger (VipScores)
// with each member's total in VipMember.VipCore.
//
// Writers answer 0 when their statements ran, -1 on a database error; a writer
// of several statements runs them as one unit and leaves nothing behind when
// it fails. Readers answer an empty query on a database error. Each failure is
// one log line "<method>(): 异常. ".
//
// A member is the customer of the same name: MemberName equals CompanyName, and
// every points row names its member.
#pragma once

#include <MVBLL/SysBLL.h>
#include <platform/CString.h>

#include <initializer_list>

class CppSQLite3DB;
class CppSQLite3Query;

class CMemberBLL {
public:
    CMemberBLL() = default;
    virtual ~CMemberBLL() = default;
    CMemberBLL(const CMemberBLL&) = default;
    CMemberBLL& operator=(const CMemberBLL&) = default;

    // ---- Levels and members: reading ----
    // ID, Level, LevelName, discount, Conversion of every level by ID; on a
    // database error message receives "GetLevelInfoAll,<error>".
    CppSQLite3Query GetLevelInfoAll(CppSQLite3DB& db, CString& message);
    CppSQLite3Query GetLevelIfoByID(CppSQLite3DB& db, int id);
    // Always 0. level "-1" takes the first level by ID; nothing found leaves both outputs.
    int GetLevelnfoByLevel(CppSQLite3DB& db, CString& levelName, CString& discount, CString level);
    // The level's discount text; "1" when there is no such level or on failure.
    CString GetLevelDiscount(CppSQLite3DB& db, CString levelName);
    // Yuan per point: 10 for a level that does not exist, 1 for an empty or zero
    // rate and on failure; never 0.
    int GetLevelConversoin(CppSQLite3DB& db, CString levelName);
    // Members whose name or search code contains name and whose mobile contains mobile.
    CppSQLite3Query GetMemberInfo(CppSQLite3DB& db, CString name, CString mobile);
    CppSQLite3Query GetMemberinfoByName(CppSQLite3DB& db, CString name);
    CppSQLite3Query GetMemberinfoByID(CppSQLite3DB& db, CString id);
    CppSQLite3Query GetMemberList(CppSQLite3DB& db);
    // Members whose birthday falls in the coming seven days, across the year end
    // too; tDayBirthday is the birthday in the year it falls.
    CppSQLite3Query GetMemberByBirthday(CppSQLite3DB& db);
    // Members without activity in the last 30 days.
    CppSQLite3Query GetMemberByLastDate(CppSQLite3DB& db);
    CppSQLite3Query GetSMSTempletInfo(CppSQLite3DB& db, int unused);
    // "" when the member has no level or there is no such member.
    CString GetMemberLevelByName(CppSQLite3DB& db, CString name);
    // The price factor of the member's level; 1 (no discount) without a level.
    double GetMemberDiscount(CppSQLite3DB& db, CString name);
    // Always 0; the first member of the customer, outputs unchanged when none.
    int GetMemberNameByCompanyID(CppSQLite3DB& db, int companyId, CString& name, CString& code);
    // 1 when a member has that name, else 0; discount is 1 unless the member's level gives one.
    int IsVipMemberByCust(CppSQLite3DB& db, CString custName, CString& code, CString& levelName, double& discount);
    int IsVipMemberByCompayID(CppSQLite3DB& db, CString& name, CString& code, int companyId);

    // ---- Checks ----
    // Each answers -1 when it could not count: a failed check never reads as "free".
    // 3 when a level of that name exists, else 0 (the number is not tested).
    int doCheckLevel(CppSQLite3DB& db, int level, CString levelName);
    // 1 when a member has that level.
    int IsLevelUsed(CppSQLite3DB& db, CString levelName);
    // With a card number: 1 one member has both, 4 each is in use, 2 the name, 3 the
    // number, 0 neither. Without: 2 the name is in use, else 0.
    int IsMemberInfoUsed(CppSQLite3DB& db, CString name, CString code);
    // The same answers counting only the members other than that ID (no 4).
    int doCheckMemberByID(CppSQLite3DB& db, CString name, CString code, CString id);

    // ---- Levels and members: writing ----
    // 3 when the level name exists.
    int InsertLevelSet(CppSQLite3DB& db, int level, CString levelName, CString conversion, CString discount,
                       CString remark);
    // Replaces the level row (the level gets a new ID) and moves its members to the new name.
    int UpdateLevelSet(CppSQLite3DB& db, int level, CString levelName, CString conversion, CString discount, int id,
                       CString remark);
    // record: the fields joined with "~" (name, card, contact, tel, birthday, sex,
    // mobile, fax, QQ, e-mail, address, level, picture, customer number).
    // A used name or card answers the IsMemberInfoUsed code.
    int InsertMemberInfo(CppSQLite3DB& db, CString record);
    int UpdateMemberInfoByName(CppSQLite3DB& db, CString record);
    // Needs only the first 13 fields (no customer number).
    int UpdateMemberInfoByCard(CppSQLite3DB& db, CString record);
    // A used name or card answers the doCheckMemberByID code; a new name takes the
    // member's points with it.
    int UpdateMemberInfoByID(CppSQLite3DB& db, CString record, CString id, CString oldName);
    // 2 when the customer has no member.
    int UpdateMemberInfoCompayID(CppSQLite3DB& db, int companyId, CString name, CString contact, CString mobile,
                                 CString fax, CString email, CString qq, CString address, CString remark,
                                 CString searchCode);
    int UpdateMemberLevelName(CppSQLite3DB& db, CString oldName, CString newName);
    int deleteLevelById(CppSQLite3DB& db, int id);
    // The member and its points rows.
    int deleteMemberByName(CppSQLite3DB& db, CString name);
    // Customers that are no member yet become members of the default level:
    // selection 2 only those with arrears, 3 only those without, else all.
    int ImportCustToVipMember(CppSQLite3DB& db, int selection);

    // ---- Points ----
    // Always 0; points from the stored total.
    int GetMemberScore(CppSQLite3DB& db, CString name, int& points);
    // The total from the ledger: earned and adjusted minus spent.
    int GetMemberSocreFromScore(CppSQLite3DB& db, CString name, CString& total);
    int GetMemberSocreFromDoc(CppSQLite3DB& db, CString name, CString document, CString& total);
    CppSQLite3Query GetScoreHistory(CppSQLite3DB& db, CString name);
    // Stores the ledger's total in VipCore.
    int UpdateMemberScore(CppSQLite3DB& db, CString name);
    // Points earned by a document's money; saving the document again replaces
    // them. 2 not a member, 3 the earlier rows could not be removed.
    int AddMoneytoSocre(CppSQLite3DB& db, CString custName, CString document, CString money);
    // Rebuilds the earned rows from the customer's income entries and sales bills. 2 not a member.
    int AddScoreByHistoryDoc(CppSQLite3DB& db, CString custName);
    int InsertScoreExpend(CppSQLite3DB& db, CString name, CString code, CString points, CString remark);
    // An adjustment of the points (may be negative). 2 not a member.
    int AddReSetScoreByName(CppSQLite3DB& db, CString name, CString points);
    // After a rename: spent and adjusted rows follow the new name, earned rows go.
    // The same name only takes the new card number.
    int doReSetScorebByMemberUpdate(CppSQLite3DB& db, CString oldName, CString newName, CString code);
    // Sets the rate of every level.
    int UpDateConversion(CppSQLite3DB& db, CString conversion);
    // Recomputes the member's earned rows at the level's rate.
    int UpdateScoreByConversion(CppSQLite3DB& db, CString name, CString levelName);
    int doCheckandDelDocMent(CppSQLite3DB& db, CString document);
    int deleteScoreByName(CppSQLite3DB& db, CString name);
    int deleteScoreByDocment(CppSQLite3DB& db, CString document, CString name);

private:
    // Whether the counting statement's first value is at least 1. A failed count
    // answers true (in use) and sets *failed.
    bool IsExisted(CppSQLite3DB& db, const char16_t* countSql, std::initializer_list<CString> values,
                   bool* failed = nullptr);

    CSysBLL m_sysBLL;
};
