// The 17 solution variables and the library of 52 formulas that relate
// them, with one pass of the formula cascade.  A variable is unknown while
// it holds 0.0 or not-a-number; any other value is known.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace clc {

constexpr int NVARS = 17;
constexpr int NFORMS = 52;
// slt_pccon: the mass fraction, entered and shown as a percentage.
constexpr int PCCON = 8;
// The most passes one solve runs.
constexpr int MAXPASSES = 41;

// The solution variables, shared by the solutions, dilution and solvents
// calculators.
extern std::array<double, NVARS> solvar;

// Nine-letter symbols, by variable.
extern const std::array<const char*, NVARS> symbls;
// Screen labels (0-16) and upper-case labels (17-33), 33 characters each.
extern const std::array<const char*, 2 * NVARS> factor;
// Formula texts by number; entry 0 is 75 spaces that blank the formula line.
extern const std::array<const char*, NFORMS + 1> fm;
// Input set of each formula: bit v of the three bytes is set when variable
// v is an input.  Entries 0 and 53-60 are empty.
extern const std::array<std::array<uint8_t, 3>, 61> f;
// First formula of each variable, and 53 after the last.
extern const std::array<uint16_t, NVARS + 1> limits;
// By formula: the variable it solves, the previous and the next formula of
// its rearrangement cycle.
extern const std::array<std::array<uint16_t, 3>, NFORMS + 1> sets;
// Formula numbers in the order one pass evaluates them.
extern const std::array<uint8_t, NFORMS> cascade;

bool known(double value);
// True when variable v is an input of formula k.
bool isinput(int k, int v);
// Formula k's expression over the current solvar, evaluated as written.
double fx(int k);
// One pass of the cascade over solvar.
void formulas();
// Number of known variables.
int knowncount();
// Passes as the solutions calculator runs them: until a pass finds nothing
// new, at most MAXPASSES.  Returns the number of passes run.
int solvepasses();
// Index of the variable with this symbol, or -1.
int symindex(std::string_view symbol);

}  // namespace clc
