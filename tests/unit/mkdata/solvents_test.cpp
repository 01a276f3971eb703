// The solvent records: the page layout the database reads, and the checks
// of the source.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "solvents_page.h"

namespace fs = std::filesystem;
using namespace mkdata;

namespace {
const char* kGood = "|Acetone|C3H6O|58.08|0.790|56.1|-94.7|2.88|5.1|184|21.0|100|23.7|0.306|1.3588|250|";

fs::path write_source(const std::string& text) {
  fs::path p = fs::temp_directory_path() / ("solvents_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
  std::ofstream(p) << text;
  return p;
}

std::string repeat(const std::string& line, int n) {
  std::string s = "# header\n";
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}
}  // namespace

TEST(SolventsPage, RecordsSitWhereTheReaderLooks) {
  std::vector<SourceError> errs;
  auto rows = read_solvents(write_source(repeat(kGood, NSOLVENTS)), errs);
  ASSERT_TRUE(errs.empty()) << errs[0].reason;
  rows[1][8].clear();  // a missing vapor pressure
  std::string page = solvents_page_bytes(rows);
  ASSERT_EQ(page.size(), SOLVENTS_LEAD + NSOLVENTS * SOLVENT_RECORD);
  EXPECT_LE(page.size(), SOLVENTS_PAGE_MAX);
  // The reader finds solvent n at 124 + 127 n.
  const size_t r1 = 124 + 127, r2 = 124 + 254;
  EXPECT_EQ(page.substr(r1, 30), "Acetone" + std::string(22, ' ') + "\xF9");
  EXPECT_EQ(page.substr(r1 + 30, 9), "C3H6O   \xF9");
  EXPECT_EQ(page.substr(r1 + 39, 8), "58.08  \xF9");
  EXPECT_EQ(page.substr(r1 + 121, 6), "250  \xF9");
  EXPECT_EQ(page.substr(r2 + 80, 7), "      \xF9");
  EXPECT_EQ(page.find('\r'), std::string::npos);
}

TEST(SolventsPage, RefusesBadSources) {
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {repeat(kGood, NSOLVENTS - 1), "holds 51 solvents (this file 50)"},
      {repeat(kGood, NSOLVENTS + 1), "this file 52"},
      {repeat("|Acetone|C3H6O|58.08|", NSOLVENTS), "15 fields (this one 3)"},
      {repeat("|A very long solvent name here|C3H6O|58.08|||||||||||||", NSOLVENTS), "its place takes 24"},
      {repeat("|Acetone|C3H6O|58.08|0.790|56.1|-94.7|2.88|5.1|184|21.0|100|23.7|0.306|1.35881|250|", NSOLVENTS),
       "refractive index is 7 characters wide; its place takes 6"},
      {repeat("|Acetone|C3H6O||0.790||||||||||||", NSOLVENTS), "every solvent has a molecular weight"},
      {repeat("|Acetone|C3H6O|58.08|0,790||||||||||||", NSOLVENTS), "density is a decimal number"},
      {repeat("|Acet\xE2\x88\x99one|C3H6O|58.08|||||||||||||", NSOLVENTS), "reserved"},
      {repeat("Acetone|C3H6O|58.08", NSOLVENTS), "|field|field|"},
  };
  for (const auto& c : cases) {
    std::vector<SourceError> errs;
    read_solvents(write_source(c.text), errs);
    bool found = false;
    for (const auto& e : errs) found |= e.reason.find(c.reason) != std::string::npos;
    EXPECT_TRUE(found) << "expected: " << c.reason << (errs.empty() ? " (no error)" : "; first: " + errs[0].reason);
  }
}

TEST(SolventsPage, TheProjectSourceIsClean) {
  std::vector<SourceError> errs;
  auto rows = read_solvents(fs::path(VLM_SOURCE_DIR) / "data" / "solvents" / "solvents.txt", errs);
  for (const auto& e : errs) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.reason;
  EXPECT_EQ(rows.size(), static_cast<size_t>(NSOLVENTS));
}
