/*
 * Pins the text that FormatN0, FormatN2 and FormatF0 give for the same values: N0 and N2 group
 * thousands with commas, F0 does not. Halves round away from zero, so -1234.5 becomes -1,235, and
 * a value that rounds to zero loses its minus sign, unless decimals remain to show, as in -0.20.
 */
#include <gtest/gtest.h>

#include "core/number_format.h"

namespace redline {

TEST(NumberFormat, ThousandsSeparatorsAndDecimals) {
  struct Case {
    double value;
    const char* n0;
    const char* n2;
    const char* f0;
  };
  const Case cases[] = {
      {0, "0", "0.00", "0"},
      {999, "999", "999.00", "999"},
      {1000, "1,000", "1,000.00", "1000"},
      {1234567, "1,234,567", "1,234,567.00", "1234567"},
      {-1234.5, "-1,235", "-1,234.50", "-1235"},
      {621.371, "621", "621.37", "621"},
      {-0.2, "0", "-0.20", "0"},
      {2147483647, "2,147,483,647", "2,147,483,647.00", "2147483647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatN0(c.value), c.n0) << c.value;
    EXPECT_EQ(FormatN2(c.value), c.n2) << c.value;
    EXPECT_EQ(FormatF0(c.value), c.f0) << c.value;
  }
}

}  // namespace redline
