// The store check-up: a fixed catalogue of items the shop's data and settings are
// examined for, and the judging of one item from the store. Rows are read by position;
// sort numbers that are multiples of 10 are group headings. A judged item carries both
// texts ("problem|passed") and both captions of its fix button (the passed one empty,
// which hides the button), then the target and its parameter:
// fix kind 2 opens the page of that title, 3 the dialog of that class at a page.
#include "commands/CheckupJudges.h"
#include "commands/Families.h"
#include "commands/StoreFiles.h"
#include "server/ServiceState.h"
#include "store/SqlText.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

namespace msbd {
namespace {

enum Kind { kHeading = 0, kJudged = 1, kSettingCheck = 3 };

// Judged true when the item passed.
using Judge = bool (*)(Database&, const ServiceConfig&);

struct Item {
    int id;
    int sortNo;
    const char* name;
    const char* texts;
    double weight;
    int kind;
    int fixKind;
    const char* fixSpec;
    Judge judge;
};

// Rows matching the condition: none means passed.
template <class... A>
bool NoRows(Database& db, const char* sql, const A&... args)
{
    return db.QueryInt(sql, args...).value_or(0) == 0;
}

// A date n days before today, as bills store dates.
std::string DaysAgo(int days)
{
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 3600;
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// When the service last wrote its backup file (every backup of the program passes
// through it); 0 when there is none.
std::time_t LastBackup(const ServiceConfig& config)
{
    struct stat st {};
    const std::string path = config.BackupFolder() + "/" + kBackupFileName;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_mtime : 0;
}

bool PricesSet(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM products WHERE is_del = 0 AND is_stop = 0 AND ifnull(sale_prc, 0) <= 0");
}

bool NoNegativeStock(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM products WHERE is_del = 0 AND ifnull(cur_stock, 0) < -0.000001");
}

bool AboveLowerLimit(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM products WHERE is_del = 0 AND is_stop = 0 AND min_stock > 0"
                       " AND ifnull(cur_stock, 0) < min_stock");
}

bool SalePriceCoversCost(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM products WHERE is_del = 0 AND is_stop = 0 AND sale_prc > 0"
                       " AND ifnull(pur_prc, 0) > sale_prc");
}

// A customer owing money for 90 days or more without a payment in that time: the debt
// is older than the window (an opening debt or a bill before it).
bool NoOldDebts(Database& db, const ServiceConfig&)
{
    const std::string since = DaysAgo(90);
    return NoRows(db,
                  "SELECT count(*) FROM companies c WHERE c.tye = 1 AND c.is_del = 0 AND c.cur_amt > 0.005"
                  " AND NOT EXISTS (SELECT 1 FROM funds f WHERE f.company_id = c.id AND f.in_amt > 0"
                  " AND f.opt_on >= ?1)"
                  " AND (ifnull(c.init_amt, 0) > 0.005 OR EXISTS (SELECT 1 FROM sales s WHERE s.company_id = c.id"
                  " AND s.is_del = 0 AND s.owe_amt > 0.005 AND s.opt_on < ?1))",
                  since);
}

bool NoNegativeAccounts(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM accts WHERE is_del = 0 AND ifnull(cur_amt, 0) < -0.005");
}

bool BillsHaveLines(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT (SELECT count(*) FROM sales s WHERE s.is_del = 0 AND NOT EXISTS"
                       " (SELECT 1 FROM saleitems i WHERE i.sale_id = s.id AND i.is_del = 0))"
                       " + (SELECT count(*) FROM purs p WHERE p.is_del = 0 AND NOT EXISTS"
                       " (SELECT 1 FROM puritems i WHERE i.pur_id = p.id AND i.is_del = 0))");
}

bool OrdersDelivered(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM sorders WHERE is_del = 0 AND state = 0 AND opt_on < ?", DaysAgo(30));
}

bool BackedUpThisWeek(Database&, const ServiceConfig& config)
{
    const std::time_t last = LastBackup(config);
    return last > 0 && std::time(nullptr) - last < 7 * 24 * 3600;
}

bool BackedUpToday(Database&, const ServiceConfig& config)
{
    const std::time_t last = LastBackup(config);
    if (last == 0)
        return false;
    std::tm then{};
    localtime_r(&last, &then);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &then);
    return Today() == day;
}

bool AdministratorsHavePasswords(Database& db, const ServiceConfig&)
{
    return NoRows(db, "SELECT count(*) FROM users WHERE is_del = 0 AND is_stop = 0 AND is_mgr = 1"
                       " AND ifnull(pwd, '') = ''");
}

bool ShopDescribed(Database& db, const ServiceConfig&)
{
    return !NoRows(db, "SELECT count(*) FROM sysinfo WHERE trim(ifnull(name, '')) <> ''"
                        " AND (trim(ifnull(tel, '')) <> '' OR trim(ifnull(contact, '')) <> '')");
}

bool StockWarningOn(Database& db, const ServiceConfig&)
{
    return db.QueryText("SELECT v FROM kvs WHERE k = 'cfg.IsStockWarning'").value_or("0") == "1";
}

// Ids are what the program sends back; they never change meaning.
const Item kItems[] = {
    {1, 10, "货品资料", "", 0, kHeading, 0, "", nullptr},
    {2, 11, "货品销售价格", "有货品未设置销售价格|所有货品均已设置销售价格", 5, kJudged, 2, "去设置||货品库存|0",
     PricesSet},
    {3, 12, "负库存货品", "有货品库存为负数，请检查进货和销售单据|没有库存为负数的货品", 10, kJudged, 2,
     "去查看||货品库存|0", NoNegativeStock},
    {4, 13, "库存下限", "有货品库存低于库存下限，请及时补货|没有库存低于下限的货品", 5, kJudged, 2,
     "去补货||库存预警报告|0", AboveLowerLimit},
    {5, 14, "销售价与进货价", "有货品的销售价低于进货价|货品的销售价均不低于进货价", 5, kJudged, 2,
     "去调整||货品库存|0", SalePriceCoversCost},
    {6, 20, "往来账款", "", 0, kHeading, 0, "", nullptr},
    {7, 21, "客户欠款", "有客户欠款超过90天没有收回|没有超过90天未收回的客户欠款", 10, kJudged, 2,
     "去收款||客户欠款|0", NoOldDebts},
    {8, 22, "结算账户余额", "有结算账户余额为负数|结算账户余额均正常", 5, kJudged, 2, "去查看||结算账户|0",
     NoNegativeAccounts},
    {9, 30, "单据检查", "", 0, kHeading, 0, "", nullptr},
    {10, 31, "单据明细", "有单据没有货品明细|所有单据均有货品明细", 5, kJudged, 2, "去查看||销售单查询|0",
     BillsHaveLines},
    {11, 32, "销售订单交货", "有销售订单超过30天尚未交货|没有超过30天未交货的销售订单", 5, kJudged, 2,
     "去查看||销售订单查询|0", OrdersDelivered},
    {12, 40, "数据安全", "", 0, kHeading, 0, "", nullptr},
    {13, 41, "定期备份", "超过7天没有备份数据，请及时备份|最近7天内已备份数据", 10, kJudged, 3,
     "立即备份||CBackupDlg|4", BackedUpThisWeek},
    // Judged by the program from its own record of the last backup day.
    {14, 42, "今日备份", "今天还没有备份数据|今天已备份数据", 5, kSettingCheck, 3, "立即备份||CBackupDlg|4",
     BackedUpToday},
    {15, 43, "管理员密码", "有管理员账号没有设置密码，数据容易被他人查看|管理员账号均已设置密码", 10, kJudged, 3,
     "设置密码||CModifyPswDlg|2", AdministratorsHavePasswords},
    {16, 50, "系统设置", "", 0, kHeading, 0, "", nullptr},
    {17, 51, "店铺信息", "店铺信息不完整，请填写店铺名称和联系方式|店铺信息已完善", 5, kJudged, 3,
     "立即完善||CSystemInfoDlg|0", ShopDescribed},
    {18, 52, "库存预警提示", "库存预警提示未开启，库存不足时不会提醒|库存预警提示已开启", 5, kJudged, 3,
     "去开启||CSystemInfoDlg|1", StockWarningOn},
};

Outcome CheckupItems(CommandContext& ctx)
{
    Json::Value flds(Json::arrayValue);
    for (const char* name : {"id", "sort_no", "name", "result", "weight", "kind", "fix_kind", "fix_spec"})
        flds.append(name);
    Json::Value rows(Json::arrayValue);
    for (const Item& item : kItems) {
        Json::Value row(Json::arrayValue);
        row.append(item.id);
        row.append(item.sortNo);
        row.append(item.name);
        row.append(item.texts);
        row.append(item.weight);
        row.append(item.kind);
        row.append(item.fixKind);
        row.append(item.fixSpec);
        rows.append(row);
    }
    ctx.reply["flds"] = flds;
    ctx.reply["rows"] = rows;
    return Outcome::Ok();
}

Outcome CheckupExam(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    for (const Item& item : kItems) {
        if (item.id != id)
            continue;
        // Headings have nothing to judge.
        ctx.reply["ret"] = !item.judge || item.judge(ctx.db, ctx.service.Config()) ? 1 : 0;
        return Outcome::Ok();
    }
    return Outcome::Fail("体检项目不存在");
}

const CommandSpec kCommands[] = {
    {"x_storetest.q", Access::Session, Mode::Stateless, CheckupItems},
    {"x_storetest.exam", Access::Session, Mode::Read, CheckupExam},
};

}  // namespace

std::vector<int> CheckupJudgedIds()
{
    std::vector<int> ids;
    for (const Item& item : kItems)
        if (item.judge)
            ids.push_back(item.id);
    return ids;
}

std::optional<bool> JudgeCheckupItem(Database& db, const ServiceConfig& config, int id)
{
    for (const Item& item : kItems)
        if (item.id == id && item.judge)
            return item.judge(db, config);
    return std::nullopt;
}

std::span<const CommandSpec> CheckupCommands()
{
    return kCommands;
}

}  // namespace msbd
