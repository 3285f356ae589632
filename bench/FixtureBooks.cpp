/*
 * Products go in through one prepared insert, while bills and receipts are only assembled here and
 * handed to SaveBill and InsertPayment to be written. Product ids are set to 1 through count, so a
 * later bill line can name a product without looking it up.
 */
#include "FixtureBooks.h"

#include "FixtureWords.h"

#include "books/Books.h"
#include "commands/PaymentBook.h"
#include "commands/Request.h"

#include <json/value.h>

namespace bench {

bool AddFixtureProducts(msbd::Database& db, int count, double (*price)(int))
{
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, ptype_id, sale_prc) VALUES(?, ?, ?, ?, '箱', 2, ?)");
    bool ok = product.Valid();
    // The first failed insert ends the loop; rows already inserted are not undone here.
    for (int p = 1; ok && p <= count; ++p) {
        // The index wraps over the ten words: p = 1 gives 绿茶001 with LC001, p = 10 gives 矿泉水010.
        const Word& goods = kGoods[p % kGoods.size()];
        product.Reset();
        ok = product.BindAll(p, Numbered(goods.text, p, 3), Numbered("P", p, 5), Numbered(goods.initials, p, 3), price(p))
                 .Run();
    }
    return ok;
}

bool BookFixtureBill(msbd::Database& db, const msbd::BillFamily& family, std::int64_t companyId,
                     const std::string& day, const std::vector<FixtureLine>& lines, double paid,
                     std::int64_t acctId, const std::string& remark)
{
    msbd::BillInput input;
    input.optOn = day;
    input.tye = msbd::kBillNormal;
    input.disc = 1.0;
    input.companyId = companyId;
    input.acctId = acctId;
    input.userId = family.isSales ? 1 : 0;
    input.remark = remark;
    for (const FixtureLine& l : lines) {
        msbd::BillLine line;
        line.productId = l.productId;
        line.ratio = 1.0;
        line.disc = 1.0;
        line.oprc = line.prc = l.prc;
        line.qty = l.qty;
        line.amt = l.prc * l.qty;
        input.billAmt += line.amt;
        input.lines.push_back(line);
    }
    // Set after the loop, once billAmt is complete: lines of 3 x 10 and 5 x 2 make both amounts
    // 40, as every discount is 1.0.
    input.discAmt = input.billAmt;
    input.payAmt = paid;
    std::int64_t saved = 0;
    // saved starts at 0, so a success that yields no id still counts as failure.
    return msbd::SaveBill(db, family, 0, input, &saved).ok() && saved > 0;
}

bool BookFixtureReceipt(msbd::Database& db, std::int64_t companyId, std::int64_t acctId, double amt,
                        const std::string& remark, const std::string& day)
{
    Json::Value request(Json::objectValue);
    Json::Value& head = request["bill"];
    head["opt_on"] = day;
    head["project_id"] = Json::Int64(msbd::kProjectReceipts);
    head["code"] = "";
    head["remark"] = remark;
    head["company_id"] = Json::Int64(companyId);
    Json::Value item(Json::objectValue);
    item["acct_id"] = Json::Int64(acctId);
    item["amt"] = amt;
    // append turns the still absent "items" into an array of one entry.
    request["items"].append(item);
    std::string md, code;
    return msbd::InsertPayment(db, msbd::Request(request), &md, &code).ok() && !md.empty();
}

} // namespace bench
