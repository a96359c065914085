/*
 * Turns doubles into display text. FormatN0 and FormatN2 share one routine, which rounds the
 * scaled magnitude to a whole number and then cuts its digits into a grouped whole part and
 * decimals; FormatF0 and FormatLapTime print directly.
 */
#include "core/number_format.h"

#include <cmath>
#include <cstdio>

namespace redline {

namespace {
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where a multiple of three digits remains: for "12345" that is before index
    // 2, giving "12,345".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string WithSeparators(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::fabs(value) * scale);
  // The sign is dropped when the value rounds to zero, so -0.004 with two decimals reads "0.00".
  const bool negative = value < 0 && rounded != 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  // Padded with zeros below until at least one whole digit is left: 0.05 gives "5", then "005",
  // then "0.05".
  std::string all(buf);
  while (int(all.size()) <= decimals) all.insert(all.begin(), '0');
  std::string whole = all.substr(0, all.size() - decimals);
  std::string out = (negative ? "-" : "") + GroupThousands(whole);
  if (decimals > 0) out += "." + all.substr(all.size() - decimals);
  return out;
}
}  // namespace

std::string FormatN0(double value) { return WithSeparators(value, 0); }
std::string FormatN2(double value) { return WithSeparators(value, 2); }

std::string FormatF0(double value) {
  if (!std::isfinite(value)) return WithSeparators(value, 0);
  const double r = std::round(value);
  char buf[64];
  // Negative zero also equals 0 here, so -0.3 prints "0" and not "-0".
  std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
  return buf;
}

std::string FormatLapTime(double seconds) {
  // Written as a negated test so that NaN, which fails every comparison, is caught as well.
  if (!(seconds >= 0) || !std::isfinite(seconds)) return "-";
  const int minutes = int(seconds / 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%05.2f", minutes, seconds - 60.0 * minutes);
  return buf;
}

}  // namespace redline
