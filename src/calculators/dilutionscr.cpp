// The dilution calculator's screen: entry of the values of solutions A and
// B, the exchange with the solutions calculator, and its report.
#include "calculators/dilutionscr.h"

#include "calculators/calcmenu.h"
#include "calculators/calcpage.h"
#include "calculators/dilution.h"
#include "calculators/display.h"
#include "calculators/entry.h"
#include "calculators/formulas.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/export.h"
#include "shared/input.h"
#include "shared/slots.h"

namespace {
using clc::dilut;

constexpr int SLOT = 7;
constexpr int WIN_COLOUR = 48, MARK_COLOUR = 43;  // window; the entry arrows
constexpr int CONCROW = 8, VOLROW = 9, MIDCOL = 24;
constexpr int ACOL = 4, BCOL = 59;  // entry columns of A and B
constexpr int L_TITLE = 0, L_BODY = 1, L_BODYROWS = 12;

constexpr const char* BLANK22 = "                      ";
constexpr const char* BLANK23 = "                       ";
constexpr const char* ARROWS = " >>>>>>>>>><<<<<<<<<< ";
constexpr const char* MIDCONC = "   % Concentration of solute  ";
constexpr const char* MIDVOL = "   Solution Volume in ml      ";

WNDPTR win() { return wn[SLOT]; }

// The four fields in the order they are asked: row, entry column.
struct field {
  int row, col;
};
constexpr field fields[4] = {{CONCROW, ACOL}, {VOLROW, ACOL}, {CONCROW, BCOL}, {VOLROW, BCOL}};

void entry() {
  WNDPTR w = win();
  for (int i = 0; i < 4; ++i) {
    const int r = fields[i].row, c = fields[i].col;
    if (i == 3 && clc::known(dilut[0]) && clc::known(dilut[1]) && clc::known(dilut[2])) continue;
    wn_putsa(w, r, c - 4, ARROWS, co[0]);
    const int code = getin(w, r, c + 1, &dilut[i], r == CONCROW ? IN_ANY | IN_PERCENT : IN_ANY);
    if (code == IN_CLEARED) wn_puts(w, r, c - 4, BLANK22);
    if (dilut[i] != 0) {
      wn_putsa(w, r, c - 4, BLANK22, co[0]);
      showd(w, r, c + 2, dilut[i], r, clc::places);
    }
  }
  if (const clc::dilrule* rule = clc::dilcompute())
    showd(w, rule->row, rule->col, dilut[rule->target], rule->row, clc::places);
}

void takeA() {
  dilut[0] = clc::solvar[clc::PCCON];
  dilut[1] = clc::solvar[clc::symindex("sln_volml")];
  for (int i = 0; i < 2; ++i) {
    if (dilut[i] == 0) continue;
    const int r = fields[i].row;
    wn_putsa(win(), r, 0, BLANK22, co[0]);
    showd(win(), r, 6, dilut[i], r, clc::places);
  }
}

void clearall() {
  for (int i = 0; i < 4; ++i) dilut[i] = 0.0;
  for (int r : {CONCROW, VOLROW}) {
    wn_puts(win(), r, 0, BLANK23);
    wn_puts(win(), r, 55, BLANK23);
  }
}

void midlabels() {
  wn_puts(win(), CONCROW, MIDCOL, MIDCONC);
  wn_puts(win(), VOLROW, MIDCOL, MIDVOL);
}

// F8: true when the user hands the B values over.
bool handover() {
  wn_puts(win(), CONCROW, MIDCOL, " B values to Solution Calc? ");
  wn_puts(win(), VOLROW, MIDCOL, "           (Y/N)              ");
  const int key = getinkey();
  if (key == 'Y' || key == 'y') {
    clc::solvar[clc::symindex("sln_volml")] = dilut[3];
    clc::solvar[clc::PCCON] = dilut[2];
    return true;
  }
  midlabels();
  return false;
}

void valuetext(double x) {
  if (x != 0)
    scrtf("%5.4f", x);
  else
    scrtf("____________");
}

void report() {
  if (!exporter(REPORT_DILUTION, 1)) return;
  for (int s = 0; s < 2; ++s) {
    scrtf("\nSolution %c:\n\t%% Concentration of solute:  ", s == 0 ? 'A' : 'B');
    dilut[4] = dilut[2 * s] * 100;
    valuetext(dilut[4]);
    scrtf("\n\t    Solution Volume in ml:  ");
    valuetext(dilut[2 * s + 1]);
  }
  exporter(REPORT_DILUTION, 0);
}
}  // namespace

int dilution() {
  co[0] = colour_attr(MARK_COLOUR);
  getcalc(CALC_PAGE_ENTRY, 0);
  wn_do(SLOT, WIN_COLOUR, 0, WN_FRAME_SINGLE, 4, 0, 78, 13);
  WNDPTR w = win();
  wn_title(w, calcline(L_TITLE));
  for (int r = 0; r < L_BODYROWS; ++r) wn_puts(w, r + 1, 0, calcline(L_BODY + r));
  int next = K_DEL;
  for (;;) {
    if (badmathchk()) next = K_F2;
    const int key = next == K_ESC ? getinkey() : next;
    next = K_ESC;
    switch (key) {
      case K_ENTER: entry(); break;
      case K_F8:
        if (handover()) {
          allkeys(CTX_DILUTION, CTX_DILUTION);
          return CTX_SOLUTION;
        }
        break;
      case K_INS: takeA(); break;
      case K_DEL: clearall(); break;
      case K_AF5: report(); break;
      default:
        if (key >= '0' && key <= '9') {
          const char one[2] = {static_cast<char>(key), 0};
          kybdstuf(one);
          next = K_ENTER;
          break;
        }
        next = allkeys(key, CTX_DILUTION);
        if (next == -1 || next == K_F2) return next;
        break;
    }
  }
}
