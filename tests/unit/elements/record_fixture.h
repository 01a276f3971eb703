// A small data file for the element record reader: the index, a label page
// and the record of element 1, every byte complemented as the file keeps it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

inline std::string one_element_file(const std::string& tag, const std::string& labels_page,
                                    const std::string& record) {
  std::string path = ::testing::TempDir() + tag + "_" + std::to_string(getpid());
  const uint32_t page0 = 1500;
  std::string file(page0 - 2, '\0');
  uint32_t idx1 = page0 - 2 + static_cast<uint32_t>(labels_page.size());
  uint32_t idx2 = idx1 + static_cast<uint32_t>(record.size());
  for (int k = 0; k < 250; ++k) {
    uint32_t v = k == 0 ? page0 : k == 1 ? idx1 : idx2;
    for (int b = 0; b < 4; ++b) file[200 + 4 * k + b] = static_cast<char>(v >> (8 * b));
  }
  for (char ch : labels_page + record) file += static_cast<char>(~ch);
  std::ofstream(path, std::ios::binary) << file;
  return path;
}
