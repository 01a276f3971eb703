// The unit table pages: the layout the converter reads, and the refusals
// of sources that would not fit its screen or its tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "units_pages.h"

namespace fs = std::filesystem;

namespace {
struct TmpFile {
  fs::path path;
  explicit TmpFile(const std::string& text) {
    path = fs::temp_directory_path() / ("units_test_" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << text;
  }
  ~TmpFile() { fs::remove(path); }
};

std::string joined(const std::vector<mkdata::SourceError>& errs) {
  std::string s;
  for (const auto& e : errs) s += e.reason + "\n";
  return s;
}
}  // namespace

TEST(UnitPages, SubsectionsSeparatorsAndComment) {
  TmpFile f("code: LE\nname: length\nabout: Distance.\nstart: 1\nsection: metric\n= 1 metre\n= 1000 kilometre\n"
            "section: US\n~ 0.3048 foot\n= 1/3 third\n");
  std::vector<mkdata::SourceError> errs;
  auto cat = mkdata::read_unit_category(f.path, 13, errs);
  ASSERT_TRUE(errs.empty()) << joined(errs);
  // Fields at positions 0, 3, 5 and 23; the separator and comment markers on
  // their own lines; the subsection titles listed after the comment marker.
  EXPECT_EQ(cat.page,
            " 1\r\n"
            "0  0 1                 metre\r\n"
            "0  0 1000              kilometre\r\n"
            "\xDD\r\n"
            "0  1 0.3048            foot\r\n"
            "0  0 1/3               third\r\n"
            "\xF0\r\nPgUp PgDn: subsections\r\n metric\r\n US\r\n");
}

TEST(UnitPages, TemperatureOffsetsThenScales) {
  TmpFile f("code: TE\nname: temperature\nabout: T.\nstart: 1\ntemp 0 1 kelvin\ntemp 273.15 1 degree Celsius\n"
            "temp 459.67 5/9 degree Fahrenheit\ntemp 0 5/9 degree Rankine\n");
  std::vector<mkdata::SourceError> errs;
  auto cat = mkdata::read_unit_category(f.path, 25, errs);
  ASSERT_TRUE(errs.empty()) << joined(errs);
  EXPECT_NE(cat.page.find("0  0 273.15            degree Celsius\r\n"), std::string::npos);
  EXPECT_NE(cat.page.find("0  0 5/9               degree Fahrenheit\r\n"), std::string::npos);
  // Lines 4 to 7 carry the scales, after the four offsets.
  EXPECT_LT(cat.page.find("459.67"), cat.page.find("5/9"));
}

TEST(UnitPages, Refusals) {
  const std::string head = "code: AC\nname: acceleration\nabout: A.\nstart: 0\n";
  std::string many;
  for (int i = 0; i < 24; ++i) many += "= 1 u" + std::to_string(i) + "\n";
  const struct {
    int index;
    std::string text, expect;
  } cases[] = {
      {0, head + "= 0.0000000000000000001 tiny\n", "at most 18"},
      {0, head + "= 123456789012345/2 bar too late\n", "quotient"},
      {0, head + "= 0 nothing\n", "positive"},
      {0, head + "= 1 " + std::string(26, 'n') + "\n", "takes 25"},
      {0, head + many, "its box shows 23"},
      {1, head + "= 1 m\n", "has the code AA"},
      {0, "code: AC\nname: acceleration\nabout: A.\nstart: 3\n= 1 m\n", "not every subsection"},
      {0, head + "section: a\n= 1 m\nsection: b\nsection: c\n= 1 n\n", "no units"},
      {25, "code: TE\nname: t\nabout: T.\nstart: 0\ntemp 0 1 kelvin\n", "exactly 4"},
      {0, head + "section: a\n= 1 m\nsection: b\n= 1 n\nsection: c\n= 1 o\nsection: d\n= 1 p\nsection: e\n= 1 q\n"
                 "section: f\n= 1 r\n", "at most 5 subsections"},
  };
  for (const auto& c : cases) {
    TmpFile f(c.text);
    std::vector<mkdata::SourceError> errs;
    mkdata::read_unit_category(f.path, c.index, errs);
    EXPECT_NE(joined(errs).find(c.expect), std::string::npos) << c.text << "\n" << joined(errs);
  }
}

TEST(UnitPages, ShippedSourcesBuild) {
  std::vector<mkdata::SourceError> errs;
  mkdata::Image img;
  std::vector<std::string> from(mkdata::NPAGES);
  mkdata::build_units(fs::path(VLM_SOURCE_DIR) / "data", img, from, errs);
  EXPECT_TRUE(errs.empty()) << joined(errs);
  for (int k = 121; k <= 151; ++k) EXPECT_FALSE(img.pages[k].empty()) << k;
  // The category name stands at offset 6 of page 121's line 14 + index.
  EXPECT_NE(img.pages[121].find("\r\n  LE  length\r\n"), std::string::npos);
}
