// The solvent records (index entry 120), from data/solvents/solvents.txt:
// 51 records of 127 bytes after 251 unused bytes, each field padded with
// spaces and ended by a field-end byte within its span.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

constexpr int SOLVENTS_PAGE = 120;
constexpr int NSOLVENTS = 51;
constexpr int NSOLFIELDS = 15;
constexpr size_t SOLVENT_RECORD = 127;
constexpr size_t SOLVENTS_LEAD = 251;      // bytes before record 1
constexpr size_t SOLVENTS_PAGE_MAX = 7497; // the longest page the reader takes
constexpr char FIELD_END = '\xF9';

// Offset and span of each field in a record; the text of a field is at
// most span - 1 characters, and the name at most NAME_WIDTH (the room in
// the list and the header).
struct SolField {
  size_t offset, span;
  const char* what;
};
extern const std::array<SolField, NSOLFIELDS> solfields;
constexpr size_t NAME_WIDTH = 24;

using SolventRow = std::array<std::string, NSOLFIELDS>;  // code page 437 texts

// Reads the solvent lines; fields that fail a check are left empty.
std::vector<SolventRow> read_solvents(const std::filesystem::path& file, std::vector<SourceError>& errs);
// The page bytes of the records.
std::string solvents_page_bytes(const std::vector<SolventRow>& rows);
// Builds entry 120 from data/solvents/solvents.txt, when there is one.
void build_solvents(const std::filesystem::path& data, Image& img, std::vector<std::string>& origins,
                    std::vector<SourceError>& errs);

}  // namespace mkdata
