// Members and their levels over older-layout files, on both number declarations.
#include "MembersFixture.h"

#include <MVBLL/MemberRules.h>

#include <OlderLayoutRows.h>

#include <platform/Time.h>

namespace oxa::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own. The instantiation
// at the end then runs them against the file variants that BothNumberColumns() lists.
class LegacyMembers : public MembersStore {};

// One text for the whole table, such as "2:Silver:0.95:20" for one row. The inner ORDER BY fixes
// the sequence in which group_concat meets the rows. A NULL in one of the four columns would make
// that row's text NULL, and group_concat would leave the row out.
constexpr const char16_t* kRowsOfLevels =
    u"SELECT group_concat(ID || ':' || LevelName || ':' || discount || ':' || Conversion, ' ') FROM (SELECT * FROM "
    u"VipLevelSet ORDER BY ID)";
// IFNULL keeps members without a level in the list: 丁 shows up as "丁:". Without it the
// concatenation would be NULL and the member would silently be missing.
constexpr const char16_t* kLevelsOfMembers =
    u"SELECT group_concat(MemberName || ':' || IFNULL(LevelName, ''), ' ') FROM (SELECT * FROM VipMember ORDER BY ID)";

TEST_P(LegacyMembers, LevelsGiveRatesAndDiscountsAndAMemberWithoutLevelPaysFullPrice)
{
    // The arguments are name, level number, discount and conversion. The three levels cover a
    // complete row, one with an empty discount and a zero conversion, and one with an empty
    // conversion.
    AddLevel(u"金卡", 1, u"0.9", u"25");
    AddLevel(u"银卡", 2, u"", u"0");
    AddLevel(u"铜卡", 3, u"1", u"");
    AddMember(u"张三", u"K001", u"金卡");
    AddMember(u"李四", u"K002");
    AddMember(u"王五", u"K003", u"银卡");
    // No level of this name is added, so the member points at a level the table does not hold.
    AddMember(u"赵六", u"K004", u"已停用");

    // Two different defaults are pinned here. A stored level with conversion "0" or "" answers 1,
    // while an unknown level answers 10 with discount "1". A stored empty discount comes back
    // empty, so code that calculates with this text has to handle that itself.
    const struct {
        const char16_t* level;
        int rate;
        const char* discount;
    } levels[] = {{u"金卡", 25, "0.9"}, {u"银卡", 1, ""}, {u"铜卡", 1, "1"}, {u"不存在", 10, "1"}};
    for (const auto& c : levels) {
        SCOPED_TRACE(Utf8(c.level));
        EXPECT_EQ(members.GetLevelConversoin(db(), c.level), c.rate);
        EXPECT_EQ(Utf8(members.GetLevelDiscount(db(), c.level)), c.discount);
    }

    // No level, an empty discount, a level gone or no such member: factor 1, never 0.
    const struct {
        const char16_t* name;
        double discount;
        // What IsVipMemberByCust returns: 1 for a member, 0 for a name nobody has.
        int member;
        const char* card;
    } people[] = {{u"张三", 0.9, 1, "K001"},
                  {u"李四", 1.0, 1, "K002"},
                  {u"王五", 1.0, 1, "K003"},
                  {u"赵六", 1.0, 1, "K004"},
                  {u"路人", 1.0, 0, "unchanged"}};
    for (const auto& c : people) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_DOUBLE_EQ(members.GetMemberDiscount(db(), c.name), c.discount);
        CString card = u"unchanged";
        CString level;
        // Starts at a value no case expects, so a call that leaves the discount alone is noticed.
        // For 路人 the discount is set to 1 although the card keeps its "unchanged".
        double discount = 7;
        EXPECT_EQ(members.IsVipMemberByCust(db(), c.name, card, level, discount), c.member);
        EXPECT_DOUBLE_EQ(discount, c.discount);
        EXPECT_EQ(Utf8(card), c.card);
    }

    // "-1" answers 金卡, here the first level both by number and by row. "9" matches nothing and
    // leaves both texts as they were.
    const struct {
        const char16_t* level;
        const char* name;
        const char* discount;
    } byLevel[] = {{u"-1", "金卡", "0.9"}, {u"2", "银卡", ""}, {u"9", "before", "before"}};
    for (const auto& c : byLevel) {
        SCOPED_TRACE(Utf8(c.level));
        CString name = u"before";
        CString discount = u"before";
        // The result is 0 even when no level matches, so a caller can tell a miss only by the
        // texts that did not change.
        EXPECT_EQ(members.GetLevelnfoByLevel(db(), name, discount, c.level), 0);
        EXPECT_EQ(Utf8(name), c.name);
        EXPECT_EQ(Utf8(discount), c.discount);
    }
}

TEST_P(LegacyMembers, BirthdaysOfTheComingWeekReachAcrossTheYearEnd)
{
    AddMember(u"六月", u"K1", {}, 0, u"1988-06-10");
    AddMember(u"一月", u"K2", {}, 0, u"1990-01-02");
    AddMember(u"年末", u"K3", {}, 0, u"1985-12-30");
    // By month and day 1 January falls into both weeks across the year end below, yet neither
    // lists this member: 1900-01-01 counts as "birthday unknown". The customer import writes the
    // same date.
    AddMember(u"未知", u"K4", {}, 0, u"1900-01-01");
    AddMember(u"五日", u"K5", {}, 0, u"1975-01-05");

    // The week starts on the given day and ends seven days later, with the time of day dropped: 28
    // December gives 4 January of the next year, and 23:30 on 4 June still gives 11 June.
    EXPECT_EQ(Utf8(mvbll::BirthdayWeekFrom(CTime(2026, 12, 28, 9, 0, 0)).from), "2026-12-28");
    EXPECT_EQ(Utf8(mvbll::BirthdayWeekFrom(CTime(2026, 12, 28, 9, 0, 0)).until), "2027-01-04");
    EXPECT_EQ(Utf8(mvbll::BirthdayWeekFrom(CTime(2026, 6, 4, 23, 30, 0)).until), "2026-06-11");

    // "from" belongs to the week and "until" does not: 10 June is missing from the week ending
    // that day and present in the one starting then. The last row shows the order, by full date of
    // birth and not by the coming day: 1975, 1985, 1990 puts 5 January before 30 December.
    const struct {
        const char16_t* from;
        const char16_t* until;
        const char* listed; // name:tDayBirthday, by Birthday
    } weeks[] = {
        {u"2026-06-03", u"2026-06-10", ""},
        {u"2026-06-04", u"2026-06-11", "六月:2026-06-10"},
        {u"2026-06-10", u"2026-06-17", "六月:2026-06-10"},
        {u"2026-06-11", u"2026-06-18", ""},
        {u"2026-12-28", u"2027-01-04", "年末:2026-12-30|一月:2027-01-02"},
        {u"2026-12-30", u"2027-01-06", "五日:2027-01-05|年末:2026-12-30|一月:2027-01-02"},
    };
    for (const auto& w : weeks) {
        SCOPED_TRACE(Utf8(w.from));
        // Fixed dates go in here, so these cases give the same answer on whatever day the tests
        // run.
        CppSQLite3Query rows = mvbll::QueryBirthdaysIn(db(), {w.from, w.until});
        std::string listed;
        for (; !rows.eof(); rows.nextRow())
            listed += (listed.empty() ? "" : "|") + Utf8(rows.getStringField(u"MemberName")) + ":" +
                      Utf8(rows.getStringField(u"tDayBirthday"));
        EXPECT_EQ(listed, w.listed);
    }

    // Today's week, with birthdays two and nine days ahead (born in a leap year, so any day exists).
    const CTime now = CTime::GetCurrentTime();
    const CTime soon(now.GetTime() + 2 * 86400);
    // Nine days ahead lies beyond the seven-day week, so this member must be missing.
    const CTime later(now.GetTime() + 9 * 86400);
    AddMember(u"快到", u"K6", {}, 0, soon.Format(u"1980-%m-%d"));
    AddMember(u"还早", u"K7", {}, 0, later.Format(u"1980-%m-%d"));
    CppSQLite3Query due = members.GetMemberByBirthday(db());
    ASSERT_FALSE(due.isNull());
    std::string names;
    for (; !due.eof(); due.nextRow()) {
        names += Utf8(due.getStringField(u"MemberName")) + " ";
        // The five members with fixed dates are still in the file and may be due as well,
        // depending on today: on 8 June 六月 would be listed too. That is why single names are
        // looked for and the whole list is not compared.
        if (CString(due.getStringField(u"MemberName")) == u"快到") {
            // tDayBirthday carries the year of the coming birthday, not the year of birth 1980.
            EXPECT_EQ(Utf8(due.getStringField(u"tDayBirthday")), Utf8(soon.Format(u"%Y-%m-%d")));
        }
    }
    EXPECT_NE(names.find("快到"), std::string::npos) << names;
    EXPECT_EQ(names.find("还早"), std::string::npos) << names;
}

TEST_P(LegacyMembers, MembersInactiveForThirtyDaysAreListedOldestFirst)
{
    const CTime now = CTime::GetCurrentTime();
    // Gives a stored timestamp for so many days before now. The LL suffix makes the product of
    // days and seconds a 64-bit one, like the time it is taken from.
    const auto daysAgo = [&](int days) { return CTime(now.GetTime() - days * 86400LL).Format(u"%Y-%m-%d %H:%M:%S"); };
    // 5 days is inside the thirty, 40 and 90 are outside. 久违 is added before 更久, so a result in
    // order of insertion would not pass.
    AddMember(u"最近", u"K1", {}, 0, u"1980-01-01", daysAgo(5));
    AddMember(u"久违", u"K2", {}, 0, u"1980-01-01", daysAgo(40));
    AddMember(u"更久", u"K3", {}, 0, u"1980-01-01", daysAgo(90));
    EXPECT_EQ(Joined(members.GetMemberByLastDate(db()), u"MemberName"), "更久|久违");
}

// A full record has fourteen fields, the last being the company number. Insert, update by name and
// update by ID refuse a record without it; the update by card accepts it and leaves the stored
// number alone.
TEST_P(LegacyMembers, ARecordOfThirteenFieldsUpdatesByCardOnly)
{
    AddLevel(u"金卡", 1, u"0.9", u"10");
    // The order is name, card, contact, telephone, birthday, sex, mobile, fax, QQ, e-mail,
    // address, level, picture, company number. A writer picks the fields by position, so a shifted
    // list would land in the wrong columns.
    const CString full = Record({u"张三", u"K001", u"老张", u"0571-1", u"1988-06-10", u"女", u"138", u"fax", u"qq1",
                                 u"a@b.c", u"杭州", u"金卡", u"pic", u"7"});
    ASSERT_EQ(members.InsertMemberInfo(db(), full), 0);
    // Also checks what the record does not carry: a search code is filled in, VipCore starts at 0,
    // and the three dates are equal and 19 characters long. Sex 女 is stored as 1. Remark must be
    // an empty text, since a NULL would turn the whole line into NULL.
    EXPECT_EQ(Text(u"SELECT CompanyID || '|' || MemberName || '|' || MemberCode || '|' || (SearchCode <> '') || '|' "
                   u"|| Contact || '|' || Tel || '|' || Birthday || '|' || Sex || '|' || Mobile || '|' || Fax || '|' "
                   u"|| QQ || '|' || Email || '|' || Address || '|' || LevelName || '|' || VipCore || '|' || "
                   u"VipBitmap || '|' || (CreateDate = ActiveDate AND ActiveDate = LastUpdateDate) || '|' || "
                   u"length(CreateDate) || '|' || Remark FROM VipMember"),
              "7|张三|K001|1|老张|0571-1|1988-06-10|1|138|fax|qq1|a@b.c|杭州|金卡|0|pic|1|19|");

    // Carries the card K001 of the stored member, which is the key of the update below; every
    // other field that is not empty differs from what is stored.
    const CString thirteen = Record(
        {u"张三丰", u"K001", u"张真人", u"0571-2", u"1960-01-01", u"男", u"139", u"", u"", u"", u"武当", u"", u""});
    EXPECT_EQ(members.InsertMemberInfo(
                  db(), Record({u"李四", u"K002", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""})),
              -1);
    EXPECT_EQ(members.UpdateMemberInfoByName(db(), thirteen), -1);
    EXPECT_EQ(members.UpdateMemberInfoByID(db(), thirteen, u"1", u"张三"), -1);
    // Still the one member from the first insert, so the refused record of 李四 left no row.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipMember"), 1);

    // Gives the update something visible to overwrite: an old ActiveDate, which must become equal
    // to LastUpdateDate again, and a remark, which must end up empty.
    store.Exec(u"UPDATE VipMember SET ActiveDate = '2000-01-01 00:00:00', Remark = 'x'");
    ASSERT_EQ(members.UpdateMemberInfoByCard(db(), thirteen), 0);
    // Company 7 survives because thirteen fields have no place for it. The empty level field is
    // written as it is and takes 金卡 away from the member.
    EXPECT_EQ(Text(u"SELECT CompanyID || '|' || MemberName || '|' || Contact || '|' || Sex || '|' || Address || '|' "
                   u"|| LevelName || '|' || (ActiveDate = LastUpdateDate) || '|' || Remark FROM VipMember"),
              "7|张三丰|张真人|0|武当||1|");
}

TEST_P(LegacyMembers, NamesAndCardsInUseAreToldApartAndRefused)
{
    // The row number of 张三 is kept as text, because the checks and updates by ID take it in that
    // form.
    const int zhang = AddMember(u"张三", u"K001");
    AddMember(u"李四", u"K002");
    CString zhangId;
    zhangId.Format(u"%d", zhang);

    const struct {
        const char16_t* name;
        const char16_t* card;
        // 0 means both are free, 1 that one member has both, 2 that the name is taken, 3 that the
        // card is taken, 4 that name and card belong to two different members. An empty card
        // leaves the name alone to decide.
        int used;   // IsMemberInfoUsed
        // The same codes with 张三 left out of the count. 张三/K002 drops from 4 to 3, because his own
        // name no longer counts, and 李四/K001 drops from 4 to 2, because the card is his own.
        int others; // doCheckMemberByID, counting all but 张三
    } cases[] = {
        {u"张三", u"K001", 1, 0}, {u"张三", u"K002", 4, 3}, {u"张三", u"K999", 2, 0}, {u"王五", u"K001", 3, 0},
        {u"王五", u"K999", 0, 0}, {u"李四", u"K002", 1, 1}, {u"李四", u"K001", 4, 2}, {u"张三", u"", 2, 0},
        {u"李四", u"", 2, 2},     {u"王五", u"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.name) + u"/" + c.card));
        EXPECT_EQ(members.IsMemberInfoUsed(db(), c.name, c.card), c.used);
        EXPECT_EQ(members.doCheckMemberByID(db(), c.name, c.card, zhangId), c.others);
    }

    // Fourteen fields with company number "0", so that the refusals below come from the name or
    // card and not from a short record.
    const auto record = [](const char16_t* name, const char16_t* card) {
        return Record({name, card, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"0"});
    };
    // The writers hand on the code of the check they make first: 2 for the name, 3 for the card.
    EXPECT_EQ(members.InsertMemberInfo(db(), record(u"张三", u"K009")), 2);
    EXPECT_EQ(members.InsertMemberInfo(db(), record(u"王五", u"K001")), 3);
    // Gives 张三's row the name of 李四 and its own card K001. His own card does not count, the
    // foreign name does, hence 2.
    EXPECT_EQ(members.UpdateMemberInfoByID(db(), record(u"李四", u"K001"), zhangId, u"张三"), 2);
    EXPECT_EQ(Text(u"SELECT group_concat(MemberName || ':' || MemberCode, ' ') FROM VipMember"), "张三:K001 李四:K002");
}

// A check that cannot read must not answer "free", or a writer would go on to store a duplicate.
// The checks give -1, and the writers treat that as a refusal.
TEST_P(LegacyMembers, AFailedCheckCountsAsInUseAndTheWriterRefuses)
{
    AddMember(u"张三", u"K001");
    AddLevel(u"金卡", 1, u"0.9", u"10");
    const CString record = Record({u"王五", u"K005", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"0"});

    FailReadsOf(u"VipMember");
    EXPECT_EQ(members.IsMemberInfoUsed(db(), u"王五", u"K005"), -1);
    EXPECT_EQ(members.IsMemberInfoUsed(db(), u"王五", u""), -1);
    EXPECT_EQ(members.doCheckMemberByID(db(), u"王五", u"K005", u"1"), -1);
    // Fails together with reads of VipMember: whether a level is used is looked up among the
    // members.
    EXPECT_EQ(members.IsLevelUsed(db(), u"金卡"), -1);
    EXPECT_EQ(members.InsertMemberInfo(db(), record), -1);
    EXPECT_EQ(members.UpdateMemberInfoByID(db(), record, u"1", u"张三"), -1);
    RestoreReadsOf(u"VipMember");
    // From here on members can be read again and levels cannot, so the next two refusals come from
    // the check on the level table.
    FailReadsOf(u"VipLevelSet");
    EXPECT_EQ(members.doCheckLevel(db(), 2, u"银卡"), -1);
    EXPECT_EQ(members.InsertLevelSet(db(), 2, u"银卡", u"10", u"1", u""), -1);
    RestoreReadsOf(u"VipLevelSet");

    // The checks refused: no writer got as far as its statement.
    EXPECT_EQ(Text(u"SELECT group_concat(MemberName, ' ') FROM VipMember"), "张三");
    EXPECT_EQ(Text(u"SELECT group_concat(LevelName, ' ') FROM VipLevelSet"), "金卡");
    // A log line begins with the method that met the failure. The check's name must be there and
    // the writers' names must not, which shows where each call stopped.
    const std::string lines = log.All();
    EXPECT_NE(lines.find("IsExisted(): 异常. "), std::string::npos) << lines;
    EXPECT_EQ(lines.find("InsertMemberInfo(): 异常. "), std::string::npos) << lines;
    EXPECT_EQ(lines.find("InsertLevelSet(): 异常. "), std::string::npos) << lines;

    // The same questions answer 0 once reads work again, so the -1 came from the failed read and
    // not from the data.
    EXPECT_EQ(members.IsMemberInfoUsed(db(), u"王五", u"K005"), 0);
    EXPECT_EQ(members.IsLevelUsed(db(), u"金卡"), 0);
}

// Members refer to a level by its name, so a new name has to reach them together with the level
// row. If one of the two writes were kept without the other, members would point at a level that
// does not exist.
TEST_P(LegacyMembers, RenamingALevelMovesItsMembersInOneUnit)
{
    const int gold = AddLevel(u"Gold", 1, u"0.9", u"10");
    AddLevel(u"Silver", 2, u"0.95", u"20");
    AddMember(u"甲", u"K1", u"Gold");
    AddMember(u"乙", u"K2", u"Gold");
    AddMember(u"丙", u"K3", u"Silver");
    AddMember(u"丁", u"K4");

    // After the level number come the new name, the conversion, the discount and the row to be
    // replaced; conversion stands before discount, the reverse of AddLevel.
    ASSERT_EQ(members.UpdateLevelSet(db(), 1, u"Platinum", u"25", u"0.8", gold, u""), 0);
    const int platinum = store.Scalar(u"SELECT ID FROM VipLevelSet WHERE LevelName = 'Platinum'");
    // gold + 1 is the row of Silver. The update replaces the row instead of changing it in place,
    // so a row number remembered from before is stale afterwards.
    EXPECT_GT(platinum, gold + 1); // a new row number
    EXPECT_EQ(Text(kRowsOfLevels), "2:Silver:0.95:20 " + std::to_string(platinum) + ":Platinum:0.8:25");
    EXPECT_EQ(Text(kLevelsOfMembers), "甲:Platinum 乙:Platinum 丙:Silver 丁:");
    // The level number passed as the first value is kept in TotalScores.
    EXPECT_EQ(store.Scalar(u"SELECT TotalScores FROM VipLevelSet WHERE LevelName = 'Platinum'"), 1);

    const std::string levelsBefore = Text(kRowsOfLevels);
    // Another level's name: refused, the level stays where and as it was.
    EXPECT_EQ(members.UpdateLevelSet(db(), 1, u"Silver", u"25", u"0.8", platinum, u""), 3);
    EXPECT_EQ(Text(kRowsOfLevels), levelsBefore);
    // The members' move fails: the old row comes back.
    store.FailNthWrite(u"VipMember", 1, WriteKind::Update);
    EXPECT_EQ(members.UpdateLevelSet(db(), 1, u"Diamond", u"25", u"0.8", platinum, u""), -1);
    store.ClearPlantedFailures();
    // The compared text contains the row number, so it shows that the old row itself is back and
    // not a new one with the same values.
    EXPECT_EQ(Text(kRowsOfLevels), levelsBefore);
    EXPECT_EQ(Text(kLevelsOfMembers), "甲:Platinum 乙:Platinum 丙:Silver 丁:");

    // A level may keep its own name; a row that is not there moves no member.
    ASSERT_EQ(members.UpdateLevelSet(db(), 1, u"Platinum", u"25", u"0.7", platinum, u""), 0);
    // For a row that does not exist the call still answers 0 and adds the level: Bronze appears in
    // the list below.
    ASSERT_EQ(members.UpdateLevelSet(db(), 3, u"Bronze", u"5", u"1", 999, u""), 0);
    EXPECT_EQ(Text(kLevelsOfMembers), "甲:Platinum 乙:Platinum 丙:Silver 丁:");
    EXPECT_EQ(Text(u"SELECT group_concat(LevelName || ':' || discount, ' ') FROM (SELECT * FROM VipLevelSet ORDER "
                   u"BY ID)"),
              "Silver:0.95 Platinum:0.7 Bronze:1");
    EXPECT_EQ(members.IsLevelUsed(db(), u"Platinum"), 1);
    EXPECT_EQ(members.IsLevelUsed(db(), u"Bronze"), 0);
}

// The customers the import chooses from; answers nothing.
void AddImportCustomers(CppSQLite3DB& db)
{
    // The sequence matters: the tests expect the numbers 3, 4 and 7 for 客户甲, 客户乙 and 客户戊. 丙 is
    // disabled and 丁 is a supplier, so neither may be imported.
    AddPartner(db, {.name = u"客户甲"});
    AddPartner(db, {.name = u"客户乙", .initAmount = 50, .curAmount = 50});
    AddPartner(db, {.name = u"客户丙", .disabled = true});
    AddPartner(db, {.name = u"供应商丁", .type = 2, .curAmount = 10});
    AddPartner(db, {.name = u"客户戊", .curAmount = 5});
}

TEST_P(LegacyMembers, TheImportTakesEachCustomerOverOnce)
{
    AddLevel(u"普通", 1, u"1", u"10");
    AddLevel(u"高级", 2, u"0.9", u"5");
    AddImportCustomers(db());
    AddMember(u"客户戊", u"K5"); // a member of that name already, tied to no customer number
    // Imported members are picked out by their NULL card, because those made with AddMember have
    // one. The last part is 1 when both dates were written with the same time.
    const CString imported = u"SELECT group_concat(MemberName || ':' || CompanyID || ':' || LevelName || ':' || "
                             u"Birthday || ':' || (CreateDate = LastUpdateDate), ' ') FROM (SELECT * FROM VipMember "
                             u"WHERE MemberCode IS NULL ORDER BY ID)";

    ASSERT_EQ(members.ImportCustToVipMember(db(), 1), 0);
    const std::string first = Text(imported);
    // 客户戊 is passed over because a member of that name exists, although that member is tied to no
    // customer. The others get the level 普通.
    EXPECT_EQ(first, "客户甲:3:普通:1900-01-01:1 客户乙:4:普通:1900-01-01:1");
    ASSERT_EQ(members.ImportCustToVipMember(db(), 1), 0);
    EXPECT_EQ(Text(imported), first);
    // The member added by hand and the two imported ones; the second run added nobody.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipMember"), 3);

    // With and without arrears, each on a file of its own; no level gives an empty one.
    const struct {
        // 2 takes customers whose current amount is not zero (乙 with 50, 戊 with 5), 3 those at
        // zero (甲), and 9 takes all three.
        int selection;
        const char* members;
    } selections[] = {{2, "客户乙:4::1900-01-01:1 客户戊:7::1900-01-01:1"},
                      {3, "客户甲:3::1900-01-01:1"},
                      {9, "客户甲:3::1900-01-01:1 客户乙:4::1900-01-01:1 客户戊:7::1900-01-01:1"}};
    for (const auto& s : selections) {
        SCOPED_TRACE(s.selection);
        // A fresh file for each selection, because names imported in an earlier round would be
        // passed over in the next. 客户戊 is imported here, as no member has that name yet.
        OlderLayoutStore other(Presets::Built, GetParam());
        AddImportCustomers(other.db());
        ASSERT_EQ(members.ImportCustToVipMember(other.db(), s.selection), 0);
        EXPECT_EQ(Utf8(other.ScalarText(imported)), s.members);
    }
}

TEST_P(LegacyMembers, DeletingAMemberTakesItsPointsAlong)
{
    AddMember(u"张三", u"K001");
    AddMember(u"李四", u"K002");
    store.Exec(u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Scores) VALUES "
               u"('张三', 'K001', 'XSD1', 0, 12), ('李四', 'K002', 'XSD2', 0, 3)");
    // Members and owners of points in one text, split by "/". Both lists must hold a name, since a
    // NULL on either side makes the whole text NULL; 李四 stays in both for that reason.
    const CString left = u"SELECT (SELECT group_concat(MemberName, ' ') FROM VipMember) || '/' || (SELECT "
                         u"group_concat(MemberName, ' ') FROM VipScores)";

    // The points cannot be deleted, so the member must stay too. Otherwise one of the two tables
    // would still name 张三 after the other had let him go.
    store.FailNthWrite(u"VipScores", 1, WriteKind::Delete);
    EXPECT_EQ(members.deleteMemberByName(db(), u"张三"), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Text(left), "张三 李四/张三 李四");
    ASSERT_EQ(members.deleteMemberByName(db(), u"张三"), 0);
    EXPECT_EQ(Text(left), "李四/李四");
}

TEST_P(LegacyMembers, ListsAndLookUps)
{
    AddMember(u"张三", u"K001");
    AddMember(u"李四", u"K002", {}, 9);
    AddMember(u"下_划线", u"K003");
    store.Exec(u"UPDATE VipMember SET SearchCode = 'ZS', Mobile = '13800001111' WHERE MemberName = '张三'");
    store.Exec(u"UPDATE VipMember SET SearchCode = 'LS', Mobile = NULL WHERE MemberName = '李四'");
    store.Exec(u"UPDATE VipMember SET SearchCode = 'XHX', Mobile = '139' WHERE MemberName = '下_划线'");

    // The first text is looked for in the name and in the search code, without regard to case
    // ("zs" finds ZS). A second text must match the mobile as well. An empty text does not filter,
    // so the first row lists 李四 despite his NULL mobile, while "1" in the last row cannot match
    // it.
    const struct {
        const char16_t* name;
        const char16_t* mobile;
        const char* found;
    } filters[] = {{u"", u"", "李四|下_划线|张三"},
                   {u"zs", u"", "张三"},
                   {u"三", u"1111", "张三"},
                   {u"", u"138", "张三"},
                   {u"_", u"", "下_划线"}, // a literal "_", no wildcard
                   {u"%", u"", ""},        // cleaned into "％", which no name has
                   {u"李", u"1", ""}};
    for (const auto& f : filters) {
        SCOPED_TRACE(Utf8(CString(f.name) + u"/" + f.mobile));
        EXPECT_EQ(Joined(members.GetMemberInfo(db(), f.name, f.mobile), u"MemberName"), f.found);
    }
    // The expected order is read from the file with the same ORDER BY, so the test does not depend
    // on how Chinese names sort.
    EXPECT_EQ(Joined(members.GetMemberList(db()), u"MemberCode"),
              Joined(db().execQuery(u"SELECT MemberCode FROM VipMember ORDER BY MemberName"), u"MemberCode"));
    EXPECT_EQ(Joined(members.GetMemberinfoByName(db(), u"李四"), u"MemberCode"), "K002");
    EXPECT_EQ(Joined(members.GetMemberinfoByID(db(), u"1"), u"MemberName"), "张三");
    EXPECT_EQ(Utf8(members.GetMemberLevelByName(db(), u"无名")), "");

    CString name = u"none";
    CString card = u"none";
    // Nobody has company number 8, yet the result is 0 and both texts keep "none".
    // IsVipMemberByCompayID tells the two cases apart by its result, 0 or 1.
    EXPECT_EQ(members.GetMemberNameByCompanyID(db(), 8, name, card), 0);
    EXPECT_EQ(Utf8(name + u"/" + card), "none/none");
    EXPECT_EQ(members.IsVipMemberByCompayID(db(), name, card, 8), 0);
    EXPECT_EQ(members.IsVipMemberByCompayID(db(), name, card, 9), 1);
    EXPECT_EQ(Utf8(name + u"/" + card), "李四/K002");

    store.Exec(u"INSERT INTO SMSTemplet(tittle) VALUES ('生日'), ('促销')");
    EXPECT_EQ(Joined(members.GetSMSTempletInfo(db(), 0), u"tittle"),
              Utf8(store.ScalarText(
                  u"SELECT group_concat(tittle, '|') FROM (SELECT tittle FROM SMSTemplet ORDER BY tittle)")));

    // A successful call leaves the message alone, so text in it from an earlier call is no sign of
    // failure.
    CString message = u"kept";
    EXPECT_FALSE(members.GetLevelInfoAll(db(), message).isNull());
    EXPECT_EQ(Utf8(message), "kept");
    // Comes last because the rest of the test has no level table any more. A failed read gives a
    // null query, which is not the same as a query without rows, and puts the method's name at the
    // start of the message.
    store.Exec(u"DROP TABLE VipLevelSet");
    EXPECT_TRUE(members.GetLevelInfoAll(db(), message).isNull());
    EXPECT_EQ(Utf8(message.Left(16)), "GetLevelInfoAll,");
    EXPECT_NE(log.All().find("GetLevelInfoAll(): 异常. "), std::string::npos);
}

// TEST_P bodies do not run by themselves; this line creates the runs and has NumberColumnsName
// name them.
INSTANTIATE_TEST_SUITE_P(Both, LegacyMembers, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
