// The packed lunar year words: month lengths in bits 12..0 (the first month in the highest used bit,
// set = 30 days), the number of the month that the leap month follows in bits 16 and up.
#pragma once

#include <cstdint>
#include <vector>

namespace lunargen {

// Julian day number of the day the first month of lunar year firstYear begins (China Standard Time),
// and the words of count years from there on.
struct LunarYears {
    long firstDay = 0;
    std::vector<std::uint32_t> words;
};

LunarYears ComputeLunarYears(int firstYear, int count);

} // namespace lunargen
