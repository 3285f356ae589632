// Income and expense items, the default category and the industry product types over
// older-layout files, on both number declarations.
#include "BaseDataFixture.h"

#include <functional>
#include <string>

namespace oxa::test {
namespace {

// Both texts are compared whole with the message the library hands back, so a change of wording or
// punctuation there has to be made here too.
constexpr const char* kNameTaken = "请输入不重复的项目名称！";
constexpr const char* kNameDisabled = "名称在收支项目中已经存在，但已经停用，是否立即启用？";

// An item of kind 3 with the id given.
void AddItem(OlderLayoutStore& store, int id, const CString& name, const CString& accountType, int disabled = 0,
             int system = 0, int kind = 3)
{
    // Name and account type are put between quotes as they come, so neither may hold a single
    // quote. IsSend starts at 1, which lets a test recognise a later 0 as a mark set by the
    // library.
    CString sql;
    sql.Format(u"INSERT INTO Project(ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsDisable, IsSystem, "
               u"IsSend) VALUES (%d, '%s', '', %d, '%s', %d, %d, 1)",
               id, name, kind, accountType, disabled, system);
    store.Exec(sql);
}

TEST_P(LegacyBaseData, ItemsChangingSidesMoveTheirJournalAmounts)
{
    AddItem(store, 10, u"房租", u"支出", 1);
    // Journal rows 1 and 2 belong to item 10, row 3 to the built-in item 2. Row 3 is expected
    // unchanged throughout, which shows that an update reaches only the rows of the item given.
    store.Exec(u"INSERT INTO Account(FID, ProjectID, ProjectName, AccountType, InAmount, OutAmount, IsSend) VALUES "
               u"(1, 10, '房租', '支出', 0, 12.5, 1), (2, 10, '房租', '支出', 0, 30.25, 1), "
               u"(3, 2, '进货支出', '支出', 0, 99, 1)");
    // The inner SELECT fixes the FID order for group_concat, and '%.2f' prints 12.5 as 12.50
    // whether the column stores a number or a text.
    const CString rows = u"SELECT group_concat(ProjectName || ':' || AccountType || ':' || printf('%.2f', InAmount) || "
                         u"'/' || printf('%.2f', OutAmount) || ':' || IsSend, ' ') FROM (SELECT * FROM Account "
                         u"ORDER BY FID)";

    struct Step {
        const char16_t* name;
        const char16_t* type;
        const char* journal;
    };
    // Each step starts from what the one before left. Going from 支出 to 收入 moves 12.50 from
    // OutAmount to InAmount and leaves 0.00 behind; a change of name alone keeps the sides. The
    // journal rows keep IsSend 1 in every step, unlike the item.
    const Step steps[] = {
        {u"房租收入", u"收入", "房租收入:收入:12.50/0.00:1 房租收入:收入:30.25/0.00:1 进货支出:支出:0.00/99.00:1"},
        {u"租金", u"收入", "租金:收入:12.50/0.00:1 租金:收入:30.25/0.00:1 进货支出:支出:0.00/99.00:1"},
        {u"房租", u"支出", "房租:支出:0.00/12.50:1 房租:支出:0.00/30.25:1 进货支出:支出:0.00/99.00:1"},
        // Between two expense kinds the amount stays where it is.
        {u"房租", u"费用支出", "房租:费用支出:0.00/12.50:1 房租:费用支出:0.00/30.25:1 进货支出:支出:0.00/99.00:1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Utf8(s.type));
        ASSERT_EQ(base.UpdateProject(db(), 10, s.name, s.type, 1, err), 0) << Utf8(err);
        EXPECT_EQ(Utf8(store.ScalarText(rows)), s.journal);
    }
    // The disabled item was enabled by the first update and is marked for upload.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT ProjectName || ':' || AccountType || ':' || IsDisable || ':' || IsSend "
                                    u"|| ':' || IsProfit FROM Project WHERE ProjectID = 10")),
              "房租:费用支出:0:0:1");

    EXPECT_EQ(base.UpdateProject(db(), 10, u"销售收入", u"收入", 0, err), 1);
    EXPECT_EQ(Utf8(err), kNameTaken);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT ProjectName FROM Project WHERE ProjectID = 10")), "房租");

    // The item and its journal rows change together.
    store.FailNthWrite(u"Account", 2, WriteKind::Update);
    // The planted failure hits the second Account update, when the first of item 10's two rows may
    // already be written. Both amounts must be found on the expense side again and the item must
    // still be 费用支出.
    EXPECT_EQ(base.UpdateProject(db(), 10, u"房租收入", u"收入", 0, err), 1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Utf8(store.ScalarText(rows)),
              "房租:费用支出:0.00/12.50:1 房租:费用支出:0.00/30.25:1 进货支出:支出:0.00/99.00:1");
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT AccountType FROM Project WHERE ProjectID = 10")), "费用支出");
}

TEST_P(LegacyBaseData, InsertProjectRefusesTakenNamesAndOffersTheDisabledOne)
{
    AddItem(store, 10, u"旧项", u"支出", 1);
    struct Case {
        const char16_t* name;
        const char16_t* type;
        int status;
        const char* err;
    };
    // Only the last case adds a row, so the first three run against the same table. 旧项 with 收入 and
    // then with 支出 shows that a disabled item is offered only when the account type matches as
    // well.
    const Case cases[] = {
        {u"销售收入", u"收入", 1, kNameTaken},   // an enabled item
        {u"旧项", u"收入", 1, kNameTaken},       // disabled, but of the other kind
        {u"旧项", u"支出", 2, kNameDisabled},
        {u"水电", u"支出", 7, ""},               // added; the caller's status stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        // No refusal answers 7, so finding it afterwards shows that the call left the status
        // alone. err is shared by the rounds and has to be emptied, or the last case would still
        // see the text of the one before.
        int status = 7;
        err.Empty();
        const CString ids = Joined(base.InsertProject(db(), c.name, c.type, status, 1, err), u"ProjectID");
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(Utf8(err), c.err);
        // The call returns the item list whether or not it added a row. The expected ids are read
        // from the table after the call, so the last round includes the new item.
        EXPECT_EQ(Utf8(ids), Utf8(store.ScalarText(u"SELECT group_concat(ProjectID, '|') FROM (SELECT ProjectID FROM "
                                                   u"Project ORDER BY ProjectID)")));
    }
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT AccountType || ':' || ProjectType || ':' || IsProfit || ':' || IsDisable "
                                    u"|| ':' || IsSystem || ':' || UserID || ':' || (SearchCode <> '') FROM Project "
                                    u"WHERE ProjectName = '水电'")),
              "支出:3:1:0:0:0:1");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Project"), 6);
}

TEST_P(LegacyBaseData, DisableByNameActsOnEveryItemOfTheName)
{
    AddItem(store, 10, u"杂费", u"支出", 0);
    AddItem(store, 11, u"杂费", u"收入", 1);
    AddItem(store, 12, u"别的", u"支出", 1);
    const CString state = u"SELECT group_concat(ProjectID || ':' || IsDisable || ':' || IsSend, ' ') FROM (SELECT * "
                          u"FROM Project WHERE ProjectID >= 10 ORDER BY ProjectID)";

    // The CString argument picks the overload by name; the plain 12 further down picks the one by
    // id.
    ASSERT_EQ(base.DisableProject(db(), CString(u"杂费"), true, err), 0);
    EXPECT_EQ(Utf8(store.ScalarText(state)), "10:1:0 11:1:1 12:1:1");  // only the item that changed is marked
    // The flags go back to 1 so that the marks of the next call can be seen. Enabling changes both
    // 10 and 11, since 11 was disabled from the start, and both end with IsSend 0.
    store.Exec(u"UPDATE Project SET IsSend = 1");
    ASSERT_EQ(base.DisableProject(db(), CString(u"杂费"), false, err), 0);
    EXPECT_EQ(Utf8(store.ScalarText(state)), "10:0:0 11:0:0 12:1:1");

    ASSERT_EQ(base.DisableProject(db(), 12, false, err), 0);
    EXPECT_EQ(Utf8(store.ScalarText(state)), "10:0:0 11:0:0 12:0:0");
}

TEST_P(LegacyBaseData, DeleteProjectQueuesItsUploadRowInOneUnit)
{
    AddItem(store, 10, u"杂费", u"支出");
    AddItem(store, 11, u"房租", u"支出");
    store.Exec(u"INSERT INTO Account(ProjectID, OutAmount) VALUES (11, 5)");
    EXPECT_TRUE(base.IsUsed(db(), 11, err));
    EXPECT_FALSE(base.IsUsed(db(), 10, err));
    // IsExist leaves out the item whose id is given: 杂费 belongs to item 10, so it is taken for 11
    // and free for 10 itself.
    EXPECT_TRUE(base.IsExist(db(), 11, CString(u"杂费"), err));
    EXPECT_FALSE(base.IsExist(db(), 10, CString(u"杂费"), err));

    store.FailNthWrite(u"UpLoadList", 1, WriteKind::Insert);
    EXPECT_EQ(base.DeleteProject(db(), 10, err), 1);
    store.ClearPlantedFailures();
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Project WHERE ProjectID = 10"), 1);

    EXPECT_EQ(base.DeleteProject(db(), 10, err), 0);
    // An id without a row answers 0 as well but queues nothing, so the upload list holds the entry
    // of item 10 alone. That entry ends in 1 because its two dates are equal.
    EXPECT_EQ(base.DeleteProject(db(), 99, err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Project WHERE ProjectID = 10"), 0);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName || ':' || "
                                    u"(CreateDate = LastUpdateDate), ' ') FROM UpLoadList")),
              "2:10:Project:1");
}

TEST_P(LegacyBaseData, ItemListsByKeyAndAccountType)
{
    AddItem(store, 10, u"运费", u"支出");
    AddItem(store, 11, u"运_费", u"支出");
    AddItem(store, 12, u"运输收入", u"收入", 0, 1);
    AddItem(store, 13, u"运杂", u"支出", 1);
    AddItem(store, 14, u"运营组", u"", 0, 0, 4);
    AddItem(store, 15, u"运单", u"支出", 0, 0, 4);
    AddItem(store, 16, u"运力", u"支出", 0, 0, 5);

    struct Case {
        const char16_t* key;
        const char16_t* type;
        int kind;
        int withDisabled;
        const char* names;
    };
    // Names sort by character code: '_' (U+005F), 力 (U+529B), 杂 (U+6742), 费 (U+8D39). Kind 0 lets
    // kinds 3 and 5 through; asking for kind 3 drops 运力.
    const Case cases[] = {
        {u"运", u"", 0, 0, "运输收入|运_费|运力|运费"},  // system items first, then by name; never kind 4
        {u"运", u"支出", 0, 0, "运_费|运力|运费"},
        {u"运", u"支出", 0, 1, "运_费|运力|运杂|运费"},
        {u"运", u"", 3, 0, "运输收入|运_费|运费"},
        {u"_", u"", 0, 0, "运_费"},                      // "_" is no wildcard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.key) + "/" + Utf8(c.type));
        EXPECT_EQ(Utf8(Joined(base.GetProjectByKey(db(), c.key, c.type, c.kind, c.withDisabled, err),
                              u"ProjectName")),
                  c.names);
    }
    // GetProject lists by id and not by name, and part of the type is enough: 支 finds 支出. The 1
    // brings in the disabled 运杂, while 运单 of kind 4 stays out.
    EXPECT_EQ(Utf8(Joined(base.GetProject(db(), u"收入", 0, err), u"ProjectName")), "销售收入|收订金/欠款|运输收入");
    EXPECT_EQ(Utf8(Joined(base.GetProject(db(), u"支", 1, err), u"ProjectName")), "进货支出|付订金/欠款|运费|运_费|运杂|运力");
}

TEST_P(LegacyBaseData, DefaultCategoryName)
{
    store.Exec(u"UPDATE AdvancedBaseData SET BaseName = '未分类' WHERE ID = 2");
    EXPECT_EQ(Utf8(base.GetDefaultTypeName(db())), "未分类");
    // Row 2 still has its name 未分类, yet the fallback 其他类别 comes back once Remark is empty, so the
    // lookup depends on Remark and not on the ID alone.
    store.Exec(u"UPDATE AdvancedBaseData SET Remark = '' WHERE ID = 2");
    EXPECT_EQ(Utf8(base.GetDefaultTypeName(db())), "其他类别");
    store.Exec(u"DROP TABLE AdvancedBaseData");
    EXPECT_EQ(Utf8(base.GetDefaultTypeName(db())), "其他类别");
    EXPECT_TRUE(LogLines().empty());
}

TEST_P(LegacyBaseData, IndustryProductTypes)
{
    // 上衣 is inserted first and has the lower character code, so the expected 裤子|上衣 shows the ID
    // order 3, 4.
    store.Exec(u"INSERT INTO SystemProdType(ID, ParentID, TypeName) VALUES (1, 0, '服装'), (2, 0, '食品'), "
               u"(4, 1, '上衣'), (3, 1, '裤子')");
    // 服装 is stored twice but listed once. 食品 has only a row with IsImport 0, and
    // IsExistUserSelType answers false for it.
    store.Exec(u"INSERT INTO UserSelProdType(TypeName, IsImport) VALUES ('服装', 1), ('服装', 0), ('食品', 0)");

    EXPECT_EQ(Utf8(Joined(base.GetSystemProdType(db(), 1), u"TypeName")), "裤子|上衣");
    EXPECT_EQ(base.GetSystemProdTypeID(db(), u"食品"), 2);
    EXPECT_EQ(base.GetSystemProdTypeID(db(), u"家电"), 0);
    EXPECT_EQ(Utf8(Joined(base.GetUserSelProdType(db(), u"服装"), u"TypeName")), "服装");
    EXPECT_TRUE(base.IsExistUserSelType(db(), u"服装"));
    EXPECT_FALSE(base.IsExistUserSelType(db(), u"食品"));

    // The delete answers the number of rows removed: 0 for a name that is not stored, 2 for both
    // rows of 服装.
    EXPECT_EQ(base.DeleteUserSelProdType(db(), u"家电"), 0);
    EXPECT_EQ(base.DeleteUserSelProdType(db(), u"服装"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType"), 1);
}

TEST_P(LegacyBaseData, GuardedOperationsHandBackTheWrappersMessage)
{
    store.Exec(u"DROP TABLE BaseData");
    store.Exec(u"DROP TABLE AdvancedBaseData");
    store.Exec(u"DROP TABLE Project");
    int status = 5;
    struct Case {
        const char* name;
        std::function<bool()> failed;  // whether the call answered its failure value
    };
    // The failure value differs by method: an empty query, false, 1 or -1. The lambdas capture by
    // reference, so they use err and status as they are at the time of the call.
    const Case cases[] = {
        {"GetBaseDataByType", [&] { return base.GetBaseDataByType(db(), u"箱", 2, err).eof(); }},
        {"IsExist", [&] { return !base.IsExist(db(), u"个", 2, err); }},
        {"InsertBaseData", [&] { return base.InsertBaseData(db(), u"个", 2, err) == 1; }},
        {"UpdateBaseData", [&] { return base.UpdateBaseData(db(), 2, u"个", u"盒", err) == 1; }},
        {"DeleteBaseData", [&] { return base.DeleteBaseData(db(), 1, err) == 1; }},
        {"InsertADBaseData", [&] { return base.InsertADBaseData(db(), u"七", 1, 1, err) == 1; }},
        {"UpdateADBaseData", [&] { return base.UpdateADBaseData(db(), 1, 3, 1, u"三", err) == -1; }},
        {"DeleteAdBaseData", [&] { return base.DeleteAdBaseData(db(), u"七", 1, err) == -1; }},
        {"GetAdBaseDataByType", [&] { return base.GetAdBaseDataByType(db(), u"类", 1, err).eof(); }},
        {"InsertProject", [&] { return base.InsertProject(db(), u"水电", u"支出", status, 0, err).eof(); }},
        {"UpdateProject", [&] { return base.UpdateProject(db(), 1, u"水电", u"支出", 0, err) == 1; }},
        {"DisableProject", [&] { return base.DisableProject(db(), 1, true, err) == 1; }},
        {"GetProjectByKey", [&] { return base.GetProjectByKey(db(), u"运", u"", 0, 0, err).eof(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err.Empty();
        // Several cases yield the same message, so the last log line alone could stem from an
        // earlier round; the count taken here proves that this call added one.
        const std::size_t linesBefore = LogLines().size();
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(Utf8(err).rfind("no such table", 0), 0u) << Utf8(err);  // the message alone, no prefix
        const std::vector<std::string> lines = LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(Utf8(err)), std::string::npos) << lines.back();
        EXPECT_GE(lines.size(), linesBefore + 1);
    }
    EXPECT_EQ(status, 5);
    // The locked forms let the wrapper's exception through.
    EXPECT_THROW(base.IsExistSubType(db(), u"七"), CppSQLite3Exception);
    // Taking err does not make a method guarded: this one has the parameter and still throws.
    EXPECT_THROW(base.GetADBaseDataID(db(), u"七", 1, err), CppSQLite3Exception);
}

} // namespace
} // namespace oxa::test
