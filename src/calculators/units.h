// Conversion arithmetic of the units converter over the unit lines of a
// category page: each unit's factor is its size in the base unit of its
// group, and the factor of a group's reference line converts that base to
// the category's common base.  Temperature converts through offsets.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace clc {

constexpr int MAXUNITLINES = 100;
// The temperature category.
constexpr int TEMPCAT = 25;

// Factor of each unit line of the loaded category page.
extern std::array<double, MAXUNITLINES> cval;
// Per unit line: reference line index and approximation flag.
extern std::array<std::array<uint8_t, 2>, MAXUNITLINES> cdat;
// Selected category, first unit line of the subsection shown, input value.
extern int section;
extern int offseter;
extern double inval;

struct unitline {
  uint8_t ref = 0;     // reference line index (position 0)
  uint8_t approx = 0;  // approximation flag (position 3)
  double factor = 0;   // position 5: a number, or a quotient a/b
};

// Reads one unit line.  A quotient with a zero denominator gives factor 0,
// a unit no value can be converted to.
unitline readunitline(std::string_view line);
// Reads the page's unit lines into cval and cdat (at most MAXUNITLINES).
void get_data(std::span<const std::string_view> lines);

// Stores in *out the value of inval, given in unit b, expressed in unit a
// (both counted from offseter).  badmath is cleared first; a failed
// computation, or a reference outside the unit table, sets it through
// catcher and gives 0.0.
void getoutval(int a, int b, double* out);

// The characters a converted value may take on screen.
constexpr std::size_t CNVNUM_FIELD = 14;

// A converted value: "%.4f" when fourplaces and it fits the field, else
// "%10.5g" beyond 1e7 or below 1e-5 and "%12f" between.
std::string cnvnum(double value, bool fourplaces);

}  // namespace clc
