// The lunar date as Chinese text: the sexagenary year with its animal, the month name, the day name.
#include <Widgetry/LunarCalendar.h>

namespace lunar {

namespace {

const char16_t* const kStems[10] = {u"甲", u"乙", u"丙", u"丁", u"戊", u"己", u"庚", u"辛", u"壬", u"癸"};
const char16_t* const kBranches[12] = {u"子", u"丑", u"寅", u"卯", u"辰", u"巳",
                                       u"午", u"未", u"申", u"酉", u"戌", u"亥"};
const char16_t* const kAnimals[12] = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                      u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
// The entry at 0 is a filler, so month and day numbers index these tables directly.
const char16_t* const kMonths[13] = {u"*",  u"正", u"二", u"三", u"四",   u"五", u"六",
                                     u"七", u"八", u"九", u"十", u"十一", u"腊"};
const char16_t* const kDays[31] = {u"*",    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七",
                                   u"初八", u"初九", u"初十", u"十一", u"十二", u"十三", u"十四", u"十五",
                                   u"十六", u"十七", u"十八", u"十九", u"二十", u"廿一", u"廿二", u"廿三",
                                   u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};

} // namespace

// The short form gives the month name on day 1 and the day name otherwise. The full form joins
// year, month and day. A null date gives an empty string.
CString GetLunarString(const SYSTEMTIME* lunar, int leap, int full)
{
    if (!lunar)
        return CString();
    if (lunar->wYear < 4)
        return CString(u"Error Year");
    if (lunar->wMonth >= 13)
        return CString(u"Error Month");
    if (lunar->wDay >= 31)
        return CString(u"Error Day");
    CString month;
    month.Format(leap ? u"闰%s月" : u"%s月", kMonths[lunar->wMonth]);
    if (!full)
        return lunar->wDay == 1 ? month : CString(kDays[lunar->wDay]);
    // Year 4 starts a cycle of 60, hence the lower limit above. For 2024, i = 2020 % 60 = 40: stem
    // 0, branch 4 and animal 4 give 龙(甲辰)年.
    const int i = (lunar->wYear - 4) % 60;
    CString text;
    text.Format(u"%s(%s%s)年", kAnimals[i % 12], kStems[i % 10], kBranches[i % 12]);
    return text + month + kDays[lunar->wDay];
}

} // namespace lunar
