// The solvents database: the three-column list, the header with the marked
// solvent's properties, moves in a property's order, the property window,
// the data sheet report and the hand-over of a molecular weight.
#include "calculators/solvents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calculators/calcmenu.h"
#include "calculators/formulas.h"
#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "shared/datafile.h"
#include "shared/export.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/slots.h"
#include "shared/texstr.h"

const std::array<int, NOPT> opdex{80, 87, 93, 101, 107, 114, 121};
std::array<std::array<uint8_t, NSORT>, NSOLV + 1> sdx{};

namespace {
constexpr int SLOT = 5, POPSLOT = 6;
constexpr int HIGHLIGHT = 0x70;
constexpr uint8_t FIELD_END = 0xF9;
constexpr int NAMEROOM = 24;  // list columns are 25 apart: a space and the name

struct label {
  int row, col;
  const char* text;
};
// Labels by number; 13 is not used.
const label s[30] = {
    {0, 1, "Name:"},
    {1, 1, "Density:"},
    {1, 24, "Boiling Point:"},
    {1, 50, "Freezing Point:"},
    {2, 1, "Dipole Moment:"},
    {2, 23, "Polarity Index:"},
    {2, 47, "Vapor Pressure:"},
    {2, 47, "Dielectric Constant:"},
    {2, 47, "% Solubility in H2O:"},
    {2, 47, "Surface Tension:"},
    {2, 47, "Viscosity:"},
    {2, 47, "Refractive Index:"},
    {2, 47, "Threshold Value:"},
    {0, 0, ""},
    {0, 33, "Formula:"},
    {0, 52, "Molecular Weight:"},
    {1, 17, "g/ml"},
    {1, 45, "\xF8" "C"},
    {1, 74, "\xF8" "C"},
    {2, 62, "        torr"},
    {2, 67, "        "},
    {2, 67, "         "},
    {2, 63, "       dyn/cm"},
    {2, 57, "        cP         "},
    {2, 64, "        "},
    {2, 63, "      ppm  "},
    {2, 45, "\xDA"},
    {2, 77, "\xBF"},
    {3, 0, " \x9F" "1 Help   \x9F" "2 Exit    <-\x18\x19-> Select solvent  \xC0\xC4 \x9F"
           "4 Select optional property \xC4\xD9"},
    {4, 0, "   \x9F" "8 Mol Wt to Solutions    +/- Index by property    PgUp/PgDn Select Index  "},
};

// Header fields: row, column, record offset, label.
struct hfield {
  int row, col, off, lab;
};
constexpr hfield hdr[8] = {{0, 7, 0, 0},   {0, 42, 30, 14}, {0, 70, 39, 15}, {1, 10, 47, 1},
                           {1, 38, 54, 2}, {1, 66, 61, 3},  {2, 16, 69, 4},  {2, 39, 74, 5}};
// Column of each sort property's colon.
constexpr int marker[NSORT] = {5, 8, 37, 64, 14, 37, 61, 66, 66, 62, 56, 63, 62};
// Label of each sort property.
constexpr int sortlabel[NSORT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

bool loaded = false;
std::array<char, 40> cstr{};  // the highlighted name, upper-cased

WNDPTR win() { return wn[SLOT]; }

bool blank(const char* f) {
  for (; *f; ++f)
    if (*f != ' ') return false;
  return true;
}

// Copies at most room characters of src into buf (room + 1 bytes).
char* cut(char* buf, size_t room, const char* src) {
  size_t k = 0;
  for (; k < room && src[k]; ++k) buf[k] = src[k];
  buf[k] = 0;
  return buf;
}

// The name as the list shows it: cut to the room of a list column.
const char* listname(int n, char* buf) { return cut(buf, NAMEROOM, solfield(n, 0)); }

void listpos(int n, int& row, int& col) {
  if (n <= 17) row = n + 5, col = 2;
  else if (n <= 34) row = n - 12, col = 27;
  else row = n - 29, col = 53;
}

void putlabel(int k, int atrib = -1) {
  if (atrib < 0) wn_puts(win(), s[k].row, s[k].col, s[k].text);
  else wn_putsa(win(), s[k].row, s[k].col, s[k].text, atrib);
}

// The list entry of solvent n, plain or highlighted (upper case).
void drawentry(int n, bool lit) {
  if (n < 1 || n > NSOLV) return;
  int row, col;
  listpos(n, row, col);
  char buf[NAMEROOM + 1];
  listname(n, buf);
  if (lit) {
    cut(cstr.data(), cstr.size() - 1, solfield(n, 0));
    cvstr(cstr.data(), cstr.data(), 0);
    char up[NAMEROOM + 1];
    cut(up, NAMEROOM, cstr.data());
    wn_putca(win(), row, col - 1, ' ', HIGHLIGHT);
    wn_putsa(win(), row, col, up, HIGHLIGHT);
  } else {
    wn_putc(win(), row, col - 1, ' ');
    wn_puts(win(), row, col, buf);
  }
}

void drawoptional(int n, int p) {
  const label& u = s[19 + p];
  wn_putca(win(), u.row, u.col, ' ', co[2]);
  if (loaded) wn_putsa(win(), u.row, u.col + 1, solfield(n, opdex[p]), co[2]);
}

void draw(int& n, int prev, int p) {
  if (n < 1) n = 1;
  if (!loaded) return;
  if (prev != n) drawentry(prev, false);
  drawentry(n, true);
  for (const hfield& h : hdr) {
    char buf[32] = " ";
    cut(buf + 1, h.off == 0 ? NAMEROOM : sizeof buf - 2, solfield(n, h.off));
    wn_putsa(win(), h.row, h.col, buf, co[2]);
  }
  drawoptional(n, p);
}

void showoptional(int p) {
  putlabel(6 + p);
  putlabel(19 + p);
}

// All properties of solvent n in window slot 6.
void propwindow(int n) {
  wn_do(POPSLOT, 54, 0, WN_FRAME_DOUBLE, 7, 22, 34, 14);
  WNDPTR w = wn[POPSLOT];
  char name[40];
  cut(name, sizeof name - 1, cstr.data());
  for (size_t k = std::strlen(name); k > 0 && name[k - 1] == ' ';) name[--k] = 0;
  char title[48];
  std::snprintf(title, sizeof title, "%c %s %c", 0xB5, name, 0xC6);
  wn_title(w, title);
  for (int i = 0; i < 14; ++i) {
    const int lab = i < 7 ? hdr[i + 1].lab : 6 + (i - 7);
    const int off = i < 7 ? hdr[i + 1].off : opdex[i - 7];
    wn_locate(w, i, 1);
    wn_printf(w, "%s", s[lab].text);
    wn_locate(w, i, 25);
    wn_printf(w, "%s", solfield(n, off));
  }
  getinkey();
  wn_undo(POPSLOT);
}

void report(int n) {
  if (!exporter(REPORT_SOLVENT, 1)) return;
  for (const hfield& h : hdr) scrtf("\n%s  %s", s[h.lab].text, solfield(n, h.off));
  for (int p = 0; p < NOPT; ++p) scrtf("\n%s  %s", s[6 + p].text, solfield(n, opdex[p]));
  exporter(REPORT_SOLVENT, 0);
}

void handover(int n) {
  wn_do(POPSLOT, 54, 0, WN_FRAME_DOUBLE, 4, 1, 76, 1);
  WNDPTR w = wn[POPSLOT];
  wn_locate(w, 0, 2);
  wn_printf(w, "Export %s to Solutions Calculator? (Y/N)", solfield(n, 0));
  const int k = getinkey();
  if (k == 'Y' || k == 'y') {
    const int v = clc::symindex("slv_molwt");
    if (v >= 0) clc::solvar[v] = std::strtod(solfield(n, 39), nullptr);
  }
  wn_undo(POPSLOT);
  allkeys(K_F6, CTX_SOLVENTS);
}

void drawsort(int r, int atrib) {
  const label& l = s[sortlabel[r]];
  if (atrib == HIGHLIGHT) {
    wn_putca(win(), l.row, l.col - 1, ' ', HIGHLIGHT);
    putlabel(sortlabel[r], HIGHLIGHT);
    wn_putca(win(), l.row, marker[r], '>', HIGHLIGHT);
  } else {
    wn_putc(win(), l.row, l.col - 1, ' ');
    putlabel(sortlabel[r]);
    wn_putc(win(), l.row, marker[r], ':');
  }
}
}  // namespace

const char* solfield(int n, int off) {
  if (n < 1 || n > NSOLV || off < 0 || off >= SOLREC) return "";
  return texstr.data() + 124 + SOLREC * n + off;
}

int sortoffset(int r) {
  static constexpr int off[6] = {0, 47, 54, 61, 69, 74};
  return r < 6 ? off[r] : opdex[r - 6];
}

void buildsdx() {
  for (auto& row : sdx) row.fill(0);
  for (int n = 1; n <= NSOLV; ++n) sdx[n][0] = static_cast<uint8_t>(n);
  for (int r = 1; r < NSORT; ++r) {
    std::array<std::pair<double, int>, NSOLV> v;
    int m = 0;
    for (int n = 1; n <= NSOLV; ++n) {
      const char* f = solfield(n, sortoffset(r));
      if (blank(f)) continue;
      v[m++] = {std::strtod(f, nullptr), n};
    }
    std::stable_sort(v.begin(), v.begin() + m, [](auto& a, auto& b) { return a.first < b.first; });
    for (int k = 0; k < m; ++k) sdx[k + 1][r] = static_cast<uint8_t>(v[k].second);
  }
}

int getsol() {
  loaded = false;
  dat::f1 = std::fopen(datavlm.data(), "rb");
  if (!dat::f1) {
    message(0, 1);
    return 0;
  }
  const int length = static_cast<uint16_t>(static_cast<uint16_t>(idex[SOLVENTS_ENTRY + 1]) -
                                           static_cast<uint16_t>(idex[SOLVENTS_ENTRY]));
  if (length > SOLPAGE_MAX) {
    std::fclose(dat::f1);
    dat::f1 = nullptr;
    shrtbeep();
    return 0;
  }
  size_t got = 0;
  if (std::fseek(dat::f1, static_cast<long>(idex[SOLVENTS_ENTRY]), SEEK_SET) == 0)
    got = std::fread(texstr.data(), 1, static_cast<size_t>(length), dat::f1);
  std::fclose(dat::f1);
  dat::f1 = nullptr;
  std::memset(texstr.data() + got, 0, texstr.size() - got);
  texstr_user = TEX_NONE;  // not a page another reader can use
  for (size_t i = 0; i < got; ++i) {
    const uint8_t c = static_cast<uint8_t>(~static_cast<uint8_t>(texstr[i]));
    texstr[i] = (c == FIELD_END || c == '\r') ? 0 : static_cast<char>(c);
  }
  // Fields of a short page read as empty strings past its end.
  buildsdx();
  loaded = true;
  return 1;
}

int solarrow(int key, int n) {
  const int first = n <= 17 ? 1 : n <= 34 ? 18 : 35;
  switch (key) {
    case K_UP: return n == first ? first + 16 : n - 1;
    case K_DOWN: return n == first + 16 ? first : n + 1;
    case K_LEFT: return n <= 17 ? n + 34 : n - 17;
    case K_RIGHT: return n >= 35 ? n - 34 : n + 17;
  }
  return n;
}

int solrank(int r, int n) {
  for (int k = 1; k <= NSOLV; ++k)
    if (sdx[k][r] == n) return k;
  return 0;
}

int solstep(int r, int k, int dir) {
  if (dir > 0) {
    // Not listed: start over at the first rank.
    if (k <= 0 || k >= NSOLV || sdx[k + 1][r] == 0) return 1;
    return k + 1;
  }
  if (k == 0) return sdx[NSOLV][r] != 0 ? NSOLV : 0;
  if (k == 1) {
    int last = NSOLV;
    while (last > 1 && sdx[last][r] == 0) --last;
    return last;
  }
  return k - 1;
}

int solnext(int r, int n, int dir, int& rank, bool& held) {
  if (!held) rank = solrank(r, n), held = true;
  rank = solstep(r, rank, dir);
  if (rank == 0) {
    // No rank to go to: the first solvent of the list.
    rank = solrank(r, 1);
    return 1;
  }
  return sdx[rank][r] != 0 ? sdx[rank][r] : n;
}

namespace {
// What the keys of the solvents screen work on.
struct listing {
  int n = 1, prev = 1;   // the marked solvent and the one marked before
  int r = 0, prevr = 0;  // the sort property and the one marked before
  int p = 0;             // the optional property shown
  int rank = 0;          // n's rank in sort r, while held
  bool held = false;
};

constexpr int NOKEY = 0;  // getinkey never gives 0

// The window, its labels and the list of names.
void openscreen() {
  co[0] = co[1] = setup[2 * 27 + 1] * 16 + setup[2 * 27];
  co[2] = colour_attr(27);
  wn_do(SLOT, 20, 0, WN_FRAME_DOUBLE, 0, 0, 78, 23);
  WNDPTR w = win();
  wn_title(w, "\xB5 SOLVENT GUIDE \xC6");
  getsol();
  // Separator joined to the left frame; the kit keeps writes inside the
  // right frame, so that joint is left as it is.
  wn_putc(w, 5, -1, 0xC7);
  wn_putc(w, 5, 78, 0xB6);
  for (int c = 0; c < 78; ++c) wn_putc(w, 5, c, 0xC4);
  for (int k = 0; k <= 6; ++k) putlabel(k);
  for (int k = 14; k <= 18; ++k) putlabel(k);
  putlabel(19);  // the first optional property's unit
  for (int k = 26; k <= 29; ++k) putlabel(k);
  if (!loaded) return;
  char buf[NAMEROOM + 1];
  for (int i = 1; i <= 17; ++i) {
    wn_puts(w, i + 5, 2, listname(i, buf));
    wn_puts(w, i + 5, 27, listname(i + 17, buf));
    wn_puts(w, i + 5, 53, listname(i + 34, buf));
  }
}

// Marks the sort property's label, and unmarks the one marked before.
void marksort(listing& st) {
  drawsort(st.r, HIGHLIGHT);
  if (st.r != st.prevr) {
    drawsort(st.prevr, 0);
    drawsort(st.r, HIGHLIGHT);
    st.prevr = st.r;
  }
}

// The solvent marked anew from the list.
void mark(listing& st, int at) {
  st.prev = st.n;
  st.n = at;
  st.held = false;
  draw(st.n, st.prev, st.p);
}

// The next key. The names of the list are clickable: a click marks a
// solvent (NOKEY), a click on the marked one (or a double click) opens its
// window (Enter); a click beside the names is NOKEY.
int readkey(listing& st, WNDPTR w, kit::MouseZones& clicks) {
  clicks.clear();
  int r0 = 0, c0 = 0;
  wn_origin(w, &r0, &c0);
  if (loaded)
    for (int col : {2, 27, 53}) clicks.add(r0 + 6, c0 + col, 24, 17, kit::MouseZones::PASS);
  const int key = getinkey();
  if (key != kit::KEY_CLICK && key != kit::KEY_DCLICK) return key;
  kit::MousePos m = kit::mouse_pos();
  int col = m.col - c0, at = 0;
  int row = m.row - r0 - 5;  // 1 to 17
  if (col >= 53)
    at = 34 + row;
  else if (col >= 27)
    at = 17 + row;
  else
    at = row;
  if (at < 1 || at > NSOLV) return NOKEY;
  if (at == st.n || key == kit::KEY_DCLICK) {
    if (at != st.n) mark(st, at);
    return K_ENTER;
  }
  mark(st, at);
  return NOKEY;
}

// PgDn and PgUp: the next or previous sort property; the optional
// property stands after the polarity index.
void turnsort(listing& st, int key) {
  int& r = st.r;
  if (key == K_PGDN)
    r = r == 0 ? 1 : r < 5 ? r + 1 : r == 5 ? 6 + st.p : 0;
  else
    r = r == 0 ? 6 + st.p : r >= 6 ? 5 : r - 1;
  st.rank = solrank(r, st.n), st.held = true;
}

// F4: the next optional property; a sort by the optional one follows it.
void nextoptional(listing& st) {
  const bool onopt = st.r >= 6;
  st.p = st.p == NOPT - 1 ? 0 : st.p + 1;
  showoptional(st.p);
  if (onopt) st.r = 6 + st.p;
  // The optional label was redrawn plainly: mark the sort again.
  if (onopt) st.prevr = st.r;
  draw(st.n, -1, st.p);
}
}  // namespace

int solvents() {
  openscreen();
  listing st;
  draw(st.n, st.prev, st.p);
  WNDPTR w = win();
  int pending = K_ESC;
  kit::MouseZones clicks;
  for (;;) {
    marksort(st);
    int key = pending;
    if (pending == K_ESC && (key = readkey(st, w, clicks)) == NOKEY) continue;
    pending = K_ESC;
    st.prev = st.n;
    switch (key) {
      case K_UP: case K_DOWN: case K_LEFT: case K_RIGHT:
        st.n = solarrow(key, st.n);
        st.held = false;
        draw(st.n, st.prev, st.p);
        break;
      case K_PLUS: case K_MINUS:
        st.n = solnext(st.r, st.n, key == K_PLUS ? 1 : -1, st.rank, st.held);
        draw(st.n, st.prev, st.p);
        break;
      case K_PGDN: case K_PGUP:
        turnsort(st, key);
        break;
      case K_F4:
        nextoptional(st);
        break;
      case K_ENTER: case K_F5:
        if (loaded) propwindow(st.n);
        break;
      case K_AF5:
        if (loaded) report(st.n);
        break;
      case K_F8:
        if (!loaded) break;
        handover(st.n);
        return K_F8;
      default: {
        const int res = allkeys(key, CTX_SOLVENTS);
        if (res == -1 || res == K_F2) return res;
        pending = res;
      }
    }
  }
}
