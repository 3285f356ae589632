/*
 * Builds rows as lists of column and value pairs and hands each list to Insert, which writes the
 * SQL and binds the values. An adder opens a savepoint before it touches the database, looks up
 * the rows it copies names and codes from, inserts, fills in default texts that need the new key,
 * and commits last. A lookup that finds no row throws, so the commit is not reached. Partners,
 * products, accounts and journal items must therefore be in the file before the bills and journal
 * rows that name them.
 */
#include "OlderLayoutRows.h"

#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>

#include <stdexcept>
#include <string>
#include <variant>

namespace oxa::test {
namespace {

using Value = std::variant<std::nullptr_t, long long, CString>;

// The column is a bare pointer that must outlive the list; the callers pass string literals. Whole
// numbers and flags travel as long long, while amounts are turned into text by Num first.
struct Field {
    const char16_t* column;
    Value value;
};

// The new row's key; every value bound.
long long Insert(CppSQLite3DB& db, const char16_t* table, const std::vector<Field>& fields)
{
    // Table and column names are joined into the SQL, since a parameter can only stand for a
    // value. Two fields a and b give (a, b) VALUES (?, ?).
    CString sql = CString(u"INSERT INTO \"") + table + u"\"(";
    CString marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sql += CString(i ? u", " : u"") + fields[i].column;
        marks += i ? u", ?" : u"?";
    }
    sql += u") VALUES (" + marks + u")";
    CppSQLite3Statement st = db.compileStatement(sql);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // SQLite counts parameters from 1 and the list counts from 0, so fields[0] belongs to
        // parameter 1.
        const int param = static_cast<int>(i) + 1;
        // BindOne is called with the type the variant holds at the moment, so a number and a text
        // each keep their own type in the binding.
        std::visit([&](const auto& v) { mvbll::BindOne(st, param, v); }, fields[i].value);
    }
    st.execDML();
    st.finalize();
    // The connection remembers only its latest insert, so the key has to be read here, before the
    // caller inserts anything else.
    return db.lastRowId();
}

// Amounts, counts and prices as the library writes them.
CString Num(double value)
{
    // Eight decimals: 12.5 is bound as the text 12.50000000. The column's declared type then
    // decides whether SQLite keeps the text or converts it to a number.
    CString text;
    text.Format(u"%.08lf", value);
    return text;
}

// A default name or code: the format with the new key.
CString Numbered(const char16_t* format, long long id)
{
    // The format must take exactly one long long. A width such as %04lld pads but does not cut:
    // key 3 gives SP0003 and key 12345 gives SP12345.
    CString text;
    text.Format(format, id);
    return text;
}

// Ends a lookup whose key matched nothing; product 7 gives "no product with id 7". The callers
// read the query's fields right after their check and rely on this not returning.
[[noreturn]] void NoRow(const char* what, long long id)
{
    throw std::invalid_argument(std::string("no ") + what + " with id " + std::to_string(id));
}

// The product columns that other tables hold copies of. ReadProduct fills it from the stored row,
// so it reflects what is in the file and not what a caller passed in.
struct ProductInfo {
    long long id = 0;
    CString name, code, searchCode, typeName, unitName;
    long long typeId = 0, unitId = 0;
};

// The product's copies a line or ledger row carries (an opening row has no UnitID), then the row's own.
std::vector<Field> WithProduct(const ProductInfo& p, bool unitId, const std::vector<Field>& own)
{
    // These columns must not turn up again in own, or the INSERT would name them twice.
    std::vector<Field> fields = {{u"ProductID", p.id},          {u"ProductName", p.name}, {u"ProductCode", p.code},
                                 {u"SearchCode", p.searchCode}, {u"TypeID", p.typeId},    {u"TypeName", p.typeName},
                                 {u"UnitName", p.unitName}};
    // Without the flag the column is left out of the INSERT, not bound as 0, so it takes the
    // default the table declares.
    if (unitId)
        fields.push_back({u"UnitID", p.unitId});
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

// Looks the product up afresh on each call, so a default name or code written a moment earlier is
// already in the answer.
ProductInfo ReadProduct(CppSQLite3DB& db, long long id)
{
    // The field numbers below follow the order of this SELECT; a column put in the middle would
    // shift the ones after it.
    CppSQLite3Query q = mvbll::BoundQuery(db,
                                          u"SELECT ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, "
                                          u"UnitName FROM Products WHERE ProductID = ?",
                                          id);
    // There is no key for "no product" here: 0, the default of a bill line, is looked up like
    // another key and throws if nothing matches.
    if (q.eof())
        NoRow("product", id);
    ProductInfo p;
    p.id = id;
    p.name = q.getStringField(0);
    p.code = q.getStringField(1);
    p.searchCode = q.getStringField(2);
    p.typeId = q.getInt64Field(3);
    p.typeName = q.getStringField(4);
    p.unitId = q.getInt64Field(5);
    p.unitName = q.getStringField(6);
    return p;
}

// The partner texts copied into bill, ledger and journal rows. A default one, with key 0 and empty
// texts, stands for no partner.
struct PartnerInfo {
    long long id = 0;
    CString name, code;
};

PartnerInfo ReadPartner(CppSQLite3DB& db, long long id)
{
    // A key of 0 or less means no partner and skips the query. The answer's id is then 0 whatever
    // was passed, so a companyId of -1 is stored as 0.
    if (id <= 0)
        return {};
    CppSQLite3Query q =
        mvbll::BoundQuery(db, u"SELECT CompanyName, CompanyCode FROM Companies WHERE CompanyID = ?", id);
    if (q.eof())
        NoRow("partner", id);
    return {id, q.getStringField(0), q.getStringField(1)};
}

// Answers an empty name for a key of 0 or less, which means no account; a positive key must exist.
// Only the name comes back, so each caller decides which key to store: AddBill keeps the one it
// was given, AddJournalRow writes -1.
CString SettleAcctName(CppSQLite3DB& db, long long id)
{
    if (id <= 0)
        return CString();
    CppSQLite3Query q = mvbll::BoundQuery(db, u"SELECT SettleAcctName FROM SettleAcct WHERE SettleAcctID = ?", id);
    if (q.eof())
        NoRow("settlement account", id);
    return q.getStringField(0);
}

} // namespace

long long AddPartner(CppSQLite3DB& db, const NewPartner& p)
{
    // An exception before Commit takes back both the insert and the update below. SQLite
    // savepoints nest, so a caller may already have a transaction open.
    mvbll::CSavepoint unit(db, u"AddPartner");
    // Only type 2 goes into the group 供应商; types 1 and 3 both get 客户. The one phone number fills
    // Mobile and Tel, and the creation date doubles as the last update.
    const long long id = Insert(db, u"Companies",
                                {{u"CompanyName", p.name},
                                 {u"CompanyCode", p.code},
                                 {u"SearchCode", p.searchCode},
                                 {u"CompanyType", static_cast<long long>(p.type)},
                                 {u"ContactGroup", CString(p.type == 2 ? u"供应商" : u"客户")},
                                 {u"Mobile", p.phone},
                                 {u"Tel", p.phone},
                                 {u"InitAmount", Num(p.initAmount)},
                                 {u"CurAmount",
                                  [&] {
                                      // Two decimals here against the eight of InitAmount: 12.5
                                      // becomes 12.50.
                                      CString t;
                                      t.Format(u"%0.2lf", p.curAmount);
                                      return t;
                                  }()},
                                 {u"IsBoth", 0LL},
                                 {u"IsDisable", p.disabled ? 1LL : 0LL},
                                 {u"UserID", 0LL},
                                 {u"UserName", CString(u"Admin")},
                                 {u"CreateDate", p.createDate},
                                 {u"LastUpdateDate", p.createDate}});
    // The default texts contain the key, which exists only after the insert, hence a second
    // statement. It sets both columns, so a name or code the caller did give is written back
    // unchanged.
    if (p.name.IsEmpty() || p.code.IsEmpty()) {
        // A type other than 1 and 2 takes the last form. With key 3 and both texts empty, a
        // customer becomes 客户3 and KH0003, a supplier 供应商3 and GYS0003, and a contact 联系人3 and
        // LXR0003.
        const char16_t* name = p.type == 1 ? u"客户%lld" : p.type == 2 ? u"供应商%lld" : u"联系人%lld";
        const char16_t* code = p.type == 1 ? u"KH%04lld" : p.type == 2 ? u"GYS%04lld" : u"LXR%04lld";
        mvbll::BoundDML(db, u"UPDATE Companies SET CompanyName = ?, CompanyCode = ? WHERE CompanyID = ?",
                        p.name.IsEmpty() ? Numbered(name, id) : p.name, p.code.IsEmpty() ? Numbered(code, id) : p.code,
                        id);
    }
    unit.Commit();
    return id;
}

// Writes the product first, because its opening ledger row and its warehouse row carry its key.
// The opening count goes into InitStock, CurStock, LastCount and the warehouse's CurStock, so the
// three tables agree from the start.
long long AddProduct(CppSQLite3DB& db, const NewProduct& p)
{
    mvbll::CSavepoint unit(db, u"AddProduct");
    const long long id = Insert(db, u"Products",
                                {{u"ProductName", p.name},
                                 {u"ProductCode", p.code},
                                 {u"SearchCode", p.searchCode},
                                 {u"TypeID", p.typeId},
                                 {u"TypeName", p.typeName},
                                 {u"UnitID", p.unitId},
                                 {u"UnitName", p.unitName},
                                 {u"Price", Num(p.price)},
                                 {u"WholesalePrice", Num(p.wholesalePrice)},
                                 {u"InPrice", Num(p.inPrice)},
                                 {u"InitStock", Num(p.openingCount)},
                                 {u"CurStock", Num(p.openingCount)},
                                 {u"IsLocal", 1LL},
                                 {u"IsDisable", 0LL}});
    // This has to come before ReadProduct: the two rows below copy the name and code, and would
    // otherwise take over the empty ones.
    if (p.name.IsEmpty() || p.code.IsEmpty())
        mvbll::BoundDML(db, u"UPDATE Products SET ProductName = ?, ProductCode = ? WHERE ProductID = ?",
                        p.name.IsEmpty() ? Numbered(u"商品%lld", id) : p.name,
                        p.code.IsEmpty() ? Numbered(u"SP%04lld", id) : p.code, id);
    const ProductInfo product = ReadProduct(db, id);
    // LastAmount is the count times the cost price, so 10 pieces at 2.5 give 25.00000000. The
    // caller's createDate goes only into LastUpdateDate; the bill and creation dates are fixed.
    Insert(db, u"Stocks",
           WithProduct(product, false,
                       {{u"BillType", CString(u"期初")},
                        {u"BillDate", CString(u"1970-01-01")},
                        {u"CreateDate", CString(u"1970-01-01")},
                        {u"LastCount", Num(p.openingCount)},
                        {u"LastPrice", Num(p.openingPrice)},
                        {u"LastAmount", Num(p.openingCount * p.openingPrice)},
                        {u"IsSystem", 1LL},
                        {u"IsVirtual", 0LL},
                        {u"IsCale", 1LL},
                        {u"SyncState", 0LL},
                        {u"UserID", 0LL},
                        {u"UserName", CString()},
                        {u"LastUpdateDate", p.createDate},
                        {u"SortID", 1LL}}));
    // The warehouse is found by this name and not by a fixed key, and the same text is stored
    // beside the key.
    const CString warehouse = u"默认仓库";
    Insert(db, u"ProductStock",
           {{u"ProductID", id},
            {u"ProductName", product.name},
            {u"WarehouseID",
             mvbll::BoundScalar(db, 0, u"SELECT WarehouseID FROM Warehouse WHERE WarehouseName = ?", warehouse)},
            {u"WarehouseName", warehouse},
            {u"UnitName", product.unitName},
            {u"CurStock", Num(p.openingCount)}});
    unit.Commit();
    return id;
}

long long AddSettleAcct(CppSQLite3DB& db, const NewSettleAcct& a)
{
    mvbll::CSavepoint unit(db, u"AddSettleAcct");
    // A negative curAmount means "not given" and is replaced by the opening balance: 100 with the
    // default -1 stores 100 in both columns, while an explicit 0 stays 0.
    const long long id = Insert(db, u"SettleAcct",
                                {{u"SettleAcctName", a.name},
                                 {u"SearchCode", a.searchCode},
                                 {u"BankName", a.bankName},
                                 {u"BankNo", a.bankNo},
                                 {u"SettleAcctType", static_cast<long long>(a.type)},
                                 {u"InitAmount", Num(a.initAmount)},
                                 {u"CurAmount", Num(a.curAmount < 0 ? a.initAmount : a.curAmount)},
                                 {u"IsDisable", 0LL},
                                 {u"IsDelete", 0LL},
                                 {u"IsSystem", a.system ? 1LL : 0LL},
                                 {u"UserID", 0LL},
                                 {u"CreateDate", a.createDate},
                                 {u"LastUpdateDate", a.createDate}});
    unit.Commit();
    return id;
}

// Works in this order: lookups and totals, header, bill code, then for each line its item row and
// its ledger row. Each step feeds the next: the header's key and final code go into the lines, and
// an item's key into its ledger row.
long long AddBill(CppSQLite3DB& db, const NewBill& b)
{
    // The kind chooses the tables and the key column here, and further down the code prefix and
    // the ledger columns. The other header and item columns have the same names in both pairs of
    // tables.
    const bool sale = b.kind == BillKind::Sale;
    const char16_t* headers = sale ? u"SaleBills" : u"PurBills";
    const char16_t* items = sale ? u"SaleBillItems" : u"PurBillItems";
    const char16_t* key = sale ? u"SaleID" : u"PurID";

    mvbll::CSavepoint unit(db, u"AddBill");
    // Partner and account are looked up before the header is inserted, so an unknown key throws
    // with nothing written yet.
    const PartnerInfo partner = ReadPartner(db, b.companyId);
    const CString acctName = SettleAcctName(db, b.settleAcctId);
    // This key goes into the header and the item rows; ledger rows carry 0 and an empty user name
    // instead.
    const long long userId = mvbll::BoundScalar(db, 0, u"SELECT ID FROM \"User\" WHERE UserName = ?", b.userName);
    double billAmount = 0;
    // The header needs the total before a line is written, so the amount rule stands here and
    // again in the loop below. Change both together, or the header stops matching its lines. A
    // line of 3 at 2.5 without an amount adds 7.5; a given amount, 0 included, is taken as it is.
    for (const NewBillLine& line : b.lines)
        billAmount += line.amount < 0 ? line.count * line.price : line.amount;
    // The rate is the share to pay: 200 at 0.9 leaves 180 due, and with 100 paid OweAmount is 80.
    // DiscountAmount receives this sum due, not the part taken off.
    const double due = billAmount * b.discountRate;

    const long long id = Insert(db, headers,
                                {{u"BillCode", b.code},
                                 {u"BillType", static_cast<long long>(b.billType)},
                                 {u"BillDate", b.date},
                                 {u"CompanyID", partner.id},
                                 {u"CompanyCode", partner.code},
                                 {u"CompanyName", partner.name},
                                 {u"SettleAcctID", b.settleAcctId},
                                 {u"SettleAcctName", acctName},
                                 {u"BillAmount", Num(billAmount)},
                                 {u"DiscountAmount", Num(due)},
                                 {u"DiscountRate", Num(b.discountRate)},
                                 {u"GetAmount", Num(b.getAmount)},
                                 {u"OweAmount", Num(due - b.getAmount)},
                                 {u"UserID", userId},
                                 {u"UserName", b.userName},
                                 {u"CreateDate", b.createDate},
                                 {u"LastUpdateDate", b.createDate},
                                 {u"Remark", b.remark}});
    // Item and ledger rows use this copy, so they carry the same code as the header whether it was
    // given or made from the key. Key 12 gives XSD000012 for a sale and JHD000012 for a purchase.
    CString code = b.code;
    if (code.IsEmpty()) {
        code = Numbered(sale ? u"XSD%06lld" : u"JHD%06lld", id);
        // The joined SQL is a temporary that lives until the call ends, so the pointer from
        // GetString stays valid throughout it.
        mvbll::BoundDML(db, (CString(u"UPDATE ") + headers + u" SET BillCode = ? WHERE " + key + u" = ?").GetString(),
                        code, id);
    }

    for (const NewBillLine& line : b.lines) {
        // An unknown product throws only here, when the header and perhaps earlier lines are
        // already written; the savepoint is what takes them back.
        const ProductInfo product = ReadProduct(db, line.productId);
        const double amount = line.amount < 0 ? line.count * line.price : line.amount;
        // The line is shown in the product's own unit, so the coefficient is 1 and the shown count
        // and price equal the stored ones. Prices and amounts stay undiscounted here and DisRate
        // is 1, whatever the bill's rate.
        const long long itemId = Insert(db, items,
                                        WithProduct(product, true,
                                                    {{key, id},
                                                     {u"BillCode", code},
                                                     {u"ItemCount", Num(line.count)},
                                                     {u"Price", Num(line.price)},
                                                     {u"Amount", Num(amount)},
                                                     {u"ShowUnitID", product.unitId},
                                                     {u"ShowUnitName", product.unitName},
                                                     {u"Coefficient", CString(u"1")},
                                                     {u"ShowItemCount", Num(line.count)},
                                                     {u"ShowPrice", Num(line.price)},
                                                     {u"OriginalPrice", Num(line.price)},
                                                     {u"DisRate", Num(1)},
                                                     {u"Remark", line.remark},
                                                     {u"UserID", userId},
                                                     {u"UserName", b.userName},
                                                     {u"CreateDate", b.createDate},
                                                     {u"LastUpdateDate", b.createDate}}));
        if (!b.ledgerRows)
            continue;
        // BillItemID links the row to its item and is bound as text, not as a number. CreateDate
        // keeps the first ten characters, 2024-01-15 out of 2024-01-15 10:00:00, while
        // LastUpdateDate keeps the time.
        std::vector<Field> row = WithProduct(product, true,
                                             {{u"BillType", CString(sale ? u"出货" : u"进货")},
                                              {u"BillDate", b.date},
                                              {u"BillCode", code},
                                              {u"BillItemID", CString(std::to_string(itemId).c_str())},
                                              {u"CompanyID", partner.id},
                                              {u"CompanyCode", partner.code},
                                              {u"CompanyName", partner.name},
                                              {u"IsSystem", 0LL},
                                              {u"IsVirtual", 0LL},
                                              {u"IsCale", 0LL},
                                              {u"SyncState", 0LL},
                                              {u"UserID", 0LL},
                                              {u"UserName", CString()},
                                              {u"CreateDate", b.createDate.Left(10)},
                                              {u"LastUpdateDate", b.createDate}});
        // Only the columns of the bill's own direction are named; the opposite ones take the
        // table's defaults. Unlike the item row, the ledger holds discounted values: 2 pieces at
        // 50 with a rate of 0.9 give a count of 2, a price of 45 and an amount of 90.
        if (sale) {
            row.push_back({u"OutCount", Num(line.count)});
            row.push_back({u"SalePrice", Num(line.price * b.discountRate)});
            row.push_back({u"SaleAmount", Num(amount * b.discountRate)});
        } else {
            row.push_back({u"InCount", Num(line.count)});
            row.push_back({u"InPrice", Num(line.price * b.discountRate)});
            row.push_back({u"InAmount", Num(amount * b.discountRate)});
        }
        Insert(db, u"Stocks", row);
    }
    unit.Commit();
    return id;
}

long long AddJournalRow(CppSQLite3DB& db, const NewJournalRow& r)
{
    mvbll::CSavepoint unit(db, u"AddJournalRow");
    // The item is read first because its kind decides which side the amount goes to; an unknown
    // item throws before a row is written.
    CppSQLite3Query item =
        mvbll::BoundQuery(db, u"SELECT ProjectName, AccountType FROM Project WHERE ProjectID = ?", r.projectId);
    if (item.eof())
        NoRow("item", r.projectId);
    const CString itemName = item.getStringField(0);
    const CString kind = item.getStringField(1);
    // Name and kind are already held in variables, so the read can be closed here and does not
    // stay open across the insert.
    item.finalize();
    // Exactly 收入 counts as income, and another kind puts the amount on the expense side. An amount
    // of 50 gives InAmount 50 and OutAmount 0, or the reverse. The caller's projectType is stored
    // but has no say in this.
    const bool income = kind == u"收入";
    const PartnerInfo partner = ReadPartner(db, r.companyId);
    // A positive accountId is used as given, so several rows can be put under one entry. Otherwise
    // the entry follows the highest one: after 7 comes 8.
    const long long entry =
        r.accountId > 0 ? r.accountId : mvbll::BoundScalar(db, 1, u"SELECT MAX(AccountID) + 1 FROM Account");
    // No account is stored as -1, even if the caller passed 0, whereas no partner is stored as 0.
    // The account's name is looked up while this list is built, so an unknown account throws
    // before Insert runs.
    const long long id = Insert(db, u"Account",
                                {{u"AccountID", entry},
                                 {u"AccountDate", r.date},
                                 {u"AccountCode", r.code},
                                 {u"CompanyID", partner.id},
                                 {u"CompanyCode", partner.code},
                                 {u"CompanyName", partner.name},
                                 {u"SettleAcctID", r.settleAcctId > 0 ? r.settleAcctId : -1LL},
                                 {u"SettleAcctName", SettleAcctName(db, r.settleAcctId)},
                                 {u"ProjectID", r.projectId},
                                 {u"ProjectName", itemName},
                                 {u"ProjectType", static_cast<long long>(r.projectType)},
                                 {u"AccountType", kind},
                                 {u"InAmount", Num(income ? r.amount : 0)},
                                 {u"OutAmount", Num(income ? 0 : r.amount)},
                                 {u"AccountDesp", r.description},
                                 {u"IsSystem", r.system ? 1LL : 0LL},
                                 {u"IsDelete", 0LL},
                                 {u"SyncState", 0LL},
                                 {u"UserID", CString()},
                                 {u"UserName", CString()},
                                 {u"CreateDate", r.createDate},
                                 {u"LastUpdateDate", r.createDate},
                                 {u"Remark", CString()}});
    unit.Commit();
    // Insert's key for the row is answered, not the entry number.
    return id;
}

void SetSysSetting(CppSQLite3DB& db, const CString& type, const char16_t* value)
{
    mvbll::CSavepoint unit(db, u"SetSysSetting");
    // Deleting first removes however many rows the type has, so at most one is left afterwards.
    // The savepoint keeps the old value if the insert fails.
    mvbll::BoundDML(db, u"DELETE FROM SysSetting WHERE SettingType = ?", type);
    // Null leaves the type without a row; an empty string still inserts one.
    if (value)
        Insert(db, u"SysSetting", {{u"SettingType", type}, {u"SettingVal", CString(value)}});
    unit.Commit();
}

} // namespace oxa::test
