// Page 0: the element label items, the periodic table and calculator menu
// screens, and the texts of the message boxes.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "source_error.h"

namespace mkdata {

constexpr int NLABELS = 161;
constexpr int NSCREEN_LINES = 114;  // lines 0-113 of the page 0 line table

// Labels 0-160 from "<number> <text>" lines; missing numbers stay empty.
std::array<std::string, NLABELS> read_labels(const std::filesystem::path& file, std::vector<SourceError>& errs);
// Screen and message lines 0-113 from the sections of the screens source.
std::array<std::string, NSCREEN_LINES> read_screens(const std::filesystem::path& file, std::vector<SourceError>& errs);
// Lays out page 0: the label items over 39 lines, then one line for each
// screen line (a blank, the text, the end-of-field byte, CR LF).
std::string page0_bytes(const std::array<std::string, NLABELS>& labels,
                        const std::array<std::string, NSCREEN_LINES>& lines);

}  // namespace mkdata
