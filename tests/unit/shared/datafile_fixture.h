// Small data files for the reader tests, laid out byte by byte from the
// file format (independently of mkdata), and helpers for screen reading.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "shared/datafile.h"

namespace fixture {

// Parts of a fixture file, all in plain (not complemented) bytes.
struct Parts {
  std::array<uint8_t, 40> settings{};
  std::array<std::array<uint8_t, 50>, 3> colours{};
  std::string identity = std::to_string(checknum);  // bytes 0-8
  std::string label = "T42";                          // bytes 9-11
  uint8_t handoff = 0;
  // Page 0: 39 label lines of 161 items "lab<k>", then lines "L<k>".
  int screen_lines = 114;
  std::string extra_pages;  // page 1 content (pages 2-248 empty)
};

inline std::string label_item(int k) { return "lab" + std::to_string(k); }
inline std::string line_text(int k) { return "L" + std::to_string(k); }

inline std::string page0(const Parts& p) {
  std::string s;
  int item = 0;
  for (int line = 0; line < 39; ++line) {
    int take = line < 5 ? 5 : 4;  // 5 * 5 + 34 * 4 = 161
    for (int i = 0; i < take; ++i) s += '\xFA' + label_item(item++);
    s += "\xFA\r\n";
  }
  for (int k = 0; k < p.screen_lines; ++k) s += " " + line_text(k) + "\xFA\r\n";
  return s;
}

inline void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

inline char inv(char c) { return static_cast<char>(~static_cast<uint8_t>(c)); }

// The whole file: index at 200, identity record at 1200, program list at
// 1225, page 0 from 1478 (idex[0] = 1480), then page 1.
inline std::string build(const Parts& p) {
  std::string f(1478, '\0');
  for (int i = 0; i < 40; ++i) f[i] = static_cast<char>(p.settings[i]);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 50; ++j) f[40 + 50 * k + j] = static_cast<char>(p.colours[k][j]);
  std::string rec(25, ' ');
  for (int i = 19; i < 25; ++i) rec[i] = 0;
  rec.replace(0, p.identity.size(), p.identity);
  rec.replace(9, 3, p.label);
  for (int i = 0; i < 19; ++i) rec[i] = inv(rec[i]);
  rec[22] = static_cast<char>(p.handoff);
  f.replace(1200, 25, rec);
  for (int i = 0; i < 250; ++i) f[1225 + i] = inv(' ');
  std::string pg0 = page0(p);
  for (char c : pg0) f += inv(c);
  uint32_t p1 = static_cast<uint32_t>(f.size());
  for (char c : p.extra_pages) f += inv(c);
  uint32_t end = static_cast<uint32_t>(f.size());
  put32(f, 200, 1480);
  put32(f, 204, p1);
  for (int k = 2; k < 250; ++k) put32(f, 200 + 4 * k, end);
  return f;
}

// A fresh directory for one test, removed at the end.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char tmpl[] = "/tmp/vlmtestXXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream o(p, std::ios::binary | std::ios::trunc);
  o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline time_t mtime(const std::filesystem::path& p) {
  struct stat sb {};
  ::stat(p.c_str(), &sb);
  return sb.st_mtime;
}

// The stamp the programs keep on the file: the checknum date at 12:00:00.
inline time_t edition_stamp() {
  std::tm t{};
  t.tm_year = ((checknum >> 9) & 0x7F) + 80;
  t.tm_mon = ((checknum >> 5) & 0x0F) - 1;
  t.tm_mday = checknum & 0x1F;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Text of the screen from (r, c), n cells.
inline std::string screen_text(int r, int c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(kit::screen_cell(r, c + i).ch);
  return s;
}

}  // namespace fixture
