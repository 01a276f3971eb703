// The data file builder: byte layout, the text dump and back, agreement
// with the programs' own reader, and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "build.h"
#include "dump.h"
#include "fixed_areas.h"
#include "image.h"
#include "kit/console.h"
#include "page0.h"
#include "shared/datafile.h"
#include "sources.h"

namespace {
namespace fs = std::filesystem;

uint32_t get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}
uint8_t byte(const std::string& s, size_t at) { return static_cast<uint8_t>(s[at]); }

mkdata::Image sample_image() {
  mkdata::Image img;
  for (int i = 0; i < SETTINGS_SIZE; ++i) img.settings[i] = static_cast<uint8_t>(i);
  for (int k = 0; k < NCOLOURSETS; ++k)
    for (int j = 0; j < COLOURSET_SIZE; ++j) img.colours[k][j] = static_cast<uint8_t>(k * 50 + j);
  for (int i = 0; i < IDENT_SIZE; ++i) img.identity[i] = static_cast<uint8_t>('a' + i);
  for (int i = 0; i < PROGRAMS_SIZE; ++i) img.programs[i] = static_cast<uint8_t>(i);
  img.pages[0] = "zero page";
  img.pages[1] = "one";
  img.pages[152] = "calculator";
  return img;
}

TEST(Layout, FixedAreasIndexAndComplementedPages) {
  mkdata::Image img = sample_image();
  std::string f = mkdata::write_image(img);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(byte(f, i), i);  // settings and colours are plain
  EXPECT_EQ(byte(f, 40 + 50 * 2 + 49), 149);
  uint32_t e0 = get32(f, 200);
  EXPECT_EQ(e0, static_cast<uint32_t>(FIRST_PAGE0_POS));
  // Identity record: bytes 0-18 complemented, 19-24 plain.
  for (int i = 0; i < 25; ++i) {
    uint8_t want = static_cast<uint8_t>('a' + i);
    EXPECT_EQ(byte(f, e0 - 280 + i), i < 19 ? static_cast<uint8_t>(~want) : want) << i;
  }
  EXPECT_EQ(byte(f, e0 - 258), 'a' + 22);  // the hand-off byte
  for (int i = 0; i < 250; ++i) EXPECT_EQ(byte(f, e0 - 255 + i), static_cast<uint8_t>(~i)) << i;
  // Page 0 from idex[0] - 2 up to idex[1]; pages k from idex[k].
  EXPECT_EQ(get32(f, 204) - (e0 - 2), img.pages[0].size());
  for (size_t i = 0; i < img.pages[0].size(); ++i)
    EXPECT_EQ(byte(f, e0 - 2 + i), static_cast<uint8_t>(~img.pages[0][i]));
  for (int k = 1; k < 249; ++k) {
    uint32_t from = get32(f, 200 + 4 * k), to = get32(f, 204 + 4 * k);
    ASSERT_LE(from, to);
    ASSERT_EQ(to - from, img.pages[k].size()) << k;
    for (size_t i = 0; i < img.pages[k].size(); ++i)
      EXPECT_EQ(byte(f, from + i), static_cast<uint8_t>(~img.pages[k][i]));
  }
  EXPECT_EQ(get32(f, 200 + 4 * 249), f.size());  // the last entry is the end
}

TEST(Layout, ReadImageSplitsWhatWriteImageLaysOut) {
  mkdata::Image img = sample_image(), back;
  std::array<uint32_t, NINDEX> index{};
  std::string why;
  ASSERT_TRUE(mkdata::read_image(mkdata::write_image(img), back, index, why)) << why;
  EXPECT_EQ(back.settings, img.settings);
  EXPECT_EQ(back.colours, img.colours);
  EXPECT_EQ(back.identity, img.identity);
  EXPECT_EQ(back.programs, img.programs);
  EXPECT_EQ(back.pages, img.pages);
  // Files that do not have the layout are described, not read past.
  std::string f = mkdata::write_image(img);
  EXPECT_FALSE(mkdata::read_image(f.substr(0, 900), back, index, why));
  std::string bad = f;
  bad[204 + 4 * 10] = static_cast<char>(0xFF);  // an entry past the end
  EXPECT_FALSE(mkdata::read_image(bad, back, index, why));
}

TEST(Dump, TextRoundTripsEveryByte) {
  // Pages full of every byte value, lone CR and LF, markers and braces.
  mkdata::Image img = sample_image();
  std::mt19937 rng(7);
  for (int k = 0; k < 249; k += 3) {
    std::string p;
    int n = static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) p += static_cast<char>(rng() % 256);
    if (k % 2) p += "\r\n";
    img.pages[k] = p;
  }
  img.pages[4] = "{FA}|~\r\r\n\n";
  std::string bytes = mkdata::write_image(img), text;
  ASSERT_TRUE(mkdata::dump(bytes, text));
  mkdata::Image back;
  std::vector<mkdata::SourceError> errs;
  ASSERT_TRUE(mkdata::undump(text, "dump", back, errs)) << errs[0].line << ": " << errs[0].reason;
  EXPECT_EQ(mkdata::write_image(back), bytes);
}

TEST(Dump, BuiltDataReadsAsText) {
  sources::TempDir dir;
  sources::write_all(dir.path);
  std::vector<mkdata::SourceError> errs;
  sources::write(dir.path / "labels.txt", "0 Name\n3 Atomic weight\n");
  sources::write(dir.path / "programs.txt", "program calc2 Second calculator\nquick calc2\n");
  mkdata::Image img = mkdata::build_image(dir.path, errs);
  ASSERT_TRUE(errs.empty()) << errs[0].reason;
  std::string bytes = mkdata::write_image(img), text;
  ASSERT_TRUE(mkdata::dump(bytes, text));
  for (const char* part :
       {"# colour set 0, colours on, display mode 0, I.U.P.A.C. group names", "# identity number 23150, label \"1.0\"",
        "#   entry 0: calc2 \"ƒ4  Second calculator\"", "#   quick program: calc2", "|{FA}Name{FA}{FA}{FA}Atomic weight{FA}",
        "| s67{FA}", "page 248 0"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  mkdata::Image back;
  ASSERT_TRUE(mkdata::undump(text, "dump", back, errs));
  EXPECT_EQ(mkdata::write_image(back), bytes);
}

TEST(Programs, ListLayout) {
  sources::TempDir dir;
  sources::write(dir.path / "p.txt", "program calc2 Second one\nprogram abcdefgh Eight letters\nquick tool\n");
  std::vector<mkdata::SourceError> errs;
  auto list = mkdata::read_programs(dir.path / "p.txt", errs);
  ASSERT_TRUE(errs.empty());
  auto at = [&](int i, size_t n) { return std::string(list.begin() + i, list.begin() + i + n); };
  int marks = 0;
  for (uint8_t b : list) marks += b == 0x9F;
  EXPECT_EQ(marks, 2);  // the reader counts installed programs by these
  EXPECT_EQ(at(0, 8), "calc2   ");
  EXPECT_EQ(at(8, 15), "\x9F" "4  Second one\r");
  EXPECT_EQ(at(48, 8), "abcdefgh");
  EXPECT_EQ(at(56, 18), "\x9F" "5  Eight letters\r");
  EXPECT_EQ(at(96, 8), "        ");  // entries 2-4 are empty
  EXPECT_EQ(list[96 + 47], '\r');
  EXPECT_EQ(at(240, 10), "tool      ");
}

// What the programs read from a built file: identity, page 0 lines, labels.
class ReaderAgreement : public ::testing::Test {
 protected:
  void SetUp() override { kit::use_null_console(); }
};

TEST_F(ReaderAgreement, ProgramsReadWhatTheBuilderWrote) {
  sources::TempDir dir;
  sources::write_all(dir.path);
  std::string labels;
  for (int k = 0; k <= 160; k += 1)
    if (k % 7) labels += std::to_string(k) + " label " + std::to_string(k) + "\n";  // every 7th empty
  sources::write(dir.path / "labels.txt", labels);
  std::vector<mkdata::SourceError> errs;
  mkdata::Image img = mkdata::build_image(dir.path, errs);
  ASSERT_TRUE(errs.empty()) << errs[0].reason;
  sources::write(dir.path / "datafile.vlm", mkdata::write_image(img));
  setdatavlm((dir.path / "datafile.vlm").c_str());

  EXPECT_EQ(markit(100, 0), 314);
  ASSERT_EQ(getindex(), 1);
  getscrn();
  for (int n = 0; n < 114; ++n) EXPECT_EQ(std::string(scrline(n)), "s" + std::to_string(n)) << n;

  // Label items as the element record reader finds them: an item starts
  // after each end-of-field byte that is not followed by CR.
  const std::string& page = img.pages[0];
  std::vector<std::string> items;
  for (size_t i = 0; i + 1 < page.size(); ++i) {
    if (static_cast<uint8_t>(page[i]) != 0xFA || page[i + 1] == '\r') continue;
    size_t end = page.find('\xFA', i + 1);
    items.push_back(page.substr(i + 1, end - i - 1));
  }
  ASSERT_EQ(items.size(), 161u);
  for (int k = 0; k <= 160; ++k) EXPECT_EQ(items[k], k % 7 ? "label " + std::to_string(k) : "") << k;
  // The label items sit on the 39 lines before the screen lines.
  size_t crs = 0, first_line = page.find("\r\n s0");
  for (size_t i = 0; i <= first_line; ++i) crs += page[i] == '\r';
  EXPECT_EQ(crs, 39u);
}

TEST(Identity, ShippedNumberIsTheProgramsCheckNumber) {
  std::vector<mkdata::SourceError> errs;
  auto rec = mkdata::read_identity(fs::path(VLM_SOURCE_DIR) / "data" / "identity.txt", errs);
  ASSERT_TRUE(errs.empty());
  std::string digits;
  for (int i = 0; i < 9 && rec[i] >= '0' && rec[i] <= '9'; ++i) digits += static_cast<char>(rec[i]);
  EXPECT_EQ(digits, std::to_string(checknum));
  EXPECT_TRUE(mkdata::valid_dos_date(checknum));
}

TEST(Sources, ShippedSourcesOtherThanElementsBuild) {
  // The repository's own sources, without the element records (tested
  // with their reader).
  sources::TempDir dir;
  for (const auto& e : fs::directory_iterator(fs::path(VLM_SOURCE_DIR) / "data"))
    if (e.is_regular_file() && e.path().extension() == ".txt") fs::copy_file(e.path(), dir.path / e.path().filename());
  std::vector<mkdata::SourceError> errs;
  mkdata::Image img = mkdata::build_image(dir.path, errs);
  for (const auto& e : errs) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
  EXPECT_LE(img.pages[0].size(), static_cast<size_t>(SCREEN_SIZE));
  // The shipped settings: colours on, set 0, display mode 0, I.U.P.A.C.
  EXPECT_EQ(img.settings[0], 0);
  EXPECT_EQ(img.settings[1], 1);
  EXPECT_EQ(img.settings[2], 0);
  EXPECT_EQ(img.settings[5], 0);
}

// The tool as a program.
int run(const std::string& args, const fs::path& out) {
  std::string cmd = std::string(VLM_BIN_DIR) + "/mkdata " + args + " >" + out.string() + " 2>&1";
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(CommandLine, BuildsDumpsAndRefuses) {
  if (!fs::exists(fs::path(VLM_BIN_DIR) / "mkdata")) GTEST_SKIP() << "mkdata is not built";
  sources::TempDir dir;
  fs::path data = dir.path / "data", out = dir.path / "datafile.vlm", log = dir.path / "log";
  fs::create_directories(data);
  sources::write_all(data);
  ASSERT_EQ(run("--data " + data.string() + " --out " + out.string(), log), 0) << sources::read(log);
  // The file carries the edition's stamp: the checknum date at noon.
  struct stat sb {};
  ASSERT_EQ(::stat(out.c_str(), &sb), 0);
  std::tm t{};
  localtime_r(&sb.st_mtime, &t);
  EXPECT_EQ(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday, checknum);
  EXPECT_EQ(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec, 12 * 3600);

  ASSERT_EQ(run("--dump " + out.string(), log), 0);
  std::string text = sources::read(log);
  EXPECT_NE(text.find("page 0 "), std::string::npos);
  mkdata::Image back;
  std::vector<mkdata::SourceError> errs;
  ASSERT_TRUE(mkdata::undump(text, "dump", back, errs));
  EXPECT_EQ(mkdata::write_image(back), sources::read(out));

  // A refused build names the problem and leaves the old file whole.
  std::string before = sources::read(out);
  sources::write(data / "settings.txt", "colours maybe\n");
  EXPECT_EQ(run("--data " + data.string() + " --out " + out.string(), log), 1);
  std::string msg = sources::read(log);
  EXPECT_NE(msg.find("settings.txt:1: colours takes one of: off, on"), std::string::npos) << msg;
  EXPECT_EQ(sources::read(out), before);

  EXPECT_EQ(run("--dump " + (dir.path / "none").string(), log), 1);
  EXPECT_EQ(run("--what", log), 2);
}

}  // namespace
