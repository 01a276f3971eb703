// The preview text file "vl_new.txt": fourteen sections in menu order.
// Section 0 is the text before the first marker; every later section
// starts at a marker byte (0x9F or 0x7F), or at an at sign just before it.
// A section's first line is its title, the lines after it the body.
// No screen code here.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

constexpr int PV_SECTIONS = 14;
// The text buffer of the section shown and the limits of one section.
constexpr size_t PV_TEXT_SIZE = 5100;
constexpr size_t PV_SCAN_LIMIT = 5000;
constexpr int PV_MAX_LINES = 100;

// Entry k is where section k starts; entry 14 is the file's length.
extern std::array<int32_t, PV_SECTIONS + 1> pvsect;
// The section being shown, zero-terminated.
extern std::array<char, PV_TEXT_SIZE> pvtext;

// True for a byte that starts a section.
inline bool pvmarker(int byte) { return byte == 0x9F || byte == 0x7F; }

// Builds pvsect by reading f from its start.  Markers past the thirteenth
// stay part of the last section; sections whose marker is missing start
// at the end of the file (they are empty).  Returns the markers found.
int pvindex(FILE* f);

// Reads section k (0 to 13) into pvtext, a carriage return before a line
// feed dropped; stops when the buffer is full.  For the last section the
// first character (its marker) becomes a space.  Returns the length read.
size_t pvread(FILE* f, int k);

// The lines of a section: line 0 is the title, lines 1 to count - 1 the
// body.  At most PV_SCAN_LIMIT bytes and PV_MAX_LINES lines are taken; a
// last line left empty (the blank line before the next marker) is no
// line of the body.
struct PvLines {
  int count = 0;
  std::array<std::string_view, PV_MAX_LINES> line{};
  int body() const { return count > 1 ? count - 1 : 0; }
};
PvLines pvsplit(std::string_view text);
