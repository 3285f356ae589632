// Rows added straight into an older-layout file, bypassing the library: the
// ground of tests and benchmarks. Each adder writes the rows the library's own
// writer leaves (columns as the library fills them, amounts as "%.08lf" texts),
// all or nothing, and answers the new key. Only rows: no balance, stock or
// arrears moves, and no change journal. A missing column or a key that names
// no row throws (the wrapper's exception or std::invalid_argument).
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <vector>

namespace oxa::test {

// A partner in Companies. An empty name or code becomes "<kind name><id>" / "KH0003", "GYS0003".
struct NewPartner {
    CString name{};
    int type = 1; // 1 customer, 2 supplier, 3 contact
    CString code{};
    CString searchCode{};
    CString phone{};
    double initAmount = 0; // opening arrears
    double curAmount = 0;  // arrears now
    bool disabled = false;
    CString createDate = u"2024-01-01 08:00:00";
};
long long AddPartner(CppSQLite3DB& db, const NewPartner& partner = {});

// A product in Products with its opening row in Stocks ("期初", dated 1970-01-01,
// costed) and its stock row in the default warehouse. An empty name or code
// becomes "商品<id>" / "SP0003".
struct NewProduct {
    CString name{};
    CString code{};
    CString searchCode{};
    long long typeId = 2; // the preset category below the root
    CString typeName = u"其他类别";
    long long unitId = 0;
    CString unitName = u"个";
    double price = 0; // sale price
    double wholesalePrice = 0;
    double inPrice = 0; // last purchase price
    double openingCount = 0;
    double openingPrice = 0; // cost price of the opening stock
    CString createDate = u"2024-01-01 08:00:00";
};
long long AddProduct(CppSQLite3DB& db, const NewProduct& product = {});

// A settlement account in SettleAcct. The current balance is the opening one unless given.
struct NewSettleAcct {
    CString name = u"银行卡";
    CString searchCode{};
    CString bankName{};
    CString bankNo{};
    int type = 1;
    double initAmount = 0;
    double curAmount = -1; // below 0: the opening balance
    bool system = false;
    CString createDate = u"2024-01-01 08:00:00";
};
long long AddSettleAcct(CppSQLite3DB& db, const NewSettleAcct& account = {});

enum class BillKind { Sale, Purchase };

struct NewBillLine {
    long long productId = 0; // its name, code, category, unit and search code are copied
    double count = 1;
    double price = 0;
    double amount = -1; // below 0: count times price
    CString remark{};
};

// A sales or purchase bill with its lines and, unless ledgerRows is false, one
// stock-ledger row per line ("出货" or "进货", amounts times the discount rate,
// not costed), as the bill writers leave them.
struct NewBill {
    BillKind kind = BillKind::Sale;
    CString code{}; // empty: "XSD<id>" or "JHD<id>"
    int billType = 1;
    CString date = u"2024-01-15";
    long long companyId = 1;    // the retail customer of the presets
    long long settleAcctId = 0; // 0: none
    double discountRate = 1;    // a fraction, as stored
    double getAmount = 0;       // paid at the bill
    CString userName = u"admin";
    CString remark{};
    CString createDate = u"2024-01-15 10:00:00";
    std::vector<NewBillLine> lines{};
    bool ledgerRows = true;
};
long long AddBill(CppSQLite3DB& db, const NewBill& bill);

// One row of the money journal (Account). The item's name and kind, the
// partner's name and code and the account's name are copied from their rows.
struct NewJournalRow {
    long long accountId = 0; // the entry; 0: a new one
    CString date = u"2024-01-15";
    CString code{};
    long long projectId = 1;     // the preset 销售收入
    int projectType = 1;         // 1 day entry of bills, 2 receipt or payment, 3 item, 4 opening, 7 transfer
    long long companyId = 0;     // 0: none
    long long settleAcctId = -1; // -1: none (the bills' day entries)
    double amount = 0;           // into InAmount for income, OutAmount for expense
    CString description{};
    bool system = true;
    CString createDate = u"2024-01-15 10:00:00";
};
long long AddJournalRow(CppSQLite3DB& db, const NewJournalRow& row = {});

// The SysSetting row of the type, replacing any there; a null value leaves none.
void SetSysSetting(CppSQLite3DB& db, const CString& type, const char16_t* value);

} // namespace oxa::test
