// The lunar table generator: its astronomy against worked values, and its years against the committed table
// (whose first hundred words the lunar conversion's test holds to the words the control always had).
#include "Astronomy.h"
#include "LunarTable.h"
#include "LunarYears.h"

#include <gtest/gtest.h>

namespace {

constexpr double kMinute = 1.0 / 1440.0;

TEST(LunarGenerator, NewMoonOfAWorkedExample)
{
    // The new moon of 1977-02-18, at 3:37:42 TT.
    EXPECT_NEAR(lunargen::NewMoon(-283), 2443192.65118, kMinute);
}

TEST(LunarGenerator, SunLongitudeOfAWorkedExample)
{
    // 1992-10-13 0:00 TT: 199 degrees 54 minutes 21.8 seconds, apparent.
    EXPECT_NEAR(lunargen::SunLongitude(2448908.5), 199.0 + 54.0 / 60 + 21.8 / 3600, 1.0 / 3600);
}

TEST(LunarGenerator, SolsticeAndChinaDay)
{
    // The December solstice of 2000: 2000-12-21 13:37 UTC, which is 21:37 in China, still the 21st.
    const double jde = lunargen::SunAtLongitude(270.0, 2451900.0);
    EXPECT_NEAR(jde - lunargen::DeltaT(2000.97) / 86400.0, 2451900.0671, 2 * kMinute);
    EXPECT_EQ(lunargen::ChinaDay(jde), 2451900);
}

TEST(LunarGenerator, ReproducesTheCommittedTable)
{
    const lunargen::LunarYears years = lunargen::ComputeLunarYears(lunar::kFirstYear, lunar::kYearCount);
    EXPECT_EQ(years.firstDay, 2422729); // 1921-02-08
    ASSERT_EQ(years.words.size(), static_cast<std::size_t>(lunar::kYearCount));
    for (int i = 0; i < lunar::kYearCount; ++i)
        EXPECT_EQ(years.words[i], lunar::kYearWords[i]) << "lunar year " << lunar::kFirstYear + i;
}

} // namespace
