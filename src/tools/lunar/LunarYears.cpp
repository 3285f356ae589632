// Months run from the day of one new moon to the day before the next. The eleventh month holds the
// winter solstice; when 13 months lie between two eleventh months, the first of them without a
// principal term (the sun at a multiple of 30 degrees) is the leap month and repeats the number before.
#include "LunarYears.h"

#include "Astronomy.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lunargen {

namespace {

struct Month {
    long start = 0; // China day number of its first day
    int number = 0;
    bool leap = false;
};

constexpr double kJ2000 = 2451545.0;
constexpr double kTropicalYear = 365.2422;
constexpr double kSynodicMonth = 29.530588861;

double solsticeOf(int year)
{
    const double guess = kJ2000 + 355.0 + (year - 2000) * kTropicalYear; // about December 21
    return SunAtLongitude(270.0, guess);
}

// Index of the month that holds day.
std::size_t monthHolding(const std::vector<Month>& months, long day)
{
    auto after =
        std::upper_bound(months.begin(), months.end(), day, [](long d, const Month& m) { return d < m.start; });
    if (after == months.begin() || after == months.end())
        throw std::runtime_error("day outside the computed months");
    return static_cast<std::size_t>(after - months.begin()) - 1;
}

} // namespace

LunarYears ComputeLunarYears(int firstYear, int count)
{
    // New moons from before the solstice ahead of the first year to past the one after the last.
    const double from = solsticeOf(firstYear - 1) - 40;
    const double to = solsticeOf(firstYear + count) + 70;
    std::vector<Month> months;
    for (int k = static_cast<int>(std::floor((from - 2451550.09766) / kSynodicMonth));; ++k) {
        const double jde = NewMoon(k);
        if (jde < from)
            continue;
        if (jde > to)
            break;
        months.push_back({ChinaDay(jde), 0, false});
    }
    // Principal-term days over the same span, in order.
    std::vector<long> terms;
    for (int year = firstYear - 2; year <= firstYear + count + 1; ++year) {
        for (int i = 0; i < 12; ++i) {
            const double degrees = std::fmod(270.0 + 30.0 * i, 360.0);
            terms.push_back(ChinaDay(SunAtLongitude(degrees, solsticeOf(year) + i * kTropicalYear / 12)));
        }
    }
    std::sort(terms.begin(), terms.end());
    auto hasTerm = [&](std::size_t i) {
        auto t = std::lower_bound(terms.begin(), terms.end(), months[i].start);
        return t != terms.end() && *t < months[i + 1].start;
    };

    for (int year = firstYear - 1; year < firstYear + count; ++year) {
        const std::size_t a = monthHolding(months, ChinaDay(solsticeOf(year)));
        const std::size_t b = monthHolding(months, ChinaDay(solsticeOf(year + 1)));
        bool leapPending = b - a == 13;
        int number = 11;
        months[a].number = 11;
        for (std::size_t i = a + 1; i < b; ++i) {
            if (leapPending && !hasTerm(i)) {
                months[i] = {months[i].start, number, true};
                leapPending = false;
                continue;
            }
            number = number % 12 + 1;
            months[i].number = number;
            months[i].leap = false;
        }
        if (leapPending)
            throw std::runtime_error("13 months without a month lacking a principal term");
    }

    LunarYears out;
    std::size_t i = monthHolding(months, ChinaDay(solsticeOf(firstYear - 1)));
    while (months[i].number != 1 || months[i].leap)
        ++i;
    out.firstDay = months[i].start;
    for (int y = 0; y < count; ++y) {
        std::uint32_t lengths = 0, leapAfter = 0;
        do {
            const long length = months[i + 1].start - months[i].start;
            if (length != 29 && length != 30)
                throw std::runtime_error("a month of neither 29 nor 30 days");
            lengths = lengths << 1 | (length == 30 ? 1u : 0u);
            if (months[i].leap)
                leapAfter = static_cast<std::uint32_t>(months[i].number);
            ++i;
        } while (months[i].number != 1 || months[i].leap);
        out.words.push_back(leapAfter << 16 | lengths);
    }
    return out;
}

} // namespace lunargen
