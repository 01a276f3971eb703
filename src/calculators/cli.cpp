// clc's command-line calculations.  They open no screen: results go to
// standard output, one line each, and every input that fails gets one line
// on standard error.
#include "calculators/cli.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/converter.h"
#include "calculators/decimal.h"
#include "calculators/formulas.h"
#include "calculators/fptrap.h"
#include "calculators/parser.h"
#include "calculators/units.h"
#include "calculators/weights.h"
#include "kit/cp437.h"
#include "platform/platform.h"
#include "shared/datafile.h"

namespace clc {

namespace {

// ---- inputs ----

// The UTF-8 middle dot (U+00B7) becomes the hydrate point byte the parser
// knows; everything else stays as typed.
std::string formulatext(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB7') {
      s += HYDRATE_DOT;
      ++i;
    } else {
      s += text[i];
    }
  }
  return s;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Runs one on each input: the arguments in turn, and for "-" each
// non-blank line of standard input.  one gets the input and the prefix of
// its error messages; returns whether every input succeeded.
bool eachinput(int argc, char** argv, const std::function<bool(std::string_view, const std::string&)>& one) {
  bool ok = true;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "-") != 0) {
      if (!one(argv[i], "clc: ")) ok = false;
      continue;
    }
    char* line = nullptr;
    std::size_t cap = 0;
    long number = 0;
    ssize_t got;
    while ((got = ::getline(&line, &cap, stdin)) >= 0) {
      ++number;
      const std::string_view text = trimmed(std::string_view(line, static_cast<std::size_t>(got)));
      if (text.empty()) continue;
      if (!one(text, "clc: line " + std::to_string(number) + ": ")) ok = false;
    }
    std::free(line);
  }
  return ok;
}

bool flushed() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fputs("clc: cannot write the results\n", stderr);
  return false;
}

// A character of a message, shown as itself when printable.
std::string shown(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (c == HYDRATE_DOT) return "\"\xC2\xB7\"";
  if (u >= 32 && u < 127) return std::string("\"") + c + "\"";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

// ---- the unit tables of the data file ----

constexpr int CATS_ENTRY = 121;  // the category screen; the categories follow
constexpr int L_NAMES = 14;      // its lines with the category names
constexpr int NAMEPOS = 23;      // where a unit line's name starts
constexpr long PAGE_MAX = 7497;
constexpr uint8_t COMMENT_MARK = 0xF0;

struct unit {
  std::string name;                  // UTF-8, as the converter shows it
  std::vector<std::string> symbols;  // short forms
  int line = 0;                      // its unit line in the category page
  bool approx = false;
  // The name as compared (folded), and without its note in brackets and
  // the note alone ("micrometre" and "µm" of "micrometre (µm)").
  std::string fname, fbase, fnote;
};

struct category {
  std::string code, name;
  std::vector<std::string> lines;  // the page's unit lines (code page 437)
  std::vector<unit> units;
};

// Short symbols by category code and unit name.
struct symbolrow {
  const char* code;
  const char* name;
  const char* symbols;  // separated by blanks
};
constexpr symbolrow kSymbols[] = {
    {"AC", "metre per second²", "m/s2"}, {"AC", "gal (cm per second²)", "Gal"},
    {"AC", "foot per second²", "ft/s2"}, {"AC", "inch per second²", "in/s2"},
    {"AC", "standard gravity (gn)", "g0"},
    {"AA", "radian per second²", "rad/s2"}, {"AA", "degree per second²", "deg/s2"},
    {"AA", "revolution per second²", "rev/s2"}, {"AA", "revolution per minute²", "rev/min2"},
    {"AV", "radian per second", "rad/s"}, {"AV", "degree per second", "deg/s"},
    {"AV", "revolution per second", "rev/s rps"}, {"AV", "revolution per minute", "rev/min rpm"},
    {"AV", "radian per minute", "rad/min"}, {"AV", "radian per hour", "rad/h"},
    {"AV", "degree per minute", "deg/min"},
    {"AN", "degree (D:M:S)", "deg °"}, {"AN", "radian", "rad"}, {"AN", "minute of arc", "arcmin"},
    {"AN", "second of arc", "arcsec"}, {"AN", "revolution", "rev"}, {"AN", "milliradian", "mrad"},
    {"AR", "square metre", "m2"}, {"AR", "square centimetre", "cm2"}, {"AR", "square millimetre", "mm2"},
    {"AR", "square kilometre", "km2"}, {"AR", "hectare", "ha"}, {"AR", "barn", "b"},
    {"AR", "square inch", "in2"}, {"AR", "square foot", "ft2"}, {"AR", "square yard", "yd2"},
    {"AR", "acre", "ac"}, {"AR", "square mile", "mi2"}, {"AR", "circular mil", "cmil"},
    {"DE", "kilogram per cubic metre", "kg/m3"}, {"DE", "gram per cubic centimetre", "g/cm3"},
    {"DE", "gram per millilitre", "g/mL g/ml"}, {"DE", "gram per litre", "g/L g/l"},
    {"DE", "kilogram per litre", "kg/L kg/l"}, {"DE", "milligram per cubic cm", "mg/cm3"},
    {"DE", "pound per cubic foot", "lb/ft3"}, {"DE", "pound per cubic inch", "lb/in3"},
    {"DE", "pound per US gallon", "lb/gal"}, {"DE", "ounce per cubic inch", "oz/in3"},
    {"DV", "pascal second", "Pa.s"}, {"DV", "poise", "P"}, {"DV", "centipoise", "cP"},
    {"DV", "millipascal second", "mPa.s"},
    {"EA", "joule per mole", "J/mol"}, {"EA", "kilojoule per mole", "kJ/mol"},
    {"EA", "calorie per mole", "cal/mol"}, {"EA", "kilocalorie per mole", "kcal/mol"},
    {"EA", "electronvolt per particle", "eV"}, {"EA", "wavenumber (per cm)", "cm-1"},
    {"EW", "joule", "J"}, {"EW", "kilojoule", "kJ"}, {"EW", "megajoule", "MJ"},
    {"EW", "calorie (thermochemical)", "cal"}, {"EW", "calorie (international)", "cal_IT"},
    {"EW", "kilocalorie", "kcal"}, {"EW", "erg", "erg"}, {"EW", "watt hour", "Wh"},
    {"EW", "kilowatt hour", "kWh"}, {"EW", "litre atmosphere", "L.atm l.atm"},
    {"EW", "Btu (international)", "Btu BTU"}, {"EW", "foot pound-force", "ft.lbf"},
    {"EW", "horsepower hour", "hp.h"}, {"EW", "electronvolt", "eV"}, {"EW", "hartree", "Eh"},
    {"EW", "wavenumber (per cm)", "cm-1"},
    {"FO", "newton", "N"}, {"FO", "kilonewton", "kN"}, {"FO", "dyne", "dyn"}, {"FO", "kilogram-force", "kgf"},
    {"FO", "tonne-force", "tf"}, {"FO", "pound-force", "lbf"}, {"FO", "poundal", "pdl"},
    {"FO", "ounce-force", "ozf"},
    {"FQ", "hertz", "Hz"}, {"FQ", "kilohertz", "kHz"}, {"FQ", "megahertz", "MHz"}, {"FQ", "gigahertz", "GHz"},
    {"FQ", "per minute", "1/min"}, {"FQ", "per hour", "1/h"}, {"FQ", "radian per second", "rad/s"},
    {"IL", "lux", "lx"}, {"IL", "phot", "ph"}, {"IL", "footcandle", "fc"}, {"IL", "lumen per square cm", "lm/cm2"},
    {"KV", "square metre per second", "m2/s"}, {"KV", "stokes", "St"}, {"KV", "centistokes", "cSt"},
    {"KV", "square mm per second", "mm2/s"}, {"KV", "square foot per second", "ft2/s"},
    {"KV", "square inch per second", "in2/s"}, {"KV", "square foot per hour", "ft2/h"},
    {"LE", "metre", "m"}, {"LE", "kilometre", "km"}, {"LE", "centimetre", "cm"}, {"LE", "millimetre", "mm"},
    {"LE", "micrometre (µm)", "um"}, {"LE", "nanometre", "nm"}, {"LE", "ångström", "Å angstrom"},
    {"LE", "picometre", "pm"}, {"LE", "inch", "in"}, {"LE", "foot", "ft"}, {"LE", "yard", "yd"},
    {"LE", "mile", "mi"}, {"LE", "nautical mile", "nmi"}, {"LE", "astronomical unit", "au AU"},
    {"LE", "light year", "ly"}, {"LE", "parsec", "pc"}, {"LE", "bohr radius", "a0"},
    {"LU", "candela per square metre", "cd/m2"}, {"LU", "stilb (cd per cm²)", "sb"},
    {"LU", "candela per square inch", "cd/in2"}, {"LU", "candela per square foot", "cd/ft2"},
    {"LU", "footlambert", "fL"}, {"LU", "apostilb", "asb"},
    {"LI", "candela", "cd"}, {"LI", "millicandela", "mcd"}, {"LI", "kilocandela", "kcd"},
    {"LI", "lumen per steradian", "lm/sr"},
    {"MA", "kilogram", "kg"}, {"MA", "gram", "g"}, {"MA", "milligram", "mg"}, {"MA", "microgram", "ug µg"},
    {"MA", "tonne", "t"}, {"MA", "carat", "ct"}, {"MA", "dalton (atomic mass unit)", "Da u amu"},
    {"MA", "pound", "lb"}, {"MA", "ounce", "oz"}, {"MA", "grain", "gr"}, {"MA", "stone", "st"},
    {"MA", "troy ounce", "ozt"}, {"MA", "pennyweight", "dwt"},
    {"MI", "kilogram metre²", "kg.m2"}, {"MI", "gram centimetre²", "g.cm2"}, {"MI", "pound foot²", "lb.ft2"},
    {"MI", "pound inch²", "lb.in2"},
    {"MS", "kilogram per second", "kg/s"}, {"MS", "kilogram per minute", "kg/min"},
    {"MS", "kilogram per hour", "kg/h"}, {"MS", "gram per second", "g/s"}, {"MS", "gram per minute", "g/min"},
    {"MS", "tonne per hour", "t/h"}, {"MS", "pound per second", "lb/s"}, {"MS", "pound per minute", "lb/min"},
    {"MS", "pound per hour", "lb/h"},
    {"MO", "kilogram metre/second", "kg.m/s"}, {"MO", "newton second", "N.s"},
    {"MO", "gram centimetre/second", "g.cm/s"}, {"MO", "dyne second", "dyn.s"}, {"MO", "pound-force second", "lbf.s"},
    {"PO", "watt", "W"}, {"PO", "kilowatt", "kW"}, {"PO", "megawatt", "MW"}, {"PO", "milliwatt", "mW"},
    {"PO", "horsepower (mechanical)", "hp"}, {"PO", "horsepower (metric)", "PS"}, {"PO", "erg per second", "erg/s"},
    {"PO", "Btu per hour", "Btu/h"}, {"PO", "calorie per second", "cal/s"}, {"PO", "kilocalorie per hour", "kcal/h"},
    {"PS", "pascal", "Pa"}, {"PS", "kilopascal", "kPa"}, {"PS", "megapascal", "MPa"}, {"PS", "bar", "bar"},
    {"PS", "millibar", "mbar"}, {"PS", "atmosphere (standard)", "atm"}, {"PS", "torr", "Torr"},
    {"PS", "millimetre of mercury", "mmHg"}, {"PS", "kilogram-force per cm²", "kgf/cm2"},
    {"PS", "dyne per square cm", "dyn/cm2"}, {"PS", "millimetre of water", "mmH2O"},
    {"PS", "pound-force per inch²", "psi"}, {"PS", "pound-force per foot²", "psf"},
    {"PS", "inch of mercury", "inHg"}, {"PS", "inch of water", "inH2O"},
    {"SA", "mole", "mol"}, {"SA", "millimole", "mmol"}, {"SA", "micromole", "umol µmol"},
    {"SA", "kilomole", "kmol"}, {"SA", "pound-mole", "lbmol"},
    {"SV", "cubic metre per kilogram", "m3/kg"}, {"SV", "litre per kilogram", "L/kg l/kg"},
    {"SV", "cubic cm per gram", "cm3/g"}, {"SV", "millilitre per gram", "mL/g ml/g"},
    {"SV", "cubic foot per pound", "ft3/lb"}, {"SV", "cubic inch per pound", "in3/lb"},
    {"SV", "US gallon per pound", "gal/lb"},
    {"ST", "newton per metre", "N/m"}, {"ST", "millinewton per metre", "mN/m"},
    {"ST", "dyne per centimetre", "dyn/cm"}, {"ST", "erg per square cm", "erg/cm2"},
    {"ST", "gram-force per cm", "gf/cm"}, {"ST", "pound-force per inch", "lbf/in"},
    {"ST", "pound-force per foot", "lbf/ft"},
    {"TE", "kelvin", "K"}, {"TE", "degree Celsius", "degC °C C"}, {"TE", "degree Fahrenheit", "degF °F F"},
    {"TE", "degree Rankine", "degR °R R"},
    {"TI", "hour (H:M:S)", "h hr"}, {"TI", "second", "s sec"}, {"TI", "minute", "min"},
    {"TI", "millisecond", "ms"}, {"TI", "microsecond", "us µs"}, {"TI", "nanosecond", "ns"},
    {"TI", "day", "d"}, {"TI", "week", "wk"}, {"TI", "year (365 days)", "yr"},
    {"VE", "metre per second", "m/s"}, {"VE", "kilometre per hour", "km/h kph"},
    {"VE", "centimetre per second", "cm/s"}, {"VE", "foot per second", "ft/s"},
    {"VE", "foot per minute", "ft/min"}, {"VE", "inch per second", "in/s"}, {"VE", "mile per hour", "mph mi/h"},
    {"VE", "knot", "kn kt"}, {"VE", "speed of light", "c"},
    {"VO", "cubic metre", "m3"}, {"VO", "litre", "L l"}, {"VO", "millilitre", "mL ml"},
    {"VO", "cubic centimetre", "cm3 cc"}, {"VO", "microlitre", "uL µL ul"}, {"VO", "hectolitre", "hL"},
    {"VO", "cubic millimetre", "mm3"}, {"VO", "US gallon", "gal"}, {"VO", "US quart", "qt"},
    {"VO", "US pint", "pt"}, {"VO", "US cup", "cup"}, {"VO", "US fluid ounce", "floz"},
    {"VO", "US tablespoon", "tbsp"}, {"VO", "US teaspoon", "tsp"}, {"VO", "barrel (oil)", "bbl"},
    {"VO", "cubic inch", "in3"}, {"VO", "cubic foot", "ft3"}, {"VO", "cubic yard", "yd3"},
    {"VO", "imperial gallon", "impgal"},
    {"VF", "cubic metre per second", "m3/s"}, {"VF", "cubic metre per hour", "m3/h"},
    {"VF", "litre per second", "L/s"}, {"VF", "litre per minute", "L/min"},
    {"VF", "millilitre per minute", "mL/min"}, {"VF", "cubic foot per second", "ft3/s cfs"},
    {"VF", "cubic foot per minute", "ft3/min cfm"}, {"VF", "US gallon per minute", "gal/min gpm"},
    {"VF", "US gallon per hour", "gal/h"},
};

std::string utf8of(std::string_view cp437) {
  std::string s;
  for (char c : cp437) s += cp437::utf8(cp437::to_unicode(static_cast<uint8_t>(c)));
  return s;
}

// A unit name as it is compared: lower case, superscript digits as digits,
// µ as u, å as a, runs of blanks as one.
std::string folded(std::string_view utf8) {
  std::string s;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = cp437::next_utf8(utf8, pos);
    if (!cp) continue;
    char32_t c = *cp;
    if (c == U'²') c = '2';
    if (c == U'³') c = '3';
    if (c == U'µ' || c == U'μ') c = 'u';
    if (c == U'å' || c == U'Å') c = 'a';
    if (c == '\t') c = ' ';
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
    s += cp437::utf8(c);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The short symbols listed for the unit name of category code.
std::vector<std::string> symbolsof(const std::string& code, const std::string& name) {
  std::vector<std::string> symbols;
  for (const symbolrow& r : kSymbols) {
    if (code != r.code || name != r.name) continue;
    std::string_view all = r.symbols;
    while (!all.empty()) {
      const std::size_t sp = all.find(' ');
      symbols.emplace_back(all.substr(0, sp));
      all = sp == std::string_view::npos ? std::string_view() : all.substr(sp + 1);
    }
  }
  return symbols;
}

// The unit of line l, line k of the page of category code: its name as
// shown and as compared, and its short symbols.
unit unitofline(const std::string& code, const std::string& l, std::size_t k) {
  unit u;
  u.name = utf8of(l.substr(NAMEPOS));
  while (!u.name.empty() && u.name.back() == ' ') u.name.pop_back();
  u.line = static_cast<int>(k);
  u.approx = readunitline(l).approx != 0;
  u.fname = folded(u.name);
  if (const std::size_t open = u.name.find(" ("); open != std::string::npos && u.name.back() == ')') {
    const std::string_view name = u.name;
    u.fbase = folded(name.substr(0, open));
    u.fnote = folded(name.substr(open + 2, name.size() - open - 3));
  }
  u.symbols = symbolsof(code, u.name);
  return u;
}

// The data file's unit tables, read once.
class unittables {
 public:
  // False, with a message on standard error, when there is no usable data
  // file.
  bool load();
  const std::vector<category>& cats() const { return cats_; }
  // The unit of category c that text names, or -1.
  int find(int c, std::string_view text) const;

 private:
  std::optional<std::vector<std::string>> page(int entry);
  // Category c: its name from the category screen, its unit lines and
  // units from its page; nothing when the page cannot be read.
  std::optional<category> readcategory(int c, const std::vector<std::string>& screen);
  std::FILE* f_ = nullptr;
  std::array<uint32_t, NINDEX> index_{};
  std::vector<category> cats_;
};

std::optional<std::vector<std::string>> unittables::page(int entry) {
  const long from = static_cast<long>(index_[entry]), len = static_cast<long>(index_[entry + 1]) - from;
  if (len <= 0 || len > PAGE_MAX || std::fseek(f_, from, SEEK_SET) != 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(len), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), f_) != bytes.size()) return std::nullopt;
  for (char& c : bytes) c = static_cast<char>(~static_cast<uint8_t>(c));
  // Lines end in CR LF; line 0 is the page's header, as the reader has it.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = bytes.find('\r', start);
    lines.push_back(bytes.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::optional<category> unittables::readcategory(int c, const std::vector<std::string>& screen) {
  category cat;
  cat.code = {static_cast<char>(vgrid[c][2]), static_cast<char>(vgrid[c][3])};
  const std::string& n = screen[1 + L_NAMES + c];
  cat.name = n.size() > 6 ? utf8of(n.substr(6)) : "";
  const auto lines = page(CATS_ENTRY + 1 + c);
  if (!lines || lines->size() < 2) return std::nullopt;
  // The unit lines run to the comment marker; temperature lines hold the
  // offsets of its four scales, then their factors.
  for (std::size_t k = 1; k < lines->size() && k <= MAXUNITLINES; ++k) {
    if (!(*lines)[k].empty() && static_cast<uint8_t>((*lines)[k][0]) == COMMENT_MARK) break;
    cat.lines.push_back((*lines)[k]);
  }
  std::size_t count = cat.lines.size();
  if (c == TEMPCAT) count /= 2;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& l = cat.lines[k];
    if (l.size() <= static_cast<std::size_t>(NAMEPOS)) continue;  // a subsection marker
    cat.units.push_back(unitofline(cat.code, l, k));
  }
  return cat;
}

bool unittables::load() {
  if (!cats_.empty()) return true;  // read already
  std::vector<std::string> looked;
  const std::string path = platform::find_data("datafile.vlm", &looked);
  if (path.empty()) {
    std::fputs("clc: datafile.vlm, which holds the unit tables, not found; looked in:\n", stderr);
    for (const std::string& p : looked) std::fprintf(stderr, "  %s\n", p.c_str());
    return false;
  }
  // The index and the edition are checked without a window; the pages are
  // then read from the same file.
  bool ok = datafault(path, &index_).empty();
  if (ok) f_ = std::fopen(path.c_str(), "rb");
  ok = ok && f_ != nullptr;
  const auto screen = ok ? page(CATS_ENTRY) : std::nullopt;
  ok = ok && screen && screen->size() > static_cast<std::size_t>(L_NAMES + CATCOUNT);
  for (int c = 0; ok && c < CATCOUNT; ++c) {
    std::optional<category> cat = readcategory(c, *screen);
    ok = cat.has_value();
    if (ok) cats_.push_back(std::move(*cat));
  }
  if (f_) std::fclose(f_);
  f_ = nullptr;
  if (!ok) std::fprintf(stderr, "clc: %s: the unit tables cannot be read from this data file\n", path.c_str());
  return ok;
}

int unittables::find(int c, std::string_view text) const {
  const category& cat = cats_[static_cast<std::size_t>(c)];
  // A symbol as written, then the name in any case, then the name without
  // its note in brackets or the note alone ("micrometre", "µm"), when only
  // one unit of the category has it.
  for (std::size_t k = 0; k < cat.units.size(); ++k)
    for (const std::string& s : cat.units[k].symbols)
      if (s == text) return static_cast<int>(k);
  const std::string want = folded(text);
  if (want.empty()) return -1;
  for (std::size_t k = 0; k < cat.units.size(); ++k)
    if (cat.units[k].fname == want) return static_cast<int>(k);
  int found = -1, matches = 0;
  for (std::size_t k = 0; k < cat.units.size(); ++k) {
    const unit& u = cat.units[k];
    if (!u.fbase.empty() && (u.fbase == want || u.fnote == want)) {
      found = static_cast<int>(k);
      ++matches;
    }
  }
  return matches == 1 ? found : -1;
}

unittables& tables() {
  static unittables t;
  return t;
}

// Converts value from unit a to unit b of category c.
bool convertvalue(int c, int a, int b, double value, double* out) {
  const category& cat = tables().cats()[static_cast<std::size_t>(c)];
  std::vector<std::string_view> lines(cat.lines.begin(), cat.lines.end());
  get_data(lines);
  section = c;
  offseter = 0;
  inval = value;
  getoutval(cat.units[static_cast<std::size_t>(b)].line, cat.units[static_cast<std::size_t>(a)].line, out);
  return badmath == 0;
}

// A value: a decimal number, or a fraction such as 3/4.
bool readvalue(std::string_view text, double* out) {
  if (exactnum(text, out)) return true;
  const std::size_t slash = text.find('/');
  double num = 0, den = 0;
  if (slash == std::string_view::npos || !exactnum(text.substr(0, slash), &num) ||
      !exactnum(text.substr(slash + 1), &den) || den == 0)
    return false;
  *out = num / den;
  return true;
}

// One conversion; false with a message on standard error when it fails.
bool convertone(std::string_view value, std::string_view from, std::string_view to, const std::string& prefix,
                bool quiet, int* cat = nullptr, double* result = nullptr) {
  double v = 0;
  if (!readvalue(value, &v)) {
    if (!quiet)
      std::fprintf(stderr, "%s\"%.*s\" is not a number\n", prefix.c_str(), static_cast<int>(value.size()),
                   value.data());
    return false;
  }
  const auto& cats = tables().cats();
  int fromcat = -1, tocat = -1;
  for (int c = 0; c < static_cast<int>(cats.size()); ++c) {
    const int a = tables().find(c, from), b = tables().find(c, to);
    if (a >= 0 && fromcat < 0) fromcat = c;
    if (b >= 0 && tocat < 0) tocat = c;
    if (a < 0 || b < 0) continue;
    double out = 0;
    if (!convertvalue(c, a, b, v, &out)) {
      if (!quiet) std::fprintf(stderr, "%sthe conversion overflows, underflows or divides by zero\n", prefix.c_str());
      return false;
    }
    if (cat) *cat = c;
    if (result) *result = out;
    if (!quiet) std::printf("%.10g\n", out);
    return true;
  }
  if (quiet) return false;
  auto unknown = [&](std::string_view u) {
    std::fprintf(stderr, "%sunknown unit \"%.*s\" (clc --units --list shows the units)\n", prefix.c_str(),
                 static_cast<int>(u.size()), u.data());
  };
  if (fromcat < 0)
    unknown(from);
  else if (tocat < 0)
    unknown(to);
  else
    std::fprintf(stderr, "%s\"%.*s\" (%s) and \"%.*s\" (%s) are units of different categories\n", prefix.c_str(),
                 static_cast<int>(from.size()), from.data(), cats[static_cast<std::size_t>(fromcat)].name.c_str(),
                 static_cast<int>(to.size()), to.data(), cats[static_cast<std::size_t>(tocat)].name.c_str());
  return false;
}

// One line "VALUE FROM TO": a tab may part the three; else FROM ends at
// the one blank after which both units are known.
bool convertline(std::string_view line, const std::string& prefix) {
  std::vector<std::string_view> fields;
  const char* seps = line.find('\t') != std::string_view::npos ? "\t" : " ";
  for (std::size_t at = 0; at <= line.size();) {
    std::size_t end = line.find_first_of(seps, at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) fields.push_back(trimmed(line.substr(at, end - at)));
    at = end + 1;
  }
  if (seps[0] == '\t' && fields.size() == 3) return convertone(fields[0], fields[1], fields[2], prefix, false);
  if (fields.size() < 3) {
    std::fprintf(stderr, "%sa line needs a value and two units\n", prefix.c_str());
    return false;
  }
  auto join = [&](std::size_t a, std::size_t b) {
    return std::string(line.substr(static_cast<std::size_t>(fields[a].data() - line.data()),
                                   static_cast<std::size_t>(fields[b].data() + fields[b].size() - fields[a].data())));
  };
  std::size_t split = 0;
  int splits = 0;
  for (std::size_t j = 1; j + 1 < fields.size(); ++j)
    if (convertone(fields[0], join(1, j), join(j + 1, fields.size() - 1), prefix, true)) split = j, ++splits;
  if (splits == 1) return convertone(fields[0], join(1, split), join(split + 1, fields.size() - 1), prefix, false);
  if (splits > 1) {
    std::fprintf(stderr, "%scannot tell where the first unit ends: part the fields with tabs\n", prefix.c_str());
    return false;
  }
  // No reading works: report the plainest one (first word against the rest).
  return convertone(fields[0], fields[1], join(2, fields.size() - 1), prefix, false);
}

int listunits(int argc, char** argv) {
  const auto& cats = tables().cats();
  if (argc == 0) {
    for (const category& c : cats) std::printf("%s  %s\n", c.code.c_str(), c.name.c_str());
    return flushed() ? 0 : 1;
  }
  if (argc > 1) {
    std::fputs("clc: --units --list takes at most one category\n", stderr);
    return 1;
  }
  const std::string want = folded(argv[0]);
  for (const category& c : cats) {
    if (folded(c.code) != want && folded(c.name) != want) continue;
    std::printf("%s (%s)\n", c.name.c_str(), c.code.c_str());
    for (const unit& u : c.units) {
      std::string syms;
      for (const std::string& s : u.symbols) syms += (syms.empty() ? "" : ", ") + s;
      // Pad by characters, not bytes: names hold ², µ and å.
      std::size_t width = 0, pos = 0;
      while (pos < u.name.size()) cp437::next_utf8(u.name, pos), ++width;
      std::printf("  %s%*s %s%s\n", u.name.c_str(), static_cast<int>(width < 30 ? 30 - width : 0), "", syms.c_str(),
                  u.approx ? (syms.empty() ? "(approximate factor)" : "  (approximate factor)") : "");
    }
    return flushed() ? 0 : 1;
  }
  std::fprintf(stderr, "clc: no unit category \"%s\" (clc --units --list shows them)\n", argv[0]);
  return 1;
}

// ---- composition ----

void composition(std::string_view typed, std::string_view text, float weight) {
  atomcounts atoms{};
  parse(text, nullptr, &atoms);
  // Elements in the order the formula first names them.
  std::vector<int> order;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 'A' || text[i] > 'Z') continue;
    for (int e = 1; e < NEL; ++e) {
      const std::size_t len = std::strlen(el[e]->sym);
      if (text.substr(i, len) != el[e]->sym || (i + len < text.size() && text[i + len] >= 'a' && text[i + len] <= 'z'))
        continue;
      bool seen = false;
      for (int o : order) seen = seen || o == e;
      if (!seen && atoms[e] > 0) order.push_back(e);
    }
  }
  double sum = 0;
  for (int e : order) sum += atoms[e] * el[e]->wt;
  std::printf("%.*s %0.4f\n", static_cast<int>(typed.size()), typed.data(), static_cast<double>(weight));
  for (int e : order) {
    const double mass = atoms[e] * el[e]->wt;
    std::printf("  %-3s %8.4g %10.4f %8.3f %%\n", el[e]->sym, atoms[e], mass, sum > 0 ? 100 * mass / sum : 0.0);
  }
}

}  // namespace

std::string formulaerror(std::string_view typed, float* weight) {
  const std::string owned = formulatext(typed);
  const std::string_view text = owned;
  std::size_t pos = 0;
  switch (fieldcheck(text, &pos)) {
    case fielderr::character:
      return "the character " + shown(text[pos]) + " at position " + std::to_string(pos + 1) +
             " cannot stand in a formula";
    case fielderr::length:
      return "longer than " + std::to_string(FIELDMAX) + " characters";
    case fielderr::digits:
      return "more than " + std::to_string(DIGITRUN) + " digits or points in a row at position " +
             std::to_string(pos + 1);
    case fielderr::none:
      break;
  }
  if (text.empty()) return "the formula is empty";
  parseinfo info;
  *weight = parse(text, &info);
  const std::string at = " at position " + std::to_string(info.firstpos + 1);
  switch (info.first) {
    case perr::symbol: {
      std::size_t end = info.firstpos + 1;
      while (end < text.size() && end < info.firstpos + 3 && text[end] >= 'a' && text[end] <= 'z') ++end;
      return "no element has the symbol \"" + std::string(text.substr(info.firstpos, end - info.firstpos)) + "\"" +
             at;
    }
    case perr::lowercase:
      return "the lower-case letter " + shown(text[info.firstpos]) + at + " does not continue an element symbol";
    case perr::zerocount:
      return "the count" + at + " is zero";
    case perr::bracket:
      return "the bracket " + shown(text[info.firstpos]) + at + " cannot stand there";
    case perr::open:
      return "a bracket is left open";
    case perr::hydrate:
      return "the hydrate point" + at + " must stand between two parts, outside brackets (CuSO4*5H2O)";
    case perr::none:
      break;
  }
  if (*weight == 0) return "it contains no element";
  return {};
}

int mwcommand(int argc, char** argv) {
  bool comp = false;
  if (argc > 0 && std::strcmp(argv[0], "--composition") == 0) comp = true, --argc, ++argv;
  if (argc == 0) {
    std::fputs("clc: --mw needs a formula, or - to read formulas from standard input (see clc --help)\n", stderr);
    return 1;
  }
  bool first = true;
  const bool ok = eachinput(argc, argv, [&](std::string_view input, const std::string& prefix) {
    float weight = 0;
    const std::string why = formulaerror(input, &weight);
    if (!why.empty()) {
      std::fprintf(stderr, "%serror in formula \"%.*s\": %s\n", prefix.c_str(), static_cast<int>(input.size()),
                   input.data(), why.c_str());
      return false;
    }
    if (comp) {
      if (!first) std::putchar('\n');
      composition(input, formulatext(input), weight);
    } else {
      std::printf("%0.4f\n", static_cast<double>(weight));
    }
    first = false;
    return true;
  });
  return flushed() && ok ? 0 : 1;
}

int unitscommand(int argc, char** argv) {
  catcherbeep = nullptr;  // failures are reported per input, not beeped
  const bool list = argc > 0 && std::strcmp(argv[0], "--list") == 0;
  if (argc == 0) {
    std::fputs("clc: --units needs VALUE FROM TO, - or --list (see clc --help)\n", stderr);
    return 1;
  }
  if (!tables().load()) return 1;
  if (list) return listunits(argc - 1, argv + 1);
  bool ok = true;
  for (int i = 0; i < argc;) {
    if (std::strcmp(argv[i], "-") == 0) {
      char* dash[] = {argv[i]};
      if (!eachinput(1, dash, [](std::string_view line, const std::string& prefix) {
            return convertline(line, prefix);
          }))
        ok = false;
      ++i;
      continue;
    }
    if (i + 2 >= argc) {
      std::fputs("clc: --units takes its arguments three at a time: VALUE FROM TO\n", stderr);
      return 1;
    }
    if (!convertone(argv[i], argv[i + 1], argv[i + 2], "clc: ", false)) ok = false;
    i += 3;
  }
  return flushed() && ok ? 0 : 1;
}

std::vector<std::string> unitsymbolfaults() {
  std::vector<std::string> faults;
  if (!tables().load()) return {"no unit tables"};
  for (const symbolrow& r : kSymbols) {
    bool found = false;
    for (const category& c : tables().cats())
      for (const unit& u : c.units) found = found || (c.code == r.code && u.name == r.name);
    if (!found) faults.push_back(std::string(r.code) + " " + r.name + ": no such unit");
  }
  for (const category& c : tables().cats())
    for (std::size_t a = 0; a < c.units.size(); ++a)
      for (const std::string& s : c.units[a].symbols)
        for (std::size_t b = a + 1; b < c.units.size(); ++b)
          for (const std::string& t : c.units[b].symbols)
            if (s == t) faults.push_back(c.code + " " + s + ": two units");
  return faults;
}

bool solvevalue(int v, std::string_view text, double* out, std::string* why) {
  if (exactnum(text, out)) return true;
  const bool weight = v == symindex("slt_molwt") || v == symindex("slv_molwt");
  if (weight && !text.empty() && (text[0] == '(' || text[0] == '[' || (text[0] >= 'A' && text[0] <= 'Z'))) {
    float w = 0;
    const std::string e = formulaerror(text, &w);
    if (e.empty()) {
      *out = w;
      return true;
    }
    *why = "error in formula \"" + std::string(text) + "\": " + e;
    return false;
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "\"%.*s\" is not a number%s", static_cast<int>(text.size() < 100 ? text.size() : 100),
                text.data(), weight ? " or a formula" : "");
  *why = buf;
  return false;
}

}  // namespace clc
