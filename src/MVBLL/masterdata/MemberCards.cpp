// The member cards (VipMember): the checks of names and card numbers, the
// card writers and taking customers over as members.
#include <MVBLL/MemberBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>

#include "MemberSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

namespace {

// The fields of a member record, by position.
enum Field {
    // These positions are the order of the values in the '~'-separated record that callers pass,
    // so they belong to the record's format: moving one makes every reader below take the wrong
    // field.
    kName = 0,
    kCard = 1,
    kContact = 2,
    kTel = 3,
    kBirthday = 4,
    kSex = 5,
    kMobile = 6,
    kFax = 7,
    kQQ = 8,
    kEmail = 9,
    kAddress = 10,
    kLevel = 11,
    kPicture = 12,
    kCustomer = 13,
};
// A record that also names the customer needs positions 0 to 13, hence 14 fields; one that stops
// at the picture needs 0 to 12, hence 13. The writers refuse shorter records, so they can index
// any field up to that point.
constexpr int kFullRecord = 14;
constexpr int kRecordWithoutCustomer = 13;

int SexOf(const CString& text)
{
    // Only the exact text 男 gives 0. Anything else, an empty field included, is stored as 1.
    return text == u"男" ? 0 : 1;
}

// The columns every card update writes: the fields from contact to picture,
// then ActiveDate and LastUpdateDate.
#define CARD_COLUMNS                                                                                                   \
    u"Contact = ?, Tel = ?, Birthday = ?, Sex = ?, Mobile = ?, Fax = ?, QQ = ?, Email = ?, Address = ?, "              \
    u"LevelName = ?, VipBitmap = ?, ActiveDate = ?, LastUpdateDate = ?, Remark = ''"

// sql binds `leading`, then the card columns, then `key`. The rows changed.
int UpdateCard(CppSQLite3DB& db, const char16_t* sql, std::initializer_list<CString> leading, const CStringArray& f,
               const CString& now, const CString& key)
{
    // The placeholders are filled purely by position, so sql must list the leading columns first,
    // then CARD_COLUMNS, then one key in the WHERE clause. With two leading values, contact is
    // parameter 3, sex 6, the two dates 14 and 15, and the key 16.
    CppSQLite3Statement st = db.compileStatement(sql);
    int n = 0;
    for (const CString& value : leading)
        st.bind(++n, value);
    for (const int field : {kContact, kTel, kBirthday})
        st.bind(++n, f[field]);
    // Sex is bound as a number while its neighbours are bound as text, which is why the fields go
    // in two loops around it. The order must match CARD_COLUMNS exactly.
    st.bind(++n, SexOf(f[kSex]));
    for (const int field : {kMobile, kFax, kQQ, kEmail, kAddress, kLevel, kPicture})
        st.bind(++n, f[field]);
    // Bound twice on purpose: ActiveDate and LastUpdateDate each have their own placeholder.
    st.bind(++n, now);
    st.bind(++n, now);
    st.bind(++n, key);
    const int changed = st.execDML();
    st.finalize();
    return changed;
}

} // namespace

// Runs a COUNT(*) statement with the values bound in order and tells whether it found a row. The
// member checks and the level checks both build on it. A failed count also returns true, so a
// caller that must tell "in use" from "could not look" has to pass `failed`, which may be null
// otherwise.
bool CMemberBLL::IsExisted(CppSQLite3DB& db, const char16_t* countSql, std::initializer_list<CString> values,
                           bool* failed)
{
    if (failed)
        *failed = false;
    // A count that could not be made reads as "in use": the writer then refuses
    // rather than writing a second member of a name or card.
    const long long count = mvbll::MemberGuarded(u"IsExisted", -1LL, [&] {
        CppSQLite3Statement st = db.compileStatement(countSql);
        int n = 0;
        for (const CString& value : values)
            st.bind(++n, value);
        CppSQLite3Query row = st.execQuery();
        return row.eof() ? 0LL : row.getInt64Field(0);
    });
    // The fallback of -1 can't come from a real count, so a negative value marks the failure.
    if (count < 0 && failed)
        *failed = true;
    return count < 0 || count >= 1;
}

// Says what stands in the way of a new member: 0 nothing, 1 one member has both name and card, 2
// the name is taken, 3 the card is taken, 4 name and card belong to different members, -1 a count
// failed. With members Li/100 and Wang/200, Li/100 gives 1, Li/200 gives 4, Li/300 gives 2 and
// Zhao/200 gives 3.
int CMemberBLL::IsMemberInfoUsed(CppSQLite3DB& db, CString name, CString code)
{
    bool failed = false;
    bool nameFailed = false;
    const bool nameUsed = IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE MemberName = ?", {name}, &nameFailed);
    // Several members may have no card, imported customers among them, so an empty card is not
    // compared and the name alone decides.
    if (code.IsEmpty())
        return nameFailed ? -1 : (nameUsed ? 2 : 0);
    const bool both =
        IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE MemberName = ? AND MemberCode = ?", {name, code}, &failed);
    bool codeFailed = false;
    const bool codeUsed = IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE MemberCode = ?", {code}, &codeFailed);
    // This must come before the answers are read: a failed count has already set its flag to true
    // and would otherwise pass for a taken name or card.
    if (failed || nameFailed || codeFailed)
        return -1;
    // Tested ahead of the next case, because a single member holding both also makes nameUsed and
    // codeUsed true.
    if (both)
        return 1;
    if (nameUsed && codeUsed)
        return 4;
    return nameUsed ? 2 : (codeUsed ? 3 : 0);
}

// The same check for a member being edited: the row with this ID is left out, so keeping one's own
// name and card is no conflict. The codes differ from IsMemberInfoUsed: 1 means name and card are
// both taken, by one other member or by two, and there is no 4.
int CMemberBLL::doCheckMemberByID(CppSQLite3DB& db, CString name, CString code, CString id)
{
    bool nameFailed = false;
    const bool nameUsed =
        IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE MemberName = ? AND ID <> ?", {name, id}, &nameFailed);
    if (code.IsEmpty())
        return nameFailed ? -1 : (nameUsed ? 2 : 0);
    bool codeFailed = false;
    const bool codeUsed =
        IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE MemberCode = ? AND ID <> ?", {code, id}, &codeFailed);
    if (nameFailed || codeFailed)
        return -1;
    if (nameUsed && codeUsed)
        return 1;
    return nameUsed ? 2 : (codeUsed ? 3 : 0);
}

// Adds a member from a full record. Returns 0 when written, -1 for a short record or a failed
// step, and otherwise the code from IsMemberInfoUsed, so a caller can tell the user which value is
// taken.
int CMemberBLL::InsertMemberInfo(CppSQLite3DB& db, CString record)
{
    CStringArray f;
    if (m_sysBLL.splitString(record, '~', f) < kFullRecord)
        return -1;
    const int used = IsMemberInfoUsed(db, f[kName], f[kCard]);
    // A failed check (-1) leaves here too, so nothing is inserted unless both name and card are
    // known to be free.
    if (used != 0)
        return used;
    CString initials;
    // The initials go into SearchCode, which GetMemberInfo searches beside the name.
    m_sysBLL.GetFirstPY(f[kName], initials);
    const CString now = m_sysBLL.GetTimeNowLong();
    return mvbll::MemberGuarded(u"InsertMemberInfo", -1, [&] {
        // VipCore starts at the literal '0' and Remark at an empty text, so neither has a
        // placeholder. The remaining 18 columns take the 18 values in order, with `now` three
        // times for the creation, active and update dates.
        mvbll::BoundDML(
            db,
            u"INSERT INTO VipMember(CompanyID, MemberName, MemberCode, SearchCode, Contact, Tel, Birthday, "
            u"Sex, Mobile, Fax, QQ, Email, Address, LevelName, VipCore, VipBitmap, CreateDate, ActiveDate, "
            u"LastUpdateDate, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, '')",
            f[kCustomer], f[kName], f[kCard], initials, f[kContact], f[kTel], f[kBirthday], SexOf(f[kSex]), f[kMobile],
            f[kFax], f[kQQ], f[kEmail], f[kAddress], f[kLevel], f[kPicture], now, now, now);
        return 0;
    });
}

// The name is the key here and stays as it is, so SearchCode needs no new value. The result is 0
// even when no member bears the name, since the row count is not passed on.
int CMemberBLL::UpdateMemberInfoByName(CppSQLite3DB& db, CString record)
{
    CStringArray f;
    if (m_sysBLL.splitString(record, '~', f) < kFullRecord)
        return -1;
    const CString now = m_sysBLL.GetTimeNowLong();
    return mvbll::MemberGuarded(u"UpdateMemberInfoByName", -1, [&] {
        UpdateCard(db, u"UPDATE VipMember SET CompanyID = ?, MemberCode = ?, " CARD_COLUMNS u" WHERE MemberName = ?",
                   {f[kCustomer], f[kCard]}, f, now, f[kName]);
        return 0;
    });
}

// The card is the key and the name is written. CompanyID is not touched, so a record without the
// customer field is long enough.
int CMemberBLL::UpdateMemberInfoByCard(CppSQLite3DB& db, CString record)
{
    CStringArray f;
    if (m_sysBLL.splitString(record, '~', f) < kRecordWithoutCustomer)
        return -1;
    const CString now = m_sysBLL.GetTimeNowLong();
    return mvbll::MemberGuarded(u"UpdateMemberInfoByCard", -1, [&] {
        UpdateCard(db, u"UPDATE VipMember SET MemberName = ?, " CARD_COLUMNS u" WHERE MemberCode = ?", {f[kName]}, f,
                   now, f[kCard]);
        return 0;
    });
}

// Edits a member by ID and takes the points ledger along. The ledger knows members by name, so
// oldName must be the name stored before this edit. Returns 0, -1, or a code from
// doCheckMemberByID.
int CMemberBLL::UpdateMemberInfoByID(CppSQLite3DB& db, CString record, CString id, CString oldName)
{
    CStringArray f;
    if (m_sysBLL.splitString(record, '~', f) < kFullRecord)
        return -1;
    const int used = doCheckMemberByID(db, f[kName], f[kCard], id);
    if (used != 0)
        return used;
    CString initials;
    m_sysBLL.GetFirstPY(f[kName], initials);
    const CString now = m_sysBLL.GetTimeNowLong();
    return mvbll::MemberGuarded(u"UpdateMemberInfoByID", -1, [&] {
        // The card and its points move together.
        mvbll::CSavepoint unit(db, u"UpdateMemberInfoByID");
        const int changed = UpdateCard(db,
                                       u"UPDATE VipMember SET CompanyID = ?, MemberName = ?, SearchCode = ?, "
                                       u"MemberCode = ?, " CARD_COLUMNS u" WHERE ID = ?",
                                       {f[kCustomer], f[kName], initials, f[kCard]}, f, now, id);
        // No card of that ID: no points to move (they may be another member's).
        if (changed > 0 && doReSetScorebByMemberUpdate(db, oldName, f[kName], f[kCard]) != 0)
            return -1;
        // Reached only when the card and the points are both done; an earlier return leaves the
        // unit uncommitted, which undoes the card update as well.
        unit.Commit();
        return 0;
    });
}

// Carries a change of a customer's data over to the member card linked by CompanyID. Returns 2
// when no such member is found, otherwise 0 or -1. Level, card number and birthday are left alone.
int CMemberBLL::UpdateMemberInfoCompayID(CppSQLite3DB& db, int companyId, CString name, CString contact, CString mobile,
                                         CString fax, CString email, CString qq, CString address, CString remark,
                                         CString searchCode)
{
    return mvbll::MemberGuarded(u"UpdateMemberInfoCompayID", -1, [&] {
        CString currentName;
        CString currentCode;
        // The stored name and card are fetched before the update overwrites the name, as the
        // ledger rows still stand under the old one.
        if (IsVipMemberByCompayID(db, currentName, currentCode, companyId) == 0)
            return 2;
        mvbll::CSavepoint unit(db, u"UpdateMemberInfoCompayID");
        // The parameters arrive as fax, email, qq, but the statement takes QQ before Email; the
        // values follow the statement.
        mvbll::BoundDML(
            db,
            u"UPDATE VipMember SET MemberName = ?, SearchCode = ?, Contact = ?, Mobile = ?, Fax = ?, QQ = ?, "
            u"Email = ?, Address = ?, Remark = ? WHERE CompanyID = ?",
            name, searchCode, contact, mobile, fax, qq, email, address, remark, companyId);
        return mvbll::KeptWhenDone(unit, doReSetScorebByMemberUpdate(db, currentName, name, currentCode));
    });
}

// Removes the card and its ledger rows in one unit. Ledger rows left behind would count for a
// later member of the same name.
int CMemberBLL::deleteMemberByName(CppSQLite3DB& db, CString name)
{
    return mvbll::MemberGuarded(u"deleteMemberByName", -1, [&] {
        mvbll::CSavepoint unit(db, u"deleteMemberByName");
        mvbll::BoundDML(db, u"DELETE FROM VipMember WHERE MemberName = ?", name);
        return mvbll::KeptWhenDone(unit, deleteScoreByName(db, name));
    });
}

// Copies the active customers (CompanyType '1') that are not yet members. selection 2 takes those
// with a balance other than zero, 3 those with a zero balance, and any other value takes both.
// Returns 0 also when there was nobody to copy.
int CMemberBLL::ImportCustToVipMember(CppSQLite3DB& db, int selection)
{
    CString defaultLevel;
    {
        // The block closes the level query before the insert starts. The first level by ID becomes
        // the level of the new members, and stays empty when no level is defined.
        CString message;
        CppSQLite3Query levels = GetLevelInfoAll(db, message);
        // A null query means the levels could not be read, which stops the import; a query without
        // rows is an ordinary empty table.
        if (levels.isNull())
            return -1;
        if (!levels.eof())
            defaultLevel = levels.getStringField(u"LevelName");
    }
    // A customer already a member, by number or by name, is left out: a second
    // member of one name would share its points.
#define IMPORT_CUSTOMERS                                                                                               \
    u"INSERT INTO VipMember(CompanyID, MemberName, SearchCode, Contact, Tel, Mobile, Fax, QQ, Email, Address, "        \
    u"Remark, Birthday, LevelName, CreateDate, ActiveDate, LastUpdateDate) SELECT CompanyID, CompanyName, "            \
    u"SearchCode, Contact, Tel, Mobile, Fax, QQ, Email, Address, Remark, '1900-01-01', ?1, ?2, ?2, ?2 FROM "           \
    u"Companies c WHERE CompanyType = '1' AND IsSystem = 0 AND IsDisable = 0 AND IsDelete = 0 AND NOT EXISTS "         \
    u"(SELECT 1 FROM VipMember m WHERE m.CompanyID = c.CompanyID OR m.MemberName = c.CompanyName)"
    // A missing CurAmount counts as zero and a text amount is compared as a number: NULL falls
    // under selection 3, '12.50' under 2. The shared part is a macro so that the literals join at
    // compile time. ?1 is the level and ?2 the time, used for three dates.
    const char16_t* sql = selection == 2   ? IMPORT_CUSTOMERS u" AND CAST(IFNULL(CurAmount, 0) AS REAL) <> 0"
                          : selection == 3 ? IMPORT_CUSTOMERS u" AND CAST(IFNULL(CurAmount, 0) AS REAL) = 0"
                                           : IMPORT_CUSTOMERS;
#undef IMPORT_CUSTOMERS
    const CString now = m_sysBLL.GetTimeNowLong();
    return mvbll::MemberGuarded(u"ImportCustToVipMember", -1, [&] {
        mvbll::BoundDML(db, sql, defaultLevel, now);
        return 0;
    });
}
