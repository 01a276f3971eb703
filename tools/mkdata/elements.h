// Element record pages (pages 1-118 of the data file) from the readable
// sources data/elements/NNN.txt.
//
// Source format (UTF-8, one item a line; '#' lines and blank lines between
// items are skipped):
//   NNN <role text> | <value>     NNN = 000 (record line 0, not shown) or
//                                 091-147 (record field NNN); each once.
//                                 The value is everything after "| ".
//   [five-column table] <rows>    then that many rows of 5 cells
//   [seven-column table] <rows>   then that many rows of 7 cells
// Cells are separated by '|'; one blank on each side of a '|' belongs to
// the separator, so further blanks pad a cell (right-aligned numbers).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "source_error.h"

namespace mkdata {

inline constexpr size_t DATASTR_SIZE = 2800;  // the reader's record buffer

// Widest text (in characters) a field may hold at its place on screen.
int field_width(int field);
// Widest text of a cell in column c of the five- or seven-column table.
int five_width(int c);
int seven_width(int c);

// The record page of one element, in code page 437 with CR LF line ends
// and not yet complemented: line 0, fields 91-147, the three table counts,
// then the five-column cells row by row and the seven-column cells.
// Problems are appended to errs (file, line, reason); the result is empty
// when there was any.
std::string element_record(const std::filesystem::path& file, std::vector<SourceError>& errs);

}  // namespace mkdata
