// Known books posted through the service, as the program's screens would send them.
#include "BooksSteps.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <iterator>
#include <tuple>
#include <utility>

namespace oxa::scenario::books {
namespace {

using Request = std::function<Json::Value(Json::Value)>;

// The service speaks UTF-8 and the program's strings are UTF-16; these two convert names on the
// way out and bill numbers on the way back.
std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }
CString Wide(const std::string& text) { return CString(platform::Utf8ToWide(text).c_str()); }

// The request's answer when it succeeded; a failure is recorded with what was asked.
Json::Value Ok(const Request& request, const char* cmd, Json::Value fields)
{
    // The fields come by value, so adding the command does not touch the caller's object.
    fields["cmd"] = cmd;
    const Json::Value reply = request(fields);
    EXPECT_EQ(reply["rst"].asInt(), 1) << cmd << " refused: " << reply.toStyledString() << " for "
                                       << fields.toStyledString();
    // A refusal gives a null value, from which every later lookup reads 0 or nothing: IdOf then
    // returns 0 and the ASSERT_GT after it stops the posting.
    return reply.isObject() && reply["rst"].asInt() == 1 ? reply : Json::Value();
}

int IdOf(const Json::Value& reply)
{
    const Json::Value& id = reply["id"];
    // The id is accepted as text or as a number, "17" or 17. Anything else, a missing id included,
    // gives 0, which callers treat as no record.
    if (id.isString())
        return std::atoi(id.asCString());
    return id.isNumeric() ? id.asInt() : 0;
}

// One value of a stored record found by name (or id), as "rec.r" answers it.
Json::Value Record(const Request& request, const char* table, const CString& name, const char* fields, int id = 0)
{
    // Name and id are each sent only when given, so the caller must supply at least one of them to
    // point at a record.
    Json::Value read;
    read["tbl"] = table;
    if (!name.IsEmpty())
        read["name"] = Utf8(name);
    if (id > 0)
        read["id"] = id;
    read["flds"] = fields;
    return Ok(request, "rec.r", read);
}

// Serves accounts and companies alike, as both keep their balance in cur_amt. A failed read gives
// 0 here, but Ok has already recorded the failure.
double Balance(const Request& request, const char* table, const CString& name)
{
    return Record(request, table, name, "id,cur_amt")["cur_amt"].asDouble();
}

CString CodeOf(const Request& request, const char* table, int id)
{
    Json::Value select;
    // The answer to pur.i or sale.i is used only for its id, so the number the bill was given is
    // fetched in a second step.
    select["sql"] = std::string("select code from ") + table + " where id = " + std::to_string(id);
    const Json::Value reply = Ok(request, "sele_sql", select);
    const Json::Value& rows = reply["rows"];
    // Rows are arrays by position, so the single selected column is at index 0. Any count other
    // than one row gives an empty number, which the check near the end of PostBooks reports.
    return rows.isArray() && rows.size() == 1 ? Wide(rows[0][0].asString()) : CString();
}

// A purchase or sale of the product: one line, no discount, part paid on the account.
int Bill(const Request& request, const char* cmd, int company, int product, int account, double qty, double prc,
         double paid, const char* remark)
{
    // With ratio 1 and discount 1 the original price, the price and the amount agree without
    // rounding: 4 at 25, for example, gives 100 on the line and the same 100 in both totals of the
    // bill.
    Json::Value line;
    line["product_id"] = product;
    line["utye"] = 1;
    line["ratio"] = 1.0;
    line["oprc"] = prc;
    line["disc"] = 1.0;
    line["prc"] = prc;
    line["qty"] = qty;
    line["amt"] = qty * prc;
    line["remark"] = "";
    Json::Value bill;
    // Every document carries today's date, so the account book asked for from today to today finds
    // them.
    bill["bill"]["opt_on"] = Today();
    bill["bill"]["tye"] = 1;
    bill["bill"]["code"] = "";
    bill["bill"]["bill_amt"] = qty * prc;
    bill["bill"]["disc"] = 1.0;
    bill["bill"]["disc_amt"] = qty * prc;
    // This may be less than the amount; the difference is what the partner's balance should hold
    // when the books are checked.
    bill["bill"]["pay_amt"] = paid;
    bill["bill"]["remark"] = remark;
    bill["bill"]["company_id"] = company;
    bill["bill"]["acct_id"] = account;
    // Appending to a member that does not exist yet creates the array.
    bill["items"].append(line);
    return IdOf(Ok(request, cmd, bill));
}

// A receipt (item 3) or payment (item 4) of one account line; its key and number.
std::pair<CString, CString> Payment(const Request& request, int project, int company, int account, double amt,
                                    const char* remark)
{
    // The amount stands only on the account line, not in the head of the document.
    Json::Value payment;
    payment["bill"]["opt_on"] = Today();
    payment["bill"]["project_id"] = project;
    payment["bill"]["code"] = "";
    payment["bill"]["remark"] = remark;
    payment["bill"]["company_id"] = company;
    Json::Value line;
    line["acct_id"] = account;
    line["amt"] = amt;
    payment["items"].append(line);
    const Json::Value reply = Ok(request, "fund.payment.w", payment);
    // This answer carries both key and number, so no lookup through CodeOf is needed.
    return {Wide(reply["md"].asString()), Wide(reply["code"].asString())};
}

// The kind is 1 for income and 2 for expense, as PostBooks passes them. The id returned is what
// Entry books against.
int Item(const Request& request, const CString& name, const char* pinyin, int kind)
{
    Json::Value item;
    item["name"] = Utf8(name);
    item["pinyin"] = pinyin;
    item["tye"] = kind;
    item["is_profit"] = 1;
    return IdOf(Ok(request, "project.i", item));
}

// An income or expense entry; its id and number.
std::pair<int, CString> Entry(const Request& request, int item, int account, double amt, const char* remark)
{
    // A flat request, without the head and lines of the other documents. Company id 0 stands where
    // no partner takes part.
    Json::Value entry;
    entry["project_id"] = item;
    entry["opt_on"] = Today();
    entry["company_id"] = 0;
    entry["acct_id"] = account;
    entry["amt"] = amt;
    entry["remark"] = remark;
    const Json::Value reply = Ok(request, "fund.szd.i", entry);
    return {IdOf(reply), Wide(reply["code"].asString())};
}

// Half of the second decimal, so sums that differ only by floating-point rounding count as equal.
// A plain bool lets the in and out amounts share one check and one message.
bool Near(double a, double b) { return std::abs(a - b) < 0.005; }

} // namespace

std::string Today()
{
    // The local calendar day, not the UTC one; near midnight the two can differ.
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // Ten characters and the closing zero fit with room to spare.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

int FieldIndex(const Json::Value& reply, const char* name)
{
    // The reply names its columns once, in flds, and the rows follow that order: with flds of
    // code, in_amt, out_amt the index of in_amt is 1.
    const Json::Value& fields = reply["flds"];
    for (Json::ArrayIndex i = 0; fields.isArray() && i < fields.size(); ++i)
        if (fields[i].asString() == name)
            return static_cast<int>(i);
    // Also the answer when flds is missing or no array; Cell turns it into a null value.
    return -1;
}

const Json::Value& Cell(const Json::Value& reply, const Json::Value& row, const char* name)
{
    // Gives the function something lasting to refer to when the cell is absent. Otherwise the
    // reference points into the caller's row and is valid only as long as that row.
    static const Json::Value none;
    const int at = FieldIndex(reply, name);
    return at >= 0 && row.isArray() && static_cast<Json::ArrayIndex>(at) < row.size() ? row[at] : none;
}

Posted PostBooks(ScenarioHarness& harness)
{
    // Filled step by step inside the lambda. A fatal ASSERT there leaves only the lambda, so the
    // function still returns this object, with whatever was posted up to that point.
    Posted posted;
    harness.PrepareStore([&](const Request& request) {
        // Account ids are looked up by name, so they need not be the same in each store. Without
        // both accounts none of the documents below could be posted.
        const int cash = IdOf(Record(request, "accts", kCash, "id"));
        const int bank = IdOf(Record(request, "accts", kBank, "id"));
        ASSERT_GT(cash, 0) << "the demo store has no 现金";
        ASSERT_GT(bank, 0) << "the demo store has no 银行存款";
        // The two accounts already exist with amounts of their own, so only their change is
        // checked. Product and partners are new, so theirs are checked as they stand.
        posted.cashBefore = Balance(request, "accts", kCash);
        posted.bankBefore = Balance(request, "accts", kBank);

        Json::Value product;
        product["name"] = Utf8(kProduct);
        product["code"] = "6909001";
        product["pinyin"] = "mqlj";
        product["unit"] = "盒";
        product["pur_prc"] = kFirstPrice;
        product["sale_prc"] = kSalePrice;
        posted.productId = IdOf(Ok(request, "product.i", product));
        // One loop creates both partners: type 1 is the customer and type 2 the supplier, and the
        // pointer says which id to fill.
        for (auto [id, type, name, pinyin] : {std::tuple{&posted.customerId, 1, kCustomer, "dhcs"},
                                              std::tuple{&posted.supplierId, 2, kSupplier, "nlcc"}}) {
            Json::Value company;
            company["tye"] = type;
            company["name"] = Utf8(name);
            company["pinyin"] = pinyin;
            company["cur_amt"] = 0.0;
            *id = IdOf(Ok(request, "company.i", company));
        }
        // Checked before any document is posted, because each refers to these ids.
        ASSERT_GT(posted.productId, 0);
        ASSERT_GT(posted.customerId, 0);
        ASSERT_GT(posted.supplierId, 0);
        posted.incomeItemId = Item(request, kIncomeItem, "zxhs", 1);
        posted.expenseItemId = Item(request, kExpenseItem, "mddf", 2);
        ASSERT_GT(posted.incomeItemId, 0);
        ASSERT_GT(posted.expenseItemId, 0);

        // The purchases come before the sale, so the goods are in stock when it takes them. Both
        // are of the same product but carry their own quantity and price.
        posted.firstPurchaseId = Bill(request, "pur.i", posted.supplierId, posted.productId, cash, kFirstQty,
                                      kFirstPrice, kFirstPaid, "首批进茶");
        posted.secondPurchaseId = Bill(request, "pur.i", posted.supplierId, posted.productId, cash, kSecondQty,
                                       kSecondPrice, kSecondPaid, "二批进茶");
        posted.saleId = Bill(request, "sale.i", posted.customerId, posted.productId, cash, kSaleQty, kSalePrice,
                             kSalePaid, "茶社订茶");
        ASSERT_GT(posted.firstPurchaseId, 0);
        ASSERT_GT(posted.secondPurchaseId, 0);
        ASSERT_GT(posted.saleId, 0);
        // Purchases and sales are kept in separate tables, purs and sales, so the table must match
        // the kind of bill the id came from.
        posted.firstPurchaseCode = CodeOf(request, "purs", posted.firstPurchaseId);
        posted.secondPurchaseCode = CodeOf(request, "purs", posted.secondPurchaseId);
        posted.saleCode = CodeOf(request, "sales", posted.saleId);

        // The receipt goes to the bank account, so it must not appear in the cash book below; the
        // payment to the supplier is made from cash.
        std::tie(posted.receiptMd, posted.receiptCode) =
            Payment(request, 3, posted.customerId, bank, kReceipt, "茶社回款");
        std::tie(posted.paymentMd, posted.paymentCode) =
            Payment(request, 4, posted.supplierId, cash, kPayment, "付茶厂货款");
        std::tie(posted.incomeId, posted.incomeCode) = Entry(request, posted.incomeItemId, cash, kIncome, "卖旧纸箱");
        std::tie(posted.expenseId, posted.expenseCode) =
            Entry(request, posted.expenseItemId, cash, kExpense, "本月电费");
        // A single request moves the amount out of cash and into the bank, so it counts in both
        // accounts' changes.
        Json::Value transfer;
        transfer["opt_on"] = Today();
        transfer["acct_id_from"] = cash;
        transfer["acct_id_to"] = bank;
        transfer["amt"] = kTransfer;
        transfer["remark"] = "存入银行";
        const Json::Value moved = Ok(request, "fund.zkd.i", transfer);
        posted.transferMd = Wide(moved["md"].asString());
        posted.transferCode = Wide(moved["code"].asString());

        // The store holds the figures the books promise.
        posted.cashAfter = Balance(request, "accts", kCash);
        posted.bankAfter = Balance(request, "accts", kBank);
        // Cash gains the paid part of the sale and the income, and loses the paid parts of both
        // purchases, the payment, the expense and the transfer. The bank gains the receipt and the
        // transfer.
        EXPECT_NEAR(posted.cashAfter - posted.cashBefore, kCashChange, 0.005);
        EXPECT_NEAR(posted.bankAfter - posted.bankBefore, kBankChange, 0.005);
        EXPECT_NEAR(Balance(request, "companies", kCustomer), kCustomerOwes, 0.005);
        EXPECT_NEAR(Balance(request, "companies", kSupplier), kSupplierOwed, 0.005);
        const Json::Value stock = Record(request, "products", kProduct, "id,cur_stock");
        EXPECT_NEAR(stock["cur_stock"].asDouble(), kStock, 0.005);
        // Tested before the numbers are used to find rows in the cash book, where a missing number
        // could not identify its movement.
        for (const CString* code : {&posted.firstPurchaseCode, &posted.secondPurchaseCode, &posted.saleCode,
                                    &posted.receiptCode, &posted.paymentCode, &posted.incomeCode,
                                    &posted.expenseCode, &posted.transferCode})
            EXPECT_FALSE(code->IsEmpty()) << "a bill has no number";

        // The period's book of 现金 lists each of its movements once, with the right amounts.
        Json::Value flow;
        flow["from_on"] = Today();
        flow["to_on"] = Today();
        flow["acct_id"] = cash;
        const Json::Value book = Ok(request, "fund.q", flow);
        struct Expected {
            const CString* code;
            double in, out;
        };
        // Two movements come in and five go out. Each row points to its number in posted, which
        // outlives this table.
        const Expected onCash[] = {{&posted.firstPurchaseCode, 0, kFirstPaid},
                                   {&posted.secondPurchaseCode, 0, kSecondPaid},
                                   {&posted.saleCode, kSalePaid, 0},
                                   {&posted.paymentCode, 0, kPayment},
                                   {&posted.incomeCode, kIncome, 0},
                                   {&posted.expenseCode, 0, kExpense},
                                   {&posted.transferCode, 0, kTransfer}};
        // Ties the table to the count in the header, so adding a cash movement to one without the
        // other does not compile.
        static_assert(std::size(onCash) == kCashMovements);
        for (const Expected& e : onCash) {
            // Counting finds a movement that is missing, 0, as well as one listed twice, 2. The
            // amounts are compared on each matching row.
            int found = 0;
            for (const Json::Value& row : book["rows"])
                if (Wide(Cell(book, row, "code").asString()) == *e.code) {
                    ++found;
                    EXPECT_TRUE(Near(Cell(book, row, "in_amt").asDouble(), e.in) &&
                                Near(Cell(book, row, "out_amt").asDouble(), e.out))
                        << Utf8(*e.code) << " books " << Cell(book, row, "in_amt").asDouble() << " in, "
                        << Cell(book, row, "out_amt").asDouble() << " out";
                }
            EXPECT_EQ(found, 1) << Utf8(*e.code) << " on 现金";
        }
    });
    // Becomes true only when the current test has no failure so far, fatal or not, so a single
    // wrong balance is enough to mark the books as incomplete.
    posted.complete = !::testing::Test::HasFailure();
    return posted;
}

void RunSignedIn(ScenarioHarness& harness, const std::function<void(Driver&, HWND main, const Posted&)>& script)
{
    // The books are posted before the run, so the program already finds them in the store when the
    // person signs in.
    const Posted posted = PostBooks(harness);
    // Stops before the program is run, since a script working on half-posted books would only add
    // misleading failures.
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The script gets a reference to this function's own object; it should copy what it wants
        // to keep after it returns.
        script(person, main, posted);
    });
}

} // namespace oxa::scenario::books
