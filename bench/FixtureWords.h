#pragma once
// Words and numbers the bench stores' fixtures are made of: names read like a shop's
// own, with the initials the program searches them by.
#include <array>
#include <cstdio>
#include <string>

namespace bench {

struct Word {
    const char* text;
    const char* initials;
};
constexpr std::array<Word, 10> kCities = {{{"北京", "BJ"},
                                           {"上海", "SH"},
                                           {"广州", "GZ"},
                                           {"深圳", "SZ"},
                                           {"杭州", "HZ"},
                                           {"南京", "NJ"},
                                           {"成都", "CD"},
                                           {"武汉", "WH"},
                                           {"西安", "XA"},
                                           {"重庆", "CQ"}}};
constexpr std::array<Word, 10> kGoods = {{{"矿泉水", "KQS"},
                                          {"绿茶", "LC"},
                                          {"苏打饼干", "SDBG"},
                                          {"洗衣液", "XYY"},
                                          {"方便面", "FBM"},
                                          {"火腿肠", "HTC"},
                                          {"纯牛奶", "CNN"},
                                          {"食用油", "SYY"},
                                          {"酱油", "JY"},
                                          {"大米", "DM"}}};
// What a customer's shop is, after its city: 北京便利店0001.
constexpr std::array<Word, 8> kShopTrades = {{{"便利店", "BLD"},
                                              {"超市", "CS"},
                                              {"批发部", "PFB"},
                                              {"商行", "SH"},
                                              {"副食", "FS"},
                                              {"小卖部", "XMB"},
                                              {"食品", "SP"},
                                              {"百货", "BH"}}};

// head followed by n, zero-padded to width digits.
inline std::string Numbered(const std::string& head, int n, int width)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s%0*d", head.c_str(), width, n);
    return text;
}

} // namespace bench
