// Decimal conversion of text, independent of the locale the screen code
// sets (a decimal comma must never change what a typed number means).
#pragma once
#include <cstddef>
#include <string_view>

namespace clc {

// The value of the longest valid decimal number at the start of text
// (leading white space skipped, as the C library's conversion does); 0 when
// there is none.  *used, when given, receives the characters read.
double leadnum(const char* text, std::size_t* used = nullptr);

// The decimal integer at the start of text, as atoi reads it; values
// beyond the range of int are held at its ends.
int leadint(const char* text);

// The whole of text as a finite decimal number: optional sign, digits with
// an optional point, optional exponent; nothing else (no spaces, no hex, no
// inf or nan).  False when text is not such a number.
bool exactnum(std::string_view text, double* out);

}  // namespace clc
