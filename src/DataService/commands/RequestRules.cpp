#include "commands/RequestRules.h"

#include "commands/Request.h"
#include "store/SqlText.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <unordered_map>

namespace msbd {

namespace {

enum class Kind {
    Number,  // JSON number or numeric text, finite, |x| <= kMaxMagnitude
    Integer, // JSON integer or integer text, |x| <= kMaxMagnitude
    Day,     // blank, or a calendar day as NormalizeDay reads it
    Text,    // text (a number reads as its decimal form) of at most maxChars characters
};

struct Rule {
    const char* key;
    Kind kind;
    const char* label;        // the member in the shop's words
    std::size_t maxChars = 0; // Text only; 0: no limit here (the command has its own)
};

// Text limits, in characters. One-line texts: the widest edit or grid cell the screens
// and the list imports fill (a cell holds 255). Notes: remarks and addresses. Links:
// paths and cloud addresses. Lists: column and rights lists.
constexpr std::size_t kLine = 255;
constexpr std::size_t kNote = 1000;
constexpr std::size_t kLink = 2000;
constexpr std::size_t kList = 8000;

// Members at the top of a request and in its "bill" head.
constexpr Rule kHeadRules[] = {
    // Quantities, prices, rates and amounts.
    {"amt", Kind::Number, "金额"},
    {"bill_amt", Kind::Number, "单据金额"},
    {"cur_amt", Kind::Number, "余额"},
    {"cur_stock", Kind::Number, "库存数量"},
    {"disc", Kind::Number, "折扣"},
    {"disc_amt", Kind::Number, "折后金额"},
    {"init_prc", Kind::Number, "期初成本价"},
    {"max_stock", Kind::Number, "最高库存"},
    {"min_stock", Kind::Number, "最低库存"},
    {"pay_amt", Kind::Number, "本次结算金额"},
    {"prc", Kind::Number, "价格"},
    {"pur_prc", Kind::Number, "进货价"},
    {"ratio", Kind::Number, "换算率"},
    {"sale_prc", Kind::Number, "零售价"},
    {"trade_prc", Kind::Number, "批发价"},
    // Ids, kinds and flags.
    {"acct_id", Kind::Integer, "结算账户"},
    {"acct_id_from", Kind::Integer, "转出账户"},
    {"acct_id_to", Kind::Integer, "转入账户"},
    {"clear_all", Kind::Integer, "清除标志"},
    {"company_id", Kind::Integer, "往来单位"},
    {"debtye", Kind::Integer, "欠款类型"},
    {"grp_id", Kind::Integer, "分组"},
    {"has_pic", Kind::Integer, "图片标志"},
    {"id", Kind::Integer, "编号"},
    {"is_choice", Kind::Integer, "选择标志"},
    {"is_profit", Kind::Integer, "利润标志"},
    {"is_stop", Kind::Integer, "停用标志"},
    {"level_id", Kind::Integer, "会员等级"},
    {"lmt_num", Kind::Integer, "行数"},
    {"ofs_num", Kind::Integer, "起始行"},
    {"pid", Kind::Integer, "上级类别"},
    {"product_id", Kind::Integer, "货品"},
    {"project_id", Kind::Integer, "收支项目"},
    {"ptype", Kind::Integer, "类型"},
    {"ptype_id", Kind::Integer, "货品类别"},
    {"sale_id", Kind::Integer, "销售单"},
    {"score", Kind::Integer, "积分"},
    {"sex", Kind::Integer, "性别"},
    {"sorder_id", Kind::Integer, "销售订单"},
    {"state", Kind::Integer, "状态"},
    {"tye", Kind::Integer, "类型"},
    {"user_id", Kind::Integer, "营业员"},
    {"utye", Kind::Integer, "单位"},
    {"yuan", Kind::Integer, "积分规则"},
    // Dates of bills, entries and report periods.
    {"from_on", Kind::Day, "日期"},
    {"opt_on", Kind::Day, "日期"},
    {"to_on", Kind::Day, "日期"},
    // Texts. Operator names, passwords and level names keep their commands' own
    // tighter limits; SQL, file payloads and bill id lists are not texts here.
    {"addr", Kind::Text, "地址", kNote},
    {"auth", Kind::Text, "权限", kList},
    {"bank_code", Kind::Text, "银行账号", kLine},
    {"bank_name", Kind::Text, "开户银行", kLine},
    {"birthday", Kind::Text, "生日", kLine},
    {"bt", Kind::Text, "单据类型", kLine},
    {"code", Kind::Text, "编码", kLine},
    {"contact", Kind::Text, "联系人", kLine},
    {"customer", Kind::Text, "收货人", kLine},
    {"device_code", Kind::Text, "设备编号", kLine},
    {"express_cmp", Kind::Text, "快递公司", kLine},
    {"express_num", Kind::Text, "快递单号", kLine},
    {"fax", Kind::Text, "传真", kLine},
    {"file_id", Kind::Text, "图片文件", kLink},
    {"file_path", Kind::Text, "图片地址", kLink},
    {"flds", Kind::Text, "字段列表", kList},
    {"folder_id", Kind::Text, "图片目录", kLink},
    {"industry", Kind::Text, "行业", kLine},
    {"key", Kind::Text, "设置项", kLine},
    {"linkman", Kind::Text, "联系人", kLine},
    {"local_path", Kind::Text, "图片路径", kLink},
    {"mail", Kind::Text, "电子邮箱", kLine},
    {"md", Kind::Text, "单据标识", kLine},
    {"mobile", Kind::Text, "手机", kLine},
    {"mode", Kind::Text, "经营模式", kLine},
    {"name", Kind::Text, "名称", kLine},
    {"netid", Kind::Text, "网店编号", kLine},
    {"pinyin", Kind::Text, "拼音码", kLine},
    {"postcode", Kind::Text, "邮编", kLine},
    {"qq", Kind::Text, "QQ", kLine},
    {"remark", Kind::Text, "备注", kNote},
    {"strcmp", Kind::Text, "查询条件", kLine},
    {"strcmp_comp", Kind::Text, "查询条件", kLine},
    {"strcmp_prod", Kind::Text, "查询条件", kLine},
    {"task_id", Kind::Text, "任务编号", kLine},
    {"tbl", Kind::Text, "表名", kLine},
    {"tel", Kind::Text, "电话", kLine},
    {"token", Kind::Text, "设备令牌", 4096},
    {"track_url", Kind::Text, "物流查询地址", kLink},
    {"unit", Kind::Text, "单位", kLine},
    {"unit2", Kind::Text, "副单位", kLine},
    {"val", Kind::Text, "设置值"},
};

// Lines of goods: sales, purchases and orders.
constexpr Rule kGoodsLineRules[] = {
    {"amt", Kind::Number, "货品金额"},     {"disc", Kind::Number, "货品折扣"},  {"oprc", Kind::Number, "货品原价"},
    {"prc", Kind::Number, "货品单价"},     {"qty", Kind::Number, "货品数量"},   {"ratio", Kind::Number, "货品换算率"},
    {"product_id", Kind::Integer, "货品"}, {"utye", Kind::Integer, "货品单位"}, {"remark", Kind::Text, "备注", kNote},
};

// Lines of money: the accounts of a receipt or payment.
constexpr Rule kMoneyLineRules[] = {
    {"acct_id", Kind::Integer, "结算账户"},
    {"amt", Kind::Number, "金额"},
};

// Product names, the widest of them, have a label of their own in the product family.
constexpr Rule kProductName{"name", Kind::Text, "货品名称", kLine};

using RuleMap = std::unordered_map<std::string_view, const Rule*>;

RuleMap MapOf(std::span<const Rule> rules)
{
    RuleMap map;
    for (const Rule& r : rules)
        map.emplace(r.key, &r);
    return map;
}

const RuleMap& HeadRules()
{
    static const RuleMap map = MapOf(kHeadRules);
    return map;
}

const RuleMap& LineRules(std::string_view cmd)
{
    static const RuleMap goods = MapOf(kGoodsLineRules);
    static const RuleMap money = MapOf(kMoneyLineRules);
    return cmd.starts_with("fund.payment.") ? money : goods;
}

bool IsProductCommand(std::string_view cmd)
{
    return cmd.starts_with("product.");
}

// Characters of UTF-8 text: every byte that does not continue a character.
std::size_t CharCount(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A text as a message can show it: a bounded prefix of whole characters.
std::string Shown(const std::string& text)
{
    constexpr std::size_t kShown = 32;
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > kShown)
            return text.substr(0, i) + "…";
    }
    return text;
}

enum class Verdict { Fine, BadForm, OutOfRange };

Verdict Magnitude(double x)
{
    return std::isfinite(x) && std::fabs(x) <= kMaxMagnitude ? Verdict::Fine : Verdict::OutOfRange;
}

// A numeric text: the whole trimmed text is a decimal number; blank reads as absent.
Verdict NumberText(const std::string& raw)
{
    const std::string t = Trim(raw);
    if (t.empty())
        return Verdict::Fine;
    if (t.find_first_of("xX") != std::string::npos)
        return Verdict::BadForm;
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size())
        return Verdict::BadForm;
    return Magnitude(d);
}

Verdict IntegerText(const std::string& raw)
{
    const std::string t = Trim(raw);
    if (t.empty())
        return Verdict::Fine;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return Verdict::BadForm;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return Verdict::BadForm;
    errno = 0;
    const long long n = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return Verdict::OutOfRange;
    return Magnitude(static_cast<double>(n));
}

Verdict CheckNumber(const Json::Value& v)
{
    if (v.isNull())
        return Verdict::Fine;
    if (v.isString())
        return NumberText(v.asString());
    if (v.isBool() || !v.isNumeric())
        return Verdict::BadForm;
    return Magnitude(v.asDouble());
}

Verdict CheckInteger(const Json::Value& v)
{
    if (v.isNull())
        return Verdict::Fine;
    if (v.isString())
        return IntegerText(v.asString());
    if (v.isBool() || !v.isNumeric())
        return Verdict::BadForm;
    // isInt64 also holds for a real of whole value (12.0); 1.5 is no id.
    if (v.isInt64())
        return Magnitude(static_cast<double>(v.asInt64()));
    if (v.isUInt64())
        return Verdict::OutOfRange;
    const double d = v.asDouble();
    return std::isfinite(d) && d == std::floor(d) ? Verdict::OutOfRange : Verdict::BadForm;
}

std::optional<std::string> CheckMember(const Rule& rule, const Json::Value& v, const std::string& where)
{
    const std::string name = where + rule.label;
    Verdict verdict = Verdict::Fine;
    switch (rule.kind) {
    case Kind::Number:
        verdict = CheckNumber(v);
        break;
    case Kind::Integer:
        verdict = CheckInteger(v);
        break;
    case Kind::Day:
        if (v.isNull())
            return std::nullopt;
        if (!v.isString() || !NormalizeDay(v.asString()))
            return name + "格式不正确：" + Shown(Request::TextOf(v));
        return std::nullopt;
    case Kind::Text:
        if (v.isNull() || v.isNumeric())
            return std::nullopt;
        if (!v.isString())
            return name + "格式不正确";
        if (rule.maxChars && CharCount(v.asString()) > rule.maxChars)
            return name + "不能超过" + std::to_string(rule.maxChars) + "个字";
        return std::nullopt;
    }
    switch (verdict) {
    case Verdict::Fine:
        return std::nullopt;
    case Verdict::BadForm:
        return name + "格式不正确";
    case Verdict::OutOfRange:
        return name + "超出范围";
    }
    return std::nullopt;
}

std::optional<std::string> CheckMembers(std::string_view cmd, const Json::Value& object, const RuleMap& rules,
                                        const std::string& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.name();
        const auto found = rules.find(key);
        if (found == rules.end())
            continue;
        const Rule* rule = found->second;
        if (rule->kind == Kind::Text && key == "name" && IsProductCommand(cmd))
            rule = &kProductName;
        if (auto refusal = CheckMember(*rule, *it, where))
            return refusal;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckRequestMembers(std::string_view cmd, const Json::Value& request)
{
    if (!request.isObject())
        return std::nullopt;
    if (auto refusal = CheckMembers(cmd, request, HeadRules(), {}))
        return refusal;
    // A head or lines of another shape are left to the command's own message.
    const Json::Value* bill = request.find("bill", "bill" + 4);
    if (bill && bill->isObject()) {
        if (auto refusal = CheckMembers(cmd, *bill, HeadRules(), {}))
            return refusal;
    }
    const Json::Value* items = request.find("items", "items" + 5);
    if (items && items->isArray()) {
        const RuleMap& rules = LineRules(cmd);
        for (Json::ArrayIndex i = 0; i < items->size(); ++i) {
            const std::string where = "第" + std::to_string(i + 1) + "行";
            const Json::Value& line = (*items)[i];
            if (!line.isObject())
                return where + "格式不正确";
            if (auto refusal = CheckMembers(cmd, line, rules, where))
                return refusal;
        }
    }
    return std::nullopt;
}

} // namespace msbd
