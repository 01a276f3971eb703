// The dilution law by known mask, and the units converter's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "calcstate.h"

using clc::dilut;

class Dilution : public CalcState {};

TEST_F(Dilution, ComputesTheUnknownValueByMask) {
  struct Case {
    double a_conc, a_vol, b_conc, b_vol;
    int target;
    double value;
    int row, col;
  } cases[] = {
      {0.40, 100, 0.10, 0, 3, 400, 9, 61},     // mask 7: volume of B
      {0.40, 200, 0.10, 400, 3, 800, 9, 61},   // mask 15: volume of B again
      {0.40, 100, 0, 400, 2, 0.1, 8, 61},      // mask 11: concentration of B
      {0.40, 0, 0.10, 400, 1, 100, 9, 5},      // mask 13: volume of A
      {0, 100, 0.10, 400, 0, 0.4, 8, 5},       // mask 14: concentration of A
  };
  for (const Case& c : cases) {
    dilut = {c.a_conc, c.a_vol, c.b_conc, c.b_vol, 0};
    const clc::dilrule* r = clc::dilcompute();
    ASSERT_NE(r, nullptr) << clc::dilmask();
    EXPECT_EQ(r->target, c.target);
    EXPECT_DOUBLE_EQ(dilut[c.target], c.value) << "mask " << r->mask;
    EXPECT_EQ(r->row, c.row);
    EXPECT_EQ(r->col, c.col);
  }
  // Concentration A x volume A over concentration B, in that order.
  dilut = {0.4, 100, 0.1, 0, 0};
  clc::dilcompute();
  EXPECT_EQ(dilut[3], 100 * 0.4 / 0.1);
  EXPECT_EQ(clc::badmathcnt, 0);
}

TEST_F(Dilution, TwoUnknownsComputeNothing) {
  for (int mask = 0; mask < 16; ++mask) {
    if (mask == 7 || mask == 11 || mask == 13 || mask == 14 || mask == 15) continue;
    for (int i = 0; i < 4; ++i) dilut[i] = (mask >> i) & 1 ? 0.5 : 0.0;
    const auto before = dilut;
    EXPECT_EQ(clc::dilmask(), mask);
    EXPECT_EQ(clc::dilcompute(), nullptr) << mask;
    EXPECT_EQ(dilut, before);
  }
}

TEST_F(Dilution, OverflowIsCaughtAndLeavesTheValueUnknown) {
  dilut = {1e300, 1e300, 1e-300, 5, 0};
  ASSERT_NE(clc::dilcompute(), nullptr);
  EXPECT_EQ(dilut[3], 0.0);
  EXPECT_EQ(clc::badmathcnt, 1);
  EXPECT_EQ(clc::showdtext(dilut[3], 9, 4), "MATH LIMIT!");
}

class Units : public CalcState {
 protected:
  void load(const std::vector<std::string_view>& lines) { clc::get_data(lines); }
  double convert(int out, int in, double value) {
    clc::inval = value;
    double r = -1;
    clc::getoutval(out, in, &r);
    return r;
  }
};

TEST_F(Units, ReadsUnitLines) {
  struct Case {
    std::string_view line;
    int ref, approx;
    double factor;
  } cases[] = {
      {" 0  0 1                 metre", 0, 0, 1.0},
      {" 0  0 2.54              inch", 0, 0, 2.54},
      {" 2  1 1/3               third", 2, 1, 1.0 / 3},
      {"12  0 1/0               broken", 12, 0, 0.0},  // no quotient by zero
      {" 3  0 6.02e23           exponent", 3, 0, 6.02e23},
      {" 1  0 5                 x/2 in the name", 1, 0, 5.0},  // "/" past position 19
      {"300 7", 300 & 0xFF, 7, 0.0},                            // low byte kept; short line
      {"", 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    const clc::unitline u = clc::readunitline(c.line);
    EXPECT_EQ(u.ref, c.ref) << c.line;
    EXPECT_EQ(u.approx, c.approx) << c.line;
    EXPECT_EQ(u.factor, c.factor) << c.line;
  }
}

TEST_F(Units, ConvertsWithinAndAcrossGroups) {
  // Metre, centimetre and inch in metres (reference line 0); foot and yard
  // in inches (reference line 2, whose factor takes inches to metres).
  load({" 0  0 1                 metre", " 0  0 0.01              centimetre", " 0  0 0.0254            inch",
        " 2  1 12                foot", " 2  0 36                yard"});
  EXPECT_DOUBLE_EQ(convert(1, 0, 2), 200);     // same group: own factors only
  EXPECT_DOUBLE_EQ(convert(3, 4, 1), 3);       // yard -> foot, same group
  EXPECT_DOUBLE_EQ(convert(0, 3, 1), 0.3048);  // foot -> metre through line 2
  EXPECT_DOUBLE_EQ(convert(3, 1, 30.48), 1);   // centimetre -> foot
  EXPECT_EQ(clc::cdat[3][1], 1);               // approximation flag
  // Units are counted from the first line of the subsection shown.
  clc::offseter = 3;
  EXPECT_DOUBLE_EQ(convert(0, 1, 1), 3);
  EXPECT_EQ(clc::badmathcnt, 0);
}

TEST_F(Units, TemperatureThroughOffsets) {
  clc::section = clc::TEMPCAT;
  load({" 0  0 0                 kelvin", " 0  0 273.15            celsius", " 0  0 459.67            fahrenheit",
        " 0  0 0                 unused", " 0  0 1", " 0  0 1", " 0  0 5/9", " 0  0 1"});
  clc::offseter = 1;  // not used by the temperature rule
  EXPECT_EQ(clc::cnvnum(convert(0, 1, 100), true), "373.1500");
  EXPECT_EQ(clc::cnvnum(convert(2, 1, 100), true), "212.0000");
  EXPECT_EQ(clc::cnvnum(convert(1, 2, 32), true), "0.0000");
  EXPECT_NEAR(convert(2, 1, 0), 32, 1e-9);  // 0 is a value here
}

TEST_F(Units, FailedConversionGivesZeroAndMathLimit) {
  load({" 0  0 1                 one", " 0  0 1/0               none", "99  0 1                 far",
        "250 0 1                 outside"});
  clc::badmath = 1;  // cleared before each conversion
  EXPECT_EQ(convert(0, 0, 5), 5.0);
  EXPECT_EQ(clc::badmath, 0);
  EXPECT_EQ(convert(1, 0, 5), 0.0);  // division by the zero factor
  EXPECT_EQ(clc::badmath, 1);
  EXPECT_EQ(clc::badmathcnt, 1);
  EXPECT_EQ(convert(3, 0, 5), 0.0);  // reference line 250 lies outside the table
  EXPECT_EQ(clc::badmathcnt, 2);
  EXPECT_EQ(convert(150, 0, 5), 0.0);
  EXPECT_EQ(clc::badmathcnt, 3);
  EXPECT_EQ(trapbeeps, 3);
}

TEST_F(Units, UnderflowIsAMathLimitButZeroIsAValue) {
  load({" 0  0 1                 one", " 0  0 1e300             big"});
  EXPECT_EQ(convert(1, 0, 1e-300), 0.0);  // 1e-600: nothing left
  EXPECT_EQ(clc::badmath, 1);
  EXPECT_EQ(convert(1, 0, 1e-10), 0.0);  // 1e-310: subnormal, digits lost
  EXPECT_EQ(clc::badmathcnt, 2);
  EXPECT_EQ(convert(1, 0, 0), 0.0);
  EXPECT_EQ(clc::badmath, 0);
  EXPECT_EQ(convert(0, 1, 1e-300), 1.0);
  EXPECT_EQ(clc::badmathcnt, 2);
}

TEST_F(Units, ValueFormats) {
  struct Case {
    double value;
    bool four;
    const char* text;
  } cases[] = {
      {2.5, false, "    2.500000"},    {2e7, false, "     2e+07"}, {5e-6, false, "     5e-06"},
      {-3, false, "        -3"},        {0, false, "         0"},  {212, true, "212.0000"},
      {-273.15, true, "-273.1500"},      {0, true, "0.0000"},
      // Four decimals that would not fit the field.
      {1e20, true, "     1e+20"},        {-1e12, true, "    -1e+12"}, {-12345678.5, true, "-12345678.5000"}, {1234567890.5, true, "1.2346e+09"},
  };
  for (const Case& c : cases) EXPECT_EQ(clc::cnvnum(c.value, c.four), c.text) << c.value;
}
