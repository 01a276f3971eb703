// The element record reader: labels read once, fields cut in place, and
// records that are short or too long.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "elements/ptable.h"
#include "elements/records.h"
#include "record_fixture.h"
#include "kit/console.h"
#include "shared/datafile.h"
#include "shared/texstr.h"

namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    con = &kit::use_null_console();
    labels = 0;
    texstr_user = TEX_NONE;
  }
  void use(const std::string& path) {
    setdatavlm(path.c_str());
    ASSERT_EQ(getindex(), 1);
  }
  kit::NullConsole* con = nullptr;
};

TEST_F(RecordsTest, LabelPageIsParsedOnceUntilClosedOrReused) {
  use(std::string(VLM_BIN_DIR) + "/datafile.vlm");
  atom = 26;
  getdata();
  ASSERT_EQ(labels, 1);
  ASSERT_NE(label(12)[0], 0);
  EXPECT_STREQ(field(91), "Fe");
  const_cast<char*>(label(12))[0] = '#';
  atom = 27;
  getdata();  // moving inside the window: labels kept
  EXPECT_EQ(label(12)[0], '#');
  EXPECT_STREQ(field(91), "Co");
  labels = 0;  // the window closed
  getdata();
  EXPECT_NE(label(12)[0], '#');
  const_cast<char*>(label(12))[0] = '#';
  texstr_user = TEX_SEARCH;  // another reader used the buffer
  getdata();
  EXPECT_NE(label(12)[0], '#');
  EXPECT_EQ(con->beeps, 0);
}

// A small data file: index, a label page with two items, and element 1.
std::string fixture(const std::string& record) {
  return one_element_file("records_fixture", "\xFA" "Lab0" "\xFA" "Lab1" "\xFA\r\n", record);
}

TEST_F(RecordsTest, ShortRecordLeavesMissingFieldsEmpty) {
  use(fixture("line0\r\nH\r\n\r\nf93\r\n"));
  atom = 1;
  getdata();
  EXPECT_STREQ(label(0), "Lab0");
  EXPECT_STREQ(label(1), "Lab1");
  EXPECT_STREQ(label(2), "");
  EXPECT_STREQ(field(91), "H");
  EXPECT_STREQ(field(92), "");
  EXPECT_STREQ(field(93), "f93");
  EXPECT_STREQ(field(94), "");
  EXPECT_STREQ(field(147), "");
  EXPECT_EQ(rows5(), 0);
  EXPECT_EQ(rows7(), 0);
}

TEST_F(RecordsTest, CountsAndCellsAndTheirLimits) {
  std::string rec = "line0\r\n";
  for (int k = 91; k <= 147; ++k) rec += "f" + std::to_string(k) + "\r\n";
  rec += " 1\r\n 40\r\n0\r\n";
  for (int c = 0; c < 5; ++c) rec += "a" + std::to_string(c) + "\r\n";
  for (int c = 0; c < 14; ++c) rec += "b" + std::to_string(c) + "\r\n";
  use(fixture(rec));
  atom = 1;
  getdata();
  EXPECT_STREQ(field(147), "f147");
  EXPECT_EQ(rows5(), 1);
  EXPECT_STREQ(cell5(0, 4), "a4");
  // 40 rows claimed, but inx holds only (210 - 5) / 7 rows of cells.
  EXPECT_EQ(rows7(), 29);
  EXPECT_STREQ(cell7(1, 6), "b13");
  EXPECT_STREQ(cell7(2, 0), "");  // claimed but not in the record
}

TEST_F(RecordsTest, OverlongRecordIsCutWithABeep) {
  std::string rec = "line0\r\n" + std::string(3000, 'x') + "\r\nnext\r\n";
  use(fixture(rec));
  atom = 1;
  getdata();
  EXPECT_EQ(con->beeps, 1);
  // The field is cut at the buffer's end; what lay beyond is missing.
  EXPECT_EQ(std::strlen(field(91)), static_cast<size_t>(DATASTR_SIZE - 1 - 7));
  EXPECT_STREQ(field(92), "");
}
}  // namespace
