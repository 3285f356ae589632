#include "store/Schema.h"

#include "store/BuiltInRows.h"
#include "store/SqlText.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace msbd {
namespace {

// Built-in rows keep fixed ids: the program and the old-data conversion refer to
// them by id (account 1, items 3/4/20/21, level 1, groups 1/2, categories 1/2).
// OR IGNORE keeps a row that a store already has, and none is added where one of
// its kind stands under another id.

using builtin::kPartners;
using builtin::kProjects;
using builtin::Partner;
using builtin::Project;

struct Option {
    const char* key;
    const char* value;
    const char* remark;
};

const Option kOptions[] = {
    {"cfg.PriceDecimalDot", "2", "单价小数位"},
    {"cfg.CountDecimalDot", "2", "数量小数位"},
    {"cfg.IsProdCode", "0", "使用货品代码"},
    {"cfg.IsStockWarning", "0", "库存预警提示"},
    {"cfg.IsUseSymbol", "0", "打印货币符号"},
    {"cfg.IsCheckPrice", "0", "销售价低于进货价提示"},
    {"cfg.IsUsePicture", "0", "使用图片"},
    {"cfg.IsUseCustPrice", "1", "使用大客户价"},
    {"cfg.IsUseEachDiscount", "0", "使用单行折扣"},
};

bool SeedProjects(Database& db, const std::string& now)
{
    for (const Project& p : kProjects) {
        // Not where the item stands under another id (a converted store numbers them its own way).
        if (!db.Run("INSERT OR IGNORE INTO projects(id, name, pinyin, tye, subtye, is_profit, is_stop, is_del, is_sys,"
                    " create_at, revise_at, sync_g) SELECT ?1, ?2, ?3, ?4, ?5, 0, 0, 0, 1, ?6, ?6, ?7"
                    " WHERE NOT EXISTS (SELECT 1 FROM projects WHERE name = ?2 AND tye = ?4)",
                    p.id, p.name, p.pinyin, p.tye, p.subtye, now, NewGuid()))
            return false;
    }
    return true;
}

bool SeedPartners(Database& db, const std::string& now)
{
    for (const auto& [id, name, pinyin] : {std::tuple{1, "客户", "kh"}, std::tuple{2, "供应商", "gys"}}) {
        if (!db.Run("INSERT OR IGNORE INTO grps(id, name, pinyin, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?)",
                    id, name, pinyin, now, now, NewGuid()))
            return false;
    }
    for (const Partner& p : kPartners) {
        // Not where the partner stands under another id: a converted store keeps the older ids.
        if (!db.Run("INSERT OR IGNORE INTO companies(id, tye, name, pinyin, grp_id, is_sys, create_at, revise_at, sync_g)"
                    " SELECT ?1, ?2, ?3, ?4, ?5, 1, ?6, ?6, ?7"
                    " WHERE NOT EXISTS (SELECT 1 FROM companies WHERE name = ?3 AND tye = ?2)",
                    p.id, p.tye, p.name, p.pinyin, p.grpId, now, NewGuid()))
            return false;
    }
    return true;
}

bool SeedOptions(Database& db)
{
    for (const Option& o : kOptions) {
        if (!db.Run("INSERT OR IGNORE INTO kvs(k, v, remark) VALUES(?, ?, ?)", o.key, o.value, o.remark))
            return false;
    }
    return true;
}

}  // namespace

bool SeedFreshStore(Database& db)
{
    // A store made here holds no pictures of the older layout: marked converted, so
    // that a new store does not restart the program for a conversion on its first start.
    return SeedStore(db)
           && db.Run("INSERT OR IGNORE INTO kvs(k, v, remark) VALUES('pic.update.flag', 'Y', '图片兼容标志')")
           && !db.Failed();
}

bool SeedStore(Database& db)
{
    const std::string now = NowStamp();
    // Operator 1 is the owner; an empty pwd means no password until one is set.
    bool ok = db.Run("INSERT OR IGNORE INTO users(id, usr, pwd, is_mgr, auth, is_stop, is_del, create_at, revise_at, sync_g)"
                     " VALUES(1, '老板', '', 1, '', 0, 0, ?, ?, ?)",
                     now, now, NewGuid())
              && db.Run("INSERT OR IGNORE INTO accts(id, name, pinyin, is_sys, create_at, revise_at, sync_g)"
                        " SELECT 1, '现金', 'xj', 1, ?1, ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM accts WHERE name = '现金')",
                        now, NewGuid())
              && SeedProjects(db, now)
              && db.Run("INSERT OR IGNORE INTO levels(id, name, disc, yuan, create_at, revise_at, sync_g)"
                        " VALUES(1, '普通会员', 1.0, 1.0, ?, ?, ?)",
                        now, now, NewGuid())
              && SeedPartners(db, now)
              && db.Run("INSERT OR IGNORE INTO ptypes(id, pid, name, pinyin, create_at, revise_at, sync_g)"
                        " VALUES(1, 0, '全部类别', 'qblb', ?, ?, ?), (2, 1, '其他类别', 'qtlb', ?, ?, ?)",
                        now, now, NewGuid(), now, now, NewGuid())
              // Empty name and industry: the program's first-run wizard asks for them.
              && db.Run("INSERT OR IGNORE INTO sysinfo(id, guid, create_at, revise_at) VALUES(1, ?, ?, ?)",
                        NewGuid(), now, now)
              && SeedOptions(db);
    return ok && !db.Failed();
}

namespace {

struct DemoProduct {
    int id;
    const char* name;
    const char* code;
    const char* pinyin;
    const char* unit;
    int ptype;  // index into the demo categories
    double purPrc;
    double salePrc;
    double tradePrc;
    double stock;
    double minStock = 0;  // above the stock: the product shows among the stock warnings
    const char* unit2 = "";  // the second unit, ratio main units to one of it
    double ratio = 0;
    int isStop = 0;  // 1: stopped, no longer sold
};

const char* const kDemoUnits[][2] = {
    {"个", "g"}, {"瓶", "p"}, {"包", "b"}, {"箱", "x"}, {"支", "z"}, {"盒", "h"}, {"罐", "g"},
};

struct DemoCategory {
    const char* name;
    const char* pinyin;
    int parent;  // index of an earlier demo category; -1: under the root
};

// 碳酸饮料 sits under 饮料, so the category tree has a second level to open.
const DemoCategory kDemoCategories[] = {
    {"食品饮料", "spyl", -1},
    {"日用百货", "rybh", -1},
    {"文具办公", "wjbg", -1},
    {"饮料", "yl", -1},
    {"碳酸饮料", "tsyl", 3},
};

// Ids of two and three digits, as in a store that has lived a while: the screens
// carry ids as text, and single digits would hide a misread one. They rise in
// the list's order, so lists in id order show the products as listed.
const DemoProduct kDemoProducts[] = {
    {11, "矿泉水 550ml", "6901001", "kqs550ml", "瓶", 0, 0.8, 2.0, 1.5, 120, 0, "箱", 24},
    {12, "绿茶 500ml", "6901002", "lc500ml", "瓶", 0, 2.2, 3.5, 3.0, 60, 0, "箱", 15},
    {13, "苏打饼干 400g", "6901003", "sdbg400g", "包", 0, 6.5, 9.9, 8.5, 30, 40},
    {14, "方便面 五连包", "6901004", "fbmwlb", "包", 0, 9.0, 13.5, 12.0, 24},
    {21, "抽纸 三层 130抽", "6902001", "czsc130c", "包", 1, 2.5, 4.5, 3.8, 80},
    {22, "洗衣液 2kg", "6902002", "xyy2kg", "瓶", 1, 18.0, 29.9, 25.0, 12, 20},
    // 牙刷 came in lately and has no sale price yet: the store check-up finds it.
    {23, "牙刷 软毛", "6902003", "ysrm", "支", 1, 3.0, 0.0, 5.0, 0},
    {31, "中性笔 0.5mm 黑", "6903001", "zxb05mmh", "支", 2, 0.9, 2.0, 1.6, 200},
    {32, "笔记本 A5", "6903002", "bjba5", "个", 2, 2.8, 5.0, 4.2, 50},
    {33, "订书钉 24/6", "6903003", "dsd246", "盒", 2, 1.2, 2.5, 2.0, 40},
    // 可乐 sells by the case as well (a demo sale has a line in 箱); 橙汁 is stopped and has no stock.
    {123, "可乐 330ml", "6901005", "kl330ml", "罐", 4, 1.6, 3.0, 2.5, 96, 0, "箱", 24},
    {124, "橙汁 1L", "6901006", "cz1l", "瓶", 3, 5.5, 8.0, 7.0, 0, 0, "", 0, 1},
};

struct DemoPartner {
    int tye;
    const char* name;
    const char* pinyin;
    const char* linkman;
    const char* mobile;
    const char* addr;
    int isStop = 0;
    double opening = 0;  // what the partner owed (or was owed) before its first bill here
};

const DemoPartner kDemoPartners[] = {
    {1, "张记便利店", "zjbld", "张伟", "13800000001", "建设路 12 号"},
    {1, "阳光小学小卖部", "ygxxxmb", "李娜", "13800000002", "学府街 3 号"},
    {1, "王芳", "wf", "王芳", "13800000003", ""},
    {2, "华联食品批发部", "hlsppfb", "陈军", "13900000001", "城东批发市场 A 区 8 号"},
    {2, "诚信日化商行", "cxrhsh", "刘洋", "13900000002", "工业大道 66 号"},
    // A supplier the shop came owing: the payables open on it this month.
    {2, "文海文具厂", "whwjc", "赵磊", "13900000003", "文昌路 20 号", 0, 150.0},
    // Partners without bills: the lists show them at 0.00, and one customer has stopped buying.
    {1, "刘记早餐店", "ljzcd", "刘强", "13800000004", "菜市街 5 号"},
    {2, "绿野蔬菜基地", "lyscjd", "孙涛", "13900000004", "城郊 18 号"},
    {1, "老周烟酒行", "lzyjh", "周平", "13800000005", "", 1},
    // A customer that came with a balance owed from before: its statement opens on it.
    {1, "佳美超市", "jmcs", "吴敏", "13800000006", "和平路 8 号", 0, 300.0},
};

bool SeedDemoProducts(Database& db, const std::string& now)
{
    std::int64_t categoryIds[std::size(kDemoCategories)] = {};
    for (size_t i = 0; i < std::size(kDemoCategories); ++i) {
        const DemoCategory& c = kDemoCategories[i];
        const std::int64_t parent = c.parent < 0 ? 1 : categoryIds[c.parent];
        if (!db.Run("INSERT INTO ptypes(pid, name, pinyin, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?)",
                    parent, c.name, c.pinyin, now, now, NewGuid()))
            return false;
        categoryIds[i] = db.LastInsertId();
    }
    for (const auto& unit : kDemoUnits) {
        if (!db.Run("INSERT INTO punits(name, pinyin, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?)", unit[0],
                    unit[1], now, now, NewGuid()))
            return false;
    }
    for (const DemoProduct& p : kDemoProducts) {
        const double amount = p.stock * p.purPrc;
        if (!db.Run("INSERT INTO products(id, name, code, pinyin, unit, unit2, ratio, ptype_id, pur_prc, sale_prc,"
                    " trade_prc, cur_stock, min_stock, max_stock, init_stock, init_prc, init_amt, is_stop, create_at,"
                    " revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)",
                    p.id, p.name, p.code, p.pinyin, p.unit, p.unit2, p.ratio, categoryIds[p.ptype], p.purPrc, p.salePrc,
                    p.tradePrc, p.stock, p.minStock, p.stock, p.purPrc, amount, p.isStop, now, now, NewGuid()))
            return false;
        if (p.stock == 0)
            continue;
        // The opening row of the stock ledger, dated before any bill as the conversion does.
        if (!db.Run("INSERT INTO stocks(seq, opt_on, tye, product_id, in_qty, in_prc, in_amt, cost_prc, cost_amt,"
                    " last_qty, last_prc, last_amt, is_calc, create_at, revise_at, sync_g)"
                    " VALUES(0, '1970-01-01', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                    p.id, p.stock, p.purPrc, amount, p.purPrc, amount, p.stock, p.purPrc, amount, now,
                    now, NewGuid()))
            return false;
    }
    return true;
}

// One customer's own prices (one in a product's second unit), so that a sales bill shows them.
bool SeedDemoPricing(Database& db, const std::string& now)
{
    const std::int64_t regular = db.QueryInt("SELECT id FROM companies WHERE name = '张记便利店'").value_or(0);
    const std::int64_t water = db.QueryInt("SELECT id FROM products WHERE code = '6901001'").value_or(0);
    const std::int64_t cola = db.QueryInt("SELECT id FROM products WHERE code = '6901005'").value_or(0);
    if (regular == 0 || water == 0 || cola == 0)
        return false;
    return db.Run("INSERT INTO comprcs(company_id, product_id, utye, prc, create_at, revise_at, sync_g)"
                  " VALUES(?, ?, 1, 1.8, ?, ?, ?)",
                  regular, water, now, now, NewGuid())
           && db.Run("INSERT INTO comprcs(company_id, product_id, utye, prc, create_at, revise_at, sync_g)"
                     " VALUES(?, ?, 2, 62, ?, ?, ?)",
                     regular, cola, now, now, NewGuid());
}

// The seeding time moved by whole days, as the store writes its stamps; with a
// birth year, that year's day (a 29 February falls in a leap year).
std::string DemoStamp(int days, int birthYear = 0)
{
    std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[32];
    if (birthYear > 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", birthYear, tm.tm_mon + 1, tm.tm_mday);
        return text;
    }
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

struct DemoMember {
    const char* customer;
    const char* level; // a demo level's name
    const char* code;
    const char* mobile;
    int sex;
    int birthdayInDays;  // -1: no birthday
    int unchangedDays;   // days since the member last changed
};

// The member levels (the sales bill applies their discount), the points rule (every 10
// yuan earn a point) and four members registered two months ago: the demo bills earn
// their points afterwards. 王芳's birthday is two days after the seeding; 刘记早餐店
// has bought nothing and not changed for 40 days, a silent member.
bool SeedDemoMembers(Database& db, const std::string& now)
{
    constexpr int kDemoYuan = 10;
    for (const auto& [name, disc] : {std::pair{"金卡会员", 0.9}, std::pair{"银卡会员", 0.95}}) {
        if (!db.Run("INSERT INTO levels(name, disc, yuan, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?)", name,
                    disc, kDemoYuan, now, now, NewGuid()))
            return false;
    }
    if (!db.Run("UPDATE levels SET yuan = ?", kDemoYuan)
        || !db.Run("INSERT OR REPLACE INTO kvs(k, v, remark) VALUES('member.yuan', ?, '会员积分规则（每N元积1分）')",
                   std::to_string(kDemoYuan)))
        return false;
    const DemoMember members[] = {
        {"王芳", "金卡会员", "VIP0001", "13800000003", 2, 2, 0},
        {"张记便利店", "普通会员", "VIP0002", "13800000001", 1, -1, 0},
        {"阳光小学小卖部", "银卡会员", "", "13800000002", 1, -1, 0},
        {"刘记早餐店", "普通会员", "", "13800000004", 1, -1, 40},
    };
    const std::string registered = DemoStamp(-60);
    for (const DemoMember& m : members) {
        const std::int64_t company =
            db.QueryInt("SELECT id FROM companies WHERE name = ? AND tye = 1", m.customer).value_or(0);
        const std::int64_t level = db.QueryInt("SELECT id FROM levels WHERE name = ?", m.level).value_or(0);
        if (company == 0 || level == 0)
            return false;
        const std::string birthday = m.birthdayInDays < 0 ? "" : DemoStamp(m.birthdayInDays, 1988);
        const std::string changed = m.unchangedDays > 0 ? DemoStamp(-m.unchangedDays) : now;
        if (!db.Run("INSERT INTO members(company_id, level_id, sex, code, linkman, mobile, birthday, cur_score, is_del,"
                    " create_at, revise_at, sync_g)"
                    " SELECT ?, ?, ?, ?, linkman, ?, ?, 0, 0, ?, ?, ? FROM companies WHERE id = ?",
                    company, level, m.sex, m.code, m.mobile, birthday, registered, changed, NewGuid(), company))
            return false;
    }
    return true;
}

// The address book's group of regulars with three contacts, the first one ticked for
// the next text.
bool SeedDemoAddressBook(Database& db, const std::string& now)
{
    if (!db.Run("INSERT INTO grps(name, pinyin, create_at, revise_at, sync_g) VALUES('老客户', 'lkh', ?, ?, ?)", now,
                now, NewGuid()))
        return false;
    const std::int64_t group = db.LastInsertId();
    struct DemoContact {
        const char* name;
        const char* pinyin;
        const char* mobile;
        int choice;
    };
    for (const DemoContact& c : {DemoContact{"王小明", "wxm", "13800138001", 1},
                                 DemoContact{"李芳", "lf", "13800138002", 0},
                                 DemoContact{"赵强", "zq", "13800138003", 0}}) {
        if (!db.Run("INSERT INTO linkmans(grp_id, name, pinyin, mobile, is_choice, is_del, create_at, revise_at, sync_g)"
                    " VALUES(?, ?, ?, ?, ?, 0, ?, ?, ?)",
                    group, c.name, c.pinyin, c.mobile, c.choice, now, now, NewGuid()))
            return false;
    }
    return true;
}

// Two SMS-template orders of the shop's online account: one under review, one
// approved whose text is the shop's template, enciphered as the program stores
// it (AES-128-CBC under the program's default [SysSetting] AesKey and AesIv, Base64).
bool SeedDemoTemplateOrders(Database& db, const std::string& now)
{
    const std::string day = now.substr(0, 10);
    return db.Run("INSERT INTO x_MsgTempOrder(OrderCode, OrderDate, OrderType, UserID, MsgTempTitle, MsgTempTxt,"
                  " AuditInfo, AuditRemark, Status) VALUES('DM0001', ?, '3', '', '新品到店',"
                  " '本店新品已到，欢迎光临选购！', '', '', 1)",
                  day)
           && db.Run("INSERT INTO x_MsgTempOrder(OrderCode, OrderDate, OrderType, UserID, MsgTempTitle, MsgTempTxt,"
                     " AuditInfo, AuditRemark, Status) VALUES('DM0002', ?, '3', '', '节日问候',"
                     " '节日快乐，感谢您一直以来的光临！', '节日快乐，感谢您一直以来的光临！', '', 2)",
                     day)
           && db.Run("INSERT INTO x_SMSTemplet(Tittle, Content, NStyle) VALUES('节日问候',"
                     " 'hWTDyI0JiThz1tJ9O5w4D/CQPW6Uzn00BGbV1/YfXkkFRoWOrXSKCT3MVDUdJ431', 3)");
}

// The owner's memos of this month: a daily one later today (the reminder pops up once it
// falls due), two on one day, one read, one without a reminder, one switched off. Only the
// daily one reminds: the others are read, off, or on another day not yet come.
bool SeedDemoMemos(Database& db)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    std::tm first = today;
    first.tm_mday = 1;
    first.tm_hour = 12;
    std::tm next = first;
    next.tm_mon += 1;
    const int days = static_cast<int>((std::mktime(&next) - std::mktime(&first)) / 86400);
    // Days of the month other than today, nearest first, later ones before earlier ones.
    std::vector<int> others;
    for (int step = 1; step < days; ++step)
        for (const int day : {today.tm_mday + step, today.tm_mday - step})
            if (day >= 1 && day <= days)
                others.push_back(day);
    const auto at = [&](int day, int hour, int minute) {
        std::tm when = first;
        when.tm_mday = day;
        std::mktime(&when);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", when.tm_year + 1900, when.tm_mon + 1, when.tm_mday,
                      hour, minute);
        return std::pair<std::string, int>(text, when.tm_wday + 1);
    };
    // Later today: the next whole five minutes an hour on, at most 23:55.
    int minutes = today.tm_hour * 60 + today.tm_min + 60;
    minutes = minutes > 23 * 60 + 55 ? 23 * 60 + 55 : (minutes + 4) / 5 * 5;
    struct DemoMemo {
        std::pair<std::string, int> when;
        const char* content;
        int active, lost, cancel, ahead, frequency, read;
    };
    const int busy = others.empty() ? today.tm_mday : others[0];
    const int readDay = others.size() > 1 ? others[1] : busy;
    const int offDay = others.size() > 2 ? others[2] : busy;
    const DemoMemo memos[] = {
        {at(today.tm_mday, minutes / 60, minutes % 60), "给供货商回电话，确认明天的送货", 1, 0, 0, 10, 1, 0},
        {at(busy, 10, 0), "盘点饮料货架", 0, 0, 0, 5, 0, 0},
        {at(busy, 15, 30), "交本月电费", 1, 0, 0, 30, 0, 0},
        {at(readDay, 9, 0), "联系张记便利店收欠款", 1, 1, 0, 5, 0, 1},
        {at(offDay, 16, 0), "给会员王芳准备生日礼品", 1, 0, 1, 60, 0, 0},
    };
    const std::string created = at(today.tm_mday, today.tm_hour, today.tm_min).first;
    for (const DemoMemo& m : memos) {
        if (!db.Run("INSERT INTO x_ActiveNotes(ActiveNoteTime, ActiveContent, ActiveNoteType, IsActive, IsLost,"
                    " IsCancel, WeekDay, Aheadtime, Frequency, IsRead, UserName, CreateDate)"
                    " VALUES(?, ?, 0, ?, ?, ?, ?, ?, ?, ?, '老板', ?)",
                    m.when.first, m.content, m.active, m.lost, m.cancel, m.when.second, m.ahead, m.frequency, m.read,
                    created))
            return false;
    }
    return true;
}

// The online shop's mirror: two paid orders waiting to be shipped (the second of
// two lines) and four items on sale, the first linked to 矿泉水, the third in two SKUs.
bool SeedDemoOnlineShop(Database& db, const std::string& now)
{
    const std::string created = now.substr(0, 16);
    struct Order {
        const char* tid;
        const char* buyer;
        const char* receiver;
        const char* mobile;
        const char* city;
        const char* district;
        const char* address;
        const char* payment;
        const char* message;
    };
    const Order orders[] = {
        {"3100000000000001", "小雨点", "李明", "13600000001", "广州市", "天河区", "体育西路 100 号", "7.00", ""},
        {"3100000000000002", "开心果", "陈静", "13600000002", "深圳市", "南山区", "科技园南路 8 号", "84.00",
         "请尽快发货"},
    };
    for (const Order& o : orders) {
        if (!db.Run("INSERT INTO net_tbbillmain(seller_nick, buyer_nick, title, created, tid, seller_rate, buyer_rate,"
                    " status, payment, total_fee, post_fee, pay_time, consign_time, buyer_memo, receiver_name,"
                    " receiver_state, receiver_city, receiver_district, receiver_address, receiver_zip,"
                    " receiver_mobile, receiver_phone, alipay_no, buyer_message, creatdatetime, local_status,"
                    " seller_memo) VALUES('青禾便利店', ?, '', ?, ?, 'FALSE', 'FALSE', 'WAIT_SELLER_SEND_GOODS', ?, ?,"
                    " '0.00', ?, '', '', ?, '广东省', ?, ?, ?, '518000', ?, '', '', ?, ?, '0', '')",
                    o.buyer, now, o.tid, o.payment, o.payment, now, o.receiver, o.city, o.district, o.address,
                    o.mobile, o.message, created))
            return false;
    }
    struct Line {
        const char* oid;
        const char* tid;
        const char* numIid;
        const char* title;
        const char* price;
        const char* num;
        const char* payment;
        const char* outerId;
    };
    const Line lines[] = {
        {"4100000000000001", "3100000000000001", "520002", "绿茶 500ml", "3.50", "2", "7.00", "6901002"},
        {"4100000000000002", "3100000000000002", "520001", "矿泉水 550ml 整箱24瓶", "48.00", "1", "45.00", "6901001"},
        {"4100000000000003", "3100000000000002", "520004", "帆布包", "39.00", "1", "39.00", ""},
    };
    for (const Line& l : lines) {
        if (!db.Run("INSERT INTO net_tbbillitem(oid, num_iid, title, price, num, total_fee, payment, sku_id,"
                    " sku_properties_name, status, cid, tid, local_prodid, outer_id) VALUES(?, ?, ?, ?, ?, ?, ?, '',"
                    " '', 'WAIT_SELLER_SEND_GOODS', '', ?, '', ?)",
                    l.oid, l.numIid, l.title, l.price, l.num, l.payment, l.payment, l.tid, l.outerId))
            return false;
    }
    struct Item {
        const char* numIid;
        const char* title;
        const char* price;
        const char* outerId;
        const char* skuId;
        const char* skuOuterId;
    };
    const Item items[] = {
        {"520001", "矿泉水 550ml 整箱24瓶", "", "6901001", "", "6901001"},
        {"520002", "绿茶 500ml", "", "6901002", "", "6901002"},
        {"520003", "纯棉T恤 颜色:白色;尺码:L", "59.00", "TX01-1", "30001", "TX01"},
        {"520003", "纯棉T恤 颜色:蓝色;尺码:M", "59.00", "TX01-2", "30002", "TX01"},
        {"520004", "帆布包", "", "", "", ""},
    };
    for (const Item& i : items) {
        if (!db.Run("INSERT INTO net_tbprod(num_iid, title, remark, price, cid, seller_cids, props, outer_id,"
                    " list_time, delist_time, approve_status, post_fee, express_fee, ems_fee, has_invoice,"
                    " has_warranty, sku_id, sku_outer_id, sku_val, last_update) VALUES(?, ?, '', ?, '', '', '', ?, '',"
                    " '', '', '', '', '', '', '', ?, ?, '', ?)",
                    i.numIid, i.title, i.price, i.outerId, i.skuId, i.skuOuterId, now))
            return false;
    }
    return db.Run("INSERT INTO net_tbprodtlx(num_iid, product_id, sku_id, pictureIsdownload) VALUES('520001', 11, '', 0)");
}

}  // namespace

bool SeedDemoData(Database& db)
{
    const std::string now = NowStamp();
    if (!SeedDemoProducts(db, now))
        return false;
    for (const DemoPartner& p : kDemoPartners) {
        if (!db.Run("INSERT INTO companies(tye, name, pinyin, linkman, grp_id, tel, mobile, addr, is_stop, init_amt,"
                    " cur_amt, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)",
                    p.tye, p.name, p.pinyin, p.linkman, p.tye, p.mobile, p.addr, p.isStop, p.opening, p.opening, now,
                    now, NewGuid()))
            return false;
    }
    // A named shop with an industry: the program's first-run wizard does not stop a newcomer.
    // A name or industry the store has already stays.
    if (!db.Run("UPDATE sysinfo SET name = CASE WHEN name = '' THEN '青禾便利店' ELSE name END,"
                " industry = CASE WHEN industry = '' THEN '日用百货' ELSE industry END, revise_at = ? WHERE id = 1",
                now))
        return false;
    bool ok = db.Run("INSERT INTO accts(name, pinyin, bank_name, bank_code, create_at, revise_at, sync_g)"
                     " VALUES('银行存款', 'yhck', '工商银行', '6222000000000000001', ?, ?, ?)",
                     now, now, NewGuid())
              // A payment service: a customer's receipt goes there, so 现金 and 银行存款 keep their figures.
              && db.Run("INSERT INTO accts(name, pinyin, bank_name, bank_code, create_at, revise_at, sync_g)"
                        " VALUES('微信收款', 'wxsk', '微信支付', '', ?, ?, ?)",
                        now, now, NewGuid())
              // A second operator, not an administrator and without a password, who sells
              // beside the owner: the sales reports have two operators to tell apart.
              && db.Run("INSERT INTO users(usr, pwd, is_mgr, auth, is_stop, is_del, create_at, revise_at, sync_g)"
                        " VALUES('店员', '', 0, '', 0, 0, ?, ?, ?)",
                        now, now, NewGuid());
    ok = ok && SeedDemoAddressBook(db, now);
    ok = ok && SeedDemoTemplateOrders(db, now);
    ok = ok && SeedDemoOnlineShop(db, now);
    return ok && SeedDemoPricing(db, now) && SeedDemoMembers(db, now) && SeedDemoMemos(db) && !db.Failed();
}

}  // namespace msbd
