// Property views of the periodic table.  The values come from the element
// records of the data file, read once per property and kept for the run.
#include "elements/propview.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "elements/eltable.h"
#include "elements/ptable.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/datafile.h"
#include "shared/input.h"
#include "kit/kit.h"
#include "shared/setup.h"
#include "shared/slots.h"

int propview = PROP_NONE;
double viewkelvin = 298.15;

namespace {
constexpr double STEP_K = 100;

struct PropInfo {
  int field;
  const char* name;  // legend text, with the unit
};
// Indexed by Property.
constexpr PropInfo kProps[PROP_COUNT] = {
    {0, ""},
    {133, "Electronegativity (Pauling)"},
    {126, "1st ionization energy, kJ/mol"},
    {141, "Atomic radius, pm"},
    {109, "Melting point, K"},
    {110, "Boiling point, K"},
    {113, "Density, g/cm3"},
    {93, "Year of discovery"},
    {0, ""},
};

struct Values {
  bool loaded = false;
  std::array<bool, NELEM + 1> has{};
  std::array<double, NELEM + 1> v{};
};
std::array<Values, PROP_COUNT> cache;
Values melt_cache, boil_cache;

// Reads one field of every element record.
void load(Values& out, int field) {
  out.loaded = true;
  std::FILE* f = std::fopen(datavlm.data(), "rb");
  if (!f) return;
  std::vector<char> page;
  for (int e = 1; e <= NELEM; ++e) {
    long from = static_cast<long>(idex[e]), to = static_cast<long>(idex[e + 1]);
    if (to <= from || to - from > 20000 || std::fseek(f, from, SEEK_SET) != 0) continue;
    page.resize(static_cast<size_t>(to - from));
    size_t n = std::fread(page.data(), 1, page.size(), f);
    for (size_t i = 0; i < n; ++i) page[i] = static_cast<char>(~static_cast<unsigned char>(page[i]));
    out.has[e] = record_value(std::string_view(page.data(), n), field, out.v[e]);
  }
  std::fclose(f);
}

const Values& values(int prop) {
  Values& v = cache[prop];
  if (!v.loaded) load(v, kProps[prop].field);
  return v;
}

// Colour or not: the scale is made of backgrounds where there are
// colours, of brightness and reverse video where there are none.
bool colourful() {
  int page, mode, cols;
  v_rcvs(&page, &mode, &cols);
  return mode != 7 && setup[SET_COLOURS] != 0;
}
// Backgrounds from cold to hot; the one the table itself uses is left
// out, so that a coloured cell never looks like a plain one.
constexpr uint8_t kColourSteps[] = {0x1F, 0x30, 0x20, 0x60, 0x4F, 0x5F, 0x70};
constexpr int COLOUR_STEPS = 6;
constexpr uint8_t kMonoScale[] = {0x0F, 0x70, 0x7F};
constexpr uint8_t kMonoState[] = {0, 0x07, 0x70, 0x0F};  // by State

int table_background() { return colour_bg(TABLE_COLOUR) & 7; }

std::array<uint8_t, COLOUR_STEPS> colour_scale() {
  std::array<uint8_t, COLOUR_STEPS> out{};
  size_t n = 0;
  for (uint8_t a : kColourSteps)
    if ((a >> 4) != table_background() && n < out.size()) out[n++] = a;
  return out;
}

// Solid grey, liquid blue, gas red (cyan and magenta on a table of that colour).
std::array<uint8_t, 4> colour_states() {
  int bg = table_background();
  return {0, static_cast<uint8_t>(bg == 7 ? 0x0F : 0x70), static_cast<uint8_t>(bg == 1 ? 0x30 : 0x1F),
          static_cast<uint8_t>(bg == 4 ? 0x5F : 0x4F)};
}

void paint_cell(int e, uint8_t attr) {
  WNDPTR w = wn[TABLE_SLOT];
  int r = grid[e][GROW], c = grid[e][GCOL];
  for (int i = 0; i < 3; ++i) {
    int cell = wn_readca(w, r, c + i);
    if (cell >= 0) wn_putca(w, r, c + i, cell & 0xFF, attr);
  }
}

// Writes text on the bottom row from column col; returns the next column.
int legend(int col, const char* text, int attr) {
  wn_putsa(wn[TABLE_SLOT], 24, col, text, attr);
  return col + static_cast<int>(std::strlen(text));
}

void number(char* buf, size_t size, double v) {
  if (v != 0 && std::fabs(v) < 0.01)
    std::snprintf(buf, size, "%.5f", v);
  else if (std::fabs(v) >= 100 || v == std::floor(v))
    std::snprintf(buf, size, "%.0f", v);
  else
    std::snprintf(buf, size, "%.3g", v);
}

void fill_property() {
  const Values& v = values(propview);
  bool any = false;
  double lo = 0, hi = 0;
  for (int e = 1; e <= NELEM; ++e) {
    if (!v.has[e]) continue;
    if (!any || v.v[e] < lo) lo = v.v[e];
    if (!any || v.v[e] > hi) hi = v.v[e];
    any = true;
  }
  bool colour = colourful();
  auto colours = colour_scale();
  const uint8_t* scale = colour ? colours.data() : kMonoScale;
  int steps = colour ? COLOUR_STEPS : static_cast<int>(sizeof kMonoScale);
  for (int e = 1; e <= NELEM; ++e)
    if (v.has[e]) paint_cell(e, scale[scale_step(v.v[e], lo, hi, steps)]);

  int hl = colour_attr(STATUS_COLOUR);
  wn_putsa(wn[TABLE_SLOT], 24, 0, std::string(80, ' ').c_str(), hl);
  int col = legend(1, kProps[propview].name, hl);
  char a[16], b[16];
  number(a, sizeof a, lo);
  number(b, sizeof b, hi);
  col = legend(col + 2, any ? a : "no values", hl);
  if (any) {
    ++col;
    for (int s = 0; s < steps; ++s) col = legend(col, colour ? "  " : "\xB0\xB0", scale[s]);
    col = legend(col + 1, b, hl);
  }
  legend(col + 2 < 54 ? 54 : col + 2, "Tab next  Esc plain", hl);
}

void fill_state() {
  const Values& m = values(PROP_MELT);
  const Values& b = values(PROP_BOIL);
  bool colour = colourful();
  auto states = colour_states();
  const uint8_t* look = colour ? states.data() : kMonoState;
  for (int e = 1; e <= NELEM; ++e) {
    State s = state_at(viewkelvin, m.has[e], m.v[e], b.has[e], b.v[e]);
    if (s != ST_UNKNOWN) paint_cell(e, look[s]);
  }
  int hl = colour_attr(STATUS_COLOUR);
  wn_putsa(wn[TABLE_SLOT], 24, 0, std::string(80, ' ').c_str(), hl);
  char t[48];
  // Hot temperatures without decimals, so that the legend keeps to its row.
  int decimals = viewkelvin < 10000 ? 2 : 0;
  std::snprintf(t, sizeof t, "At %.*f K (%.*f \xF8" "C):", decimals, viewkelvin, decimals, viewkelvin - 273.15);
  int col = legend(1, t, hl);
  col = legend(col + 1, " solid ", look[ST_SOLID]);
  col = legend(col + 1, " liquid ", look[ST_LIQUID]);
  col = legend(col + 1, " gas ", look[ST_GAS]);
  legend(col + 2 < 45 ? 45 : col + 2, "+ - 100 K  Tab type  Esc plain", hl);
}

// Back to the plain table or on to another view: the whole screen again.
void redraw_table() {
  closeall();
  ascreen();
  ascfill(0);
  cupdate(atom, 0);
}
}  // namespace

int property_field(int prop) { return prop > PROP_NONE && prop < PROP_COUNT ? kProps[prop].field : 0; }

bool record_value(std::string_view page, int field, double& value) {
  if (field < 91) return false;
  size_t line = static_cast<size_t>(field - 90), pos = 0;
  for (size_t k = 0; k < line; ++k) {
    size_t cr = page.find('\r', pos);
    if (cr == std::string_view::npos) return false;
    pos = cr + 1;
    if (pos < page.size() && page[pos] == '\n') ++pos;
  }
  size_t end = page.find('\r', pos);
  std::string text(page.substr(pos, end == std::string_view::npos ? page.size() - pos : end - pos));
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  if (!((*p >= '0' && *p <= '9') || ((*p == '-' || *p == '.') && p[1] >= '0' && p[1] <= '9'))) return false;
  char* stop = nullptr;
  double v = std::strtod(p, &stop);
  if (stop == p || !std::isfinite(v)) return false;
  value = v;
  return true;
}

State state_at(double kelvin, bool has_melt, double melt, bool has_boil, double boil) {
  if (has_melt && has_boil && boil < melt) return kelvin < boil ? ST_SOLID : ST_GAS;  // sublimes
  if (has_melt && kelvin < melt) return ST_SOLID;
  if (!has_boil) return ST_UNKNOWN;
  if (!has_melt && !(kelvin >= boil)) return ST_LIQUID;  // no solid at normal pressure (helium)
  return kelvin < boil ? ST_LIQUID : ST_GAS;
}

int scale_step(double v, double lo, double hi, int steps) {
  if (steps <= 1 || !(hi > lo)) return 0;
  int s = static_cast<int>((v - lo) / (hi - lo) * steps);
  return s < 0 ? 0 : s >= steps ? steps - 1 : s;
}

bool read_temperature(std::string_view text, double& kelvin) {
  std::string s(text);
  const char* p = s.c_str();
  while (*p == ' ') ++p;
  char* stop = nullptr;
  double v = std::strtod(p, &stop);
  if (stop == p || !std::isfinite(v)) return false;
  p = stop;
  while (*p == ' ') ++p;
  if (static_cast<unsigned char>(*p) == 0xF8) ++p;  // the degree sign
  bool celsius = false;
  if (*p == 'C' || *p == 'c') {
    celsius = true;
    ++p;
  } else if (*p == 'K' || *p == 'k') {
    ++p;
  }
  while (*p == ' ') ++p;
  if (*p) return false;
  if (celsius) v += 273.15;
  if (v < 0 || v > 100000) return false;
  kelvin = v;
  return true;
}

void propfill() {
  if (propview > PROP_NONE && propview < PROP_STATE)
    fill_property();
  else if (propview == PROP_STATE)
    fill_state();
}

bool asktemperature() {
  wn_do(ENTRY_SLOT, ENTRY_COLOUR, 1, 0, 1, 45, 30, 1);
  wn_puts(wn[ENTRY_SLOT], 0, 1, "TEMPERATURE (K or C): ");
  char entry[12] = {};
  wn_getsl(wn[ENTRY_SLOT], entry, 1, nullptr, 8);
  wn_undo(ENTRY_SLOT);
  if (!entry[0]) return false;
  double k;
  if (!read_temperature(entry, k)) {
    shrtbeep();
    return false;
  }
  viewkelvin = k;
  return true;
}

bool propkey(int key) {
  if (propview == PROP_NONE) return false;
  switch (key) {
    case K_ESC:
      propview = PROP_NONE;
      break;
    case K_TAB:
    case K_STAB:
      if (propview == PROP_STATE) {
        if (key == K_STAB || !asktemperature()) return true;
      } else if (key == K_TAB) {
        propview = propview >= PROP_YEAR ? PROP_EN : propview + 1;
      } else {
        propview = propview <= PROP_EN ? PROP_YEAR : propview - 1;
      }
      break;
    case K_PLUS:
    case K_MINUS:
      if (propview != PROP_STATE) return false;
      viewkelvin += key == K_PLUS ? STEP_K : -STEP_K;
      if (viewkelvin < 0) viewkelvin = 0;
      if (viewkelvin > 100000) viewkelvin = 100000;
      break;
    default:
      return false;
  }
  redraw_table();
  return true;
}
