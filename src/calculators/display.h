// How the calculators show a value, and how the decimals typed into a
// value field raise the number of decimals shown from then on.
#pragma once
#include <string>
#include <string_view>

namespace clc {

// Decimals used when values are displayed: 4 at the start, raised by the
// decimals the user types, never above MAXPLACES.
extern int places;
constexpr int MAXPLACES = 8;
// Display index of a percentage (slt_pccon): shown multiplied by 100.
constexpr int PCINDEX = 8;

// The text showd writes for a value: fixed notation between 0.0000001 and
// 10000000, general notation otherwise, precision at most 6.
std::string showdnum(double value, int index, int precision);
// As showdnum, but after a floating-point error "MATH LIMIT!" once (the
// flag is cleared by this call).
std::string showdtext(double value, int index, int precision);

// Decimals shown for a number typed as text: the digits after its last
// point, 2 when there is none or the point ends it; at most MAXPLACES.
int typedprecision(std::string_view typed);
// Raises places to precision when it is larger.
void raiseplaces(int precision);
// Value of the typed text: its longest valid beginning as a decimal number.
double typedvalue(const char* typed);

}  // namespace clc
