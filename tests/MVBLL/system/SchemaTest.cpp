// The older-layout scripts: the tables and columns the library uses, the keys,
// the defaults the writers rely on, the TEXT-typed variant and the built-in rows.
#include <BothNumberColumns.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::NumberColumns;
using oxa::test::NumberColumnsName;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

// Both members are spliced into a SELECT as they stand, so a name that needs double quotes carries
// them itself, as "User" and "Desc" do. A table may have several entries; each is checked on its
// own, so a newly used column can go into any entry of its table.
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

    // The bill, stock, partner, account and member classes, the product and online-shop classes and the
    // conversion of an older file.
    {u"SaleBills", u"SaleID, BillCode, BillType, BillDate, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
                   u"SettleAcctName, BillAmount, DiscountAmount, DiscountRate, GetAmount, OweAmount, UserID, UserName, "
                   u"CreateDate, LastUpdateDate, Remark, SaleOrderID, SaleOrderCode, IsSend, IsSystem, IsDelete"},
    {u"PurBills", u"PurID, BillCode, BillType, BillDate, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
                  u"SettleAcctName, BillAmount, DiscountAmount, DiscountRate, GetAmount, OweAmount, UserID, UserName, "
                  u"CreateDate, LastUpdateDate, Remark, IsSystem, IsSend, IsDelete"},
    {u"SaleOrderBills", u"SaleOrderID, BillCode, BillType, BillDate, CompanyID, CompanyCode, CompanyName, "
                        u"SettleAcctID, SettleAcctName, BillAmount, GetAmount, BillState, UserID, UserName, "
                        u"CreateDate, LastUpdateDate, Remark, IsDelete, IsSystem"},
    {u"SaleBillItems", u"SaleItemID, SaleID, BillCode, ProductID, ProductCode, ProductName, TypeID, TypeName, UnitID, "
                       u"UnitName, ItemCount, Price, Amount, ShowUnitID, ShowUnitName, Coefficient, ShowItemCount, "
                       u"ShowPrice, OriginalPrice, DisRate, SearchCode, Remark, UserID, UserName, CreateDate, "
                       u"LastUpdateDate, IsSend"},
    {u"PurBillItems", u"PurItemID, PurID, BillCode, ProductID, ProductCode, ProductName, TypeID, TypeName, UnitID, "
                      u"UnitName, ItemCount, Price, Amount, ShowUnitID, ShowUnitName, Coefficient, ShowItemCount, "
                      u"ShowPrice, OriginalPrice, DisRate, SearchCode, Remark, UserID, UserName, CreateDate, "
                      u"LastUpdateDate, IsSend"},
    {u"SaleOrderBillItems", u"SaleOrderItemID, SaleOrderID, BillCode, ProductID, ProductCode, SearchCode, TypeID, "
                            u"TypeName, UnitID, UnitName, ProductName, Price, Amount, ItemCount, ShowUnitID, "
                            u"ShowUnitName, Coefficient, ShowItemCount, ShowPrice, Remark, UserID, UserName, "
                            u"CreateDate, LastUpdateDate, FnshItemCount, ItemState, IsSend"},
    {u"Stocks", u"StockID, SortID, BillType, BillDate, BillCode, BillItemID, ProductID, ProductName, ProductCode, "
                u"SearchCode, TypeID, TypeName, UnitID, UnitName, CompanyID, CompanyCode, CompanyName, InCount, "
                u"InPrice, InAmount, OutCount, SalePrice, SaleAmount, OutPrice, OutAmount, LastCount, LastPrice, "
                u"LastAmount, IsSystem, IsVirtual, IsCale, IsCale2, SyncState, UserID, UserName, CreateDate, "
                u"LastUpdateDate, IsSend"},
    {u"Account", u"FID, AccountID, AccountDate, AccountCode, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
                 u"SettleAcctName, ProjectID, ProjectName, ProjectType, AccountType, InAmount, OutAmount, AccountDesp, "
                 u"IsSystem, IsDelete, SyncState, UserID, UserName, CreateDate, LastUpdateDate, Remark, IsSend"},
    {u"AccountMonth", u"\"Month\", SettleAcctName, SettleAcctID, InAmount, OutAmount, Balance, IsSend"},
    {u"Companies", u"CompanyID, CompanyName, CompanyCode, SearchCode, FullName, CompanyType, Contact, Mobile, Tel, "
                   u"Fax, QQ, Email, Address, PostCode, CurAmount, InitAmount, IsBoth, UserID, UserName, CreateDate, "
                   u"LastUpdateDate, Remark, ContactGroup, IsDisable, IsDelete, IsSystem, IsSelect, IsSend, "
                   u"IsSend_CurAmount"},
    {u"SettleAcct", u"SettleAcctID, SettleAcctName, SearchCode, BankName, BankNo, SettleAcctType, InitAmount, "
                    u"CurAmount, IsDisable, IsDelete, IsSystem, UserID, CreateDate, LastUpdateDate, IsSend, Remark"},
    {u"Project", u"isprofit"},
    {u"UpLoadList", u"TableID, RecID, TableName, CreateDate, LastUpdateDate, IsSend"},
    {u"VipMember", u"ID, CompanyID, MemberName, MemberCode, SearchCode, Contact, Tel, Mobile, Fax, QQ, Email, Address, "
                   u"Birthday, Sex, VipLevel, LevelName, VipCore, VipBitmap, CreateDate, ActiveDate, LastUpdateDate, "
                   u"Remark"},
    {u"VipLevelSet", u"ID, Level, LevelName, discount, Conversion, TotalScores, CreateDate, Remark"},
    {u"VipScores", u"ID, MemberName, MemberCode, ScoreDocument, ScoreStyle, Money, Scores, CreateDate, EffectDate, "
                   u"Remark"},
    {u"SMSTemplet", u"tittle"},
    {u"Products", u"ProductID, ServerID, ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, UnitName, "
                  u"SecUnitID, SecUnitName, Coefficient, InPrice, Price, OutPrice, WholesalePrice, NetPrice, "
                  u"InitStock, InitAmount, CurStock, LowLimit, HighLimit, IsLocal, IsDisable, IsDelete, IsSend, "
                  u"IsSend_CurStock, SyncState, CreateDate, LastUpdateDate, Remark, MinPicture"},
    {u"ProductStock", u"ProductID, ProductName, ProductCode, SearchCode, WarehouseID, WarehouseName, WarehouseCode, "
                      u"UnitID, UnitName, InitStock, CurStock, HighLimit, LowLimit, IsSend"},
    {u"CompPrice", u"CompPriceID, ProductID, ProductName, ProductCode, ProdSearchCode, TypeID, TypeName, UnitID, "
                   u"UnitName, CompanyID, CompanyCode, CompanyName, CompSearchCode, SearchCode, Price, LastUpdateDate"},
    {u"ProdCache", u"Flag, UpdateValue, OldValue"},
    {u"ProductPictures", u"ProductID, ProductName, ProductCode, SearchCode, PictureMaxName, PictureMinName, Picture"},
    {u"SysPrintData", u"RecordNo, EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType"},
    {u"SystemInfo", u"CompanyName, StoreAddress, Contact, Field1, Field3, Industry, OperMode, SafeEmail, Version, "
                    u"IsSend"},
    {u"warehouse", u"WarehouseID, WarehouseCode, WarehouseName, WarehouseType"},
    {u"net_tbprodtlx", u"num_iid, prodid, sku_id, pictureIsdownload"},
    {u"net_tbbillmain", u"seller_nick, buyer_nick, title, created, tid, seller_rate, buyer_rate, status, payment, "
                        u"total_fee, post_fee, pay_time, consign_time, buyer_memo, buyer_message, receiver_name, "
                        u"receiver_state, receiver_city, receiver_district, receiver_address, receiver_zip, "
                        u"receiver_mobile, receiver_phone, alipay_no, creatdatetime, local_status, local_billcode, "
                        u"local_date, companycode, companyname, outerid"},
    {u"net_tbbillitem", u"oid, num_iid, title, price, num, total_fee, payment, sku_id, sku_properties_name, status, "
                        u"cid, tid, local_prodid, outer_id, outer_iid, item_memo"},
    {u"net_tbprod", u"num_iid, title, \"desc\", price, cid, seller_cids, props, outer_id, list_time, delist_time, "
                    u"approve_status, post_fee, express_fee, ems_fee, has_invoice, has_warranty, sku_id, "
                    u"sku_outer_id, sku_val, last_update, prod_picture"},
    {u"net_tbrefund", u"refund_id, sid, refund_fee, \"desc\", payment, status, reason, good_status, order_status, "
                      u"modified, has_good_return, title, num, created, company_name, oid, total_fee, num_iid, "
                      u"sku_id, sku_val, tid, seller_nick, buyer_nick, price, address, alipay_no, local_prodid, "
                      u"outer_id, local_status, local_billcode, local_date"},
    {u"net_tbshop", u"sid, cid, nick, title, \"desc\", bulletin, country, state, city, district, address, zip, "
                    u"pic_path, created, modified"},
    {u"net_tbaddress", u"sender_name, sender_mobile, sender_zip, sender_state, sender_city, sender_district, "
                       u"sender_address, lastupdate"},
    {u"net_tbcity", u"id, name, parent_id"},
    {u"net_tblogst", u"id, code, name"},
    // What the conversion reads besides: the start of each of its steps.
    {u"BillCode", u"BillType, PreCode, YearMonth, LastNO"},
    {u"BaseData", u"ID, BaseName, SearchCode"},
    {u"AdvancedBaseData", u"ID, ParentID, BaseName, SearchCode, CreateDate, LastUpdateDate"},
    {u"\"User\"", u"ID, UserName, Password, IsAdmin, Tel, Email, IsDisable"},
    {u"UserResource", u"UserName, ResCode"},
    {u"OnlineUser", u"UserName, Password"},
    {u"ActiveNotes", u"ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost, IsCancel, "
                     u"WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate"},
};

// gtest compares two char16_t pointers by address; as strings they are compared by content. The
// pointer must not be null.
std::u16string Str(const char16_t* text) { return text; }
// Failure messages are built from narrow text, so table names and queries are turned into UTF-8
// before they are streamed.
std::string U8(const char16_t* text) { return platform::WideToUtf8(text); }

// The fixture holds no store. Each test builds its own from GetParam(), the number declaration of
// the run, and so chooses itself between the empty layout and the built-in rows.
class LegacySchema : public ::testing::TestWithParam<NumberColumns> {};

TEST_P(LegacySchema, HoldsEveryUsedTableAndColumnMarkedByWarehouseWithoutVers)
{
    OlderLayoutStore store(Presets::None, GetParam());
    // This comparison is exact on the spelling Warehouse, since = on text respects case in SQLite.
    // The next one lowers the stored name first, so that Vers or VERS would be counted as well.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Warehouse'"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = 'vers'"), 0);
    for (const auto& used : kUsedColumns) {
        // LIMIT 0 makes the check independent of data: table and column names are resolved when
        // the statement is prepared, before a row is asked for. For one entry the text is SELECT
        // Keyword, Hits FROM SearchHistory LIMIT 0.
        const CString sql = CString(u"SELECT ") + used.columns + u" FROM " + used.table + u" LIMIT 0";
        // An EXPECT lets the loop go on after a failure, so one run reports every entry that
        // doesn't resolve, each with its table.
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
    // The row with the highest key is the one removed, and that matters: a plain INTEGER PRIMARY
    // KEY would hand out 2 again, the highest key left plus one. AUTOINCREMENT goes on from its
    // own record and gives 3.
    store.Exec(u"DELETE FROM Account WHERE FID = 2");
    store.Exec(u"INSERT INTO Account (AccountType, InAmount) VALUES ('收入', '3.50000000')");
    EXPECT_EQ(store.Scalar(u"SELECT MAX(FID) FROM Account"), 3) << "a key is never reused";
    // SQLite keeps a row in sqlite_sequence only for tables whose key is AUTOINCREMENT. Finding
    // seq 3 therefore confirms how the key is declared and not just which number it gave.
    EXPECT_EQ(store.Scalar(u"SELECT seq FROM sqlite_sequence WHERE name = 'Account'"), 3);
}

TEST_P(LegacySchema, FlagsTheWritersLeaveOutStartAtZero)
{
    // written is the one column the INSERT names. flag is left out of it, so its value has to come
    // from the default in the table's declaration.
    struct Case {
        const char16_t* table;
        const char16_t* written;
        const char16_t* flag;
    };
    // For the first entry the round runs INSERT INTO Products (ProductName) VALUES ('x') and then
    // counts the rows with IsSend = 0, which must be 1. Without a default the flag would be NULL,
    // NULL = 0 is not true, and the count would be 0; a condition of this form passes over such a
    // row without an error.
    const Case cases[] = {
        {u"Products", u"ProductName", u"IsSend"},         {u"Products", u"ProductName", u"IsDisable"},
        {u"Companies", u"CompanyName", u"IsSystem"},      {u"Companies", u"CompanyName", u"IsDelete"},
        {u"Companies", u"CompanyName", u"IsSend_CurAmount"}, {u"Project", u"ProjectName", u"IsSystem"},
        {u"\"User\"", u"UserName", u"IsDisable"},         {u"\"User\"", u"UserName", u"IsSend"},
        {u"Stocks", u"ProductName", u"IsCale"},           {u"SaleOrderBills", u"BillCode", u"BillState"},
        {u"SaleOrderBillItems", u"BillCode", u"FnshItemCount"}, {u"SaleOrderBillItems", u"BillCode", u"ItemState"},
        {u"UserSelProdType", u"TypeName", u"IsImport"},   {u"SystemInfo", u"CompanyName", u"IsIncludeNet"},
        {u"ActiveNotes", u"ActiveContent", u"IsSystem"},  {u"BillCode", u"BillType", u"LastNO"},
        {u"Stocks", u"ProductName", u"IsVirtual"},        {u"Stocks", u"ProductName", u"IsSend"},
        {u"SaleBills", u"BillCode", u"SaleOrderID"},      {u"SaleBills", u"BillCode", u"IsDelete"},
        {u"PurBills", u"BillCode", u"IsSystem"},          {u"SaleBillItems", u"BillCode", u"IsSend"},
        {u"Companies", u"CompanyName", u"IsSelect"},      {u"Products", u"ProductName", u"IsDelete"},
        {u"SettleAcct", u"SettleAcctName", u"IsDisable"}, {u"VipScores", u"MemberName", u"ScoreStyle"},
        {u"net_tbprodtlx", u"num_iid", u"pictureIsdownload"},
    };
    OlderLayoutStore store(Presets::None, GetParam());
    for (const auto& c : cases) {
        store.Exec(CString(u"INSERT INTO ") + c.table + u" (" + c.written + u") VALUES ('x')");
        const CString read = CString(u"SELECT COUNT(*) FROM ") + c.table + u" WHERE " + c.flag + u" = 0";
        EXPECT_EQ(store.Scalar(read), 1) << U8(c.table) << "." << U8(c.flag);
        // All cases share one store, and some tables come up more than once. Products is checked
        // three times, and a row left here would make its next count 2.
        store.Exec(CString(u"DELETE FROM ") + c.table);
    }
}

TEST_P(LegacySchema, NumberColumnsFollowTheVariantAndTheRestKeepTheirTypes)
{
    // Both runs share this body; the expectations that differ between the two declarations hang on
    // this flag.
    const bool text = GetParam() == NumberColumns::Text;
    OlderLayoutStore store(Presets::None, GetParam());
    const auto declared = [&](const char16_t* column) {
        return Str(store.ScalarText(CString(u"SELECT type FROM pragma_table_info('Account') WHERE name = '") + column +
                                    u"'"));
    };
    EXPECT_EQ(declared(u"InAmount"), text ? u"TEXT" : u"NUMERIC");
    // These two columns are the controls: the text variant may change the number columns, but an
    // INTEGER key or kind and a plain TEXT column must be declared alike in both runs.
    EXPECT_EQ(declared(u"ProjectType"), u"INTEGER");
    EXPECT_EQ(declared(u"AccountType"), u"TEXT");
    // This looks at the whole schema and not just at Account: no stored definition may contain
    // NUMERIC on the text variant, and at least one must on the other. sqlite_master keeps the
    // definition's text, so the word counts wherever it stands in it.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%NUMERIC%'") == 0, text);

    // The library's amount text: a number on a numeric file, kept as text on the other.
    store.Exec(u"INSERT INTO Account (InAmount) VALUES ('10.00000000')");
    // NUMERIC affinity turns '10.00000000' into the integer 10, because nothing is lost by it; an
    // amount such as 1.5 would become a real. TEXT affinity keeps all eleven characters, so code
    // that reads amounts has to cope with both forms.
    EXPECT_EQ(Str(store.ScalarText(u"SELECT typeof(InAmount) FROM Account")), text ? u"text" : u"integer");
    // The CAST makes the comparison work on both variants. Without it a TEXT column would compare
    // '10.00000000' with '9' as text, where '1' comes before '9', and the count would be 0.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account WHERE CAST(InAmount AS REAL) > 9"), 1);
}

TEST_P(LegacySchema, PresetsHoldTheBuiltInRows)
{
    struct Case {
        const char16_t* query;
        const char16_t* expected;
    };
    // Columns are joined with ||, so one NULL among them makes the whole text NULL and the case
    // can't match. The inner ORDER BY gives group_concat its order. The sequence value 4 for
    // Project means that the next item added gets id 5.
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
    // Partners 1 and 2 are built in, so the new one must get 3. It is found by name and not by the
    // highest key, so the check holds for this very row.
    EXPECT_EQ(store.Scalar(u"SELECT CompanyID FROM Companies WHERE CompanyName = '新客户'"), 3);
}

TEST_P(LegacySchema, WithoutPresetsEveryTableIsEmpty)
{
    OlderLayoutStore store(Presets::None, GetParam());
    // sqlite_sequence is left out because SQLite creates it and keeps it itself for the
    // AUTOINCREMENT keys; it is no part of the layout.
    CppSQLite3Query tables = store.db().execQuery(
        u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name");
    // The names are copied out and the query is finalized before the counting starts, so no
    // statement on sqlite_master is open while the counts run.
    std::vector<CString> names;
    for (; !tables.eof(); tables.nextRow())
        names.push_back(tables.getStringField(0));
    tables.finalize();
    std::set<std::u16string> used; // table names are case-insensitive
    // The list names many tables more than once, and Warehouse in two spellings; lower case and
    // the set bring each down to one entry. User keeps its quotes here, which does no harm, since
    // only the size of the set is used.
    for (const auto& entry : kUsedColumns)
        used.insert(CString(entry.table).MakeLower().GetString());
    // The layout may hold more tables than the list names, hence >= and not ==. The check also
    // keeps the loop below from passing because few or no tables were found.
    EXPECT_GE(names.size(), used.size());
    // The loop goes over the tables found and not over those listed, so a stray row in an unlisted
    // table fails too. The quotes allow for table names that are also SQL words.
    for (const auto& name : names)
        EXPECT_EQ(store.Scalar(CString(u"SELECT COUNT(*) FROM \"") + name + u"\""), 0) << U8(name);
}

// Runs a query to its end: empty when it ran, else the database's message.
std::string QueryError(OlderLayoutStore& store, const CString& sql)
{
    // A statement can fail when it is prepared, as with an unknown column, or later while its rows
    // are fetched; stepping to the end inside the try covers both. The empty string stands for
    // success, so a caller can compare with "" and gets the reason in the failure output.
    // Exceptions of other types pass through.
    try {
        CppSQLite3Query q = store.db().execQuery(sql);
        while (!q.eof())
            q.nextRow();
        q.finalize();
        return {};
    } catch (const CppSQLite3Exception& e) {
        return e.what();
    }
}

// In the first query CompanyID stands without a table, so it resolves only while SaleBills has it
// and SaleBillItems doesn't; with both, SQLite refuses it as ambiguous. The search for LowLimit
// must count exactly 1. Since tbl_name also covers the indexes on Products, an index naming that
// column would raise the count to 2.
TEST_P(LegacySchema, TheReadersStatementsResolveOnThisLayout)
{
    // The stock ledger reads the partner columns unqualified from a bill joined with its lines, so the line tables
    // must carry none; the rest are the conversion's joins as it writes them (lower-case and unquoted names too).
    const char16_t* const queries[] = {
        u"SELECT CompanyID, CompanyName, CompanyCode, ProductID, ItemCount FROM SaleBills a, SaleBillItems b "
        u"WHERE a.SaleID = b.SaleID",
        u"SELECT CompanyID, CompanyName, CompanyCode, ProductID, ItemCount FROM PurBills a, PurBillItems b "
        u"WHERE a.PurID = b.PurID",
        u"SELECT p.ProductID AS pID, p.TypeID, p.LowLimit, p.HighLimit, s.LastPrice FROM Products p "
        u"LEFT JOIN stocks s ON p.ProductID = s.ProductID AND s.BillType = '期初' AND p.ProductName = s.ProductName",
        u"SELECT st.StockID, p.PurID AS bill_id FROM (SELECT * FROM Stocks WHERE billtype = '进货') st "
        u"LEFT JOIN PurBillItems p ON st.BillItemId = p.PurItemId",
        u"SELECT st.StockID, s.SaleID AS bill_id FROM (SELECT * FROM Stocks WHERE billtype = '出货') st "
        u"LEFT JOIN SaleBillItems s ON st.BillItemId = s.SaleItemId",
        u"SELECT s.ID, s.Money, s.Scores, m.ID FROM VipScores s LEFT JOIN VipMember m ON s.MemberName = m.MemberName",
        u"SELECT v.ID, v.VipCore, l.ID FROM VipMember v LEFT JOIN Companies c ON c.CompanyID = v.CompanyID "
        u"LEFT JOIN VipLevelSet l ON l.LevelName = v.LevelName",
        u"SELECT p.ProductID, p.MinPicture, pt.Picture FROM ProductPictures pt LEFT JOIN Products p "
        u"ON pt.ProductName = p.ProductName",
        u"SELECT ol.UserName AS olUserName, ol.Password AS olPassword, u.UserName AS lUserName, u.ID AS lID "
        u"FROM User u LEFT JOIN OnlineUser ol",
        u"SELECT c.SaleOrderItemID, p.UnitName, p.SecUnitName FROM SaleOrderBillItems c, Products p "
        u"WHERE p.ProductID = c.ProductID",
    };
    OlderLayoutStore store(Presets::Built, GetParam());
    // Comparing the message with "" keeps the loop going, so each query that doesn't resolve is
    // shown together with the database's reason.
    for (const char16_t* query : queries)
        EXPECT_EQ(QueryError(store, query), "") << U8(query);

    // Files with the stock limits on Products are converted with them.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(1) FROM sqlite_master WHERE tbl_name = 'Products' AND sql LIKE '%LowLimit%'"),
              1);
    // Sale orders carry no send flag: a writer that sets one fails on the earlier files.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM pragma_table_info('SaleOrderBills') WHERE name = 'IsSend'"), 0);
}

TEST_P(LegacySchema, CodesWrittenAsTextMatchTheirNumbers)
{
    // The writers pass table codes, line ids and product ids as texts; readers compare them either way.
    OlderLayoutStore store(Presets::None, GetParam());
    // The codes are written as '9' and '12' and read back both as numbers and as texts. That works
    // for columns declared INTEGER or TEXT, because SQLite converts the other side to suit the
    // column. A column declared without a type would keep the text, and TableID = 9 would then
    // miss the row.
    store.Exec(u"INSERT INTO UpLoadList (TableID, RecID, TableName) VALUES ('9', '12', 'PurBill')");
    store.Exec(u"INSERT INTO PurBillItems (PurItemID, PurID, BillCode) VALUES (5, 3, 'JHD2024010001')");
    store.Exec(u"INSERT INTO Stocks (BillType, BillItemID, BillCode) VALUES ('进货', '5', 'JHD2024010001')");
    store.Exec(u"INSERT INTO Products (ProductID, ProductName) VALUES (7, '茶杯')");
    // prodid is written as a text while ProductID was written as the number 7. The join in the
    // cases must still bring the two together and answer 7.
    store.Exec(u"INSERT INTO net_tbprodtlx (num_iid, prodid, sku_id) VALUES ('5501', '7', '')");
    // Style '1' is taken off the sum of the other styles, so the last case gives 12 - 5 = 7,
    // although the scores are written as texts. SUM over no rows is NULL, which is why that query
    // wraps each sum in ifnull; a member with rows of one style only would otherwise get NULL.
    store.Exec(u"INSERT INTO VipScores (MemberName, ScoreStyle, Scores) VALUES ('王', '0', '12'), ('王', '1', '5')");
    struct Case {
        const char16_t* query;
        int expected;
    };
    const Case cases[] = {
        {u"SELECT COUNT(*) FROM UpLoadList WHERE TableID = 9 AND RecID = 12", 1},
        {u"SELECT COUNT(*) FROM UpLoadList WHERE TableID = '9' AND RecID = '12'", 1},
        {u"SELECT p.PurID FROM (SELECT * FROM Stocks WHERE billtype = '进货') st "
         u"LEFT JOIN PurBillItems p ON st.BillItemId = p.PurItemId",
         3},
        {u"SELECT p.ProductID FROM net_tbprodtlx t JOIN Products p ON p.ProductID = t.prodid "
         u"WHERE t.num_iid = '5501' AND t.sku_id = ''",
         7},
        {u"SELECT ifnull((SELECT SUM(Scores) FROM VipScores WHERE MemberName = '王' AND ScoreStyle <> '1'), 0) - "
         u"ifnull((SELECT SUM(Scores) FROM VipScores WHERE MemberName = '王' AND ScoreStyle = '1'), 0)",
         7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.Scalar(c.query), c.expected) << U8(c.query);
}

TEST_P(LegacySchema, AStoredPictureReplacesTheRowOfItsProductName)
{
    OlderLayoutStore store(Presets::None, GetParam());
    // REPLACE removes an earlier row only when a unique key collides, so the table needs such a
    // key over values that the first two statements share. Without one the second statement would
    // add a row, and the count below would be 3 and not 2.
    store.Exec(u"REPLACE INTO ProductPictures (ProductID, ProductName, PictureMaxName, PictureMinName, Picture) "
               u"VALUES (7, '茶杯', 'pic\\a_Max.png', 'pic\\a_Min.png', x'0102')");
    store.Exec(u"REPLACE INTO ProductPictures (ProductID, ProductName, PictureMaxName, PictureMinName, Picture) "
               u"VALUES (7, '茶杯', 'pic\\b_Max.png', 'pic\\b_Min.png', x'03')");
    // PictureMinName is left out, and the picture x'' is a blob of length 0. typeof must still
    // answer blob: an empty picture is kept as such and does not turn into NULL or a text.
    store.Exec(u"REPLACE INTO ProductPictures (ProductID, ProductName, PictureMaxName, Picture) "
               u"VALUES (8, '茶壶', 'pic\\c_Max.png', x'')");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM ProductPictures"), 2);
    // hex gives 03 for the single byte of the second statement; 0102 would mean that the first
    // picture had survived. Each doubled backslash is one character in the stored path.
    EXPECT_EQ(Str(store.ScalarText(u"SELECT PictureMaxName || '|' || hex(Picture) FROM ProductPictures "
                                   u"WHERE ProductName = '茶杯'")),
              u"pic\\b_Max.png|03");
    EXPECT_EQ(Str(store.ScalarText(u"SELECT typeof(Picture) FROM ProductPictures WHERE ProductName = '茶壶'")), u"blob");
}

TEST_P(LegacySchema, SysPrintDataLeavesTheCopyEmptyUnlessWritten)
{
    OlderLayoutStore store(Presets::None, GetParam());
    // RecordNo is missing from the column list. The check asks for IS NULL and not for 0, so a
    // default value or a key that counts up by itself would fill the column and bring the count
    // down to 0.
    store.Exec(u"INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType) "
               u"VALUES (-1, 'StoreName', '小店', '销售单', 'varchar')");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysPrintData WHERE RecordNo IS NULL"), 1);
}

TEST_P(LegacySchema, LedgerWalkAndLookupsUseAnIndex)
{
    // index is looked for as a part of the plan's text, so it must be spelled as in the layout's
    // scripts; renaming an index there means changing it here.
    struct Case {
        const char16_t* query;
        const char* index;
    };
    // The cost run's two walk orders need no sort of their own; the lookups by code and name go by index.
    const Case cases[] = {
        {u"SELECT * FROM Stocks WHERE ProductID = 1 ORDER BY SortID", "IX_Stocks_Sort"},
        {u"SELECT * FROM Stocks WHERE ProductID = 1 ORDER BY BillDate, BillType, BillCode, StockID", "IX_Stocks_Date"},
        {u"SELECT * FROM Stocks WHERE BillCode = 'XSD2024010001'", "IX_Stocks_Bill"},
        {u"SELECT * FROM Products WHERE ProductCode = 'A01'", "IX_Products_Code"},
        {u"SELECT * FROM Companies WHERE CompanyCode = 'K01'", "IX_Companies_Code"},
        {u"SELECT * FROM CompPrice WHERE CompanyName = '张三' AND ProductName = '茶杯' AND UnitName = '个'",
         "IX_CompPrice_Names"},
        {u"SELECT * FROM ProductStock WHERE ProductName = '茶杯' AND WarehouseName = '默认仓库'", "IX_ProductStock_Name"},
        {u"SELECT * FROM SaleBillItems WHERE BillCode = 'XSD2024010001'", "IX_SaleBillItems_Code"},
        {u"SELECT * FROM PurBillItems WHERE BillCode = 'JHD2024010001'", "IX_PurBillItems_Code"},
        {u"SELECT * FROM SaleOrderBillItems WHERE BillCode = 'XSDD2024010001'", "IX_SaleOrderBillItems_Code"},
        {u"SELECT * FROM SaleBills WHERE SaleOrderID = 3", "IX_SaleBills_Order"},
        {u"SELECT * FROM Account WHERE AccountCode = 'SKD2024010001'", "IX_Account_Code"},
        {u"SELECT * FROM VipMember WHERE MemberName = '王'", "IX_VipMember_Name"},
        {u"SELECT * FROM VipScores WHERE MemberName = '王'", "IX_VipScores_Member"},
        {u"SELECT * FROM net_tbprodtlx WHERE num_iid = '5501' AND sku_id = ''", "IX_net_tbprodtlx_Item"},
        {u"SELECT * FROM net_tbprodtlx WHERE prodid = '7'", "IX_net_tbprodtlx_Product"},
        {u"SELECT * FROM net_tbbillmain WHERE tid = '1001'", "IX_net_tbbillmain_Tid"},
        {u"SELECT * FROM net_tbbillitem WHERE tid = '1001'", "IX_net_tbbillitem_Tid"},
        {u"SELECT * FROM net_tbprod WHERE num_iid = '5501' AND sku_id = 'S1'", "IX_net_tbprod_Item"},
        {u"SELECT * FROM net_tbrefund WHERE refund_id = 'R1'", "IX_net_tbrefund_Refund"},
        {u"SELECT id FROM net_tbcity WHERE name = '杭州市' AND parent_id = '330000'", "IX_net_tbcity_Name"},
        {u"SELECT * FROM net_tbcity WHERE parent_id = '1'", "IX_net_tbcity_Parent"},
        {u"SELECT * FROM net_tblogst WHERE id = '3'", "IX_net_tblogst_Id"},
    };
    // A plan is worked out when the statement is prepared, so empty tables are enough and no rows
    // have to be written first.
    OlderLayoutStore store(Presets::None, GetParam());
    for (const auto& c : cases) {
        // EXPLAIN QUERY PLAN does not run the query; it returns one row per step, and the fourth
        // column, index 3, describes the step. The steps are gathered into one text, which can be
        // searched as a whole and is printed in full when a check fails.
        std::string plan;
        CppSQLite3Query q = store.db().execQuery(CString(u"EXPLAIN QUERY PLAN ") + c.query);
        for (; !q.eof(); q.nextRow())
            plan += platform::WideToUtf8(q.getStringField(3)) + "\n";
        q.finalize();
        // A lookup by index names it in its step, in the form SEARCH ... USING INDEX
        // IX_Stocks_Bill (BillCode=?). A plain scan of the table has no such name and fails here.
        EXPECT_NE(plan.find(c.index), std::string::npos) << U8(c.query) << "\n" << plan;
        // SQLite reports a sort of its own as USE TEMP B-TREE FOR ORDER BY. For the two ledger
        // walks the index therefore has to start with ProductID and go on with the ORDER BY
        // columns in the same sequence: once ProductID is fixed, its rows come out sorted.
        // Changing the order of those columns in the index would fail here even if the index were
        // still used.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << U8(c.query) << "\n" << plan;
    }
}

// TEST_P only registers the test bodies; this line makes them run, once for each declaration that
// BothNumberColumns supplies, with NumberColumnsName giving the run its name. A new TEST_P of this
// suite needs no line of its own, but it has to hold for both declarations.
INSTANTIATE_TEST_SUITE_P(Both, LegacySchema, BothNumberColumns(), NumberColumnsName);

} // namespace
