// Sessions of clc: start-up and hand-off, the calculator menu, and the
// molecular weight calculator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

using screens::Sandbox;
using screens::Session;
using screens::Snap;
using screens::slurp;
namespace fs = std::filesystem;

namespace {
// Inside the molecular weight window: row 11, column 7 is the message row.
std::string message_row(const Snap& s) { return s.at(12, 8, 60); }
bool mw_window(const Snap& s) { return s.row(0).find("MOLECULAR WEIGHT CALCULATOR") != std::string::npos; }
bool menu_shown(const Snap& s) { return s.row(6).find("ƒ4  Molecular weight") != std::string::npos; }

// A stand-in vlm along PATH that records its arguments.
std::string fake_vlm(const Sandbox& box) {
  const std::string dir = box.path("fakebin");
  fs::create_directory(dir);
  std::ofstream(dir + "/vlm") << "#!/bin/sh\necho \"started:$*\" > '" << box.path("vlm-args") << "'\n";
  ::chmod((dir + "/vlm").c_str(), 0755);
  return dir + ":/usr/bin:/bin";
}
}  // namespace

TEST(ClcStart, HandOffCodesChooseWhatOpens) {
  {
    Sandbox box;
    Session r = run_clc(box, 1, "@snap");
    ASSERT_GE(r.snaps.size(), 1u) << r.err;
    const Snap& s = r.snaps[0];
    EXPECT_TRUE(menu_shown(s)) << s.row(6);
    EXPECT_EQ(s.at(1, 2, 3), "1.0");  // the edition label
    EXPECT_EQ(s.at(21, 23, 16), "ƒ1 help    ƒ3 gu");
    EXPECT_EQ(s.attr(6, 36), s.attr(21, 23));  // list and foot highlighted alike
    EXPECT_NE(s.attr(6, 36), s.attr(2, 10));
    EXPECT_EQ(box.read_byte(handoff(box)), 0);  // cleared at start-up
  }
  {
    Sandbox box;
    Session r = run_clc(box, 4, "@snap Esc @snap");
    ASSERT_GE(r.snaps.size(), 2u) << r.err;
    EXPECT_TRUE(mw_window(r.snaps[0]));
    EXPECT_TRUE(menu_shown(r.snaps[1]));  // Esc leads back to the menu
  }
  {
    Sandbox box;
    Session r = run_clc(box, 3, "@snap Esc @snap");
    ASSERT_GE(r.snaps.size(), 2u) << r.err;
    EXPECT_FALSE(menu_shown(r.snaps[0]));  // the guide covers the menu
    EXPECT_TRUE(menu_shown(r.snaps[1]));
  }
  {
    Sandbox box;
    Session r = run_clc(box, 2, "@snap");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.snaps.empty());  // ended without reading a key
    EXPECT_EQ(box.read_byte(handoff(box)), 2);
  }
}

TEST(ClcStart, NoRequestHandsBackToVlm) {
  // Started by vlm with the path: it simply ends, drawing nothing.
  {
    Sandbox box;
    const std::string path = fake_vlm(box);
    box.write_byte(handoff(box), 0);
    Session r = box.run("clc", "@snap", {"-", box.path("datafile.vlm")}, {{"PATH", path}});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.snaps.empty());
    EXPECT_FALSE(fs::exists(box.path("vlm-args")));
  }
  // Codes outside 1 to 8 are no request either; by hand (no path) clc
  // starts vlm in its place, passing on the w switch.
  for (int code : {0, 9, 200}) {
    for (const char* sw : {"w", "-"}) {
      Sandbox box;
      const std::string path = fake_vlm(box);
      box.write_byte(handoff(box), code);
      Session r = box.run("clc", "@snap", {sw}, {{"PATH", path}});
      EXPECT_EQ(r.status, 0) << code;
      EXPECT_TRUE(r.snaps.empty());
      EXPECT_EQ(slurp(box.path("vlm-args")), std::string("started:") + (sw[0] == 'w' ? "w" : "") + "\n")
          << code << " " << sw;
      EXPECT_EQ(box.read_byte(handoff(box)), 0);
    }
  }
  // The real vlm reads on from the same key script.
  {
    Sandbox box;
    Session r = box.run("clc", "@snap", {}, {{"PATH", std::string(VLM_BIN_DIR) + ":/usr/bin:/bin"}});
    ASSERT_GE(r.snaps.size(), 1u) << r.err;
    EXPECT_TRUE(r.snaps[0].contains("ƒ9 Calc")) << r.snaps[0].row(24);
  }
}

TEST(ClcStart, NoVlmToGoBackToIsAFailure) {
  // By hand, with no vlm on PATH, or one that cannot be run.
  {
    Sandbox box;
    Session r = box.run("clc", "@snap", {"-"}, {{"PATH", box.path("nowhere")}});
    EXPECT_EQ(r.status, 127);
    EXPECT_NE(r.err.find("vlm: command not found"), std::string::npos) << r.err;
  }
  {
    Sandbox box;
    fs::create_directories(box.path("bin"));
    std::ofstream(box.path("bin/vlm")) << "not a program\n";
    fs::permissions(box.path("bin/vlm"), fs::perms::owner_read | fs::perms::owner_write);
    Session r = box.run("clc", "@snap", {"-"}, {{"PATH", box.path("bin")}});
    EXPECT_EQ(r.status, 126);
    EXPECT_NE(r.err.find("bin/vlm: "), std::string::npos) << r.err;
  }
}

TEST(ClcStart, DataFileFailuresEndWithStatusOne) {
  {
    Sandbox box;
    Session r = box.run("clc", "@snap x", {"-", box.path("nothing.vlm")});
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.snaps.size(), 1u);
    EXPECT_EQ(r.snaps[0].at(7, 29, 21), "FILE READ/WRITE ERROR");  // the box at row 4, column 22
  }
  {
    Sandbox box;
    box.write_byte(static_cast<long>(box.read_u32(200)) - 280, ~'X' & 0xFF);
    box.write_byte(handoff(box), 1);
    Session r = box.run("clc", "@snap x", {"-", box.path("datafile.vlm")});
    EXPECT_EQ(r.status, 1);
    ASSERT_GE(r.snaps.size(), 1u);
    EXPECT_TRUE(r.snaps[0].contains("INCORRECT DATA FILE"));
  }
}

TEST(ClcMenu, KeysOfTheMenu) {
  Sandbox box;
  Session r = run_clc(box, 1, "@snap Esc S-F1 x F5 Esc @snap F1 @snap Esc F3 @snap Esc F9");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snaps.size(), 4u);
  // None of these keys changes the menu (F5 opens the converter, Esc leaves it).
  EXPECT_EQ(r.snaps[1].text, r.snaps[0].text);
  EXPECT_EQ(r.snaps[1].beeps, 0);
  EXPECT_TRUE(r.snaps[2].contains("Help: the calculator menu"));
  EXPECT_FALSE(menu_shown(r.snaps[3]));
  EXPECT_EQ(box.read_byte(handoff(box)), 3);  // F9: vlm goes on normally

  Sandbox box2;
  r = run_clc(box2, 1, "F4 Esc F2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(box2.read_byte(handoff(box2)), 2);  // F2: vlm asks to quit
}

TEST(ClcMolecule, WeighsFormulas) {
  struct Case {
    const char* formula;
    const char* weight;
  } cases[] = {
      {"H2O", "18.0153"},         {"K4[Fe(CN)6]", "368.3466"}, {"[Cu(NH3)4]SO4", "227.7319"},
      {"Fe0.95O", "69.0540"},     {"Ca(OH)2", "74.0927"},      {"C6H12O6", "180.1577"},
      {"CuSO4*5H2O", "249.6860"}, {"CuSO4·5H2O", "249.6860"},  {"CuSO4.5H2O", "185.6246"},
  };
  std::string script;
  for (const Case& c : cases) script += std::string("\"") + c.formula + "\" Enter @snap ";
  Sandbox box;
  Session r = run_clc(box, 4, script);
  ASSERT_GE(r.snaps.size(), std::size(cases)) << r.err;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string want = std::string("Molecular weight in g/mol: ") + cases[i].weight + "  ";
    EXPECT_EQ(message_row(r.snaps[i]).substr(0, want.size()), want) << cases[i].formula;
    EXPECT_EQ(r.snaps[i].beeps, 0);
    // The field's top frame is whole again once the weight shows.
    EXPECT_EQ(r.snaps[i].at(5, 31, 10), "──────────");
  }
  // The formula stands in the field: letters on row 1, digits a row lower.
  const Snap& k4 = r.snaps[1];
  EXPECT_EQ(k4.at(6, 7, 11), "  ╔  ┌  ┐ ╗");
  EXPECT_EQ(k4.at(7, 7, 11), "K ║Fe│CN│ ║");
  EXPECT_EQ(k4.at(8, 7, 11), " 4║  │  │6║");
  EXPECT_EQ(k4.at(9, 7, 11), "  ╚  └  ┘ ╝");
  // A hydrate point and the number after it stand on the letters' row.
  EXPECT_EQ(r.snaps[6].at(7, 7, 10), "CuSO *5H O");
  EXPECT_EQ(r.snaps[7].at(7, 7, 10), "CuSO ·5H O");
  EXPECT_EQ(r.snaps[7].at(8, 7, 10), "    4   2 ");
}

TEST(ClcMolecule, ErrorsAndRefusedKeys) {
  Sandbox box;
  // Each wrong formula: the error line and a beep.  Then refused keys in
  // the field: Esc, a comma, a seventh digit in a row and a 67th character.
  Session r = run_clc(box, 4,
                      "\"Xx\" Enter @snap \"H0\" Enter @snap \"(H\" Enter @snap "
                      "\"H\" Esc , \"1234567\" @snap Enter @snap "
                      "\"" + std::string(33, 'H') + std::string(33, 'C') + "N\" Enter @snap F2");
  ASSERT_GE(r.snaps.size(), 6u) << r.err;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(message_row(r.snaps[i]).substr(0, 30), "This formula cannot be weighed") << i;
    EXPECT_EQ(r.snaps[i].beeps, i + 1);
  }
  EXPECT_EQ(r.snaps[3].beeps, 6);                      // Esc, the comma, the 7
  EXPECT_EQ(message_row(r.snaps[3]).substr(0, 10), std::string(10, ' '));  // still typing
  EXPECT_EQ(r.snaps[3].at(8, 8, 7), "123456 ");
  EXPECT_EQ(message_row(r.snaps[4]).substr(0, 31), "Molecular weight in g/mol: 1244");  // H123456
  EXPECT_EQ(message_row(r.snaps[5]).substr(0, 35), "Molecular weight in g/mol: 429.6248");  // H33C33, float sums
  EXPECT_EQ(r.snaps[5].beeps, 7);  // the N did not fit
}

TEST(ClcMolecule, ClearRulesReportAndLeaving) {
  Sandbox box;
  Session r = run_clc(box, 4,
                      "A-F5 @snap x "          // no weight yet: a notice until a key
                      "\"H2O\" Enter Del @snap "  // Del clears the field and the weight
                      "A-F5 @snap x "
                      "\"H2O\" Enter S-F1 @snap x @snap "  // the rules over the field
                      "A-F5 Down Enter "       // Shift-F1 kept the weight: report it to a file
                      "\"NaCl\" Enter A-F5 Enter @snap F4 @snap F4 F2");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snaps.size(), 7u);
  EXPECT_EQ(message_row(r.snaps[0]).substr(0, 24), "No weight to report yet:");
  EXPECT_EQ(r.snaps[0].beeps, 1);
  EXPECT_EQ(r.snaps[1].at(7, 7, 3), "   ");
  EXPECT_EQ(message_row(r.snaps[1]).substr(0, 10), std::string(10, ' '));
  EXPECT_EQ(message_row(r.snaps[2]).substr(0, 24), "No weight to report yet:");
  EXPECT_EQ(r.snaps[3].at(6, 7, 8), "Capitals");
  EXPECT_EQ(r.snaps[3].at(7, 7, 33), "Hydrates: CuSO4*5H2O, CuSO4·5H2O;");
  EXPECT_EQ(r.snaps[4].at(6, 7, 8), "        ");
  EXPECT_TRUE(mw_window(r.snaps[5]));  // the window stays after the report
  EXPECT_TRUE(menu_shown(r.snaps[6]));  // F4 again leads back to the menu
  EXPECT_EQ(box.read_byte(handoff(box)), 2);

  const std::string file = slurp(box.path("VELMORAN.DAT"));
  EXPECT_NE(file.find("Molecular Weight Calculator"), std::string::npos) << file;
  // After Shift-F1 the formula is gone but the weight stays.
  EXPECT_NE(file.find("Formula:          \r\nMolecular weight:    18.0153\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Formula:          NaCl\r\nMolecular weight:    58.4425\r\n"), std::string::npos) << file;
}

TEST(ClcMolecule, BalancesAnEquationInTheField) {
  Sandbox box;
  Session r = run_clc(box, 4,
                      "\"C3H8 + O2 -> CO2 + H2O\" Enter @snap "
                      "\"Cr2O7^2- + H^+ + e^- -> Cr^3+ + H2O\" Enter @snap "
                      "\"K4[Fe(CN)6] + H2SO4 + H2O -> K2SO4 + FeSO4 + (NH4)2SO4 + CO\" Enter @snap "
                      "\"H2 + O2 -> H2O + NaCl\" Enter @snap "
                      "\"H2 O\" Enter @snap "  // blanks belong to equations only
                      "\"H2O -> H2 + O2\" Enter A-F5 Down Enter @snap F2");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snaps.size(), 6u);
  const Snap& propane = r.snaps[0];
  EXPECT_EQ(message_row(propane).substr(0, 50), "Balanced: C3H8 + 5 O2 -> 3 CO2 + 4 H2O            ");
  EXPECT_EQ(propane.beeps, 0);
  EXPECT_EQ(propane.at(7, 7, 22), "C H  + O  -> CO  + H O");  // letters and signs on row 1
  EXPECT_EQ(propane.at(8, 7, 22), " 3 8    2      2    2 ");  // counts lowered
  EXPECT_EQ(propane.at(5, 31, 10), "──────────");              // the hint is gone

  // Charges are raised above the line; the balance covers them.
  const Snap& redox = r.snaps[1];
  EXPECT_EQ(redox.at(6, 7, 36), "     ^2-    ^+    ^-      ^3+       ");
  EXPECT_EQ(redox.at(7, 7, 36), "Cr O     + H   + e   -> Cr    + H O ");
  EXPECT_EQ(redox.at(8, 7, 36), "  2 7                            2  ");
  EXPECT_EQ(message_row(redox).substr(0, 56), "Balanced: Cr2O7^2- + 14 H^+ + 6 e^- -> 2 Cr^3+ + 7 H2O  ");

  // A long balance goes on below, broken before a "+".
  const Snap& salt = r.snaps[2];
  EXPECT_EQ(message_row(salt).substr(0, 60), "Balanced: K4[Fe(CN)6] + 6 H2SO4 + 6 H2O -> 2 K2SO4 + FeSO4  ");
  EXPECT_EQ(salt.at(13, 8, 32), "          + 3 (NH4)2SO4 + 6 CO  ");

  const Snap& none = r.snaps[3];
  EXPECT_EQ(message_row(none).substr(0, 60), "No balance: cannot be balanced: Na appears on the right side");
  EXPECT_EQ(none.beeps, 1);
  EXPECT_EQ(message_row(r.snaps[4]).substr(0, 30), "This formula cannot be weighed");
  EXPECT_EQ(r.snaps[3].at(13, 8, 30), std::string(30, ' '));  // the rows are cleared for each entry
  EXPECT_EQ(r.snaps[4].at(13, 8, 20), std::string(20, ' '));

  const std::string file = slurp(box.path("VELMORAN.DAT"));
  EXPECT_NE(file.find("Equation:         H2O -> H2 + O2\r\nBalanced:         2 H2O -> 2 H2 + O2\r\n"),
            std::string::npos)
      << file;
}

TEST(ClcMolecule, F6GivesTheAmountsOfABalance) {
  Sandbox box;
  Session r = run_clc(box, 4,
                      "\"H2O\" Enter F6 @snap "  // no equation: F6 does nothing
                      "\"C3H8 + O2 -> CO2 + H2O\" Enter F6 \"C3H8=10g  O2=1mol\" @snap Enter @snap x @snap "
                      "A-F5 Down Enter "
                      "F6 \"N2=1g\" Enter @snap x A-F5 Enter F2");  // the file is kept as the choice
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snaps.size(), 5u);
  EXPECT_FALSE(r.snaps[0].contains("AMOUNTS"));
  EXPECT_EQ(r.snaps[1].at(16, 4, 20), "C3H8=10g  O2=1mol   ");  // typed in the pop-up
  const Snap& table = r.snaps[2];
  EXPECT_TRUE(table.contains("AMOUNTS BY THE BALANCED EQUATION"));
  EXPECT_TRUE(table.contains("O2          5     31.9988      1.000000       31.9988  limiting"));
  EXPECT_TRUE(table.contains("CO2         3     44.0098      0.600000       26.4059  yield"));
  EXPECT_TRUE(table.contains("C3H8 in excess: 0.026775 mol (1.1807 g) left over"));
  EXPECT_EQ(table.beeps, 0);
  EXPECT_FALSE(r.snaps[3].contains("AMOUNTS"));  // a key closes it
  EXPECT_EQ(message_row(r.snaps[3]).substr(0, 20), "Balanced: C3H8 + 5 O");
  EXPECT_TRUE(r.snaps[4].contains("\"N2\" is not a species of the equation"));
  EXPECT_EQ(r.snaps[4].beeps, 1);

  // The first report carries the table; the second, after amounts that
  // could not be used, the equation alone.
  const std::string file = slurp(box.path("VELMORAN.DAT"));
  const std::string first = "Balanced:         C3H8 + 5 O2 -> 3 CO2 + 4 H2O\r\n\r\nspecies  coef";
  const std::size_t at = file.find(first);
  ASSERT_NE(at, std::string::npos) << file;
  EXPECT_NE(file.find("Balanced:         C3H8 + 5 O2 -> 3 CO2 + 4 H2O\r\n\r\n\r\n", at + 1), std::string::npos)
      << file;
}
