// Runs the built clc program with its command-line options.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "calculators/converter.h"
#include "run_clc.h"
#include "shared/datafile.h"

namespace {

using runclc::clc;
using runclc::Outcome;

int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

TEST(ClcCommandLine, MolecularWeight) {
  struct Case {
    const char* formula;
    const char* out;
  } cases[] = {{"H2O", "18.0153\n"}, {"[Cu(NH3)4]SO4", "227.7319\n"}, {"K4[Fe(CN)6]", "368.3466\n"},
               {"Fe0.95O", "69.0540\n"},   {"Og", "294.0000\n"},       {"Uuo", "294.0000\n"},
               {"SgO3", "316.9982\n"},
               // Hydrates: * and the middle dot add 5 H2O; a point is a decimal count.
               {"CuSO4*5H2O", "249.6860\n"}, {"CuSO4\u00B75H2O", "249.6860\n"}, {"CuSO4.5H2O", "185.6246\n"},
               {"CuSO4*H2O", "177.6249\n"}, {"Na2CO3*0.5H2O*H2O", "133.0116\n"}};
  for (const Case& c : cases) {
    Outcome r = clc({"--mw", c.formula});
    EXPECT_EQ(r.status, 0) << c.formula;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(ClcCommandLine, RejectedFormulaIsOneLineOnStandardError) {
  for (const char* formula : {"Xx", "H2e", "(H", "H0", "", "H2 O", "H1234567", "()", "*H2O", "CuSO4*", "CuSO4**H2O",
                              "(CuSO4*H2O)", "CuSO4*0H2O", "CuSO4*5"}) {
    Outcome r = clc({"--mw", formula});
    EXPECT_EQ(r.status, 1) << formula;
    EXPECT_EQ(r.out, "") << formula;
    EXPECT_EQ(lines(r.err), 1) << formula << ": " << r.err;
    EXPECT_EQ(r.err.rfind("clc: ", 0), 0u) << r.err;
  }
  EXPECT_NE(clc({"--mw", "Xx"}).err.find("\"Xx\""), std::string::npos);
  EXPECT_EQ(clc({"--mw"}).status, 1);
}

TEST(ClcCommandLine, BatchGoesOnPastABadInput) {
  // Arguments and standard input lines alike: one result a line, one
  // message for each input that failed, and status 1 if any did.
  Outcome r = clc({"--mw", "H2O", "Xx", "NaCl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "18.0153\n58.4425\n");
  EXPECT_EQ(r.err, "clc: error in formula \"Xx\": no element has the symbol \"Xx\" at position 1\n");

  r = clc({"--mw", "-"}, "H2O\n\n  NaCl\r\nH0\nK4[Fe(CN)6]");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "18.0153\n58.4425\n368.3466\n");
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_EQ(r.err.rfind("clc: line 4: ", 0), 0u) << r.err;

  r = clc({"--mw", "-"}, "H2O\nNaCl\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "18.0153\n58.4425\n");

  r = clc({"--units", "-", "1", "in", "cm"}, "1 ft m\n1 m kg\n212 degree Fahrenheit degree Celsius\n2\tpsi\tkPa\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0.3048\n100\n13.78951459\n2.54\n");
  EXPECT_EQ(r.err, "clc: line 2: \"m\" (length) and \"kg\" (mass) are units of different categories\n");
}

TEST(ClcCommandLine, Composition) {
  Outcome r = clc({"--mw", "--composition", "H2O", "CuSO4\u00B75H2O"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "H2O 18.0153\n"
            "  H          2     2.0159   11.190 %\n"
            "  O          1    15.9994   88.810 %\n"
            "\n"
            "CuSO4\u00B75H2O 249.6860\n"
            "  Cu         1    63.5460   25.450 %\n"
            "  S          1    32.0660   12.843 %\n"
            "  O          9   143.9946   57.670 %\n"
            "  H         10    10.0794    4.037 %\n");
  // Groups multiply the atoms inside them.
  r = clc({"--mw", "--composition", "[Cu(NH3)4]SO4"});
  EXPECT_NE(r.out.find("  N          4 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  H         12 "), std::string::npos) << r.out;
  EXPECT_EQ(clc({"--mw", "--composition", "Xx"}).status, 1);
}

TEST(ClcCommandLine, Units) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"1", "ft", "m"}, "0.3048\n"},
      {{"100", "degC", "degF"}, "212\n"},
      {{"-40", "degree Celsius", "degree fahrenheit"}, "-40\n"},  // names in any case
      {{"0", "K", "degC"}, "-273.15\n"},
      {{"1", "kcal/mol", "kJ/mol"}, "4.184\n"},
      {{"1", "eV", "kJ/mol"}, "96.48533212\n"},  // eV of a particle: energy per amount
      {{"1", "eV", "J"}, "1.602176634e-19\n"},    // eV as energy
      {{"1", "atm", "psi"}, "14.69594878\n"},
      {{"3/4", "h", "min"}, "45\n"},
      {{"1", "micrometre", "um"}, "1\n"},         // name without its note; the note alone
      {{"1", "angstrom", "nm"}, "0.1\n"},
      {{"2", "m", "cm", "1", "L", "mL"}, "200\n1000\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--units"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = clc(args);
    EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
}

TEST(ClcCommandLine, UnitsRefusals) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"1", "m", "kg"}, "different categories"},
      {{"1", "furlongs", "m"}, "unknown unit \"furlongs\""},
      {{"1", "m", "parsecs"}, "unknown unit \"parsecs\""},
      {{"one", "m", "ft"}, "not a number"},
      {{"1", "m"}, "three at a time"},
      {{}, "--units needs"},
      {{"--list", "XX"}, "no unit category"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--units"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = clc(args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.out, "") << c.says;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(ClcCommandLine, UnitsRefuseADamagedDataFile) {
  // A copy of the data file with a page of the unit tables spoiled, found
  // through VLM_DATA: one line naming the file, and nothing converted.
  const std::string good = runclc::slurp(std::string(VLM_BIN_DIR) + "/datafile.vlm");
  ASSERT_GT(good.size(), static_cast<std::size_t>(INDEX_POS + 4 * NINDEX));
  auto at = [](const std::string& s, int entry) {
    uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
      v = v << 8 | static_cast<uint8_t>(s[static_cast<std::size_t>(INDEX_POS + 4 * entry + b)]);
    return v;
  };
  // The page of entry ends length bytes after it starts.
  auto spoiled = [&](int entry, uint32_t length) {
    std::string s = good;
    const uint32_t end = at(s, entry) + length;
    for (int b = 0; b < 4; ++b)
      s[static_cast<std::size_t>(INDEX_POS + 4 * (entry + 1) + b)] = static_cast<char>(end >> (8 * b));
    return s;
  };
  constexpr int screen = 121;  // the category screen; a page for each category follows
  const std::string cases[] = {
      good.substr(0, 150),            // cut short
      spoiled(screen, 2),             // a category screen of one line
      spoiled(screen + 1, 8000),      // the first category's page past its end
      spoiled(screen + CATCOUNT, 2),  // the last category's page of one line
  };
  char dir[] = "/tmp/clc_data_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/datafile.vlm";
  setenv("VLM_DATA", dir, 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << cases[i];
    Outcome r = clc({"--units", "1", "m", "ft"});
    EXPECT_EQ(r.status, 1) << i;
    EXPECT_EQ(r.out, "") << i;
    EXPECT_EQ(r.err, "clc: " + path + ": the unit tables cannot be read from this data file\n") << i;
  }
  unsetenv("VLM_DATA");
  unlink(path.c_str());
  rmdir(dir);
}

TEST(ClcCommandLine, EveryListedUnitConvertsByItsNameAndBack) {
  // Each unit of each category to the category's first unit and back:
  // the names as listed are accepted, and the factors agree both ways.
  Outcome cats = clc({"--units", "--list"});
  ASSERT_EQ(cats.status, 0) << cats.err;
  EXPECT_EQ(lines(cats.out), 30);
  std::istringstream cl(cats.out);
  std::string line, there, back;
  std::vector<std::string> units;
  while (std::getline(cl, line)) {
    Outcome list = clc({"--units", "--list", line.substr(0, 2)});
    ASSERT_EQ(list.status, 0) << line;
    std::istringstream ul(list.out);
    std::string u, first;
    std::getline(ul, u);  // the heading
    while (std::getline(ul, u)) {
      // "  name<blanks to column 32>symbols": the name ends at two blanks.
      std::string name = u.substr(2, u.find("  ", 2) - 2);
      if (first.empty()) first = name;
      there += "1.5\t" + name + "\t" + first + "\n";
      units.push_back(name + "\t" + first);
    }
  }
  EXPECT_GT(units.size(), 250u);
  Outcome to = clc({"--units", "-"}, there);
  ASSERT_EQ(to.status, 0) << to.err;
  std::istringstream vals(to.out);
  for (const std::string& pair : units) {
    std::string v;
    std::getline(vals, v);
    const std::size_t tab = pair.find('\t');
    back += v + "\t" + pair.substr(tab + 1) + "\t" + pair.substr(0, tab) + "\n";
  }
  Outcome fro = clc({"--units", "-"}, back);
  ASSERT_EQ(fro.status, 0) << fro.err;
  std::istringstream got(fro.out);
  for (const std::string& pair : units) {
    std::string v;
    std::getline(got, v);
    EXPECT_NEAR(std::stod(v), 1.5, 1e-6) << pair;  // ten digits printed each way
  }
}

TEST(ClcCommandLine, SolveTakesAFormulaForAMolecularWeight) {
  Outcome f = clc({"--solve", "slt_molwt=NaCl", "slt_grams=58.4425", "sln_volml=1000"});
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_NE(f.out.find("sln_mlrty=1.0000"), std::string::npos) << f.out;
  EXPECT_NE(f.out.find("slt_molwt=58.442"), std::string::npos) << f.out;
  Outcome bad = clc({"--solve", "slt_molwt=Xx", "slt_grams=1"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("no element has the symbol \"Xx\""), std::string::npos) << bad.err;
  // Only molecular weights take formulas.
  EXPECT_EQ(clc({"--solve", "slt_grams=NaCl"}).status, 1);
}

TEST(ClcCommandLine, SolvePrintsEveryKnownInVariableOrder) {
  Outcome r = clc({"--solve", "slt_grams=58.44", "slt_molwt=58.44", "sln_volml=1000"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "sln_mlrty=1\nsln_volml=1000\nslt_molwt=58.44\nslt_grams=58.44\nslt_moles=1\n");
  EXPECT_EQ(r.err, "");

  // slt_pccon goes in and comes out in percent.
  r = clc({"--solve", "slt_pccon=25", "slt_grams=10"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "sln_grams=40\nslt_pccon=25\nslt_grams=10\nslv_grams=30\n");
}

TEST(ClcCommandLine, SolveReportsFloatingPointErrorsAfterTheResults) {
  Outcome r = clc({"--solve", "slt_pccon=100", "slv_grams=100"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "slt_pccon=100\nslv_grams=100\n");
  EXPECT_EQ(lines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("2 floating-point errors"), std::string::npos) << r.err;
}

TEST(ClcCommandLine, SolveFailsWhenAFormulaFailsOrNothingIsFound) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* why;  // in the line on standard error
  } cases[] = {
      {{"--solve", "slt_pccon=100", "slv_grams=100"}, 1, "floating-point error"},
      {{"--solve", "slt_grams=5"}, 1, "no other value"},
      {{"--solve", "sln_denst=1.2", "slt_valnc=2"}, 1, "no other value"},
      {{"--solve", "slt_grams=58.44", "slt_molwt=58.44"}, 0, ""},
  };
  for (const auto& c : cases) {
    Outcome r = clc(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    if (c.status) {
      EXPECT_EQ(lines(r.err), 1) << r.err;
      EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(ClcCommandLine, SolveRefusesBadKnowns) {
  const std::vector<std::vector<std::string>> cases = {
      {"--solve"},
      {"--solve", "slt_gram=5"},
      {"--solve", "SLT_GRAMS=5"},
      {"--solve", "slt_grams"},
      {"--solve", "slt_grams=abc"},
      {"--solve", "slt_grams=5g"},
      {"--solve", "slt_grams="},
      {"--solve", "slt_grams=1e999"},
      {"--solve", "slt_grams=0"},
      {"--solve", "slt_grams=-0.0"},
      {"--solve", "slt_grams=5", "slt_grams=6"},
      // No negative amounts, no parts above the whole: they gave negative
      // masses (slt_pccon=150 sln_grams=100 made slv_grams=-50).
      {"--solve", "sln_volml=1000", "sln_mlrty=-1"},
      {"--solve", "sln_grams=100", "slt_pccon=150"},
      {"--solve", "slt_moles=1", "slt_molfr=1.5"},
  };
  for (const auto& args : cases) {
    Outcome r = clc(args);
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_EQ(lines(r.err), 1) << args.back() << ": " << r.err;
  }
}

TEST(ClcCommandLine, HelpAndOtherStarts) {
  Outcome r = clc({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--mw", "--solve", "--help", "slt_pccon", "slv_moles", "--units", "--composition",
                           "CuSO4*5H2O", "CuSO4.5H2O", "decimal count"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  r = clc({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("clc (The Velmoran Scientist) ", 0), 0u) << r.out;

  // Without an option the interactive calculators start: their sessions
  // are in tests/screens/clc_test.cpp.
  r = clc({"--frobnicate"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("--frobnicate"), std::string::npos);
}
