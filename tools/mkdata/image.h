// The data file as parts (fixed areas and pages, all in plain bytes) and
// its byte layout: the index, the complemented areas, page positions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/datafile.h"

namespace mkdata {

constexpr int NPAGES = NINDEX - 1;  // pages 0-248; the last entry is the end
constexpr uint32_t IDENT_POS = INDEX_POS + 4 * NINDEX;  // where the record goes
constexpr uint32_t PAGE0_ENTRY = IDENT_POS + IDENT_BACK;  // idex[0]

struct Image {
  std::array<uint8_t, SETTINGS_SIZE> settings{};
  std::array<std::array<uint8_t, COLOURSET_SIZE>, NCOLOURSETS> colours{};
  std::array<uint8_t, IDENT_SIZE> identity{};    // as the reader sees it
  std::array<uint8_t, PROGRAMS_SIZE> programs{}; // as the reader sees it
  std::vector<std::string> pages = std::vector<std::string>(NPAGES);
};

// The bytes of the data file.
std::string write_image(const Image& img);
// Splits a data file into its parts; false (reason in why) when the file
// does not have this layout.  idex receives the index as stored.
bool read_image(const std::string& bytes, Image& img, std::array<uint32_t, NINDEX>& index, std::string& why);

}  // namespace mkdata
