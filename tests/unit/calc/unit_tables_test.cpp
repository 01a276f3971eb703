// The shipped unit tables read the way the converter reads them: every
// category page gives a usable box, and known facts convert exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "calcstate.h"
#include "calculators/calcpage.h"
#include "kit/console.h"
#include "kit/kit.h"
#include "shared/texstr.h"
#include "shared/datafile.h"

namespace {
class UnitTables : public CalcState {
 protected:
  void SetUp() override {
    CalcState::SetUp();
    kit::use_null_console();
    setdatavlm(VLM_BIN_DIR "/datafile.vlm");
    ASSERT_EQ(getindex(), 1);
  }
  void TearDown() override { kit::reset(); }
  // Loads category cat as the converter does.
  void load(int cat) {
    max_ss = 0;
    ss_height.fill(0);
    getcalc(UNITS_PAGE_ENTRY, 1 + cat);
    std::vector<std::string_view> ul;
    for (int k = 0; k < count; ++k) ul.emplace_back(calcline(k));
    clc::get_data(ul);
    clc::section = cat;
  }
  // Line index of the unit named name, or -1.
  int unit(const char* name) {
    for (int k = 0; k < count; ++k) {
      const char* s = calcline(k);
      if (std::strlen(s) > 23 && std::strcmp(s + 23, name) == 0) return k;
    }
    return -1;
  }
  double conv(int cat, double v, const char* from, const char* to) {
    load(cat);
    const int a = unit(to), b = unit(from);
    EXPECT_GE(a, 0) << to;
    EXPECT_GE(b, 0) << from;
    clc::offseter = 0;
    clc::inval = v;
    double out = 0;
    clc::getoutval(a, b, &out);
    return out;
  }
};
}  // namespace

TEST_F(UnitTables, EveryCategoryGivesABox) {
  for (int cat = 0; cat < 30; ++cat) {
    load(cat);
    ASSERT_GT(count, 0) << cat;
    EXPECT_LE(max_ss, 4) << cat;
    for (int s = 0; s <= max_ss; ++s) {
      const int n = ss_height[s + 1] - ss_height[s] - 1;
      EXPECT_GE(n, 1) << cat << " subsection " << s;
      EXPECT_LE(n, 23) << cat << " subsection " << s;
    }
    const int start = std::atoi(texstr.data() + 1);
    EXPECT_LT(start, cat == clc::TEMPCAT ? 4 : ss_height[1] - 1) << cat;
    // Every factor is a size (the temperature offsets, lines 0 to 3, may be 0).
    for (int k = cat == clc::TEMPCAT ? 4 : 0; k < count; ++k) {
      if (static_cast<uint8_t>(calcline(k)[0]) == 0xDD) continue;  // a subsection separator
      EXPECT_GT(clc::cval[k], 0) << cat << " line " << k;
    }
  }
}

TEST_F(UnitTables, KnownFactsConvertExactly) {
  const struct {
    int cat;
    double v;
    const char* from;
    const char* to;
    double expect;
  } cases[] = {
      {21, 1, "atmosphere (standard)", "pascal", 101325},
      {21, 760, "torr", "atmosphere (standard)", 1},
      {13, 1, "inch", "centimetre", 2.54},
      {13, 1, "mile", "kilometre", 1.609344},
      {16, 1, "pound", "gram", 453.59237},
      {9, 1, "pound-force", "newton", 4.4482216152605},
      {8, 1, "kilocalorie", "joule", 4184},
      {8, 1, "kilowatt hour", "megajoule", 3.6},
      {28, 1, "US gallon", "litre", 3.785411784},
      {27, 1, "knot", "kilometre per hour", 1.852},
      {26, 1, "day", "hour (H:M:S)", 24},
      {3, 1, "revolution", "degree (D:M:S)", 360},
      {25, 100, "degree Celsius", "degree Fahrenheit", 212},
      {25, 100, "degree Celsius", "kelvin", 373.15},
      {25, -40, "degree Fahrenheit", "degree Celsius", -40},
      {25, 491.67, "degree Rankine", "degree Celsius", 0},
  };
  for (const auto& c : cases) {
    const double got = conv(c.cat, c.v, c.from, c.to);
    EXPECT_NEAR(got, c.expect, 1e-12 * std::fabs(c.expect) + 1e-12) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(clc::badmathcnt, 0);
}
