#pragma once
// The built-in partners and money items every store holds, by kind: a partner is
// one of its name and type, an item one of its name and direction. Seeded by id;
// a store converted from the older layout may hold them under other ids.
namespace msbd::builtin {

struct Project {
    int id;
    const char* name;
    const char* pinyin;
    int tye;     // 1 income, 2 expense
    int subtye;  // the kind of money entry the item books
};

inline constexpr Project kProjects[] = {
    {1, "销售收入", "xssr", 1, 1},
    {2, "进货支出", "jhzc", 2, 1},
    {3, "收订金/欠款", "sdjqk", 1, 2},
    {4, "付订金/欠款", "fdjqk", 2, 2},
    {20, "资金转账转入", "zjzzzr", 1, 7},
    {21, "资金转账转出", "zjzzzc", 2, 7},
};

struct Partner {
    int id;
    int tye;  // 1 customer, 2 supplier
    const char* name;
    const char* pinyin;
    int grpId;
};

inline constexpr Partner kPartners[] = {
    {1, 1, "零售客户", "lskh", 1},
    {2, 1, "批发客户", "pfkh", 1},
    {3, 2, "零散供应商", "lsgys", 2},
};

inline constexpr const char* kCashAccount = "现金";

}  // namespace msbd::builtin
