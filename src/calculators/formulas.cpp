// The solution variables, the library of formulas that relate them, and one
// pass of the formula cascade.
#include "calculators/formulas.h"

#include <cmath>
#include <initializer_list>

#include "calculators/fptrap.h"

namespace clc {

std::array<double, NVARS> solvar{};

// Tables of the formula library.  Labels are padded to 33 characters.

const std::array<const char*, NVARS> symbls{
    "sln_mlrty",
    "sln_mllty",
    "sln_nrmty",
    "sln_grams",
    "sln_denst",
    "sln_volml",
    "slt_eqwgt",
    "slt_eqnum",
    "slt_pccon",
    "slt_valnc",
    "slt_molwt",
    "slt_grams",
    "slt_moles",
    "slt_molfr",
    "slv_molwt",
    "slv_grams",
    "slv_moles",
};

const std::array<const char*, 2 * NVARS> factor{
    "   molarity                      ",
    "   molality                      ",
    "   normality                     ",
    " solution: mass in grams         ",
    "           density               ",
    "           volume in ml          ",
    " solute: equivalent weight       ",
    "         number of equivalents   ",
    "         % in solution by weight ",
    "         valence                 ",
    "         molecular weight        ",
    "         mass in grams           ",
    "         moles                   ",
    "         molar fraction          ",
    " solvent: molecular weight       ",
    "          mass in grams          ",
    "          moles                  ",
    "   MOLARITY                      ",
    "   MOLALITY                      ",
    "   NORMALITY                     ",
    " solution: MASS in grams         ",
    " solution: DENSITY               ",
    " solution: VOLUME in ml          ",
    " solute: EQUIVALENT WEIGHT       ",
    " solute: NUMBER OF EQUIVALENTS   ",
    " solute: % IN SOLUTION by weight ",
    " solute: VALENCE                 ",
    " solute: MOLECULAR WEIGHT        ",
    " solute: MASS in grams           ",
    " solute: MOLES                   ",
    " solute: MOLAR FRACTION          ",
    " solvent: MOLECULAR WEIGHT       ",
    " solvent: MASS in grams          ",
    " solvent: MOLES                  ",
};

const std::array<const char*, NFORMS + 1> fm{
    "                                                                           ",
    "sln_mlrty=slt_moles/(sln_volml/1000)",
    "sln_mlrty=sln_nrmty/slt_valnc",
    "sln_mlrty=(slt_grams/slt_molwt)/(sln_volml/1000)",
    "sln_mlrty=1000*sln_denst*slt_pccon/slt_molwt",
    "sln_mllty=slt_moles/(slv_grams/1000)",
    "sln_mllty=(1000*slt_grams)/(slv_grams*slt_molwt)",
    "sln_nrmty=sln_mlrty*slt_valnc",
    "sln_nrmty=slt_eqnum/(sln_volml/1000)",
    "sln_grams=slt_grams/slt_pccon",
    "sln_grams=slv_grams+slt_grams",
    "sln_grams=sln_volml*sln_denst",
    "sln_denst=sln_grams/sln_volml",
    "sln_denst=slt_grams/(sln_volml*slt_pccon)",
    "sln_denst=(sln_mlrty*slt_molwt)/(1000*slt_pccon)",
    "sln_volml=(1000*slt_grams)/(sln_mlrty*slt_molwt)",
    "sln_volml=sln_grams/sln_denst",
    "sln_volml=slt_grams/(sln_denst*slt_pccon)",
    "sln_volml=slt_eqnum/(sln_nrmty/1000)",
    "sln_volml=slt_moles/(sln_mlrty/1000)",
    "slt_eqwgt=slt_grams/slt_eqnum",
    "slt_eqnum=slt_grams/slt_eqwgt",
    "slt_eqnum=(sln_nrmty*sln_volml)/1000",
    "slt_pccon=slt_grams/(slt_grams+slv_grams)",
    "slt_pccon=(sln_mlrty*slt_molwt)/(1000*sln_denst)",
    "slt_pccon=slt_grams/sln_grams",
    "slt_pccon=slt_grams/(sln_volml*sln_denst)",
    "slt_valnc=sln_nrmty/sln_mlrty",
    "slt_molwt=(1000*slt_grams)/(sln_mlrty*sln_volml)",
    "slt_molwt=(1000*sln_denst*slt_pccon)/sln_mlrty",
    "slt_molwt=(1000*slt_grams)/(sln_mllty*slv_grams)",
    "slt_molwt=slt_grams/slt_moles",
    "slt_grams=sln_grams-slv_grams",
    "slt_grams=sln_grams*slt_pccon",
    "slt_grams=sln_volml*sln_denst*slt_pccon",
    "slt_grams=(slv_grams*slt_pccon)/(1-slt_pccon)",
    "slt_grams=slt_eqnum*slt_eqwgt",
    "slt_grams=slt_molwt*slt_moles",
    "slt_grams=(sln_mlrty*slt_molwt*sln_volml)/1000",
    "slt_grams=(slv_grams*sln_mllty*slt_molwt)/1000",
    "slt_moles=slt_grams/slt_molwt",
    "slt_moles=(sln_mlrty*sln_volml)/1000",
    "slt_moles=(sln_mllty*slv_grams)/1000",
    "slt_moles=slv_moles/((1-slt_molfr)/slt_molfr)",
    "slt_molfr=slt_moles/(slt_moles+slv_moles)",
    "slv_molwt=slv_grams/slv_moles",
    "slv_grams=sln_grams-slt_grams",
    "slv_grams=((1-slt_pccon)/slt_pccon)*slt_grams",
    "slv_grams=slt_moles/(sln_mllty/1000)",
    "slv_grams=(1000*slt_grams)/(sln_mllty*slt_molwt)",
    "slv_grams=slv_molwt*slv_moles",
    "slv_moles=slt_moles*((1-slt_molfr)/slt_molfr)",
    "slv_moles=slv_grams/slv_molwt",
};

namespace {
// The three bytes of an input set from the variables it holds.
constexpr std::array<uint8_t, 3> inset(std::initializer_list<int> vars) {
  std::array<uint8_t, 3> s{};
  for (int v : vars) s[v / 8] = static_cast<uint8_t>(s[v / 8] | (1 << (v % 8)));
  return s;
}
}  // namespace

const std::array<std::array<uint8_t, 3>, 61> f{{
    {},
    inset({5, 12}),  // 1: sln_volml, slt_moles
    inset({2, 9}),  // 2: sln_nrmty, slt_valnc
    inset({5, 10, 11}),  // 3: sln_volml, slt_molwt, slt_grams
    inset({4, 8, 10}),  // 4: sln_denst, slt_pccon, slt_molwt
    inset({12, 15}),  // 5: slt_moles, slv_grams
    inset({10, 11, 15}),  // 6: slt_molwt, slt_grams, slv_grams
    inset({0, 9}),  // 7: sln_mlrty, slt_valnc
    inset({5, 7}),  // 8: sln_volml, slt_eqnum
    inset({8, 11}),  // 9: slt_pccon, slt_grams
    inset({11, 15}),  // 10: slt_grams, slv_grams
    inset({4, 5}),  // 11: sln_denst, sln_volml
    inset({3, 5}),  // 12: sln_grams, sln_volml
    inset({5, 8, 11}),  // 13: sln_volml, slt_pccon, slt_grams
    inset({0, 8, 10}),  // 14: sln_mlrty, slt_pccon, slt_molwt
    inset({0, 10, 11}),  // 15: sln_mlrty, slt_molwt, slt_grams
    inset({3, 4}),  // 16: sln_grams, sln_denst
    inset({4, 8, 11}),  // 17: sln_denst, slt_pccon, slt_grams
    inset({2, 7}),  // 18: sln_nrmty, slt_eqnum
    inset({0, 12}),  // 19: sln_mlrty, slt_moles
    inset({7, 11}),  // 20: slt_eqnum, slt_grams
    inset({6, 11}),  // 21: slt_eqwgt, slt_grams
    inset({2, 5}),  // 22: sln_nrmty, sln_volml
    inset({11, 15}),  // 23: slt_grams, slv_grams
    inset({0, 4, 10}),  // 24: sln_mlrty, sln_denst, slt_molwt
    inset({3, 11}),  // 25: sln_grams, slt_grams
    inset({4, 5, 11}),  // 26: sln_denst, sln_volml, slt_grams
    inset({0, 2}),  // 27: sln_mlrty, sln_nrmty
    inset({0, 5, 11}),  // 28: sln_mlrty, sln_volml, slt_grams
    inset({0, 4, 8}),  // 29: sln_mlrty, sln_denst, slt_pccon
    inset({1, 11, 15}),  // 30: sln_mllty, slt_grams, slv_grams
    inset({11, 12}),  // 31: slt_grams, slt_moles
    inset({3, 15}),  // 32: sln_grams, slv_grams
    inset({3, 8}),  // 33: sln_grams, slt_pccon
    inset({4, 5, 8}),  // 34: sln_denst, sln_volml, slt_pccon
    inset({8, 15}),  // 35: slt_pccon, slv_grams
    inset({6, 7}),  // 36: slt_eqwgt, slt_eqnum
    inset({10, 12}),  // 37: slt_molwt, slt_moles
    inset({0, 5, 10}),  // 38: sln_mlrty, sln_volml, slt_molwt
    inset({1, 10, 15}),  // 39: sln_mllty, slt_molwt, slv_grams
    inset({10, 11}),  // 40: slt_molwt, slt_grams
    inset({0, 5}),  // 41: sln_mlrty, sln_volml
    inset({1, 15}),  // 42: sln_mllty, slv_grams
    inset({13, 16}),  // 43: slt_molfr, slv_moles
    inset({12, 16}),  // 44: slt_moles, slv_moles
    inset({15, 16}),  // 45: slv_grams, slv_moles
    inset({3, 11}),  // 46: sln_grams, slt_grams
    inset({8, 11}),  // 47: slt_pccon, slt_grams
    inset({1, 12}),  // 48: sln_mllty, slt_moles
    inset({1, 10, 11}),  // 49: sln_mllty, slt_molwt, slt_grams
    inset({14, 16}),  // 50: slv_molwt, slv_moles
    inset({12, 13}),  // 51: slt_moles, slt_molfr
    inset({14, 15}),  // 52: slv_molwt, slv_grams
}};

const std::array<uint16_t, NVARS + 1> limits{1, 5, 7, 9, 12, 15, 20, 21, 23, 27, 28, 32, 40, 44, 45, 46, 51, 53};

const std::array<std::array<uint16_t, 3>, NFORMS + 1> sets{{
    {0, 0, 0},
    {0, 41, 19},  // 1
    {0, 27, 7},  // 2
    {0, 38, 15},  // 3
    {0, 29, 14},  // 4
    {1, 48, 42},  // 5
    {1, 49, 30},  // 6
    {2, 2, 27},  // 7
    {2, 22, 18},  // 8
    {3, 33, 25},  // 9
    {3, 46, 32},  // 10
    {3, 16, 12},  // 11
    {4, 11, 16},  // 12
    {4, 34, 17},  // 13
    {4, 4, 24},  // 14
    {5, 3, 28},  // 15
    {5, 12, 11},  // 16
    {5, 13, 26},  // 17
    {5, 8, 22},  // 18
    {5, 1, 41},  // 19
    {6, 36, 21},  // 20
    {7, 20, 36},  // 21
    {7, 18, 8},  // 22
    {8, 47, 35},  // 23
    {8, 14, 29},  // 24
    {8, 9, 33},  // 25
    {8, 17, 34},  // 26
    {9, 7, 2},  // 27
    {10, 15, 38},  // 28
    {10, 24, 4},  // 29
    {10, 6, 39},  // 30
    {10, 40, 37},  // 31
    {11, 10, 46},  // 32
    {11, 25, 9},  // 33
    {11, 26, 13},  // 34
    {11, 23, 47},  // 35
    {11, 21, 20},  // 36
    {11, 31, 40},  // 37
    {11, 28, 3},  // 38
    {11, 30, 49},  // 39
    {12, 37, 31},  // 40
    {12, 19, 1},  // 41
    {12, 5, 48},  // 42
    {12, 51, 44},  // 43
    {13, 43, 51},  // 44
    {14, 52, 50},  // 45
    {15, 32, 10},  // 46
    {15, 35, 23},  // 47
    {15, 42, 5},  // 48
    {15, 39, 6},  // 49
    {15, 45, 52},  // 50
    {16, 44, 43},  // 51
    {16, 50, 45},  // 52
}};

// Grouped by the variable solved, in variable order.
const std::array<uint8_t, NFORMS> cascade{
    3,  1,  4,  2,                   // sln_mlrty
    5,  6,  7,  8,                   // sln_mllty, sln_nrmty
    10, 9,  11, 13, 14, 12,          // sln_grams, sln_denst
    19, 15, 18, 17, 16,              // sln_volml
    20, 21, 22,                      // slt_eqwgt, slt_eqnum
    25, 26, 23, 24, 27,              // slt_pccon, slt_valnc
    28, 30, 31, 29,                  // slt_molwt
    33, 34, 35, 37, 38, 39, 36, 32,  // slt_grams
    41, 42, 40, 43, 44, 45,          // slt_moles, slt_molfr, slv_molwt
    47, 46, 49, 48, 50, 51, 52};     // slv_grams, slv_moles

bool known(double value) { return value != 0.0 && !std::isnan(value); }

bool isinput(int k, int v) {
  if (k < 0 || k > 60 || v < 0 || v >= NVARS) return false;
  return (f[k][v / 8] >> (v % 8)) & 1;
}

// Each expression is the formula text of fm, operation for operation, so
// that rounding follows the order in which the text is read.
double fx(int k) {
  // The variables by the names the formula texts use, in variable order.
  const auto [sln_mlrty, sln_mllty, sln_nrmty, sln_grams, sln_denst, sln_volml, slt_eqwgt, slt_eqnum, slt_pccon,
              slt_valnc, slt_molwt, slt_grams, slt_moles, slt_molfr, slv_molwt, slv_grams, slv_moles] = solvar;
  switch (k) {
    case 1: return slt_moles/(sln_volml/1000);
    case 2: return sln_nrmty/slt_valnc;
    case 3: return (slt_grams/slt_molwt)/(sln_volml/1000);
    case 4: return 1000*sln_denst*slt_pccon/slt_molwt;
    case 5: return slt_moles/(slv_grams/1000);
    case 6: return (1000*slt_grams)/(slv_grams*slt_molwt);
    case 7: return sln_mlrty*slt_valnc;
    case 8: return slt_eqnum/(sln_volml/1000);
    case 9: return slt_grams/slt_pccon;
    case 10: return slv_grams+slt_grams;
    case 11: return sln_volml*sln_denst;
    case 12: return sln_grams/sln_volml;
    case 13: return slt_grams/(sln_volml*slt_pccon);
    case 14: return (sln_mlrty*slt_molwt)/(1000*slt_pccon);
    case 15: return (1000*slt_grams)/(sln_mlrty*slt_molwt);
    case 16: return sln_grams/sln_denst;
    case 17: return slt_grams/(sln_denst*slt_pccon);
    case 18: return slt_eqnum/(sln_nrmty/1000);
    case 19: return slt_moles/(sln_mlrty/1000);
    case 20: return slt_grams/slt_eqnum;
    case 21: return slt_grams/slt_eqwgt;
    case 22: return (sln_nrmty*sln_volml)/1000;
    case 23: return slt_grams/(slt_grams+slv_grams);
    case 24: return (sln_mlrty*slt_molwt)/(1000*sln_denst);
    case 25: return slt_grams/sln_grams;
    case 26: return slt_grams/(sln_volml*sln_denst);
    case 27: return sln_nrmty/sln_mlrty;
    case 28: return (1000*slt_grams)/(sln_mlrty*sln_volml);
    case 29: return (1000*sln_denst*slt_pccon)/sln_mlrty;
    case 30: return (1000*slt_grams)/(sln_mllty*slv_grams);
    case 31: return slt_grams/slt_moles;
    case 32: return sln_grams-slv_grams;
    case 33: return sln_grams*slt_pccon;
    case 34: return sln_volml*sln_denst*slt_pccon;
    case 35: return (slv_grams*slt_pccon)/(1-slt_pccon);
    case 36: return slt_eqnum*slt_eqwgt;
    case 37: return slt_molwt*slt_moles;
    case 38: return (sln_mlrty*slt_molwt*sln_volml)/1000;
    case 39: return (slv_grams*sln_mllty*slt_molwt)/1000;
    case 40: return slt_grams/slt_molwt;
    case 41: return (sln_mlrty*sln_volml)/1000;
    case 42: return (sln_mllty*slv_grams)/1000;
    case 43: return slv_moles/((1-slt_molfr)/slt_molfr);
    case 44: return slt_moles/(slt_moles+slv_moles);
    case 45: return slv_grams/slv_moles;
    case 46: return sln_grams-slt_grams;
    case 47: return ((1-slt_pccon)/slt_pccon)*slt_grams;
    case 48: return slt_moles/(sln_mllty/1000);
    case 49: return (1000*slt_grams)/(sln_mllty*slt_molwt);
    case 50: return slv_molwt*slv_moles;
    case 51: return slt_moles*((1-slt_molfr)/slt_molfr);
    case 52: return slv_grams/slv_molwt;
  }
  return 0.0;
}

namespace {
bool inputsknown(int k) {
  for (int v = 0; v < NVARS; ++v)
    if (isinput(k, v) && !known(solvar[v])) return false;
  return true;
}
}  // namespace

void formulas() {
  for (int v = 0; v < NVARS; ++v) {
    if (known(solvar[v])) continue;
    // Every applicable formula of v stores its result, so the last one in
    // the cascade decides; a result of exactly 0 leaves v unknown.
    for (int k : cascade) {
      if (sets[k][0] != v || !inputsknown(k)) continue;
      double r = 0.0;
      // A formula whose arithmetic fails is counted by catcher and stores
      // nothing: v keeps what it held before that formula.
      if (fptry([k] { return fx(k); }, r)) solvar[v] = r;
    }
  }
}

int knowncount() {
  int n = 0;
  for (double x : solvar)
    if (known(x)) ++n;
  return n;
}

int solvepasses() {
  int previous = 0, passes = 0;
  for (;;) {
    formulas();
    int count = knowncount();
    ++passes;
    if (passes >= MAXPASSES || count <= previous) break;
    previous = count;
  }
  return passes;
}

int symindex(std::string_view symbol) {
  for (int v = 0; v < NVARS; ++v)
    if (symbol == symbls[v]) return v;
  return -1;
}

}  // namespace clc
