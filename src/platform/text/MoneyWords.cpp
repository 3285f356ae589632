// Capital money words: digits walked from the fen upwards, each part put in
// front of what is built so far.
#include <platform/MoneyWords.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace platform {
namespace {

constexpr const char16_t* kDigitWords[10] = {u"零", u"壹", u"贰", u"叁", u"肆",
                                             u"伍", u"陆", u"柒", u"捌", u"玖"};

constexpr int kPositions = 19;
constexpr const char16_t* kPositionWords[kPositions] = {
    u"分", u"角", u"元", u"拾", u"佰", u"仟", u"万", u"拾万", u"佰万", u"仟万",
    u"亿", u"拾亿", u"佰亿", u"仟亿", u"万亿", u"拾万亿", u"佰万亿", u"仟万亿", u"万万亿"};

constexpr const char16_t* kTooLarge = u"数值过大，不能转换";
constexpr const char16_t* kZero = u"零元整";

bool Holds(const std::u16string& text, const char16_t* word)
{
    return text.find(word) != std::u16string::npos;
}

// The unit of a non-zero digit: shortened where a larger unit already stands
// behind it, so that 110,000 reads 壹拾壹万 and not 壹拾万壹万.
std::u16string UnitFor(int position, const std::u16string& built)
{
    const std::u16string word = kPositionWords[position];
    if (position >= 7 && position <= 9 && Holds(built, u"万"))
        return word.substr(0, 1);
    if (position >= 11 && position <= 13 && Holds(built, u"亿"))
        return word.substr(0, 1);
    if (position >= 15 && position <= 18 && Holds(built, u"万亿"))
        return word.substr(0, 2);
    return word;
}

} // namespace

CString CapitalMoneyWords(double amount)
{
    if (amount == 0)
        return CString(kZero);
    if (!std::isfinite(amount))
        return CString(kTooLarge);
    const bool negative = amount < 0;
    // std::round takes halves away from zero on the exact binary value, so
    // 0.125 gives 13 fen and 1.005 (just below 100.5 fen) gives 100.
    const double fen = std::round(std::fabs(amount) * 100.0);
    if (!std::isfinite(fen))
        return CString(kTooLarge);
    char digits[400] = {};
    const int count = std::snprintf(digits, sizeof digits, "%.0f", fen);
    if (count <= 0 || count > kPositions)
        return CString(kTooLarge);
    // Below half a fen there is nothing to write; say so rather than give an empty text.
    if (count == 1 && digits[0] == '0')
        return CString(kZero);

    std::u16string text;
    for (int position = 0; position < count; ++position) {
        const int digit = digits[count - 1 - position] - '0';
        if (digit != 0) {
            text = kDigitWords[digit] + UnitFor(position, text) + text;
            continue;
        }
        if (position == 2) {
            const bool jiaoIsZero = digits[count - 2] == '0';
            text = (jiaoIsZero ? u"元" : u"元零") + text;
        }
        if (!text.empty() && text.front() != u'零' && text.front() != u'元')
            text = u"零" + text;
    }
    if (!text.empty() && text.back() == u'元')
        text += u"整";
    if (negative)
        text = u"负" + text;
    return CString(std::move(text));
}

} // namespace platform
