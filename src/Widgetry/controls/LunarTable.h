// The lunar year table: one packed word per lunar year from 1921. Bits 12..0 hold the month lengths, the
// first month in the highest used bit (set = 30 days, clear = 29); a year has 13 months when its word is
// 4095 or more. Bits 16 and up hold the number of the month that the leap month follows (0 = none).
// Day 1 of the table, the first day of lunar 1921, is 1921-02-08.
#pragma once

namespace lunar {

inline constexpr int kFirstYear = 1921;
inline constexpr int kYearCount = 180;

extern const unsigned kYearWords[kYearCount];

} // namespace lunar
