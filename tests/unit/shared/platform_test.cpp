// Platform services: the clock and random numbers a script can fix, file
// stamps, PATH search, and a child program reading on from the key script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "kit/console.h"
#include "platform/platform.h"
#include "shared/input.h"

namespace {

TEST(Platform, FixedDateAndTime) {
  setenv("VLM_NOW", "2026-03-09T14:05", 1);
  int y, m, d, h, mi, s, hs;
  sysidate(&y, &m, &d);
  sysitime(&h, &mi, &s, &hs);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20260309);
  EXPECT_EQ(h * 100 + mi, 1405);
  unsetenv("VLM_NOW");
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  sysidate(&y, &m, &d);
  EXPECT_EQ(y, t.tm_year + 1900);
}

TEST(Platform, SeededRandomNumbersRepeat) {
  vlm_srand(7);
  int a[5];
  for (int& v : a) v = vlm_rand();
  vlm_srand(7);
  for (int v : a) EXPECT_EQ(vlm_rand(), v);
  for (int i = 0; i < 1000; ++i) {
    int v = vlm_rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(Platform, StampSetsTheDosDateAtNoon) {
  std::string f = ::testing::TempDir() + "stamp_" + std::to_string(getpid());
  std::ofstream(f) << "x";
  // 2025-03-14 12:00:00 as DOS date and time words.
  ASSERT_TRUE(platform::setstamp(f, (45 << 9) | (3 << 5) | 14, 0x6000));
  struct stat sb;
  ASSERT_EQ(stat(f.c_str(), &sb), 0);
  std::tm t{};
  localtime_r(&sb.st_mtime, &t);
  EXPECT_EQ(t.tm_year + 1900, 2025);
  EXPECT_EQ(t.tm_mon + 1, 3);
  EXPECT_EQ(t.tm_mday, 14);
  EXPECT_EQ(t.tm_hour, 12);
  EXPECT_EQ(t.tm_min, 0);
  std::remove(f.c_str());
}

TEST(Platform, FindOnPathLooksHereThenAlongPath) {
  std::string dir = ::testing::TempDir() + "pathdir_" + std::to_string(getpid());
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/vlm_probe.txt") << "x";
  std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ("/nonexistent:" + dir).c_str(), 1);
  EXPECT_EQ(platform::find_on_path("vlm_probe.txt"), dir + "/vlm_probe.txt");
  EXPECT_EQ(platform::find_on_path("no_such_file.txt"), "");
  setenv("PATH", old.c_str(), 1);
  std::remove((dir + "/vlm_probe.txt").c_str());
  rmdir(dir.c_str());
}

TEST(Platform, ChildProgramReadsOnFromTheSameScript) {
  std::string script = ::testing::TempDir() + "child_script_" + std::to_string(getpid());
  std::ofstream(script) << "a Esc Esc b\n";
  unsetenv("VLM_SCRIPT_FD");
  setenv("VLM_SCRIPT", script.c_str(), 1);
  unsetenv("VLM_SCREEN");
  kit::set_console(nullptr);
  EXPECT_EQ(getinkey(), 'a');
  int status = -1;
  // keytest ends on Esc Esc: it takes those two keys from the script.
  ASSERT_EQ(platform::execute2(std::string(VLM_BIN_DIR) + "/keytest", {}, &status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(getinkey(), 'b');
  kit::use_null_console();
  unsetenv("VLM_SCRIPT");
  unsetenv("VLM_SCRIPT_FD");
}
}  // namespace
