// Mean lunation plus the periodic terms of the lunar and solar anomalies and the planetary
// arguments; good to well under a minute over the years the table covers.
#include "Astronomy.h"

#include <cmath>

namespace lunargen {

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Some arguments grow by hundreds of degrees per lunation, so the angle is reduced before it is
// scaled. fmod keeps the sign, so a negative argument still gives the right sine.
double sinDeg(double degrees)
{
    return std::sin(std::fmod(degrees, 360.0) * kRad);
}

struct Term {
    double amplitude;
    int ePower;       // how often the eccentricity factor multiplies the amplitude
    int m, mp, f, om; // multiples of M, M', F and the node
};

// A row is one sine: {0.00739, 1, -1, 1, 0, 0} adds 0.00739 * e * sin(M' - M) days.
constexpr Term kTerms[] = {
    {-0.40720, 0, 0, 1, 0, 0}, {0.17241, 1, 1, 0, 0, 0},   {0.01608, 0, 0, 2, 0, 0},    {0.01039, 0, 0, 0, 2, 0},
    {0.00739, 1, -1, 1, 0, 0}, {-0.00514, 1, 1, 1, 0, 0},  {0.00208, 2, 2, 0, 0, 0},    {-0.00111, 0, 0, 1, -2, 0},
    {-0.00057, 0, 0, 1, 2, 0}, {0.00056, 1, 1, 2, 0, 0},   {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},
    {0.00038, 1, 1, 0, -2, 0}, {-0.00024, 1, -1, 2, 0, 0}, {-0.00017, 0, 0, 0, 0, 1},   {-0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0, 0, 2, -2, 0}, {0.00004, 0, 3, 0, 0, 0},   {0.00003, 0, 1, 1, -2, 0},   {0.00003, 0, 0, 2, 2, 0},
    {-0.00003, 0, 1, 1, 2, 0}, {0.00003, 0, -1, 1, 2, 0},  {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0, 0, 4, 0, 0},
};

struct Planetary {
    // The sine's argument, in degrees, is start at k = 0 and gains perLunation with each new moon.
    double amplitude, start, perLunation;
};

constexpr Planetary kPlanetary[] = {
    {0.000325, 299.77, 0.107408},  {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
    {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
    {0.000060, 207.14, 2.453732},  {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
    {0.000042, 207.19, 0.121824},  {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
    {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
};

} // namespace

// Gives the time of new moon k as a Julian day with its fraction; k = 0 is the one of early
// January 2000, and earlier ones are negative. The mean time comes first, then the sines of both
// tables are added. At k = 0 the mean is 2451550.09766 and the first row adds -0.40720 *
// sin(201.5643), about +0.150 day.
double NewMoon(int k)
{
    // Julian centuries from k = 0, at 1236.85 lunations to the century.
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double om = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;
    for (const Term& term : kTerms) {
        double a = term.amplitude;
        for (int i = 0; i < term.ePower; ++i)
            a *= e;
        jde += a * sinDeg(term.m * m + term.mp * mp + term.f * f + term.om * om);
    }
    for (const Planetary& p : kPlanetary) {
        double arg = p.start + p.perLunation * k;
        // The first row alone has a term in t2. It is recognised by its address, so the loop must
        // bind p by reference and that row must stay first.
        if (&p == &kPlanetary[0])
            arg -= 0.009173 * t2;
        jde += p.amplitude * sinDeg(arg);
    }
    return jde;
}

} // namespace lunargen
