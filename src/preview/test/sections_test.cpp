// The section reader of the preview program: indexing, reading and line
// splitting, and the shipped text file itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "preview/sections.h"

namespace {

// A FILE over a copy of bytes, closed with the object.
struct MemFile {
  std::string bytes;
  FILE* f;
  explicit MemFile(std::string b) : bytes(std::move(b)), f(fmemopen(bytes.data(), bytes.size(), "rb")) {}
  ~MemFile() {
    if (f) std::fclose(f);
  }
};

// A file of fourteen sections in the shipped layout: section k has title
// "T<k>", one body line "b<k>" and the blank line before the next marker.
std::string fourteen() {
  std::string s = "T0\r\nb0\r\n\r\n";
  for (int k = 1; k <= 13; ++k) {
    if (k >= 10 && k <= 12) s += '@';
    s += k == 13 ? '\x7F' : '\x9F';
    s += "T" + std::to_string(k) + "\r\nb" + std::to_string(k) + "\r\n\r\n";
  }
  return s;
}

std::string section(FILE* f, int k) { return std::string(pvtext.data(), pvread(f, k)); }

TEST(PreviewSections, IndexesMarkersAndTheAtSignBeforeThem) {
  MemFile m(fourteen());
  ASSERT_NE(m.f, nullptr);
  EXPECT_EQ(pvindex(m.f), 13);
  EXPECT_EQ(pvsect[0], 0);
  EXPECT_EQ(pvsect[14], static_cast<int32_t>(m.bytes.size()));
  for (int k = 1; k <= 13; ++k) {
    char c = m.bytes[pvsect[k]];
    EXPECT_EQ(c, (k >= 10 && k <= 12) ? '@' : (k == 13 ? '\x7F' : '\x9F')) << k;
    EXPECT_LT(pvsect[k - 1], pvsect[k]);
  }
  EXPECT_EQ(section(m.f, 0), "T0\nb0\n\n");
  EXPECT_EQ(section(m.f, 4), "\x9FT4\nb4\n\n");
  EXPECT_EQ(section(m.f, 11), "@\x9FT11\nb11\n\n");
  // The last section's marker is shown as a space.
  EXPECT_EQ(section(m.f, 13), " T13\nb13\n\n");
}

TEST(PreviewSections, WrongNumberOfMarkersStaysInsideTheTable) {
  // Three markers: sections 4 to 13 are empty, at the end of the file.
  MemFile few("a\n\x9F" "b\n\x9F" "c\n\x7F" "d\n");
  EXPECT_EQ(pvindex(few.f), 3);
  for (int k = 4; k <= 14; ++k) EXPECT_EQ(pvsect[k], static_cast<int32_t>(few.bytes.size())) << k;
  EXPECT_EQ(section(few.f, 3), "\x7F" "d\n");
  EXPECT_EQ(section(few.f, 7), "");

  // Twenty markers: the ones after the thirteenth belong to section 13.
  std::string many;
  for (int k = 0; k < 20; ++k) many += "\x9Fx\n";
  MemFile lot(many);
  EXPECT_EQ(pvindex(lot.f), 13);
  EXPECT_EQ(pvsect[13], 12 * 3);
  EXPECT_EQ(pvsect[14], 60);
  EXPECT_EQ(section(lot.f, 13).size(), 60u - 36u);

  MemFile empty("");
  EXPECT_EQ(pvindex(empty.f), 0);
  for (int k = 0; k <= 14; ++k) EXPECT_EQ(pvsect[k], 0);
  EXPECT_EQ(section(empty.f, 0), "");
}

TEST(PreviewSections, LineEndsAndAnOverlongSection) {
  // Only a carriage return directly before a line feed is dropped.
  MemFile ends("t\r\na\rb\r\r\nc\n\r");
  pvindex(ends.f);
  EXPECT_EQ(section(ends.f, 0), "t\na\rb\r\nc\n\r");

  // A section far longer than the buffer fills it and stays terminated.
  std::string big(3 * PV_TEXT_SIZE, 'x');
  MemFile m(big + "\x9Fnext\n");
  pvindex(m.f);
  std::string s = section(m.f, 0);
  EXPECT_EQ(s.size(), PV_TEXT_SIZE - 1);
  EXPECT_EQ(pvtext[PV_TEXT_SIZE - 1], '\0');
  EXPECT_EQ(section(m.f, 1), "\x9Fnext\n");
}

TEST(PreviewSections, SplitsTitleAndBody) {
  struct Case {
    std::string text;
    int count;  // title + body lines
    const char* last;
  } cases[] = {
      {"T\nb1\nb2\n\n", 3, "b2"},  // the usual blank line at the end is dropped
      {"T\nb1\nb2\n", 3, "b2"},    // no blank line: the last line is kept
      {"T\nb1\nb2", 3, "b2"},      // end of file without a line end
      {"T\nb1\n\n\n", 3, ""},      // only one blank line is dropped
      {"T\n\n", 1, "T"},           // title only
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    PvLines l = pvsplit(c.text);
    EXPECT_EQ(l.count, c.count) << c.text;
    if (l.count > 0) {
      EXPECT_EQ(l.line[l.count - 1], c.last) << c.text;
    }
    EXPECT_EQ(l.body(), c.count > 1 ? c.count - 1 : 0);
  }
}

TEST(PreviewSections, SplitStopsAtTheScanAndLineLimits) {
  std::string many;
  for (int i = 0; i < 150; ++i) many += "line " + std::to_string(i) + "\n";
  PvLines l = pvsplit(many);
  EXPECT_EQ(l.count, PV_MAX_LINES);
  EXPECT_EQ(l.line[PV_MAX_LINES - 1], "line 99");

  // Lines of 98 characters and a line end: 50 of them take 4950 of the
  // 5000 scanned bytes, the 51st is cut after its first 50 characters.
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += std::string(98, static_cast<char>('A' + i % 26)) + "\n";
  l = pvsplit(wide);
  ASSERT_EQ(l.count, 51);
  EXPECT_EQ(l.line[50], std::string(50, static_cast<char>('A' + 50 % 26)));
}

// The text file shipped with the programs follows the layout the menu
// expects and fits the pager.
TEST(PreviewSections, ShippedTextFile) {
  std::ifstream in(std::string(VLM_SOURCE_DIR) + "/data/vl_new.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  MemFile m(ss.str());
  ASSERT_NE(m.f, nullptr);
  ASSERT_EQ(pvindex(m.f), 13);
  const char* starts[14] = {"The Velmoran", "\x9F" "1", "\x9F" "2", "\x9F" "3", "\x9F" "4", "\x9F" "5", "\x9F" "6",
                            "\x9F" "7", "\x9F" "8", "\x9F" "9", "@\x9F" "2", "@\x9F" "8", "@\x9F" "9", " "};
  for (int k = 0; k < 14; ++k) {
    EXPECT_LE(pvsect[k + 1] - pvsect[k], static_cast<int32_t>(PV_SCAN_LIMIT)) << k;
    std::string s = section(m.f, k);
    EXPECT_EQ(s.find('\r'), std::string::npos) << k;
    EXPECT_EQ(s.rfind(starts[k], 0), 0u) << k;
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s.substr(s.size() - 2), "\n\n") << "section " << k << " ends without a blank line";
    PvLines l = pvsplit(s);
    EXPECT_LT(l.count, PV_MAX_LINES) << k;
    EXPECT_GE(l.body(), 3) << k;
    EXPECT_FALSE(l.line[1].empty()) << "section " << k << ": the pager leaves the gap under the title";
    for (int i = 0; i < l.count; ++i) EXPECT_LE(l.line[i].size(), i == 0 ? 73u : 74u) << k << ":" << i;
  }
}
}  // namespace
