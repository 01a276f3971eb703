// The units converter's pages: the category screen (index entry 121, from
// data/units/screen.txt with each category's name and description) and one
// page of unit lines per category (entries 122 to 151, data/units/NN.txt).
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

constexpr int UNITS_ENTRY = 121;
constexpr int UNIT_CATEGORIES = 30;
constexpr size_t UNITS_PAGE_MAX = 7497;  // the longest page the calculator page reader takes
constexpr int UNITS_LINE_TABLE = 100;    // entries of the reader's line table
constexpr int UNITS_MAX_SHOWN = 23;      // units a subsection box can show
constexpr int UNITS_MAX_SEPARATORS = 4;  // five subsections at most
constexpr int TEMPERATURE_CATEGORY = 25;

// The two-letter codes, by category index, as the converter has them.
extern const std::array<const char*, UNIT_CATEGORIES> kUnitCodes;

struct UnitCategory {
  std::string code, name, description;  // code page 437
  std::string page;                     // the category page's bytes
};

// Reads one category source; the page bytes are laid out as the converter
// reads them.  Problems are added to errs.
UnitCategory read_unit_category(const std::filesystem::path& file, int index, std::vector<SourceError>& errs);
// The bytes of page 121 from screen.txt's lines and the categories.
std::string units_screen_bytes(const std::filesystem::path& file, const std::vector<UnitCategory>& cats,
                               std::vector<SourceError>& errs);
// Builds entries 121 to 151 from data/units, when there is such a folder.
void build_units(const std::filesystem::path& data, Image& img, std::vector<std::string>& origins,
                 std::vector<SourceError>& errs);

}  // namespace mkdata
