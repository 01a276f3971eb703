#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calcstate.h"

using clc::solvar;

namespace {

// The variables named in a formula's text, left and right of "=".
std::set<int> namedvars(const std::string& text) {
  std::set<int> vars;
  for (std::size_t i = 0; i + 9 <= text.size();) {
    int v = clc::symindex(text.substr(i, 9));
    if (v >= 0) {
      vars.insert(v);
      i += 9;
    } else {
      ++i;
    }
  }
  return vars;
}

int lhs(const std::string& text) { return clc::symindex(text.substr(0, text.find('='))); }

// Evaluates the right side of a formula text as written: + - * / with
// parentheses, operations of one level left to right, over solvar.
struct Eval {
  const char* p;
  double primary() {
    if (*p == '(') {
      ++p;
      double v = sum();
      ++p;  // ')'
      return v;
    }
    if (*p >= '0' && *p <= '9') {
      double v = 0;
      while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
      return v;
    }
    int v = clc::symindex(std::string(p, 9));
    EXPECT_GE(v, 0) << p;
    p += 9;
    return solvar[v];
  }
  double product() {
    double v = primary();
    while (*p == '*' || *p == '/') v = *p++ == '*' ? v * primary() : v / primary();
    return v;
  }
  double sum() {
    double v = product();
    while (*p == '+' || *p == '-') v = *p++ == '+' ? v + product() : v - product();
    return v;
  }
};

double evaltext(const char* text) {
  Eval e{std::strchr(text, '=') + 1};
  double v = e.sum();
  EXPECT_EQ(*e.p, '\0') << text;
  return v;
}

class Formulas : public CalcState {
 protected:
  void set(const char* symbol, double value) {
    int v = clc::symindex(symbol);
    ASSERT_GE(v, 0) << symbol;
    solvar[v] = value;
  }
  double get(const char* symbol) { return solvar[clc::symindex(symbol)]; }
};

}  // namespace

TEST(FormulaTables, LabelsAndSymbols) {
  for (int v = 0; v < clc::NVARS; ++v) {
    EXPECT_EQ(std::strlen(clc::symbls[v]), 9u);
    EXPECT_EQ(clc::symindex(clc::symbls[v]), v);
  }
  for (const char* label : clc::factor) EXPECT_EQ(std::strlen(label), 33u) << label;
  EXPECT_STREQ(clc::factor[clc::PCCON], "         % in solution by weight ");
  EXPECT_STREQ(clc::factor[17 + clc::PCCON], " solute: % IN SOLUTION by weight ");
  EXPECT_EQ(std::string(clc::fm[0]), std::string(75, ' '));
  EXPECT_EQ(clc::symindex("SLT_PCCON"), -1);
}

TEST(FormulaTables, InputSetsAreTheVariablesOfTheExpression) {
  for (int k = 1; k <= clc::NFORMS; ++k) {
    const std::string text = clc::fm[k];
    std::set<int> expected = namedvars(text.substr(text.find('=') + 1));
    std::set<int> inputs;
    for (int v = 0; v < clc::NVARS; ++v)
      if (clc::isinput(k, v)) inputs.insert(v);
    EXPECT_EQ(inputs, expected) << "formula " << k << " " << text;
    EXPECT_EQ(expected.count(lhs(text)), 0u) << "formula " << k << " uses its own result";
    EXPECT_EQ(clc::sets[k][0], lhs(text)) << "formula " << k;
  }
  for (int k : {0, 53, 54, 60})
    for (uint8_t byte : clc::f[k]) EXPECT_EQ(byte, 0) << k;
}

TEST(FormulaTables, LimitsGroupTheFormulasByVariable) {
  EXPECT_EQ(clc::limits[0], 1);
  EXPECT_EQ(clc::limits[clc::NVARS], 53);
  for (int v = 0; v < clc::NVARS; ++v) {
    ASSERT_LT(clc::limits[v], clc::limits[v + 1]) << v;
    for (int k = clc::limits[v]; k < clc::limits[v + 1]; ++k) EXPECT_EQ(clc::sets[k][0], v) << k;
  }
}

TEST(FormulaTables, CascadeOrderPerVariable) {
  const std::vector<std::vector<int>> order = {
      {3, 1, 4, 2}, {5, 6}, {7, 8}, {10, 9, 11}, {13, 14, 12}, {19, 15, 18, 17, 16}, {20}, {21, 22},
      {25, 26, 23, 24}, {27}, {28, 30, 31, 29}, {33, 34, 35, 37, 38, 39, 36, 32}, {41, 42, 40, 43}, {44},
      {45}, {47, 46, 49, 48, 50}, {51, 52}};
  std::vector<int> expected;
  for (const auto& o : order) expected.insert(expected.end(), o.begin(), o.end());
  EXPECT_EQ(std::vector<int>(clc::cascade.begin(), clc::cascade.end()), expected);
}

TEST(FormulaTables, RearrangementCycles) {
  const std::vector<std::vector<int>> cycles = {
      {1, 19, 41},     {2, 7, 27},       {3, 15, 28, 38}, {4, 14, 24, 29}, {5, 42, 48},   {6, 30, 39, 49},
      {8, 18, 22},     {9, 25, 33},      {10, 32, 46},    {11, 12, 16},    {13, 17, 26, 34}, {20, 21, 36},
      {23, 35, 47},    {31, 37, 40},     {43, 44, 51},    {45, 50, 52}};
  std::set<int> seen;
  for (const auto& c : cycles) {
    const std::set<int> relation = namedvars(clc::fm[c[0]]);
    std::set<int> solved;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const int k = c[i], next = c[(i + 1) % c.size()], prev = c[(i + c.size() - 1) % c.size()];
      EXPECT_EQ(clc::sets[k][2], next) << "PgDn from " << k;
      EXPECT_EQ(clc::sets[k][1], prev) << "PgUp from " << k;
      // One relation solved for different variables.
      EXPECT_EQ(namedvars(clc::fm[k]), relation) << k;
      EXPECT_TRUE(solved.insert(clc::sets[k][0]).second) << k;
      EXPECT_TRUE(seen.insert(k).second) << k << " in two cycles";
    }
  }
  EXPECT_EQ(seen.size(), 52u);
}

TEST_F(Formulas, EvaluatesEveryExpressionAsWritten) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dist(0.01, 500.0);
  for (int round = 0; round < 200; ++round) {
    for (double& x : solvar) x = dist(rng);
    for (int k = 1; k <= clc::NFORMS; ++k) EXPECT_EQ(clc::fx(k), evaltext(clc::fm[k])) << "formula " << k;
  }
}

TEST_F(Formulas, MolarityFromMassWeightAndVolume) {
  set("slt_grams", 58.44);
  set("slt_molwt", 58.44);
  set("sln_volml", 1000);
  clc::formulas();
  EXPECT_EQ(get("sln_mlrty"), 1.0);  // formula 3
  EXPECT_EQ(get("slt_moles"), 1.0);  // formula 41, then 40
  EXPECT_EQ(clc::knowncount(), 5);
  auto before = solvar;
  clc::formulas();
  EXPECT_EQ(solvar, before);  // the second pass finds nothing new
  solvar = {};
  set("slt_grams", 58.44);
  set("slt_molwt", 58.44);
  set("sln_volml", 1000);
  EXPECT_EQ(clc::solvepasses(), 2);
  EXPECT_EQ(clc::badmathcnt, 0);
}

TEST_F(Formulas, LastApplicableFormulaWins) {
  // Formulas 3 and 1 both apply and disagree; 1 comes later in the cascade.
  set("slt_grams", 58.44);
  set("slt_molwt", 58.44);
  set("sln_volml", 1000);
  set("slt_moles", 2);
  clc::formulas();
  EXPECT_EQ(get("sln_mlrty"), 2.0);
}

TEST_F(Formulas, KnownVariableIsNeverRecomputed) {
  set("slt_grams", 58.44);
  set("slt_molwt", 58.44);
  set("sln_volml", 1000);
  set("sln_mlrty", 5);
  clc::solvepasses();
  EXPECT_EQ(get("sln_mlrty"), 5.0);
  EXPECT_EQ(get("slt_moles"), 1.0);  // formula 40 is the last for slt_moles
}

TEST_F(Formulas, ValuesReachLaterVariablesAtOnceEarlierOnesNextPass) {
  set("slt_eqwgt", 20);
  set("slt_grams", 40);
  set("sln_volml", 500);
  clc::formulas();
  EXPECT_EQ(get("slt_eqnum"), 2.0);         // formula 21
  EXPECT_FALSE(clc::known(get("sln_nrmty"))); // visited before slt_eqnum
  clc::formulas();
  EXPECT_EQ(get("sln_nrmty"), 4.0);  // formula 8
}

TEST_F(Formulas, ZeroResultLeavesTheVariableUnknown) {
  // Formula 10 gives 0, so formula 11 fills sln_grams in the same pass.
  set("slv_grams", -5);
  set("slt_grams", 5);
  set("sln_volml", 10);
  set("sln_denst", 2);
  clc::formulas();
  EXPECT_EQ(get("sln_grams"), 20.0);

  // Formula 32 is the last for slt_grams: equal masses leave it unknown.
  solvar = {};
  set("sln_grams", 100);
  set("slv_grams", 100);
  clc::solvepasses();
  EXPECT_EQ(get("slt_grams"), 0.0);
  EXPECT_EQ(clc::knowncount(), 2);
}

TEST_F(Formulas, NotANumberCountsAsUnknown) {
  EXPECT_FALSE(clc::known(0.0));
  EXPECT_FALSE(clc::known(-0.0));
  EXPECT_FALSE(clc::known(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(clc::known(-1.0));
  EXPECT_TRUE(clc::known(std::numeric_limits<double>::infinity()));
  set("sln_mlrty", std::numeric_limits<double>::quiet_NaN());
  set("slt_moles", 3);
  set("sln_volml", 1000);
  clc::formulas();
  EXPECT_EQ(get("sln_mlrty"), 3.0);
}

TEST_F(Formulas, DivisionsByZeroAreCaughtAndThePassGoesOn) {
  set("slt_pccon", 1);   // formula 35 divides by 1 - slt_pccon
  set("slv_grams", 100);
  set("slt_molfr", 1);   // formula 43 divides by (1 - slt_molfr) / slt_molfr
  set("slv_moles", 5);
  clc::formulas();
  EXPECT_EQ(clc::badmathcnt, 2);
  EXPECT_EQ(clc::badmath, 1);
  EXPECT_EQ(trapbeeps, 2);
  EXPECT_EQ(get("slt_grams"), 0.0);
  EXPECT_EQ(get("slt_moles"), 0.0);
  EXPECT_EQ(get("slv_molwt"), 20.0);  // formula 45, after both failures
  // The solve loop meets them again in its second pass.
  clc::badmathcnt = 0;
  solvar = {};
  set("slt_pccon", 1);
  set("slv_grams", 100);
  EXPECT_EQ(clc::solvepasses(), 2);
  EXPECT_EQ(clc::badmathcnt, 2);
}

TEST_F(Formulas, OverflowIsCaught) {
  set("slt_molwt", 1e300);
  set("slt_moles", 1e300);
  clc::formulas();  // formula 37: slt_grams = slt_molwt * slt_moles
  EXPECT_EQ(clc::badmathcnt, 1);
  EXPECT_FALSE(clc::known(get("slt_grams")));
  EXPECT_FALSE(std::isinf(get("slt_grams")));
}
