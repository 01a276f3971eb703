#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calculators/reaction.h"

namespace {
std::string balanceof(const char* eq, std::string* why = nullptr) {
  clc::reaction r;
  std::string w;
  if (!clc::balance(eq, &r, &w)) {
    if (why) *why = w;
    return "";
  }
  return clc::balanced(r);
}

std::string fixed4(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", x);
  return buf;
}
}  // namespace

TEST(Reaction, BalancesWithTheSmallestWholeCoefficients) {
  struct Case {
    const char* equation;
    const char* balanced;
  } cases[] = {
      // combustion
      {"C3H8 + O2 -> CO2 + H2O", "C3H8 + 5 O2 -> 3 CO2 + 4 H2O"},
      {"C57H110O6 + O2 = CO2 + H2O", "2 C57H110O6 + 163 O2 = 114 CO2 + 110 H2O"},
      // a coefficient already written is worked out afresh
      {"2 H2 + 2 O2 -> 2H2O", "2 H2 + O2 -> 2 H2O"},
      // a hydrate losing its water, with either separator
      {"CuSO4*5H2O -> CuSO4 + H2O", "CuSO4*5H2O -> CuSO4 + 5 H2O"},
      {"CaSO4\u00b72H2O \u2192 CaSO4\u00b70.5H2O + H2O", "2 CaSO4\u00b72H2O \u2192 2 CaSO4\u00b70.5H2O + 3 H2O"},
      // precipitations, in full and as ions
      {"BaCl2 + Na2SO4 -> BaSO4 + NaCl", "BaCl2 + Na2SO4 -> BaSO4 + 2 NaCl"},
      {"Ag^+ + Cl^- -> AgCl", "Ag^+ + Cl^- -> AgCl"},
      // redox in acid, with ions and with electrons
      {"MnO4^- + H^+ + Fe^2+ -> Mn^2+ + Fe^3+ + H2O", "MnO4^- + 8 H^+ + 5 Fe^2+ -> Mn^2+ + 5 Fe^3+ + 4 H2O"},
      {"Cr2O7^2- + H^+ + e^- -> Cr^3+ + H2O", "Cr2O7^2- + 14 H^+ + 6 e^- -> 2 Cr^3+ + 7 H2O"},
      {"Cu + HNO3 -> Cu(NO3)2 + NO + H2O", "3 Cu + 8 HNO3 -> 3 Cu(NO3)2 + 2 NO + 4 H2O"},
      // complex salts
      {"K4[Fe(CN)6] + H2SO4 + H2O -> K2SO4 + FeSO4 + (NH4)2SO4 + CO",
       "K4[Fe(CN)6] + 6 H2SO4 + 6 H2O -> 2 K2SO4 + FeSO4 + 3 (NH4)2SO4 + 6 CO"},
      {"K4[Fe(CN)6] + KMnO4 + H2SO4 -> KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O",
       "10 K4[Fe(CN)6] + 122 KMnO4 + 299 H2SO4 -> 162 KHSO4 + 5 Fe2(SO4)3 + 122 MnSO4 + 60 HNO3 + 60 CO2 + "
       "188 H2O"},
      // fractional counts
      {"Fe0.95O + O2 -> Fe2O3", "80 Fe0.95O + 17 O2 -> 38 Fe2O3"},
      // coefficients near the 64-bit limit stay exact
      {"H999983 + C999959N999953 -> H999979C999961 + N999931",
       "999869005138940591 H999983 + 999875004526954253 C999959N999953 -> 999873004698951907 H999979C999961 + "
       "999897003294968839 N999931"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(balanceof(c.equation, &why), c.balanced) << c.equation << ": " << why;
  }
}

TEST(Reaction, SaysWhyAnEquationHasNoBalance) {
  struct Case {
    const char* equation;
    const char* says;
  } cases[] = {
      {"H2 + O2 -> H2O + NaCl", "Na appears on the right side only"},
      {"Fe^3+ -> Fe", "both the atoms and the charge"},
      {"H2 + O2 -> H2O + H2O2", "not unique"},
      {"H2O -> H2O + H2", "\"H2\" would take no part"},
      {"CO2 + O2 -> CO", "\"O2\" belongs on the other side"},
      // four links of six-digit primes: the coefficients would pass 64 bits
      {"H999983 + C999959N999953 + O999907 -> H999979C999961 + N999931O999917", "too large"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(balanceof(c.equation, &why), "") << c.equation;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.equation << ": " << why;
  }
}

TEST(Reaction, NamesTheSpeciesAndPlaceOfAWritingError) {
  struct Case {
    const char* equation;
    const char* says;
  } cases[] = {
      {"H2 + Xx -> H2O", "\"Xx\" at position 6: no element has the symbol \"Xx\""},
      {"H2 + O2 -> H2e", "\"H2e\" at position 12: the lower-case letter \"e\" does not continue an element symbol "
                         "(position 14)"},
      {"Na + Cl2 -> Na(Cl", "\"Na(Cl\" at position 13: a bracket is left open"},
      {"CuSO4*0H2O -> CuSO4", "zero at position 7"},
      {"Fe^3 + e^- -> Fe^2+", "a charge is written as ^ with a number and + or -"},
      {"Fe3+ + e^- -> Fe2+", "a species is missing at position 6 (a charge is written after a caret"},
      {"Fe^3+Cl^- -> FeCl", "a charge ends its species: nothing may follow it at position 6"},
      {"Fe^+3 + e^- -> Fe^2+", "the number of a charge stands before its sign, as in Fe^3+, at position 5"},
      {"H2 + O2 H2O -> H2O2", "expected + or an arrow at position 9"},
      {"H2 -> H + H -> H2", "a second arrow at position 13"},
      {"H2 + -> H2", "a species is missing at position 6"},
      {"H2 + O2, -> H2O", "the character \",\" cannot stand in an equation at position 8"},
      {"H2 + O2", "no arrow"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(balanceof(c.equation, &why), "") << c.equation;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.equation << ": " << why;
  }
  // The species past the limit, its place counted in characters: the middle
  // dot and the arrow before it are one each.
  std::string many = "CuSO4\u00b75H2O \u2192 H2";
  for (int k = 0; k < 39; ++k) many += " + H2";
  std::string why;
  EXPECT_EQ(balanceof(many.c_str(), &why), "");
  EXPECT_EQ(why, "more than 40 species at position 209");
}

TEST(Reaction, AmountsFollowTheLimitingReactant) {
  clc::reaction r;
  std::string why;
  ASSERT_TRUE(clc::balance("C3H8 + O2 -> CO2 + H2O", &r, &why)) << why;
  std::vector<clc::given> g(2);
  ASSERT_TRUE(clc::readgiven("C3H8=10g", &g[0], &why)) << why;
  ASSERT_TRUE(clc::readgiven("O2=1mol", &g[1], &why)) << why;
  std::vector<clc::amountrow> rows;
  ASSERT_TRUE(clc::amounts(r, g, &rows, &why)) << why;
  // 10 g of propane needs 1.134 mol of oxygen: the oxygen runs out first.
  EXPECT_FALSE(rows[0].limiting);
  EXPECT_TRUE(rows[1].limiting);
  EXPECT_EQ(fixed4(rows[1].mol), "1.0000");
  EXPECT_EQ(fixed4(rows[0].mol), "0.2000");
  EXPECT_EQ(fixed4(rows[0].leftmol), fixed4(10 / r.sp[0].molwt - 0.2));
  EXPECT_EQ(fixed4(rows[2].mol), "0.6000");
  EXPECT_EQ(fixed4(rows[3].grams), fixed4(0.8 * r.sp[3].molwt));

  // A product alone says how much is to be made; a solution by volume and
  // molarity.
  ASSERT_TRUE(clc::balance("HCl + NaOH -> NaCl + H2O", &r, &why));
  g.assign(1, {});
  ASSERT_TRUE(clc::readgiven("NaCl=5.844g", &g[0], &why));
  ASSERT_TRUE(clc::amounts(r, g, &rows, &why)) << why;
  EXPECT_EQ(fixed4(rows[0].mol), fixed4(5.844 / r.sp[2].molwt));
  ASSERT_TRUE(clc::readgiven("HCl=25mL,0.1M", &g[0], &why)) << why;
  ASSERT_TRUE(clc::amounts(r, g, &rows, &why)) << why;
  EXPECT_EQ(fixed4(rows[2].mol), "0.0025");
  EXPECT_FALSE(rows[0].limiting);  // one reactant given: nothing to compare
}

TEST(Reaction, RefusesAmountsThatCannotBeUsed) {
  clc::reaction r;
  std::string why;
  ASSERT_TRUE(clc::balance("Cr2O7^2- + H^+ + e^- -> Cr^3+ + H2O", &r, &why));
  clc::given g;
  for (const char* text : {"H2O", "=5g", "H2O=g", "H2O=-1g", "H2O=0mol", "H2O=5 lb", "H2O=5mL,2", "H2O=5,2M"})
    EXPECT_FALSE(clc::readgiven(text, &g, &why)) << text;
  struct Case {
    std::vector<const char*> given;
    const char* says;
  } cases[] = {
      {{"e^-=1g"}, "no molar mass"},
      {{"Cl2=1g"}, "not a species"},
      {{"H^+=1mol", "H^+=2mol"}, "given twice"},
      {{"H^+=1mol", "H2O=1mol"}, "not both"},
      {{"Cr^3+=1mol", "H2O=1mol"}, "one product"},
  };
  for (const Case& c : cases) {
    std::vector<clc::given> gv;
    for (const char* t : c.given) {
      gv.emplace_back();
      ASSERT_TRUE(clc::readgiven(t, &gv.back(), &why)) << t << ": " << why;
    }
    std::vector<clc::amountrow> rows;
    EXPECT_FALSE(clc::amounts(r, gv, &rows, &why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  std::vector<clc::given> gv(1);
  ASSERT_TRUE(clc::readgiven("e^-=6mmol", &gv[0], &why));
  std::vector<clc::amountrow> rows;
  ASSERT_TRUE(clc::amounts(r, gv, &rows, &why)) << why;
  EXPECT_EQ(fixed4(rows[3].mol * 1000), "2.0000");  // 2 Cr^3+ for 6 e^-
}
