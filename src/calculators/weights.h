// The calculators' table of atomic weights, searched by element symbol when
// a chemical formula is weighed.  (The elements program has a table of the
// same name holding its element records; this one lives in namespace clc.)
#pragma once
#include <array>

namespace clc {

struct elrec {
  const char* sym;  // one to three letters, matched case-sensitively
  float wt;         // atomic weight
};

constexpr int NEL = 124;
// Entries 1-118 by atomic number; 119-121 the other symbols once used for
// elements 104 and 105; 122 deuterium, 123 tritium.  Entry 0 is no element:
// empty symbol, weight 0.
extern const std::array<const elrec*, NEL> el;

}  // namespace clc
