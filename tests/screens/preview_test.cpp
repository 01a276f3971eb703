// The preview program through scripted sessions: the menu, its keys, the
// pager and the text files it may meet.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness.h"

using screens::Sandbox;
using screens::Session;
using screens::Snap;

namespace {
namespace fs = std::filesystem;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Body line i of section k as the fixtures write it.
std::string body_line(int k, int i) { return "s" + two(k) + " line " + two(i); }

// A text file in the shipped layout: section k has the title "title kk"
// (after its key notation), bodies[k] body lines, and a blank line.
std::string fixture(const std::vector<int>& bodies) {
  std::string s;
  for (int k = 0; k < 14; ++k) {
    if (k >= 10 && k <= 12) s += '@';
    if (k >= 1 && k <= 12) s += '\x9F';
    if (k == 13) s += '\x7F';
    s += "title " + two(k) + "\r\n";
    for (int i = 1; i <= bodies[k]; ++i) s += body_line(k, i) + "\r\n";
    s += "\r\n";
  }
  return s;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A copy of the program in the sandbox, so that no text file beside the
// built program is found.
std::string lone_program(const std::string& dir) {
  fs::create_directories(dir);
  std::string prog = dir + "/preview";
  fs::copy_file(screens::bin_path("preview"), prog, fs::copy_options::overwrite_existing);
  return prog;
}

// Characters of a UTF-8 text.
int u8len(const std::string& t) {
  int n = 0;
  for (unsigned char ch : t) n += (ch & 0xC0) != 0x80;
  return n;
}
// The screen holds text at row r from column c.
#define EXPECT_AT(snap, r, c, text) EXPECT_EQ((snap).at(r, c, u8len(text)), std::string(text))

// The section title shown on screen row 2 from column 4, or "" on the menu.
std::string shown_title(const Snap& s) {
  std::string t = s.at(2, 4, 20);
  size_t at = t.find("TITLE ");
  return at == std::string::npos ? "" : t.substr(at, 8);
}

// The body line on screen row 4 (the top of the page).
std::string top_line(const Snap& s) { return s.at(4, 3, 11); }

TEST(Preview, MenuScreen) {
  Sandbox box;
  Session r = box.run("preview", "@snap");
  ASSERT_EQ(r.status, 2) << r.err;
  const Snap& s = r.snaps[0];
  EXPECT_EQ(s.beeps, 0);
  EXPECT_FALSE(s.cursor_visible);
  EXPECT_EQ(s.row(0), "░ ≡ ░░░H░░E░░M░░Q░░V░░S░░F░░U░░C░░L░░D░░N░░P░░Options░░░░░░░░░░░░░░░░░░v2.0░░░░░");
  EXPECT_EQ(s.row(24), "░ƒ1 Help░░@ƒ4 eXit░░░ Select a subject to preview ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░");
  for (int c = 0; c < 80; ++c) {
    EXPECT_EQ(s.attr(0, c), 0x70) << c;
    EXPECT_EQ(s.attr(24, c), 0x70) << c;
    EXPECT_EQ(s.attr(9, c), 0x70) << c;  // the selection bar on item 0
  }
  EXPECT_AT(s, 2, 0, " ⌠ The                An Information Utility for Scientists");
  EXPECT_AT(s, 3, 0, " │ Velmoran  ");
  EXPECT_AT(s, 4, 0, " ⌡ Scientist          Select a subject & press [enter].");
  EXPECT_AT(s, 7, 4, "Learn what's ahead by selecting a subject to preview.");
  EXPECT_AT(s, 9, 0, "        THE VELMORAN SCIENTIST - A SUMMARY OF FUTURE PLANS");
  EXPECT_AT(s, 13, 4, "ƒ4  Equilibrium     Balance chemical equations.");
  EXPECT_AT(s, 19, 4, "@ƒ2 Flashcard       Periodic table learning drill.");
  EXPECT_AT(s, 22, 0, "        Preview new features with the \"Foresightpackage\" program.");
  EXPECT_EQ(s.attr(13, 20), 0x17);
  // Hot letters in yellow on blue, the rest of the line white on blue.
  struct Hot {
    int row, col;
    const char* ch;
  } hots[] = {{10, 8, "H"}, {11, 8, "E"}, {12, 8, "M"}, {13, 9, "q"}, {14, 11, "v"}, {15, 8, "S"}, {16, 8, "F"},
              {17, 8, "U"}, {18, 11, "C"}, {19, 9, "l"}, {20, 8, "D"}, {21, 8, "N"}, {22, 8, "P"}};
  for (const Hot& h : hots) {
    EXPECT_EQ(s.at(h.row, h.col, 1), h.ch) << h.row;
    EXPECT_EQ(s.attr(h.row, h.col), 0x1E) << h.row;
    EXPECT_EQ(s.attr(h.row, h.col + 1), 0x17) << h.row;
  }
}

TEST(Preview, MenuKeysMoveTheBarAndWrap) {
  Sandbox box;
  Session r = box.run("preview", "Up @snap Down @snap Down Down @snap Esc x F10 Left @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_GE(r.snaps.size(), 4u);
  // Up on item 0 goes to item 13: its line upper-cased, quotes kept.
  EXPECT_AT(r.snaps[0], 22, 0, "        PREVIEW NEW FEATURES WITH THE \"FORESIGHTPACKAGE\" PROGRAM.");
  EXPECT_EQ(r.snaps[0].attr(22, 8), 0x70);
  EXPECT_AT(r.snaps[0], 9, 8, "The");
  EXPECT_EQ(r.snaps[0].attr(9, 8), 0x17);
  // Down on item 13 goes back to item 0; the menu keeps its mixed case.
  EXPECT_AT(r.snaps[1], 9, 8, "THE");
  EXPECT_AT(r.snaps[1], 22, 8, "Preview");
  EXPECT_AT(r.snaps[2], 11, 4, "ƒ2  ELEMENTS        PERIODIC");
  // Esc and keys the menu does not know change nothing.
  EXPECT_EQ(r.snaps[3].text, r.snaps[2].text);
  EXPECT_EQ(r.snaps[3].attrs, r.snaps[2].attrs);
}

TEST(Preview, EveryItemKeyShowsItsSection) {
  struct Choice {
    const char* keys;
    int item;
  } choices[] = {
      {"A-F1", 0},  {"H", 1},     {"h", 1},     {"F1", 1},    {"E", 2},     {"F2", 2},    {"m", 3},
      {"F3", 3},    {"q", 4},     {"F4", 4},    {"V", 5},     {"F5", 5},    {"s", 6},     {"F6", 6},
      {"f", 7},     {"F7", 7},    {"U", 8},     {"F8", 8},    {"c", 9},     {"F9", 9},    {"L", 10},
      {"A-F2", 10}, {"d", 11},    {"A-F8", 11}, {"N", 12},    {"A-F9", 12}, {"p", 13},    {"P", 13},
  };
  std::string script;
  for (const Choice& c : choices) script += std::string(c.keys) + " @snap Esc @snap\n";
  // Enter stands for the current item's key (item 5 is the Solvents one).
  // The last choice left the bar on item 13; Down goes on from there.
  for (int k = 0; k < 14; ++k) script += "Down Enter @snap Esc @snap\n";
  Sandbox box;
  write_file(box.path("vl_new.txt"), fixture(std::vector<int>(14, 3)));
  Session r = box.run("preview", script);
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_EQ(r.snaps.size(), 2 * (std::size(choices) + 14) + 1);
  auto check = [&](size_t at, int item, const std::string& what) {
    const Snap& shown = r.snaps[at];
    EXPECT_EQ(shown_title(shown), "TITLE " + two(item)) << what;
    EXPECT_EQ(top_line(shown), body_line(item, 1)) << what;
    // Back on the menu with the bar on the chosen item.
    const Snap& menu = r.snaps[at + 1];
    EXPECT_EQ(shown_title(menu), "") << what;
    EXPECT_EQ(menu.attr(9 + item, 2), 0x70) << what;
    EXPECT_EQ(menu.attr(9 + (item + 1) % 14, 2), 0x17) << what;
  };
  for (size_t i = 0; i < std::size(choices); ++i) check(2 * i, choices[i].item, choices[i].keys);
  for (int k = 0; k < 14; ++k) check(2 * (std::size(choices) + k), k, "Enter on item " + std::to_string(k));
  // The last section's marker is shown as a space before its title.
  EXPECT_AT(r.snaps[2 * 26], 2, 4, " TITLE 13");
  EXPECT_AT(r.snaps[2 * 6], 2, 4, "ƒTITLE 03");
}

TEST(Preview, SectionScreenLayout) {
  Sandbox box;
  Session r = box.run("preview", "F7 @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  const Snap& s = r.snaps[0];
  EXPECT_EQ(s.row(0), "░ ≡ ░░░H░░E░░M░░Q░░V░░S░░F░░U░░C░░L░░D░░N░░P░░Options░░░░░░░░░░░░░░░░░░v2.0░░░░░");
  EXPECT_AT(s, 1, 0, "║");
  EXPECT_AT(s, 1, 79, "║");
  EXPECT_AT(s, 23, 0, "║");
  EXPECT_AT(s, 2, 4, "ƒ7  FORMULAS - PLANS FOR THE FORMULA LIBRARY ");
  for (int c = 3; c < 77; ++c) EXPECT_EQ(s.attr(2, c), 0x17) << c;
  EXPECT_EQ(s.attr(2, 2), 0x70);
  EXPECT_EQ(s.attr(2, 77), 0x70);
  EXPECT_EQ(s.at(3, 1, 78), std::string(78, ' '));
  EXPECT_AT(s, 4, 3, "The formula library solves any one");
  EXPECT_EQ(s.attr(4, 3), 0x70);
  EXPECT_AT(s, 24, 21, " PgDn/PgUp to Scroll - Esc to Return ");
  EXPECT_EQ(s.attr(24, 21), 0x70);
  EXPECT_EQ(s.attr(24, 57), 0x70);
}

TEST(Preview, PagerScrollsOneLineAndOnlyWhenTheBodyIsLonger) {
  std::vector<int> bodies(14, 2);
  bodies[1] = 19;
  bodies[2] = 20;
  bodies[3] = 40;
  Sandbox box;
  write_file(box.path("vl_new.txt"), fixture(bodies));
  std::string many_pgdn;
  for (int i = 0; i < 30; ++i) many_pgdn += "PgDn ";
  Session r = box.run("preview",
                      "H @snap Down PgDn @snap Esc "                          // 19 lines: no scrolling
                      "E @snap Down @snap PgDn @snap Up @snap Up @snap Esc "  // 20 lines: one line at most
                      "M PgDn @snap " + many_pgdn + "@snap PgUp @snap x F1 Home Space @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_GE(r.snaps.size(), 11u);
  const Snap& short19 = r.snaps[0];
  EXPECT_AT(short19, 24, 21, " Esc to Return ░░░░░░░░░░░░░░░");
  EXPECT_EQ(short19.attr(24, 21), 0x70);
  EXPECT_EQ(short19.attr(24, 40), 0x70);
  EXPECT_AT(short19, 24, 51, "░░░░");
  EXPECT_EQ(top_line(short19), body_line(1, 1));
  EXPECT_EQ(short19.at(22, 3, 11), body_line(1, 19));
  EXPECT_EQ(r.snaps[1].text, short19.text);

  EXPECT_AT(r.snaps[2], 24, 21, " PgDn/PgUp to Scroll - Esc to Return ");
  EXPECT_EQ(top_line(r.snaps[2]), body_line(2, 1));
  EXPECT_EQ(top_line(r.snaps[3]), body_line(2, 2));
  EXPECT_EQ(r.snaps[3].at(22, 3, 11), body_line(2, 20));
  EXPECT_EQ(top_line(r.snaps[4]), body_line(2, 2));
  EXPECT_EQ(top_line(r.snaps[5]), body_line(2, 1));
  EXPECT_EQ(top_line(r.snaps[6]), body_line(2, 1));

  // PgDn moves by one line; the last body line stops at the bottom row.
  EXPECT_EQ(top_line(r.snaps[7]), body_line(3, 2));
  EXPECT_EQ(top_line(r.snaps[8]), body_line(3, 22));
  EXPECT_EQ(r.snaps[8].at(22, 3, 11), body_line(3, 40));
  EXPECT_EQ(top_line(r.snaps[9]), body_line(3, 21));
  // Other keys are ignored inside a section.
  EXPECT_EQ(r.snaps[10].text, r.snaps[9].text);
}

TEST(Preview, LeavingSectionsAndTheProgram) {
  Sandbox box;
  write_file(box.path("vl_new.txt"), fixture(std::vector<int>(14, 3)));
  // Enter, Esc and Alt-F4 inside a section all go back to the menu.
  Session r = box.run("preview", "V Enter @snap V Esc @snap V A-F4 @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shown_title(r.snaps[i]), "") << i;
    EXPECT_AT(r.snaps[i], 14, 4, "ƒ5  SOLVENTS    ") << i;
  }
  // Alt-F4 and Alt-X on the menu end the program; so does either after a section.
  for (const char* keys : {"A-F4", "A-x", "A-X", "F2 Esc Down A-F4"}) {
    Session e = box.run("preview", keys);
    EXPECT_EQ(e.status, 0) << keys << e.err;
  }
}

TEST(Preview, MissingTextFile) {
  Sandbox box;
  std::string prog = lone_program(box.path("alone"));
  Session r = box.run(prog, "@snap x @snap");
  EXPECT_EQ(r.status, 1) << r.err;
  ASSERT_GE(r.snaps.size(), 1u);
  const Snap& s = r.snaps[0];
  EXPECT_EQ(s.beeps, 1);
  std::string top = "┌";
  for (int i = 0; i < 70; ++i) top += "─";
  EXPECT_EQ(s.at(10, 5, 72), top + "┐");
  EXPECT_AT(s, 11, 9, "Cannot find text file. VL_NEW.TXT must be in a directory in PATH");
  EXPECT_AT(s, 12, 29, "Press Any Key to Continue");
  EXPECT_EQ(s.attr(11, 9), 0x17);
  EXPECT_EQ(s.attr(10, 5), 0x17);
  // One key ends it: the second snapshot is never reached.
  EXPECT_EQ(r.snaps.size(), 1u);

  // A directory of that name is no text file.
  fs::create_directories(box.path("vl_new.txt"));
  Session d = box.run(prog, "Enter");
  EXPECT_EQ(d.status, 1) << d.err;
}

TEST(Preview, FindsTheFileInTheCurrentDirectoryThenAlongPath) {
  Sandbox box;
  std::string prog = lone_program(box.path("alone"));
  fs::create_directories(box.path("p1"));
  fs::create_directories(box.path("p2"));
  std::string in_path = fixture(std::vector<int>(14, 1));
  std::string::size_type at = in_path.find("title 00");
  write_file(box.path("p2/vl_new.txt"), in_path.replace(at, 8, "TITLE P2"));
  std::map<std::string, std::string> env{{"PATH", box.path("p1") + ":" + box.path("p2") + ":/usr/bin:/bin"}};
  Session r = box.run(prog, "A-F1 @snap", {}, env);
  ASSERT_EQ(r.status, 2) << r.err;
  EXPECT_AT(r.snaps[0], 2, 4, "TITLE P2");

  write_file(box.path("vl_new.txt"), fixture(std::vector<int>(14, 1)));
  r = box.run(prog, "A-F1 @snap", {}, env);
  ASSERT_EQ(r.status, 2) << r.err;
  EXPECT_AT(r.snaps[0], 2, 4, "TITLE 00");
}

TEST(Preview, MalformedFilesStayInsideTheirSections) {
  // No markers: section 0 is the whole file, every other one is empty.
  Sandbox box;
  write_file(box.path("vl_new.txt"), "only a title\r\nand a body line\r\n\r\n");
  Session r = box.run("preview", "A-F1 @snap Esc V @snap Down @snap Esc P @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  EXPECT_AT(r.snaps[0], 2, 4, "ONLY A TITLE");
  EXPECT_AT(r.snaps[0], 4, 3, "and a body line");
  EXPECT_EQ(r.snaps[1].at(2, 1, 78), std::string(78, ' '));
  EXPECT_AT(r.snaps[1], 24, 21, " Esc to Return ");
  EXPECT_EQ(r.snaps[2].text, r.snaps[1].text);
  EXPECT_EQ(r.snaps[3].at(4, 1, 78), std::string(78, ' '));

  // Extra markers stay with the last section; no blank line at its end.
  std::string extra = fixture(std::vector<int>(14, 1));
  extra.resize(extra.size() - 2);
  extra += "\x9F" "extra one\r\n\x7F" "extra two";
  write_file(box.path("vl_new.txt"), extra);
  r = box.run("preview", "P @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.snaps[0].at(4, 3, 11), body_line(13, 1));
  EXPECT_AT(r.snaps[0], 5, 3, "ƒextra one");
  EXPECT_AT(r.snaps[0], 6, 3, "⌂extra two");

  // Bytes of every value, in sections of every size.
  std::string junk;
  unsigned x = 12345;
  for (int i = 0; i < 40000; ++i) {
    x = x * 1103515245u + 12345u;
    junk += static_cast<char>((x >> 16) & 0xFF);
  }
  write_file(box.path("vl_new.txt"), junk);
  std::string script;
  for (const char* k : {"A-F1", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "A-F2", "A-F8", "A-F9", "P"})
    script += std::string(k) + " PgDn PgDn PgDn Down Up Esc ";
  r = box.run("preview", script + "@snap");
  EXPECT_EQ(r.status, 2) << r.err;
}

TEST(Preview, SectionLongerThanThePagerTakes) {
  // 150 body lines: the pager takes the title and 99 of them.
  std::vector<int> bodies(14, 1);
  bodies[8] = 150;
  Sandbox box;
  write_file(box.path("vl_new.txt"), fixture(bodies));
  std::string down;
  for (int i = 0; i < 200; ++i) down += "Down ";
  Session r = box.run("preview", "U " + down + "@snap Esc A-F1 @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(top_line(r.snaps[0]), body_line(8, 81));
  EXPECT_EQ(r.snaps[0].at(22, 3, 11), body_line(8, 99));

  // 80 lines of 200 characters: 24 of them fit the 5000 bytes scanned,
  // each cut at the page's 74 columns, the 25th cut short by the limit.
  std::string wide = "wide title\r\n";
  for (int i = 1; i <= 80; ++i) wide += two(i) + std::string(198, static_cast<char>('a' + i % 26)) + "\r\n";
  wide += "\r\n\x9F" "next\r\n";
  write_file(box.path("vl_new.txt"), wide);
  r = box.run("preview", "A-F1 " + down + "@snap");
  ASSERT_EQ(r.status, 2) << r.err;
  const Snap& s = r.snaps[0];
  EXPECT_AT(s, 4, 3, "07");
  EXPECT_AT(s, 21, 3, "24");
  EXPECT_AT(s, 22, 3, "25");
  EXPECT_EQ(s.at(21, 3, 74), "24" + std::string(72, static_cast<char>('a' + 24 % 26)));
  for (int row = 4; row <= 22; ++row) EXPECT_EQ(s.at(row, 77, 2), "  ") << row;
}
}  // namespace
