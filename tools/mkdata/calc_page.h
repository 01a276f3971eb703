// The calculator page (index entry 152): the screen texts of the solutions,
// dilution and molecular weight calculators, from data/calc/page.txt.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

constexpr int CALC_PAGE = 152;
constexpr int NCALC_LINES = 100;       // the readers' line table has 100 entries
constexpr size_t CALC_PAGE_MAX = 7497; // the longest page the reader takes

// Lines 0-99 from the sections [N] and [N-M]; lines no section gives stay
// empty.  count receives one more than the last line given.
std::array<std::string, NCALC_LINES> read_calc_lines(const std::filesystem::path& file, int& count,
                                                     std::vector<SourceError>& errs);
// The page bytes: an opening line end (the text before it has no entry in
// the line table), then each of the first count lines ended by CR LF.
std::string calc_page_bytes(const std::array<std::string, NCALC_LINES>& lines, int count);
// Builds entry 152 from data/calc/page.txt, when there is one.
void build_calc(const std::filesystem::path& data, Image& img, std::vector<std::string>& origins,
                std::vector<SourceError>& errs);

}  // namespace mkdata
