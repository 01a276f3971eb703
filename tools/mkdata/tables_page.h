// The data and tables page (index entry 119): its source data/tables/page.txt
// and its bytes.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

constexpr int TABLES_ENTRY = 119;
constexpr int TABLES_LINES = 35;
constexpr size_t TABLES_PAGE_MAX = 1999;  // the page ends before the file name table at 2,000

// Reads the 35 lines of the page; each line between two bars.  Lines that
// cannot be read are left empty (with an error).
std::vector<std::string> read_tables_page(const std::filesystem::path& file, std::vector<SourceError>& errs);
// The page's bytes: every line followed by CR LF.
std::string tables_page_bytes(const std::vector<std::string>& lines);
// Builds entry 119 from data/tables/page.txt; without data/tables nothing
// is written.
void build_tables(const std::filesystem::path& data, Image& img, std::vector<std::string>& origins,
                  std::vector<SourceError>& errs);

}  // namespace mkdata
