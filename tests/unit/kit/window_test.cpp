// Windows: frames, clipping, cursor, z-order and restoring what lies beneath.
#include <gtest/gtest.h>

#include <string>

#include "kit/console.h"
#include "kit/kit.h"

namespace {

std::string row_text(int r, int c0 = 0, int n = kit::COLS) {
  std::string s;
  for (int c = c0; c < c0 + n; ++c) s += static_cast<char>(kit::screen_cell(r, c).ch);
  return s;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_null_console();
    kit::reset();
    wn_dmaflg = 1;
  }
};

TEST_F(WindowTest, FramedWindowDrawsFrameAndClearsInside) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 2, 10, 5, 2, 0x1E, 0x4F);
  ASSERT_NE(w, 0);
  EXPECT_EQ(row_text(2, 10, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(row_text(3, 10, 7), "\xB3     \xB3");
  EXPECT_EQ(row_text(5, 10, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(kit::screen_cell(2, 10).attr, 0x4F);
  EXPECT_EQ(kit::screen_cell(3, 11).attr, 0x1E);
  EXPECT_EQ(kit::screen_cell(6, 10).attr, 7);  // below the frame: untouched
  EXPECT_FALSE(kit::hardware_cursor().visible);

  WNDPTR d = wn_open(WN_FRAME_DOUBLE, 10, 0, 1, 1, 7, 7);
  EXPECT_EQ(row_text(10, 0, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(row_text(12, 0, 3), "\xC8\xCD\xBC");
  wn_close(d);
}

TEST_F(WindowTest, GeometryOfFramedAndUnframedWindows) {
  // A framed 78 x 23 window at (0, 0) and an unframed 80 x 25 both cover
  // the whole screen.
  WNDPTR a = wn_open(WN_NOFRAME, 0, 0, 80, 25, 0x20, 0x20);
  EXPECT_EQ(kit::screen_cell(24, 79).attr, 0x20);
  WNDPTR b = wn_open(WN_FRAME_SINGLE, 0, 0, 78, 23, 0x30, 0x30);
  EXPECT_EQ(kit::screen_cell(24, 79).ch, 0xD9);
  wn_puts(b, 0, 0, "x");
  EXPECT_EQ(kit::screen_cell(1, 1).ch, 'x');
  wn_close(b);
  wn_close(a);
}

TEST_F(WindowTest, ClosingRestoresCellsUnderneath) {
  WNDPTR base = wn_open(WN_NOFRAME, 0, 0, 80, 25, 0x07, 0x07);
  wn_puts(base, 3, 0, "0123456789ABCDEFGHIJ");
  WNDPTR top = wn_open(WN_FRAME_SINGLE, 2, 4, 3, 1, 0x70, 0x70);
  EXPECT_EQ(row_text(3, 0, 10), "0123\xB3   \xB3" "9");
  wn_close(top);
  EXPECT_EQ(row_text(3, 0, 20), "0123456789ABCDEFGHIJ");
  wn_close(base);
  EXPECT_EQ(kit::live_windows(), 0);
}

TEST_F(WindowTest, OutputBringsCoveredWindowOnTop) {
  WNDPTR low = wn_open(WN_NOFRAME, 5, 5, 10, 3, 0x17, 0x17);
  WNDPTR high = wn_open(WN_NOFRAME, 6, 6, 3, 1, 0x47, 0x47);
  wn_puts(high, 0, 0, "hhh");
  wn_puts(low, 0, 0, "L");  // low is raised: it covers high again
  EXPECT_EQ(row_text(6, 6, 3), "   ");
  EXPECT_EQ(kit::screen_cell(6, 6).attr, 0x17);
  wn_activate(high);
  EXPECT_EQ(row_text(6, 6, 3), "hhh");
  wn_close(high);
  EXPECT_EQ(row_text(6, 6, 3), "   ");
  EXPECT_EQ(kit::screen_cell(5, 5).ch, 'L');
  wn_close(low);
}

TEST_F(WindowTest, TextIsCutAtTheRightEdgeAndCursorFollowsIt) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 0, 0, 6, 3, 7, 7);
  wn_puts(w, 1, 3, "abcdef");
  EXPECT_EQ(row_text(2, 0, 8), "\xB3   abc\xB3");
  int r, c;
  wn_getcsr(w, &r, &c);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(c, 6);
  wn_puts(w, 0, 1, "xy");
  wn_getcsr(w, &r, &c);
  EXPECT_EQ(c, 3);
  // Beyond the frame lines and right of the inside nothing is written.
  wn_puts(w, 4, 0, "zz");
  wn_puts(w, -2, 0, "zz");
  wn_putc(w, 0, 6, 'q');
  EXPECT_EQ(row_text(5, 0, 8), std::string(8, ' '));
  EXPECT_EQ(row_text(2, 7, 1), "\xB3");
  // The frame lines themselves take plates and marks.
  wn_puts(w, -1, 1, "ab");
  wn_puts(w, 3, 0, "cd");
  EXPECT_EQ(row_text(0, 0, 8), "\xDA\xC4" "ab\xC4\xC4\xC4\xBF");
  EXPECT_EQ(row_text(4, 0, 8), "\xC0" "cd\xC4\xC4\xC4\xC4\xD9");
  wn_close(w);
}

TEST_F(WindowTest, PrintfFormatsWrapsLinesAndStopsAt255) {
  WNDPTR w = wn_open(WN_NOFRAME, 0, 0, 80, 25, 7, 7);
  wn_locate(w, 2, 5);
  wn_printf(w, "%d-%s%c\nnext", 42, "ab", '!');
  EXPECT_EQ(row_text(2, 5, 6), "42-ab!");
  EXPECT_EQ(row_text(3, 0, 4), "next");
  std::string longtext(400, 'x');
  wn_locate(w, 10, 0);
  EXPECT_EQ(wn_printf(w, "%s", longtext.c_str()), 255);
  EXPECT_EQ(row_text(10), std::string(80, 'x'));  // cut at the edge, no wrap
  EXPECT_EQ(row_text(11), std::string(80, ' '));
  // Backspace, space, backspace erases the last character.
  wn_locate(w, 5, 0);
  wn_printf(w, "ab\b \b");
  EXPECT_EQ(row_text(5, 0, 3), "a  ");
  int r, c;
  wn_getcsr(w, &r, &c);
  EXPECT_EQ(c, 1);
  wn_close(w);
}

TEST_F(WindowTest, TitleIsCentredOrLeftOut) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 0, 0, 8, 1, 0x07, 0x0E);
  wn_title(w, " Ti ");
  EXPECT_EQ(row_text(0, 0, 10), "\xDA\xC4\xC4 Ti \xC4\xC4\xBF");
  EXPECT_EQ(kit::screen_cell(0, 4).attr, 0x0E);
  WNDPTR v = wn_open(WN_FRAME_SINGLE, 5, 0, 2, 1, 7, 7);
  wn_title(v, "toolong");
  EXPECT_EQ(row_text(5, 0, 4), "\xDA\xC4\xC4\xBF");
  wn_close(v);
  wn_close(w);
}

TEST_F(WindowTest, ColourChangesOnlyLaterOutput) {
  WNDPTR w = wn_open(WN_NOFRAME, 0, 0, 10, 2, 0x07, 0x07);
  wn_puts(w, 0, 0, "a");
  wn_color(w, 0x1F, 0x1F);
  wn_puts(w, 0, 1, "b");
  EXPECT_EQ(kit::screen_cell(0, 0).attr, 0x07);
  EXPECT_EQ(kit::screen_cell(0, 1).attr, 0x1F);
  wn_putsa(w, 1, 0, "c", 0x4E);
  EXPECT_EQ(kit::screen_cell(1, 0).attr, 0x4E);
  wn_clr(w);
  EXPECT_EQ(kit::screen_cell(0, 0).attr, 0x1F);
  EXPECT_EQ(kit::screen_cell(0, 0).ch, ' ');
  wn_close(w);
}

TEST_F(WindowTest, InsertAndDeleteRowsScrollInside) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 0, 0, 3, 3, 7, 7);
  wn_puts(w, 0, 0, "aaa");
  wn_puts(w, 1, 0, "bbb");
  wn_puts(w, 2, 0, "ccc");
  wn_insrow(w, 1);
  EXPECT_EQ(row_text(1, 1, 3) + row_text(2, 1, 3) + row_text(3, 1, 3), "aaa   bbb");
  EXPECT_EQ(kit::screen_cell(4, 0).ch, 0xC0);  // frame intact
  wn_delrow(w, 0);
  EXPECT_EQ(row_text(1, 1, 3) + row_text(2, 1, 3) + row_text(3, 1, 3), "   bbb   ");
  wn_close(w);
}

TEST_F(WindowTest, CursorIsPlacedHiddenAndRead) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 3, 4, 10, 2, 7, 7);
  wn_locate(w, 1, 2);
  wn_fixcsr(w);
  int r, c;
  v_rcpos(0, &r, &c);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(c, 7);
  EXPECT_TRUE(kit::hardware_cursor().visible);
  v_hidec();
  EXPECT_FALSE(kit::hardware_cursor().visible);
  wn_close(w);
}

TEST_F(WindowTest, VideoModeFollowsTheConsolesColours) {
  auto& con = kit::use_null_console();
  int page, mode, cols;
  v_rcvs(&page, &mode, &cols);
  EXPECT_EQ(mode, 3);
  con.colour = false;
  v_rcvs(&page, &mode, &cols);
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(cols, 80);
}

TEST_F(WindowTest, WindowsPartlyOffScreenAreClipped) {
  WNDPTR w = wn_open(WN_FRAME_SINGLE, 23, 77, 5, 5, 0x70, 0x70);
  wn_puts(w, 0, 0, "abcde");
  EXPECT_EQ(kit::screen_cell(24, 78).ch, 'a');
  EXPECT_EQ(kit::screen_cell(24, 79).ch, 'b');
  wn_close(w);
  EXPECT_EQ(kit::screen_cell(24, 79).ch, ' ');
}

using WindowDeathTest = WindowTest;

TEST_F(WindowDeathTest, BadHandleEndsTheProgramWithItsName) {
  WNDPTR w = wn_open(WN_NOFRAME, 0, 0, 5, 1, 7, 7);
  wn_close(w);
  EXPECT_EXIT(wn_puts(w, 0, 0, "x"), ::testing::ExitedWithCode(1), "wn_puts called with a bad handle!!");
  EXPECT_EXIT(wn_close(12345), ::testing::ExitedWithCode(1), "wn_close called with a bad handle!!");
  EXPECT_EXIT(wn_printf(0, "x"), ::testing::ExitedWithCode(1), "wn_printf called with a bad handle!!");
}
}  // namespace
