// The fixed areas before page 0: settings record, colour sets, identity
// and hand-off record, auxiliary program list.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/datafile.h"
#include "source_error.h"

namespace mkdata {

using ColourSet = std::array<uint8_t, COLOURSET_SIZE>;

// "colour-set", "colours", "display-mode", "group-naming", once each.
std::array<uint8_t, SETTINGS_SIZE> read_settings(const std::filesystem::path& file, std::vector<SourceError>& errs);
// Sections [set 0], [set 1], [set 2], each with "<index> <foreground> on
// <background>" for every colour index 20-69.
std::array<ColourSet, NCOLOURSETS> read_colours(const std::filesystem::path& file, std::vector<SourceError>& errs);
// "number <identity>" (a DOS packed date) and "label <1-3 characters>".
std::array<uint8_t, IDENT_SIZE> read_identity(const std::filesystem::path& file, std::vector<SourceError>& errs);
// Up to five "program <name> <menu text>" lines for F4-F8 and at most one
// "quick <name>".
std::array<uint8_t, PROGRAMS_SIZE> read_programs(const std::filesystem::path& file, std::vector<SourceError>& errs);

// Whether a number is a valid DOS packed date that the programs can hold.
bool valid_dos_date(long v);
// Name of colour c (0-15) as the colour source spells it.
const char* colour_name(int c);

}  // namespace mkdata
