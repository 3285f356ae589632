// The two events the Chinese calendar is built on: new moons and the sun reaching a multiple of 30 degrees
// of apparent longitude. Times are Julian days in terrestrial time (TT); ChinaDay turns one into the civil
// day number of China Standard Time through delta T.
#pragma once

namespace lunargen {

// Delta T (TT - UT) in seconds for a decimal year, from the usual polynomial fits.
double DeltaT(double year);
// The new moon of lunation k (k = 0 near 2000-01-06; negative before), in TT.
double NewMoon(int k);
// The sun's apparent geocentric longitude in degrees [0, 360) at a TT instant.
double SunLongitude(double jde);
// The TT instant near guess when the sun's apparent longitude equals degrees.
double SunAtLongitude(double degrees, double guess);
// Julian day number of the civil day (UTC+8) that holds the TT instant.
long ChinaDay(double jde);

} // namespace lunargen
