// The date stamp the programs keep on the data file.
#pragma once
#include <cstdint>
#include <filesystem>

namespace mkdata {
// Sets the modification time of file to a DOS packed date and time, local
// time.
bool set_dos_stamp(const std::filesystem::path& file, uint16_t dos_date, uint16_t dos_time);
}  // namespace mkdata
