// The older-layout scripts: the tables and columns the library uses, the keys,
// the defaults the writers rely on, the TEXT-typed variant and the built-in rows.
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

struct TableColumns {
    const char16_t* table;
    const char16_t* columns;
};

// What the library reads and writes, table by table.
const std::vector<TableColumns> kUsedColumns = {
    {u"SystemInfo", u"CompanyName, StoreAddress, Contact, Industry, OperMode, Version, Field1, Field3, Field4, Field5, "
                    u"SafeEmail, SysGUID, IsIncludeNet, CreateDate, LastUpdateDate, IsSend"},
    {u"SysSetting", u"SettingType, SettingVal"},
    {u"StoreTest", u"ProjectName, ProjectType"},
    {u"\"User\"", u"ID, UserName, Password, Sex, Birthday, Tel, Email, Emotion, HeadPic, CreateDate, IsDisable, "
                  u"IsAdmin, IsRemPwd, IsDelete, IsSend"},
    {u"Resource", u"ID, ResCode, ResName, ParentResCode, Level, OrderID, IsLeaf, FObjectOrderID, Remark"},
    {u"UserResource", u"UserName, ResCode"},
    {u"UserResourceNew", u"UserName, ResCode"},
    {u"SearchHistory", u"Keyword, Hits"},
    {u"OnlineUser1", u"UserName, Password, Email, UserNumber, CreateDate, LastUpdateDate, IsDisable"},
    {u"OnlineUser", u"UserName, Password, Email, UserNumber, LocUserID, LocUserName, CreateDate, LastUpdateDate, "
                    u"IsDisable"},
    {u"UpLoadList", u"TableID, RecID, TableName, CreateDate, LastUpdateDate, IsSend"},
    {u"OperateData", u"TName, CName, CValue, OType"},
    {u"OperateInfo", u"UseDate, FunNo, UseTimes"},
    {u"BillCode", u"BillType, PreCode, YearMonth, LastNO"},
    {u"ActiveNotes", u"ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, IsCancel, "
                     u"WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate, ActiveNoteDate, ActiveNote, "
                     u"IsSystem"},
    {u"Func", u"ID, FuncCode, FuncName, FuncType, \"Desc\", SmallIcon, BigIcon, FuncStyle, FuncURL, Width, Height, "
              u"ResCode, IsNormal, IsNetStore, IsApply, IsUse, OrderNo, Price, ReleaseDate, StartDate, ExpireDate, "
              u"LimitVersion, IsRecommend, TotalUsers, TotalComments, Rating, Version, Remark, Store_Id, ShelfId, "
              u"ProductType, ProductId, ProductCode, OrderUrl, StoreUrl, PriceLabel, FuncSite, FuncId"},
    {u"StoreMgrInfo", u"UpdateTime, StoreInfo, IsSend"},
    {u"StoreRemind", u"RemindSortID, RemindDoneType, RemindDetailDone"},
    {u"StoreRemindResult", u"ID, RemindName, RemindSortID, ResultType, ResultDoneDateType, ResultDoneDate, "
                           u"IsHavePopup, IsClick, IsPopup, IsIgnore, IgnoreDate"},
    {u"SMSTemplet", u"tittle"},
    {u"NoteType", u"FCode, FNoteTypeName, FPrintSetup, FEntrysPerNote, FLeft, FTop, OtherPrintSet, FIsEdited, "
                  u"FOrderNO"},
    {u"NoteCitation", u"FID, FNoteType, FCode, FCitationName, FIsMoney"},
    {u"SysPrintData", u"RecordNo, EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType"},
    {u"SysPrintTestData", u"RecordNo, EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType"},
    {u"BaseData", u"ID, BaseName, SearchCode, BaseType, UserID, UserName, CreateDate, LastUpdateDate, Remark, IsSend"},
    {u"AdvancedBaseData", u"ID, BaseName, SearchCode, BaseType, ParentID, Level, UserID, UserName, CreateDate, "
                          u"LastUpdateDate, Remark"},
    {u"SystemProdType", u"ID, ParentID, TypeName, SearchCode"},
    {u"UserSelProdType", u"TypeName, Industry, IsImport, CreateDate, LastUpdateDate"},
    {u"Warehouse", u"WarehouseID, WarehouseCode, WarehouseName, WarehouseType"},
    {u"Products", u"ProductID, ProductName, SearchCode, TypeID, TypeName, UnitID, UnitName, SecUnitID, SecUnitName, "
                  u"ShowUnitName, ServerID, InitStock, CurStock, IsLocal, IsDisable, IsSend, IsSend_CurStock"},
    {u"ProductStock", u"ProductID, CurStock, HighLimit, LowLimit, IsSend"},
    {u"Stocks", u"StockID, ProductID, ProductName, TypeID, TypeName, UnitName, SecUnitName, ShowUnitName, BillType, "
                u"LastCount, LastPrice, LastAmount, IsCale, IsSend"},
    {u"CompPrice", u"TypeID, TypeName"},
    {u"Companies", u"CompanyID, CompanyCode, CompanyName, CompanyType, InitAmount, CurAmount, IsSystem, IsDisable, "
                   u"IsSend, IsSend_CurAmount"},
    {u"SettleAcct", u"SettleAcctID, SettleAcctName, InitAmount, CurAmount, IsSend"},
    {u"Project", u"ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsProfit, IsDisable, IsDelete, "
                 u"IsSystem, SyncState, UserID, UserName, CreateDate, LastUpdateDate, IsSend"},
    {u"Account", u"AccountID, AccountDate, CompanyID, SettleAcctID, SettleAcctName, ProjectID, ProjectName, "
                 u"ProjectType, AccountType, InAmount, OutAmount, IsSend"},
    {u"AccountMonth", u"IsSend"},
    {u"SaleBills", u"SaleID, BillType, BillDate, CompanyID, CompanyCode, CompanyName, BillAmount, DisCountRate, "
                   u"DiscountAmount, GetAmount, OweAmount, UserName, IsSystem, IsSend"},
    {u"SaleBillItems", u"TypeID, TypeName, UnitName, SecUnitName, ShowUnitName, IsSend"},
    {u"PurBills", u"PurID, BillType, BillDate, CompanyID, CompanyCode, CompanyName, BillAmount, DisCountRate, "
                  u"DiscountAmount, GetAmount, OweAmount, UserName, IsSystem, IsSend"},
    {u"PurBillItems", u"TypeID, TypeName, UnitName, SecUnitName, ShowUnitName, IsSend"},
    {u"SaleOrderBills", u"SaleOrderID, BillType, BillState"},
    {u"SaleOrderBillItems", u"SaleOrderID, FnshItemCount, ItemState"},
};

std::u16string Str(const char16_t* text) { return text; }
std::string U8(const char16_t* text) { return platform::WideToUtf8(text); }

class LegacySchema : public ::testing::TestWithParam<NumberColumns> {};

TEST_P(LegacySchema, HoldsEveryUsedTableAndColumnMarkedByWarehouseWithoutVers)
{
    OlderLayoutStore store(Presets::None, GetParam());
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Warehouse'"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = 'vers'"), 0);
    for (const auto& used : kUsedColumns) {
        const CString sql = CString(u"SELECT ") + used.columns + u" FROM " + used.table + u" LIMIT 0";
        EXPECT_NO_THROW({
            CppSQLite3Query q = store.db().execQuery(sql);
            q.finalize();
        }) << "missing in " << U8(used.table);
    }
}

TEST_P(LegacySchema, KeysCountFromOneAndLeaveTheirSequenceRow)
{
    OlderLayoutStore store(Presets::None, GetParam());
    store.Exec(u"INSERT INTO Account (AccountType, InAmount) VALUES ('收入', '1.50000000')");
    store.Exec(u"INSERT INTO Account (AccountType, InAmount) VALUES ('收入', '2.50000000')");
    store.Exec(u"DELETE FROM Account WHERE FID = 2");
    store.Exec(u"INSERT INTO Account (AccountType, InAmount) VALUES ('收入', '3.50000000')");
    EXPECT_EQ(store.Scalar(u"SELECT MAX(FID) FROM Account"), 3) << "a key is never reused";
    EXPECT_EQ(store.Scalar(u"SELECT seq FROM sqlite_sequence WHERE name = 'Account'"), 3);
}

TEST_P(LegacySchema, FlagsTheWritersLeaveOutStartAtZero)
{
    struct Case {
        const char16_t* table;
        const char16_t* written;
        const char16_t* flag;
    };
    const Case cases[] = {
        {u"Products", u"ProductName", u"IsSend"},         {u"Products", u"ProductName", u"IsDisable"},
        {u"Companies", u"CompanyName", u"IsSystem"},      {u"Companies", u"CompanyName", u"IsDelete"},
        {u"Companies", u"CompanyName", u"IsSend_CurAmount"}, {u"Project", u"ProjectName", u"IsSystem"},
        {u"\"User\"", u"UserName", u"IsDisable"},         {u"\"User\"", u"UserName", u"IsSend"},
        {u"Stocks", u"ProductName", u"IsCale"},           {u"SaleOrderBills", u"BillCode", u"BillState"},
        {u"SaleOrderBillItems", u"BillCode", u"FnshItemCount"}, {u"SaleOrderBillItems", u"BillCode", u"ItemState"},
        {u"UserSelProdType", u"TypeName", u"IsImport"},   {u"SystemInfo", u"CompanyName", u"IsIncludeNet"},
        {u"ActiveNotes", u"ActiveContent", u"IsSystem"},  {u"BillCode", u"BillType", u"LastNO"},
    };
    OlderLayoutStore store(Presets::None, GetParam());
    for (const auto& c : cases) {
        store.Exec(CString(u"INSERT INTO ") + c.table + u" (" + c.written + u") VALUES ('x')");
        const CString read = CString(u"SELECT COUNT(*) FROM ") + c.table + u" WHERE " + c.flag + u" = 0";
        EXPECT_EQ(store.Scalar(read), 1) << U8(c.table) << "." << U8(c.flag);
        store.Exec(CString(u"DELETE FROM ") + c.table);
    }
}

TEST_P(LegacySchema, NumberColumnsFollowTheVariantAndTheRestKeepTheirTypes)
{
    const bool text = GetParam() == NumberColumns::Text;
    OlderLayoutStore store(Presets::None, GetParam());
    const auto declared = [&](const char16_t* column) {
        return Str(store.ScalarText(CString(u"SELECT type FROM pragma_table_info('Account') WHERE name = '") + column +
                                    u"'"));
    };
    EXPECT_EQ(declared(u"InAmount"), text ? u"TEXT" : u"NUMERIC");
    EXPECT_EQ(declared(u"ProjectType"), u"INTEGER");
    EXPECT_EQ(declared(u"AccountType"), u"TEXT");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%NUMERIC%'") == 0, text);

    // The library's amount text: a number on a numeric file, kept as text on the other.
    store.Exec(u"INSERT INTO Account (InAmount) VALUES ('10.00000000')");
    EXPECT_EQ(Str(store.ScalarText(u"SELECT typeof(InAmount) FROM Account")), text ? u"text" : u"integer");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account WHERE CAST(InAmount AS REAL) > 9"), 1);
}

TEST_P(LegacySchema, PresetsHoldTheBuiltInRows)
{
    struct Case {
        const char16_t* query;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"SELECT CompanyName || '|' || CompanyType || '|' || IsSystem FROM Companies WHERE CompanyID = 1",
         u"零售客户|1|1"},
        {u"SELECT CompanyType || '|' || IsSystem FROM Companies WHERE CompanyID = 2", u"2|1"},
        {u"SELECT group_concat(SettleAcctName) FROM SettleAcct", u"现金"},
        {u"SELECT group_concat(ProjectID || ':' || ProjectName || ':' || AccountType, ',') FROM "
         u"(SELECT * FROM Project ORDER BY ProjectID)",
         u"1:销售收入:收入,2:进货支出:支出,3:收订金/欠款:收入,4:付订金/欠款:支出"},
        {u"SELECT COUNT(*) FROM Project WHERE IsSystem <> 1 OR IsDisable <> 0 OR ProjectType = 4", u"0"},
        {u"SELECT BaseName || '|' || BaseType || '|' || ParentID FROM AdvancedBaseData WHERE ID = 1",
         u"全部类别|1|0"},
        {u"SELECT ParentID || '|' || Level || '|' || Remark FROM AdvancedBaseData WHERE ID = 2", u"1|1|自定义类别"},
        {u"SELECT WarehouseName || '|' || WarehouseType FROM Warehouse", u"默认仓库|1"},
        {u"SELECT ID || '|' || IsAdmin || '|' || IsDisable FROM \"User\"", u"1|1|0"},
        {u"SELECT COUNT(*) || '|' || MAX(Version) FROM SystemInfo", u"1|1.0.0.1"},
        {u"SELECT seq FROM sqlite_sequence WHERE name = 'Project'", u"4"},
    };
    OlderLayoutStore store(Presets::Built, GetParam());
    for (const auto& c : cases)
        EXPECT_EQ(Str(store.ScalarText(c.query)), Str(c.expected)) << U8(c.query);

    // The next item or partner written by the library follows the built-in ones.
    store.Exec(u"INSERT INTO Companies (CompanyName, CompanyType) VALUES ('新客户', 1)");
    EXPECT_EQ(store.Scalar(u"SELECT CompanyID FROM Companies WHERE CompanyName = '新客户'"), 3);
}

TEST_P(LegacySchema, WithoutPresetsEveryTableIsEmpty)
{
    OlderLayoutStore store(Presets::None, GetParam());
    CppSQLite3Query tables = store.db().execQuery(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name");
    std::vector<CString> names;
    for (; !tables.eof(); tables.nextRow())
        names.push_back(tables.getStringField(0));
    tables.finalize();
    EXPECT_GE(names.size(), kUsedColumns.size());
    for (const auto& name : names)
        EXPECT_EQ(store.Scalar(CString(u"SELECT COUNT(*) FROM \"") + name + u"\""), 0) << U8(name);
}

INSTANTIATE_TEST_SUITE_P(Both, LegacySchema, ::testing::Values(NumberColumns::Numeric, NumberColumns::Text),
                         [](const auto& info) { return info.param == NumberColumns::Numeric ? "Numeric" : "Text"; });

} // namespace
