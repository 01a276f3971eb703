// The units converter: the category screen, the conversion window of one
// category with its unit marks, value display and tables, and its report.
#include "calculators/converter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/calcmenu.h"
#include "calculators/calcpage.h"
#include "calculators/cnvaids.h"
#include "calculators/decimal.h"
#include "calculators/fptrap.h"
#include "calculators/numbers.h"
#include "calculators/units.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/export.h"
#include "shared/guide.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/slots.h"
#include "shared/texstr.h"

using clc::cdat;
using clc::comment;
using clc::count;
using clc::inval;
using clc::lastline;
using clc::offseter;
using clc::section;

const std::array<std::array<uint8_t, 4>, CATCOUNT> vgrid = {{
    {13, 5, 'A', 'C'},  {14, 5, 'A', 'A'},  {15, 5, 'A', 'V'},  {16, 5, 'A', 'N'},  {17, 5, 'A', 'R'},
    {18, 5, 'D', 'E'},  {19, 5, 'D', 'V'},  {20, 5, 'E', 'A'},  {21, 5, 'E', 'W'},  {22, 5, 'F', 'O'},
    {13, 31, 'F', 'Q'}, {14, 31, 'I', 'L'}, {15, 31, 'K', 'V'}, {16, 31, 'L', 'E'}, {17, 31, 'L', 'U'},
    {18, 31, 'L', 'I'}, {19, 31, 'M', 'A'}, {20, 31, 'M', 'I'}, {21, 31, 'M', 'S'}, {22, 31, 'M', 'O'},
    {13, 56, 'P', 'O'}, {14, 56, 'P', 'S'}, {15, 56, 'S', 'A'}, {16, 56, 'S', 'V'}, {17, 56, 'S', 'T'},
    {18, 56, 'T', 'E'}, {19, 56, 'T', 'I'}, {20, 56, 'V', 'E'}, {21, 56, 'V', 'O'}, {22, 56, 'V', 'F'},
}};
std::array<char, 80> cstr{};

namespace {
[[maybe_unused]] int catcount = CATCOUNT;
// 0 no value shown, 1 a value and its conversion shown, 5 compute only.
int stage = 0;
// 0, or 1 + the line index of the unit carried over from another subsection.
int keeper = 0;
double keepinval = 0;
// Value column and first unit row of the unit box.
int xloc = 34, yloc = 1;
constexpr int CAT_SLOT = 5, CNV_SLOT = 7;
// Colour indices: the category window and its selected category, the
// conversion window and its unit names.
constexpr int CAT_COLOUR = 59, CAT_SEL_COLOUR = 60, CNV_COLOUR = 61, UNIT_COLOUR = 62;
constexpr int K_SHOW = 400, K_REDRAWHI = 401;  // internal: show the conversion, redraw the highlight
constexpr int MAXSHOWN = 23;
constexpr int NAMEPOS = 23;  // where a unit line's name starts

// Lines of page 121.
constexpr int L_TITLE = 0, L_NAMES = 14, L_CLEAR = 44, L_ABOUT = 45, L_WINDOW = 76;

int markattr = 0, selattr = 0;
int category = 0;  // category of the open conversion window
int nshown = 0;    // units in the box

const char* catname(int i) {
  const char* s = calcline(L_NAMES + i);
  return std::strlen(s) >= 6 ? s + 6 : "";
}

const char* upper(const char* s) {
  char tmp[80];
  std::snprintf(tmp, sizeof tmp, "%s", s);
  cvstr(cstr.data(), tmp, 0);
  cstr[cstr.size() - 1] = 0;
  return cstr.data();
}

// ---- category screen ----

void drawselect(int prev, int cur) {
  WNDPTR w = wn[CAT_SLOT];
  if (prev >= 0) {
    wn_puts(w, vgrid[prev][0], vgrid[prev][1] - 2, "  ");
    wn_puts(w, vgrid[prev][0], vgrid[prev][1], catname(prev));
  }
  wn_putsa(w, vgrid[cur][0], vgrid[cur][1] - 2, " \xDB", markattr);
  wn_putsa(w, vgrid[cur][0], vgrid[cur][1], upper(catname(cur)), selattr);
  wn_puts(w, 11, 0, calcline(L_CLEAR));
  const char* about = calcline(L_ABOUT + cur);
  int col = 40 - (static_cast<int>(std::strlen(about)) + 2) / 2;
  wn_puts(w, 11, col < 0 ? 0 : col, about);
}

void marks(char first, const char* text) {
  for (int i = 0; i < CATCOUNT; ++i)
    if (vgrid[i][2] == first) wn_putsa(wn[CAT_SLOT], vgrid[i][0], vgrid[i][1] - 2, text, markattr);
}

int move(int cur, int key) {
  const int colm = cur / 10, row = cur % 10;
  switch (key) {
    case K_UP: case '8': return colm * 10 + (row + 9) % 10;
    case K_DOWN: case '2': return colm * 10 + (row + 1) % 10;
    case K_LEFT: case '4': return ((colm + 2) % 3) * 10 + row;
    case K_RIGHT: case '6': return ((colm + 1) % 3) * 10 + row;
    case '+': return (cur + 1) % CATCOUNT;
    case '-': return (cur + CATCOUNT - 1) % CATCOUNT;
    default: return -1;
  }
}

// ---- conversion window ----

const char* unitname(int row) {
  const char* s = calcline(offseter + row);
  return std::strlen(s) > NAMEPOS ? s + NAMEPOS : "";
}

bool hmsunit(int row) { return (category == clc::ANGLECAT || category == clc::TIMECAT) && offseter + row == 0; }

void topper() {
  WNDPTR w = wn[CNV_SLOT];
  wn_putc(w, yloc - 1, xloc - 2, 0xB3);
  const int r = keeper ? yloc - 1 : yloc;
  if (r > 1) wn_puts(w, r - 2, xloc - 2, std::string(50, ' ').c_str());
  if (r > 0) wn_puts(w, r - 1, xloc - 2, ("\xDA" + std::string(47, '\xC4')).c_str());
}

void overwrite(int row) {
  WNDPTR w = wn[CNV_SLOT];
  wn_puts(w, yloc + row, xloc - 1, std::string(22, ' ').c_str());
  wn_puts(w, yloc + row, xloc + 19, unitname(row));
}

// Four decimals show a typed value unless it is too small for them (a
// typed 1e-300 is no 0.0000).
bool fourshow(double v) { return v == 0 || std::fabs(v) >= 1e-4; }

// The kept unit's value, so that it never runs into the unit's name.
void keptline(double v) {
  WNDPTR w = wn[CNV_SLOT];
  wn_puts(w, yloc - 1, xloc + 1, std::string(clc::CNVNUM_FIELD + 1, ' ').c_str());
  wn_locate(w, yloc - 1, xloc - 2);
  wn_printf(w, "\xB3  %7.14s", clc::cnvnum(v, fourshow(v)).c_str());
}

void showvalue(int row, double v, bool fourplaces) {
  WNDPTR w = wn[CNV_SLOT];
  wn_locate(w, yloc + row, xloc + 1);
  if (hmsunit(row)) {
    hms(v, category);
    return;
  }
  wn_puts(w, yloc + row, xloc + 1, std::string(15, ' ').c_str());
  wn_locate(w, yloc + row, xloc + 1);
  // The value field ends at the box's marker column.
  wn_printf(w, "%.14s", clc::cnvnum(v, fourplaces).c_str());
}

double cnvupdate(int row, int prev, int in) {
  WNDPTR w = wn[CNV_SLOT];
  if (keeper) in = keeper - 1 - offseter;
  if (stage == 0) {
    wn_puts(w, yloc + prev, xloc - 1, std::string(43, ' ').c_str());
    wn_puts(w, yloc + prev, xloc + 19, unitname(prev));
    wn_putsa(w, yloc + row, xloc + 16, "  \xDE", co[0]);
    wn_putsa(w, yloc + row, xloc + 19, upper(unitname(row)), co[1]);
    return 0;
  }
  double v = 0;
  clc::getoutval(row, in, &v);
  bool approx = false;
  if (category != clc::TEMPCAT) {
    const int a = offseter + row, b = offseter + in;
    approx = (a >= 0 && a < clc::MAXUNITLINES && cdat[a][1]) || (b >= 0 && b < clc::MAXUNITLINES && cdat[b][1]);
  }
  if (stage == 5) return v;
  if (prev == in && !keeper)
    wn_putsa(w, yloc + prev, xloc + 16, "->\xDE", co[0]);
  else
    overwrite(prev);
  if (row == in && !keeper) {
    showvalue(row, inval, category == clc::TIMECAT && fourshow(inval));
    wn_putsa(w, yloc + row, xloc + 16, "\xCD\xCD\xDE", co[0]);
  } else {
    if (clc::badmath)
      wn_puts(w, yloc + row, xloc + 1, "  MATH LIMIT!  ");
    else
      showvalue(row, v, category == clc::TEMPCAT);
    wn_putsa(w, yloc + row, xloc + 15, " <-\xDE", co[0]);
    wn_putsa(w, yloc + row, xloc + 19, upper(unitname(row)), co[1]);
    wn_putsa(w, yloc + row, xloc - 1, approx ? "~" : " ", co[0]);
  }
  return v;
}

// Lays out and draws the box; returns the starting unit.
int setbox(int mode, int sub, int* n, int prev, int* in, int* hi, int* start) {
  WNDPTR w = wn[CNV_SLOT];
  if (mode >= 2) {
    int k = ss_height[sub + 1] - ss_height[sub] - 1;
    offseter = ss_height[sub];
    if (category == clc::TEMPCAT) k /= 2;
    if (k > MAXSHOWN) k = MAXSHOWN;
    if (k < 0) k = 0;
    yloc = 12 - k / 2;
    xloc = 34;
    if (category == clc::TEMPCAT) {
      k = 4;
      yloc = 9;
    }
    *n = k;
  }
  for (int r = 0; r < 23; ++r) wn_puts(w, r, xloc - 2, std::string(46, ' ').c_str());
  if (keeper) {
    const char* s = calcline(keeper - 1);
    wn_putsa(w, yloc - 1, xloc + 16, "->\xDE", co[0]);
    wn_putsa(w, yloc - 1, xloc + 19, upper(std::strlen(s) > NAMEPOS ? s + NAMEPOS : ""), co[1]);
    keptline(keepinval);
  }
  for (int i = 0; i < *n; ++i) {
    wn_putc(w, yloc + i, xloc - 2, 0xB3);
    wn_puts(w, yloc + i, xloc + 19, unitname(i));
  }
  topper();
  if (yloc + *n < 23) wn_puts(w, yloc + *n, xloc - 2, ("\xC0" + std::string(47, '\xC4')).c_str());
  *start = clc::leadint(texstr.data() + 1);
  if (*start < 0 || *start >= *n) *start = 0;
  if (mode == 4)
    *hi = *in;
  else if (mode == 2)
    *hi = prev;
  else
    *hi = *start;
  if (*hi < 0 || *hi >= *n) *hi = 0;
  *in = keeper ? keeper - 1 : 0;
  stage = 0;
  wn_putsa(w, yloc + *hi, xloc + 18, "\xDE", co[0]);
  wn_putsa(w, yloc + *hi, xloc + 19, upper(unitname(*hi)), co[1]);
  if (comment)
    for (int l = comment + 1, r = 16; l < lastline && r < 23; ++l, ++r) wn_puts(w, r, 2, calcline(l));
  if (max_ss) {
    for (int r = 17; r <= 17 + max_ss; ++r) wn_putc(w, r, 2, ' ');
    wn_putc(w, 17 + sub, 2, 0x10);
    wn_puts(w, 18 + max_ss, 2, keeper ? "\x9F" "6 - clear for new input" : "                        ");
  }
  return *start;
}

void report(const char* title, int in) {
  if (!exporter(REPORT_UNITS, 1)) return;
  scrtf("\n%s\n", title);
  if (keeper) in = keeper - 1 - offseter;
  for (int i = 0; i < nshown; ++i) {
    double v = 0;
    clc::getoutval(i, in, &v);
    // A conversion the arithmetic could not give is no number.
    if (clc::badmath)
      scrtf("\n%s   %10s", unitname(i), MATHLIMIT);
    else
      scrtf("\n%s   %10.4g", unitname(i), v);
  }
  exporter(REPORT_UNITS, 0);
}

// One conversion window of a category: the units box and what its keys do.
class Conversion {
 public:
  explicit Conversion(int cat);
  // Runs the window's keys; returns as convert does.
  int run();

 private:
  void entry();
  void move(int key);
  void swap_units();
  void show_all(int key);
  void scale();
  void turn_subset(int key);

  std::string title_;
  WNDPTR w_ = 0;
  int sub_ = 0, boxmode_ = 3, pending_ = K_ESC, firstkey_ = 0;
  int in_ = 0, hi_ = 0, start_ = 0;
  bool scaled_ = false;
};

Conversion::Conversion(int cat) {
  category = cat;
  section = cat;
  getcalc(UNITS_PAGE_ENTRY, 0);
  title_ = std::string("\xB5 ") + upper(catname(cat)) + " \xC6";
  wn_do(CNV_SLOT, CNV_COLOUR, 0, WN_FRAME_SINGLE, 0, 0, 78, 23);
  w_ = wn[CNV_SLOT];
  wn_title(w_, title_.c_str());
  for (int r = 0; r <= 20; ++r) wn_puts(w_, r, 2, calcline(L_WINDOW + r));
  ss_height.fill(0);
  max_ss = 0;
  getcalc(UNITS_PAGE_ENTRY, 1 + cat);
  std::vector<std::string_view> ul;
  for (int k = 0; k < count && k < clc::MAXUNITLINES; ++k) ul.emplace_back(calcline(k));
  clc::get_data(ul);
  if (cat == clc::TEMPCAT) inval = 0;
}

// Enter: read a value into the input unit, or show the kept unit's.
void Conversion::entry() {
  if (!scaled_) {
    if (stage == 0 && !keeper) in_ = hi_;
    if (keeper) {
      inval = keepinval;
    } else {
      wn_putsa(w_, yloc + in_, xloc + 16, "\xCD\xCD\xDE", co[2]);
      const double before = inval;
      inval = hmsunit(in_) ? hmsin(yloc, category, firstkey_) : getflix(xloc, yloc + in_, 0, firstkey_, 1, 1);
      if (flixrefused) inval = before;  // a number out of range leaves the value as it was
    }
  }
  scaled_ = false;
  firstkey_ = 0;
  if (inval == 0 && category != clc::TEMPCAT) {
    stage = 0;
    boxmode_ = 2;
  } else {
    stage = 1;
    pending_ = K_SHOW;
  }
}

// Up and Down move the highlight round the units shown.
void Conversion::move(int key) {
  const int n = nshown > 0 ? nshown : 1;
  const int prev = hi_;
  hi_ = key == K_UP ? (hi_ + n - 1) % n : (hi_ + 1) % n;
  cnvupdate(hi_, prev, in_);
}

// F7: the highlighted unit's value becomes the input.
void Conversion::swap_units() {
  if (stage != 1) return;
  stage = 5;
  const double v = cnvupdate(hi_, hi_, in_);
  stage = 1;
  // A conversion that failed (catcher has beeped) gives no new input.
  if (clc::badmath) return;
  inval = v;
  if (!keeper) {
    std::swap(in_, hi_);
  } else {
    in_ = hi_;
    keeper = 0;
    keepinval = 0;
    topper();
  }
  cnvupdate(hi_, in_, in_);
}

// F8 (one of the input unit) and F9 (the value entered): every unit's
// value until a key is pressed.
void Conversion::show_all(int key) {
  if (key == K_F9 && inval == 0 && category != clc::TEMPCAT) return;
  const double saved = inval;
  if (key == K_F8) inval = category == clc::TEMPCAT ? 0.0 : 1.0;
  if (saved != 0) pending_ = K_REDRAWHI;
  if (stage == 0 && !keeper) in_ = hi_;
  stage = 1;
  if (keeper)
    keptline(inval);
  else
    cnvupdate(in_, 0, in_);
  std::vector<int> rows;
  for (int i = 0; i < nshown; ++i)
    if (keeper || i != in_) rows.push_back(i);
  for (int i : rows) cnvupdate(i, i, in_);
  getinkey();
  for (int i : rows) overwrite(i);
  if (keeper) {
    keptline(keepinval);
    inval = keepinval;
  } else if (key == K_F8) {
    inval = saved;
    if (inval != 0) cnvupdate(in_, in_, in_);
  }
  if (hi_ != in_ && !keeper) wn_putsa(w_, yloc + in_, xloc + 16, "->\xDE", co[0]);
  if (inval == 0) boxmode_ = 4;
}

// F10: the value through the scalar entry, then as Enter.
void Conversion::scale() {
  if (inval != 0) {
    inval = scalar(inval);
    if (keeper) {
      keepinval = inval;
      keptline(keepinval);
    }
    scaled_ = true;
  }
  entry();
}

// PgUp and PgDn: the previous or next subset of units; the input is kept.
void Conversion::turn_subset(int key) {
  if (max_ss == 0) return;
  if (!keeper && inval != 0) {
    keeper = offseter + in_ + 1;
    keepinval = inval;
  }
  sub_ = key == K_PGDN ? (sub_ + 1) % (max_ss + 1) : (sub_ + max_ss) % (max_ss + 1);
  if (keeper) pending_ = K_ENTER;
  boxmode_ = 3;
}

int Conversion::run() {
  for (;;) {
    if (badmathchk()) pending_ = K_F2;
    if (boxmode_) {
      setbox(boxmode_, sub_, &nshown, hi_, &in_, &hi_, &start_);
      boxmode_ = 0;
    }
    const int key = (pending_ == K_ESC || pending_ == K_F5) ? getinkey() : pending_;
    pending_ = K_ESC;
    if (key == K_ENTER) {
      entry();
    } else if (clc::flixstart(key)) {
      firstkey_ = key;
      pending_ = K_ENTER;
    } else if (key == K_SHOW) {
      if (!keeper) cnvupdate(in_, in_, in_);
      cnvupdate(hi_, hi_, in_);
    } else if (key == K_REDRAWHI) {
      cnvupdate(hi_, hi_, in_);
    } else if (key == K_UP || key == K_DOWN) {
      move(key);
    } else if (key == K_F7) {
      swap_units();
    } else if (key == K_F8 || key == K_F9) {
      show_all(key);
    } else if (key == K_F10) {
      scale();
    } else if (key == K_PGUP || key == K_PGDN) {
      turn_subset(key);
    } else if (key == K_F6 || key == K_F5) {
      hi_ = start_;
      inval = 0;
      keeper = 0;
      keepinval = 0;
      if (key == K_F5) return allkeys(K_F5, CTX_CONVERT);
      boxmode_ = 1;
    } else if (key == K_AF5) {
      report(title_.c_str(), in_);
    } else {
      const int r = allkeys(key, CTX_CONVERT);
      if (r == -1 || r == K_F2) {
        keeper = 0;
        keepinval = 0;
        return r;
      }
      pending_ = r;
    }
  }
}
}  // namespace

int convert(int cat) { return Conversion(cat).run(); }

namespace {
// The colours of both screens and the category screen, the first
// category selected.
void opencategories() {
  for (int k = 0; k < 60; ++k) clc::cval[k] = 1.0;
  // The category mark: the selection's background on the window's.
  markattr = colour_bg(CAT_COLOUR) * 16 + colour_bg(CAT_SEL_COLOUR);
  selattr = colour_attr(CAT_SEL_COLOUR);
  // Arrows: the unit names' background on the window's; the entry arrow
  // in the unit names' colours reversed.
  co[0] = colour_bg(CNV_COLOUR) * 16 + colour_bg(UNIT_COLOUR);
  co[1] = colour_attr(UNIT_COLOUR);
  co[2] = colour_fg(UNIT_COLOUR) * 16 + colour_bg(UNIT_COLOUR);
  getcalc(UNITS_PAGE_ENTRY, 0);
  wn_do(CAT_SLOT, CAT_COLOUR, 0, WN_FRAME_SINGLE, 0, 0, 78, 23);
  WNDPTR w = wn[CAT_SLOT];
  wn_title(w, calcline(L_TITLE));
  for (int r = 1; r <= 12; ++r) wn_puts(w, r, 0, calcline(r));
  wn_puts(w, 10, 0, calcline(12));
  for (int i = 0; i < CATCOUNT; ++i) wn_puts(w, vgrid[i][0], vgrid[i][1], catname(i));
  section = 0;
  drawselect(-1, 0);
}

void choose(int to) {
  const int prev = section;
  section = to;
  drawselect(prev, section);
}

// Two-letter category codes. A first letter of some code marks that
// letter's codes and is kept in first; the second selects the code's
// category, or beeps when no code has it. True when the key is used up;
// a key that is no letter ends the code and is then taken as it is.
bool codekey(char& first, int key) {
  const bool letter = key >= 'A' && key <= 'X';
  if (!first) {
    if (!letter) return false;
    bool begins = false;
    for (const auto& g : vgrid) begins = begins || g[2] == key;
    if (begins) {
      first = static_cast<char>(key);
      marks(first, "? ");
    }
    return true;
  }
  marks(first, "  ");
  const char f = first;
  first = 0;
  int found = -1;
  if (letter)
    for (int i = 0; i < CATCOUNT; ++i)
      if (vgrid[i][2] == f && vgrid[i][3] == key) found = i;
  if (found >= 0) {
    choose(found);
    return true;
  }
  drawselect(section, section);
  if (letter) shrtbeep();
  return letter;
}

// Enter: the selected category's conversion window; the selection stays.
int openconversion() {
  const int sel = section;
  const int r = convert(sel);
  section = sel;
  return r;
}

// Ctrl-F1: the guide's list of category codes.
int codeguide() {
  cnvhlp = 1;
  cnvindex[0] = ' ';
  const int r = guide(26);
  cnvhlp = 0;
  return r;
}
}  // namespace

int unitcalc() {
  opencategories();
  int pending = K_ESC;
  char first = 0;  // first letter of a code being typed
  for (;;) {
    int key = pending == K_ESC ? getinkey() : pending;
    pending = K_ESC;
    if (key >= 'a' && key <= 'x') key -= 'a' - 'A';
    if (codekey(first, key)) continue;
    const int to = move(section, key);
    if (to >= 0) {
      choose(to);
    } else if (key == K_ENTER) {
      if (openconversion() == K_F2) pending = K_F2;
    } else if (key == K_F1 || key == K_SF1) {
      const int r = help(21, key == K_F1 ? 0 : 1);
      if (r > 1) pending = r;
    } else if (key == K_CF1) {
      if (codeguide() == K_F2) pending = K_F2;
    } else {
      const int r = allkeys(key, CTX_UNITTYPE);
      if (r == -1 || r == K_F2) {
        inval = 0;
        return r;
      }
      pending = r;
    }
  }
}
