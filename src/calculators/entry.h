// The numeric entry field of the solutions and dilution calculators, and
// the window side of the value display.
#pragma once
#include "kit/kit.h"

// Entry flags.
enum : int {
  IN_ANY = 1,      // set by every caller
  IN_FORMULA = 2,  // a chemical formula may be typed (molecular weights)
  IN_PERCENT = 4,  // typed as a percentage, stored as a fraction
  IN_PROMPT = 8,   // prompt at the left of the row, "*" at column 77
};

// Result codes of getin.
enum : int {
  IN_STORED = 0,   // a new value was stored (or the number read as 0)
  IN_ESC = 1,      // Esc first: value unchanged
  IN_CLEARED = 2,  // Enter first (unchanged) or 0 first (value cleared)
  IN_BADFORM = 3,  // a formula that gives no weight: error line shown
  IN_REFUSED = 4,  // a first key the field does not take
};

// Asks for *value in a field over (row, col) of window w; returns a code.
int getin(WNDPTR w, int row, int col, double* value, int flags);
// Writes value into window w from column col + 1, after blanking the 14
// columns from col - 1; "MATH LIMIT!" once after a floating-point error.
void showd(WNDPTR w, int row, int col, double value, int index, int precision);
