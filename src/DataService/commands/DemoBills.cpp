#include "commands/DemoBills.h"

#include "commands/BillWriter.h"

#include <ctime>
#include <string>

namespace msbd {

namespace {

struct DemoLine {
    const char* productCode;
    double qty;
    double prc;
};

struct DemoBill {
    bool sale;
    int daysAgo;
    const char* partner;
    double paidShare;  // of the bill's amount; the rest stays owed
    DemoLine lines[3];
};

const DemoBill kDemoBills[] = {
    {false, 6, "华联食品批发部", 1.0, {{"6901001", 48, 0.8}, {"6901002", 24, 2.2}, {"6901004", 10, 9.0}}},
    {false, 5, "诚信日化商行", 0.5, {{"6902001", 40, 2.5}, {"6902003", 30, 3.0}, {nullptr, 0, 0}}},
    {false, 4, "文海文具厂", 1.0, {{"6903001", 100, 0.9}, {"6903002", 20, 2.8}, {nullptr, 0, 0}}},
    {true, 3, "张记便利店", 1.0, {{"6901001", 24, 2.0}, {"6901003", 5, 9.9}, {nullptr, 0, 0}}},
    {true, 2, "阳光小学小卖部", 0.0, {{"6903001", 60, 2.0}, {"6903002", 10, 5.0}, {"6903003", 5, 2.5}}},
    {true, 1, "王芳", 1.0, {{"6902002", 2, 29.9}, {"6902001", 6, 4.5}, {nullptr, 0, 0}}},
    {true, 0, "张记便利店", 1.0, {{"6901002", 12, 3.5}, {"6901004", 2, 13.5}, {nullptr, 0, 0}}},
};

std::string DaysAgo(int days)
{
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

bool BookDemoBills(Database& db)
{
    const std::int64_t acctId = db.QueryInt("SELECT min(id) FROM accts").value_or(0);
    const std::int64_t ownerId = db.QueryInt("SELECT min(id) FROM users").value_or(0);
    for (const DemoBill& bill : kDemoBills) {
        BillInput input;
        input.optOn = DaysAgo(bill.daysAgo);
        input.tye = 1;
        input.companyId = db.QueryInt("SELECT id FROM companies WHERE name = ?", bill.partner).value_or(0);
        input.acctId = acctId;
        input.userId = bill.sale ? ownerId : 0;
        input.remark = "示例单据";
        for (const DemoLine& line : bill.lines) {
            if (line.productCode == nullptr)
                continue;
            BillLine l;
            l.productId = db.QueryInt("SELECT id FROM products WHERE code = ?", line.productCode).value_or(0);
            l.ratio = 1.0;
            l.oprc = l.prc = line.prc;
            l.disc = 1.0;
            l.qty = line.qty;
            l.amt = line.qty * line.prc;
            input.billAmt += l.amt;
            input.lines.push_back(l);
        }
        input.discAmt = input.billAmt;
        input.disc = 1.0;
        input.payAmt = input.billAmt * bill.paidShare;
        std::int64_t saved = 0;
        if (!SaveBill(db, bill.sale ? SalesFamily() : PurchaseFamily(), 0, input, &saved).ok() || saved <= 0)
            return false;
    }
    return true;
}

}  // namespace msbd
