// Sessions of the units converter: the category screen's keys and codes,
// conversions with exact factors, temperature offsets, subsections with a
// kept unit, H:M:S entry, swapping, the factor table and leaving.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "harness.h"

using screens::Sandbox;
using screens::Session;
using screens::Snap;

namespace {
// clc opened straight into the converter (hand-off code 5).
Session run_units(const Sandbox& box, const std::string& script) {
  return run_clc(box, 5, script);
}

// True when text shows an infinity or a NaN as printf writes them: the
// word inf or nan standing alone (not "nanometre").
bool notfinite(const std::string& text) {
  for (const char* word : {"inf", "nan"}) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
      const bool ends = at + 3 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at + 3]));
      if (starts && ends) return true;
    }
  }
  return false;
}

// The selected category's name is shown upper-cased.
bool selected(const Snap& s, const std::string& upper) { return s.contains(upper); }
}  // namespace

TEST(ClcUnits, CategoryScreenMovesAndCodes) {
  Sandbox box;
  // 0 AC; "l" "e": LE; "L" "X": beep, LE kept; "Q": nothing; Up from FQ
  // (10) wraps to MO (19); Left from DE (5) to TE (25); Right back to DE;
  // "-" from AC (0) to VF (29); "+" from 29 to 0.
  Session r = run_units(box, "@snap l e @snap L X @snap Q @snap F Q Up @snap D E Left @snap Right @snap "
                             "A C - @snap + @snap F2");
  ASSERT_GE(r.snaps.size(), 9u) << r.err;
  EXPECT_TRUE(selected(r.snaps[0], "ACCELERATION"));
  EXPECT_TRUE(r.snaps[0].contains("Rate of change of velocity"));
  EXPECT_TRUE(selected(r.snaps[1], "LENGTH"));
  EXPECT_EQ(r.snaps[1].at(17, 30, 2), " █");  // the marker two columns left of the name
  EXPECT_TRUE(selected(r.snaps[2], "LENGTH"));
  EXPECT_EQ(r.snaps[2].beeps, r.snaps[1].beeps + 1);
  EXPECT_EQ(r.snaps[2].at(17, 30, 2), " █");  // the marker comes back
  EXPECT_EQ(r.snaps[3].text, r.snaps[2].text);
  EXPECT_TRUE(selected(r.snaps[4], "MOMENTUM"));
  EXPECT_TRUE(selected(r.snaps[5], "TEMPERATURE"));
  EXPECT_TRUE(selected(r.snaps[6], "DENSITY"));
  EXPECT_TRUE(selected(r.snaps[7], "VOLUME FLOW"));
  EXPECT_TRUE(selected(r.snaps[8], "ACCELERATION"));
  EXPECT_EQ(box.read_byte(handoff(box)), 2);
}

TEST(ClcUnits, FirstLetterMarksItsCodes) {
  Sandbox box;
  Session r = run_units(box, "M @snap Esc @snap F2");
  ASSERT_GE(r.snaps.size(), 2u) << r.err;
  // MA MI MS MO: column 31, rows 19 to 22 (screen rows 20 to 23).
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(r.snaps[0].at(row, 30, 1), "?") << row;
  EXPECT_NE(r.snaps[0].at(14, 30, 1), "?");
  // Esc abandons the code and then leaves the converter.
  EXPECT_TRUE(r.snaps[1].row(6).find("ƒ4") != std::string::npos) << r.snaps[1].row(6);
}

TEST(ClcUnits, TemperatureThroughOffsets) {
  Sandbox box;
  // Celsius is the starting unit: 100 there, then Fahrenheit and kelvin.
  Session r = run_units(box, "T E Enter \"100\" Enter Down @snap Up Up @snap F8 @snap Esc Esc F2");
  ASSERT_GE(r.snaps.size(), 3u) << r.err;
  EXPECT_NE(r.snaps[0].row(12).find("212.0000"), std::string::npos) << r.snaps[0].row(12);
  EXPECT_NE(r.snaps[0].row(12).find("DEGREE FAHRENHEIT"), std::string::npos);
  EXPECT_NE(r.snaps[1].row(10).find("373.1500"), std::string::npos) << r.snaps[1].row(10);
  // F8: the conversions of 0 in the input unit (Celsius).
  EXPECT_NE(r.snaps[2].row(10).find("273.1500"), std::string::npos) << r.snaps[2].row(10);
  EXPECT_NE(r.snaps[2].row(12).find("32.0000"), std::string::npos) << r.snaps[2].row(12);
}

TEST(ClcUnits, ExactFactorsAndEntries) {
  const struct {
    const char* script;
    const char* expect;
  } cases[] = {
      // 1 atm in pascal: the atmosphere is unit 5 of pressure.
      {"P S Enter Down Down Down Down Down \"1\" Enter Up Up Up Up Up", "101325.000000"},
      // 1 in = 2.54 cm, through a kept unit from another subsection.
      {"L E Enter PgDn \"1\" Enter PgUp Down Down", "2.540000"},
      // A fraction typed: 3/4 kilometre in metres.
      {"L E Enter Down \"3/4\" Enter Up", "750.000000"},
      // 2 3/4 minutes, shown in hours as H:M:S.
      {"T I Enter Down Down \"2 3/4\" Enter Up Up", "0:02:45.00"},
      // An angle in D:M:S, converted to minutes of arc.
      {"A N Enter Enter \"12\" Enter \"30\" Enter \"15\" Enter Down Down", "750.250000"},
      // Big and small values in general notation.
      {"L E Enter PgDn PgDn \"1\" Enter PgUp PgUp", " 1.496e+11"},
      // The approximate dalton marks its conversions with "~" (here in carats).
      {"M A Enter Down Down Down Down Down Down \"1\" Enter Up", "~ 8.3027e-24"},
      // Typed values keep to their field: the metre kept into the
      // astronomical subsection in four decimals would run into the marker
      // and the name (1e20) or read 0 (1e-300); so would a tiny time typed
      // in seconds.
      {"L E Enter Enter \"1e20\" Enter PgDn PgDn Down", "│       1e+20     ->▐METRE"},
      {"L E Enter Enter \"1e-300\" Enter PgDn PgDn Down", "│      1e-300     ->▐METRE"},
      {"L E Enter Enter \"2.5\" Enter PgDn PgDn Down", "│   2.5000        ->▐METRE"},
      {"T I Enter Down Enter \"1e-6\" Enter Down", "│       1e-06     ->▐SECOND"},
      {"T I Enter Down Enter \"2.5\" Enter Down", "│  2.5000         ->▐SECOND"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    Session r = run_units(box, std::string(c.script) + " @snap F2");
    ASSERT_GE(r.snaps.size(), 1u) << r.err;
    EXPECT_TRUE(r.snaps[0].contains(c.expect)) << c.script << "\n" << [&] {
      std::string s;
      for (int i = 0; i < 25; ++i) s += r.snaps[0].row(i) + "\n";
      return s;
    }();
  }
}

TEST(ClcUnits, AngleShowsAsDegreesMinutesSeconds) {
  Sandbox box;
  Session r = run_units(box, "A N Enter Enter \"12\" Enter \"30\" Enter \"15\" Enter @snap F2");
  ASSERT_GE(r.snaps.size(), 1u) << r.err;
  EXPECT_TRUE(r.snaps[0].contains("12°30'15.0\"")) << r.snaps[0].row(8);
}

TEST(ClcUnits, ZeroEntrySwapAndLeaving) {
  Sandbox box;
  // A zero typed: nothing shown.  Then 2 m, highlight on km, F7: the km
  // value (0.002) becomes the input and the metre row shows 2 again.
  Session r = run_units(box, "L E Enter \"0\" Enter @snap \"2\" Enter Down @snap F7 @snap Esc @snap Esc @snap F2");
  ASSERT_GE(r.snaps.size(), 5u) << r.err;
  EXPECT_FALSE(r.snaps[0].contains("0.000000"));
  EXPECT_TRUE(r.snaps[1].contains("0.002000"));
  EXPECT_TRUE(r.snaps[2].contains("2.000000"));
  EXPECT_TRUE(r.snaps[2].contains("0.002000"));
  EXPECT_TRUE(r.snaps[3].contains("UNITS CONVERSION CALCULATOR"));  // back on the category screen
  EXPECT_TRUE(selected(r.snaps[3], "LENGTH"));                     // still selected
  EXPECT_FALSE(r.snaps[4].contains("UNITS CONVERSION CALCULATOR"));
  EXPECT_EQ(box.read_byte(handoff(box)), 2);
}

TEST(ClcUnits, ScalingDialog) {
  Sandbox box;
  Session r = run_units(box, "L E Enter \"10\" Enter F10 / \"4\" Enter @snap Enter @snap F10 * \"3\" Enter Esc @snap F2");
  ASSERT_GE(r.snaps.size(), 3u) << r.err;
  EXPECT_TRUE(r.snaps[0].contains("divided by"));
  EXPECT_TRUE(r.snaps[0].contains("2.500000"));
  EXPECT_TRUE(r.snaps[1].contains("2.500000"));  // the new input value
  EXPECT_FALSE(r.snaps[2].contains("7.500000"));  // Esc keeps 2.5
  EXPECT_TRUE(r.snaps[2].contains("2.500000"));
}

TEST(ClcUnits, ReportListsTheSubsection) {
  Sandbox box;
  Session r = run_units(box, "L E Enter \"1\" Enter A-F5 Down Enter @snap F2");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.snaps.size(), 1u);
  EXPECT_TRUE(r.snaps[0].contains("LENGTH"));  // the window stays after the report
  std::ifstream in(box.path("VELMORAN.DAT"), std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("Units Conversion Calculator"), std::string::npos) << file;
  EXPECT_NE(file.find("LENGTH"), std::string::npos) << file;
  EXPECT_NE(file.find("kilometre        0.001"), std::string::npos) << file;
  EXPECT_NE(file.find("centimetre          100"), std::string::npos) << file;
}

TEST(ClcUnits, CodeTypedInTheGuide) {
  Sandbox box;
  // Ctrl-F1 opens the guide's list of codes; the code typed there selects
  // the category when the guide ends.
  Session r = run_units(box, "C-F1 @snap L E @snap F2");
  ASSERT_GE(r.snaps.size(), 2u) << r.err;
  EXPECT_TRUE(r.snaps[0].contains("AC acceleration"));
  EXPECT_TRUE(selected(r.snaps[1], "LENGTH"));
  EXPECT_TRUE(r.snaps[1].contains("UNITS CONVERSION CALCULATOR"));
}

TEST(ClcUnits, FailedScalingShowsTheErrorAndKeepsTheValue) {
  // 10 metres scaled: the error stands where the result would (row 8 of the
  // dialog, screen row 23 from column 6), and Enter keeps 10.
  const struct {
    const char *value, *op, *by;
  } cases[] = {
      {"10", "/", "0"}, {"10", "*", "1e308"}, {"1e301", "*", "1e300"}, {"10", "/", "1e-320"}, {"1e-300", "*", "1e-300"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    const std::string script = std::string("L E Enter \"") + c.value + "\" Enter @snap F10 " + c.op + " \"" + c.by +
                               "\" Enter @snap Enter @snap F2";
    Session r = run_units(box, script);
    ASSERT_GE(r.snaps.size(), 3u) << r.err;
    const std::string before = r.snaps[0].at(9, 36, 14);  // the metre row's value
    EXPECT_EQ(r.snaps[1].at(22, 6, 6), "equals") << script;
    EXPECT_EQ(r.snaps[1].at(23, 6, 11), "MATH LIMIT!") << script << "\n" << r.snaps[1].row(23);
    EXPECT_GT(r.snaps[1].beeps, r.snaps[0].beeps) << script;
    EXPECT_EQ(r.snaps[2].at(9, 36, 14), before) << script;
  }
}

TEST(ClcUnits, ValuesBeyondRangeAreRefusedAndNeverShownAsInfinity) {
  Sandbox box;
  // 5 m, then 1e400 and -1e400 typed over it: each beeps and 5 stays; the
  // table of values and a report show no infinity either.
  Session r = run_units(box, "L E Enter \"5\" Enter @snap \"1e400\" Enter @snap \"-1e400\" Enter @snap F9 @snap Esc "
                             "F6 \"1e400\" Enter @snap A-F5 Down Enter F2");
  ASSERT_GE(r.snaps.size(), 5u) << r.err;
  const std::string five = r.snaps[0].at(9, 36, 14);
  EXPECT_NE(five.find("5.000000"), std::string::npos) << five;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(r.snaps[i].beeps, r.snaps[i - 1].beeps + 1) << i;
    EXPECT_EQ(r.snaps[i].at(9, 36, 14), five) << i;
  }
  for (const Snap& s : r.snaps)
    for (int row = 0; row < 25; ++row) EXPECT_FALSE(notfinite(s.row(row))) << s.row(row);
  // After F6 (cleared) a refused number leaves no value at all.
  EXPECT_FALSE(r.snaps[4].contains("000000"));
  const std::string file = screens::slurp(box.path("VELMORAN.DAT"));
  EXPECT_NE(file.find("Units Conversion Calculator"), std::string::npos);
  EXPECT_FALSE(notfinite(file)) << file;
}

TEST(ClcUnits, ReportShowsAFailedConversionAsTheError) {
  Sandbox box;
  // 1e300 m is beyond a double in picometres (and nanometres, ångströms).
  Session r = run_units(box, "L E Enter \"1e300\" Enter A-F5 Down Enter F2");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string file = screens::slurp(box.path("VELMORAN.DAT"));
  EXPECT_NE(file.find("kilometre       1e+297"), std::string::npos) << file;
  EXPECT_NE(file.find("picometre   MATH LIMIT!"), std::string::npos) << file;
  EXPECT_FALSE(notfinite(file)) << file;
}

TEST(ClcUnits, SwapRefusesAFailedConversion) {
  Sandbox box;
  // 1e300 m has no value in picometres: F7 there beeps and keeps the input.
  Session r = run_units(box, "L E Enter \"1e300\" Enter Up @snap F7 @snap F2");
  ASSERT_GE(r.snaps.size(), 2u) << r.err;
  EXPECT_EQ(r.snaps[0].at(16, 38, 11), "MATH LIMIT!");
  EXPECT_EQ(r.snaps[1].beeps, r.snaps[0].beeps + 1);
  EXPECT_EQ(r.snaps[1].at(9, 36, 14), r.snaps[0].at(9, 36, 14));  // 1e+300 in metres
  EXPECT_EQ(r.snaps[1].at(16, 38, 11), "MATH LIMIT!");
}

TEST(ClcUnits, HighlightedNamesUpperCaseCodePage437Letters) {
  Sandbox box;
  // Micrometre and ångström highlighted in the length box.
  Session r = run_units(box, "L E Enter Down Down Down Down @snap Down Down @snap F2");
  ASSERT_GE(r.snaps.size(), 2u) << r.err;
  EXPECT_TRUE(r.snaps[0].contains("MICROMETRE (µM)")) << r.snaps[0].row(13);
  EXPECT_TRUE(r.snaps[1].contains("ÅNGSTRÖM")) << r.snaps[1].row(15);
}
