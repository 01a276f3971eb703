// Terminal output: the colour set-up of real terminfo entries, the mapping
// of PC attributes, and what a frame sends.
#include <gtest/gtest.h>

#include <string>

#include "kit/term_output.h"

namespace {
using kit::Cell;
using kit::ColourMode;
using kit::Cursor;
using kit::FrameWriter;
using kit::TermCaps;

struct Screen {
  Cell cells[kit::ROWS][kit::COLS];
  void text(int r, int c, const std::string& s, uint8_t attr) {
    for (char ch : s) cells[r][c++] = Cell{static_cast<uint8_t>(ch), attr};
  }
};

TermCaps caps_of(const char* term) {
  auto c = kit::term_caps_for(term);
  if (!c) ADD_FAILURE() << "no terminfo entry " << term;
  return c.value_or(TermCaps{});
}

// The printable characters of out, escape sequences left out.
std::string visible(const std::string& out) {
  std::string v;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      if (static_cast<unsigned char>(out[i]) >= 0x20) v += out[i];
      continue;
    }
    // ESC [ ... final byte, ESC ( and a character set, or ESC and one
    // more byte.
    if (i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) ++i;
    } else if (i + 1 < out.size() && (out[i + 1] == '(' || out[i + 1] == ')')) {
      i += 2;
    } else {
      ++i;
    }
  }
  return v;
}

TEST(ColourSetUp, TerminfoEntries) {
  struct Case {
    const char* term;
    ColourMode mode;
  } cases[] = {
      // Eight colours and 64 pairs: the usual 8-colour entries.
      {"xterm", ColourMode::Eight},     {"screen", ColourMode::Eight},
      {"linux", ColourMode::Eight},     {"rxvt", ColourMode::Eight},
      {"xterm-256color", ColourMode::Sixteen}, {"tmux-256color", ColourMode::Sixteen},
      {"vt100", ColourMode::Mono},      {"xterm-mono", ColourMode::Mono},
  };
  for (const Case& c : cases) {
    auto caps = kit::term_caps_for(c.term);
    if (!caps) {
      ADD_FAILURE() << "no terminfo entry " << c.term;
      continue;
    }
    EXPECT_EQ(kit::colour_mode(*caps, false), c.mode) << c.term;
    EXPECT_EQ(kit::colour_mode(*caps, true), ColourMode::Mono) << c.term << " with NO_COLOR";
  }
  TermCaps xterm = caps_of("xterm");
  EXPECT_EQ(xterm.colors, 8);
  EXPECT_EQ(xterm.pairs, 64);
}

TEST(ColourSetUp, AttributesOnEachKindOfTerminal) {
  // Bright white on blue, black on cyan, and a light background.
  struct Case {
    const char* term;
    uint8_t attr;
    const char* expect;  // the look set before the cell's glyph
  } cases[] = {
      {"xterm-256color", 0x1F, "\x1b[97m\x1b[44m"},
      {"xterm-256color", 0x30, "\x1b[30m\x1b[46m"},
      {"xterm", 0x1F, "\x1b[1m\x1b[44m"},  // bright as bold, white kept from the blank
      {"xterm", 0x4E, "\x1b[1m\x1b[33m\x1b[41m"},
      {"xterm", 0x30, "\x1b[30m\x1b[46m"},
      {"xterm-mono", 0x70, "\x1b[7m"},  // light background as reverse
      {"xterm-mono", 0x0F, "\x1b[1m"},  // bright as bold
      {"xterm-mono", 0x01, "\x1b[4m"},  // blue on black as underline
  };
  for (const Case& c : cases) {
    TermCaps caps = caps_of(c.term);
    FrameWriter w(caps, kit::colour_mode(caps, false), false);
    Screen s;
    w.frame(s.cells, Cursor{}, 25, 80);
    s.text(3, 5, "X", c.attr);
    std::string out = w.frame(s.cells, Cursor{}, 25, 80);
    size_t x = out.rfind('X');
    ASSERT_NE(x, std::string::npos) << c.term;
    std::string before = out.substr(0, x);
    EXPECT_NE(before.find(c.expect), std::string::npos)
        << c.term << " attr " << int(c.attr) << ": " << testing::PrintToString(before);
  }
}

TEST(ColourSetUp, MonochromeBlackOnBlackShowsNothing) {
  TermCaps caps = caps_of("xterm-mono");
  FrameWriter w(caps, ColourMode::Mono, false);
  Screen s;
  s.text(0, 0, "hidden", 0x00);
  EXPECT_EQ(visible(w.frame(s.cells, Cursor{}, 25, 80)).find("hidden"), std::string::npos);
}

TEST(FrameWriter, FirstFrameDrawsEachCellOnceAndLaterFramesOnlyChanges) {
  TermCaps caps = caps_of("tmux-256color");
  FrameWriter w(caps, ColourMode::Sixteen, true);
  Screen s;
  for (int r = 0; r < kit::ROWS; ++r)
    for (int c = 0; c < kit::COLS; ++c) s.cells[r][c] = Cell{static_cast<uint8_t>('A' + (r + c) % 26), 0x1E};
  std::string first = w.frame(s.cells, Cursor{}, 25, 80);
  ASSERT_NE(first.find(caps.clear), std::string::npos);
  EXPECT_EQ(first.find(caps.clear, first.find(caps.clear) + 1), std::string::npos) << "clears once";
  EXPECT_EQ(visible(first).size(), static_cast<size_t>(kit::ROWS * kit::COLS)) << "every cell exactly once";

  EXPECT_EQ(w.frame(s.cells, Cursor{}, 25, 80), "") << "nothing changed";

  s.cells[10][40].ch = '#';
  std::string one = w.frame(s.cells, Cursor{}, 25, 80);
  EXPECT_EQ(visible(one), "#");
  EXPECT_LT(one.size(), 16u);

  // A cell that changes its attribute but looks the same is not sent.
  s.cells[10][40].attr = 0x1E;
  EXPECT_EQ(w.frame(s.cells, Cursor{}, 25, 80), "");

  // After a change of size the next frame draws everything again.
  w.repaint();
  std::string again = w.frame(s.cells, Cursor{}, 30, 100);
  EXPECT_NE(again.find(caps.clear), std::string::npos);
  EXPECT_EQ(visible(again).size(), static_cast<size_t>(kit::ROWS * kit::COLS));
}

TEST(FrameWriter, BlankCellsAreLeftToTheClear) {
  TermCaps caps = caps_of("xterm-256color");
  ASSERT_TRUE(caps.bce);
  FrameWriter w(caps, ColourMode::Sixteen, true);
  Screen s;  // all blank, light grey on black
  s.text(0, 0, "Hi", 0x07);
  std::string out = w.frame(s.cells, Cursor{}, 25, 80);
  EXPECT_EQ(visible(out), "Hi");
  EXPECT_LT(out.size(), 64u);
}

TEST(FrameWriter, CursorShownOnlyWhereTheScreenWantsIt) {
  TermCaps caps = caps_of("xterm");
  FrameWriter w(caps, ColourMode::Eight, false);
  Screen s;
  std::string out = w.frame(s.cells, Cursor{}, 25, 80);
  EXPECT_NE(out.find(caps.civis), std::string::npos);
  out = w.frame(s.cells, Cursor{5, 7, true}, 25, 80);
  EXPECT_NE(out.find(caps.cnorm), std::string::npos);
  EXPECT_NE(out.find("\x1b[6;8H"), std::string::npos);
  EXPECT_EQ(w.frame(s.cells, Cursor{5, 7, true}, 25, 80), "");
  out = w.frame(s.cells, Cursor{}, 25, 80);
  EXPECT_NE(out.find(caps.civis), std::string::npos);
}

TEST(FrameWriter, AsciiStandInsKeepMicroReadable) {
  TermCaps caps = caps_of("xterm");
  FrameWriter w(caps, ColourMode::Eight, false);
  Screen s;
  s.text(2, 0, "\xE6N \xC9\xCD\xBB \xF8" "C", 0x07);  // micro-newton, a frame, degrees
  EXPECT_EQ(visible(w.frame(s.cells, Cursor{}, 25, 80)), "uN +-+ oC");
}

TEST(FrameWriter, LastCellLeftAloneWhereWritingItWouldScroll) {
  TermCaps caps = caps_of("xterm");
  caps.am = true;
  caps.xenl = false;
  FrameWriter w(caps, ColourMode::Eight, false);
  Screen s;
  s.text(24, 78, "ab", 0x1F);
  EXPECT_EQ(visible(w.frame(s.cells, Cursor{}, 25, 80)), "a");
  // In a larger terminal the screen's corner is not the terminal's.
  FrameWriter big(caps, ColourMode::Eight, false);
  EXPECT_EQ(visible(big.frame(s.cells, Cursor{}, 26, 80)), "ab");
}

TEST(FrameWriter, SizeNoticeOnceAndRepaintAfter) {
  TermCaps caps = caps_of("xterm");
  FrameWriter w(caps, ColourMode::Eight, false);
  Screen s;
  s.text(0, 0, "table", 0x1F);
  w.frame(s.cells, Cursor{}, 25, 80);
  std::string n = w.notice(20, 70);
  EXPECT_NE(visible(n).find("at least 80 x 25 (it is 70 x 20)"), std::string::npos);
  EXPECT_EQ(w.notice(20, 70), "");
  std::string back = w.frame(s.cells, Cursor{}, 25, 80);
  EXPECT_NE(back.find(caps.clear), std::string::npos);
  EXPECT_NE(visible(back).find("table"), std::string::npos);
}

TEST(TerminalCheck, TerminalsWithoutCursorAddressingAreRefused) {
  std::string why;
  EXPECT_FALSE(kit::usable_terminal(caps_of("dumb"), &why));
  EXPECT_EQ(why, "it cannot place the cursor");
  EXPECT_TRUE(kit::usable_terminal(caps_of("vt100"), nullptr));
  EXPECT_FALSE(kit::term_caps_for("no-such-terminal-type").has_value());
}
}  // namespace
