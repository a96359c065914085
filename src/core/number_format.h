// number_format.h — numbers as the game writes them on screen.
//   FormatN0: thousands separators, no decimals ("12,345")     money, points
//   FormatN2: thousands separators, two decimals ("1,234.50")  statistics
//   FormatF0: no separators, no decimals ("187")               the speedometer
//   FormatLapTime: minutes, seconds and hundredths ("1:02.35")  lap times
// Rounding for display goes half away from zero, as screens usually show it.
#pragma once
#include <cstdint>
#include <string>

namespace redline {

std::string FormatN0(double value);
std::string FormatN2(double value);
std::string FormatF0(double value);
// "-" for a negative time.
std::string FormatLapTime(double seconds);

}  // namespace redline
