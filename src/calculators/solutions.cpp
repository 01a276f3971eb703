// The solutions calculator: the variable list, the choice of result and
// formula, the entry of knowns, the solving cascade and its report.
#include "calculators/solutions.h"

#include <cstring>

#include "calculators/calcmenu.h"
#include "calculators/calcpage.h"
#include "calculators/display.h"
#include "calculators/entry.h"
#include "calculators/fptrap.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/export.h"
#include "shared/input.h"
#include "shared/slots.h"

namespace {
// 1 for each variable that is an input of the formula last marked.
std::array<int16_t, clc::NVARS> sv{};
// 0 normal display, 2 formula text and symbols shown.
int16_t setform = 0;

using clc::NVARS;
using clc::solvar;

constexpr int SLOT = 5;
constexpr int FIRSTROW = 6;                  // row of variable 0
constexpr int LEFTVAL = 2, RIGHTVAL = 61;    // showd columns of the two value columns
constexpr int LABELCOL = 23, BAR1 = 22, BAR2 = 56, KSYMCOL = 12, RSYMCOL = 58, STARCOL = 77;
// Page lines.
constexpr int L_TITLE = 14, L_HEAD = 15, L_CHOOSE = 16, L_ENTER = 20;

constexpr const char* MARKER = "                     <={";
constexpr const char* KNOWNMARK = "<=                   ";     // "<=" and 19 blanks
constexpr const char* RIGHTBLANK = "\xb3                     "; // bar and 21 blanks, to the "*" column
constexpr const char* HELPLINE =
    "  \x9f" "1-help  \x9f" "2/\x9f" "8-exit  \x9f" "3-guide  esc,\x9f"
    "6-solvents guide  esc,\x9f" "7-dilutions  ";

// Selector positions, kept between runs.
int selresult = 0;
int selformula = -1;

WNDPTR win() { return wn[SLOT]; }
int row(int v) { return v + FIRSTROW; }
bool isknown(int v) { return clc::known(solvar[v]); }

int entryflags(int v) {
  if (v == clc::PCCON) return IN_ANY | IN_PERCENT | IN_PROMPT;
  if (v == clc::symindex("slt_molwt") || v == clc::symindex("slv_molwt"))
    return IN_ANY | IN_FORMULA | IN_PROMPT;
  return IN_ANY | IN_PROMPT;
}

// Row v in the window colour: both value columns blank, bars and label.
void plainrow(int v) {
  WNDPTR w = win();
  wn_puts(w, row(v), 0, "                      ");
  wn_putc(w, row(v), BAR1, 0xb3);
  wn_puts(w, row(v), LABELCOL, clc::factor[v]);
  wn_puts(w, row(v), BAR2, RIGHTBLANK);
}

void resultmark(int result) {
  wn_putsa(win(), row(result), 0, MARKER, co[0]);
  wn_putsa(win(), row(result), LABELCOL, clc::factor[NVARS + result], co[0]);
}

// Marks and highlights the knowns of formula, with the values they hold.
void showknowns(int formula) {
  marks(formula);
  for (int v = 0; v < NVARS; ++v) {
    if (!sv[v]) continue;
    showknown(v);
    if (isknown(v)) showd(win(), row(v), RIGHTVAL, solvar[v], v, clc::places);
  }
}

void valueline(int v) {
  if (v < 0 || !isknown(v)) {
    scrtf("\n         ___________");
    return;
  }
  const double x = v == clc::PCCON ? solvar[v] * 100 : solvar[v];
  scrtf("         %10.4f", x);
}

void nameline(int v) {
  if (v < 0) {
    scrtf("\n");
    return;
  }
  scrtf(" = %s  (%s)\n", clc::factor[NVARS + v], clc::symbls[v]);
}

void report(int result, int formula) {
  if (!exporter(REPORT_SOLUTIONS, 1)) return;
  scrtf("Formula:\n");
  scrtf("         %s\n", formula > 0 ? clc::fm[formula] : "");
  scrtf(" Result:\n");
  valueline(result);
  nameline(result);
  scrtf(" Knowns:\n");
  for (int v = 0; v < NVARS; ++v) {
    if (!sv[v]) continue;
    valueline(v);
    nameline(v);
  }
  exporter(REPORT_SOLUTIONS, 0);
}
}  // namespace

void marks(int formula) {
  sv.fill(0);
  if (formula < 1 || formula > clc::NFORMS) return;
  for (int v = 0; v < NVARS; ++v)
    if (clc::isinput(formula, v)) sv[v] = 1;
}

void showknown(int v) {
  WNDPTR w = win();
  wn_putsa(w, row(v), LABELCOL, clc::factor[NVARS + v], co[0]);
  wn_putsa(w, row(v), BAR2, KNOWNMARK, co[0]);
  if (setform) wn_putsa(w, row(v), KSYMCOL, clc::symbls[v], co[0]);
}

int slctresult(int mode, int result) {
  WNDPTR w = win();
  if (result == -1) {
    selresult = 0;
  } else if (mode == 0) {
    selresult = result;
  } else {
    selresult += mode == 1 ? -1 : 1;
    if (selresult < 0) selresult = NVARS - 1;
    if (selresult >= NVARS) selresult = 0;
  }
  if (mode == 0) {
    for (int v = 0; v < NVARS; ++v) wn_puts(w, row(v), 0, "                      ");
  } else {
    for (int v = 0; v < NVARS; ++v) plainrow(v);
  }
  resultmark(selresult);
  return selresult;
}

int slctknowns(int direction, int result) {
  if (result < 0) return -1;
  const int first = clc::limits[result], last = clc::limits[result + 1] - 1;
  if (selformula < first || selformula > last) {
    selformula = first;
  } else if (direction == 1) {
    selformula = selformula == first ? last : selformula - 1;
  } else if (direction == 2) {
    selformula = selformula == last ? first : selformula + 1;
  }
  WNDPTR w = win();
  for (int v = 0; v < NVARS; ++v) {
    if (v == result) continue;
    wn_puts(w, row(v), LABELCOL, clc::factor[v]);
    wn_puts(w, row(v), BAR2, RIGHTBLANK);
    wn_puts(w, row(v), KSYMCOL, "         ");
  }
  showknowns(selformula);
  return selformula;
}

void permutate(int direction, int* formula, int* result) {
  if (*formula < 0 || *result < 0) return;
  for (int v = 0; v < NVARS; ++v) plainrow(v);
  if (direction == 1) *formula = clc::sets[*formula][1];
  if (direction == 2) *formula = clc::sets[*formula][2];
  if (direction != 0) *result = clc::sets[*formula][0];
  const int r = *result;
  resultmark(r);
  if (isknown(r)) showd(win(), row(r), LEFTVAL, solvar[r], r, clc::places);
  if (setform) wn_putsa(win(), row(r), RSYMCOL, clc::symbls[r], co[0]);
  showknowns(*formula);
}

int solvit(int result, int formula) {
  marks(formula);
  WNDPTR w = win();
  for (int v = 0; v < NVARS; ++v) {
    if (!sv[v]) {
      solvar[v] = 0.0;
      continue;
    }
    for (;;) {
      const int code = getin(w, row(v), RIGHTVAL - 1, &solvar[v], entryflags(v));
      if (code == IN_ESC) return 0;
      if (code != IN_BADFORM && code != IN_REFUSED) break;
    }
  }
  // A formula that fails leaves its variable unknown.  The error belongs on
  // the result's row when the result could not be found, and nowhere else:
  // the flag must not carry over to the next value shown (a valid known).
  int previous = 0;
  bool failed = false;
  for (int pass = 1;; ++pass) {
    clc::formulas();
    failed = failed || clc::badmath;
    clc::badmath = 0;
    const int n = clc::knowncount();
    if (isknown(result)) showd(w, row(result), LEFTVAL, solvar[result], result, clc::places);
    if (pass >= clc::MAXPASSES || n <= previous) break;
    previous = n;
  }
  if (failed && !isknown(result)) {
    clc::badmath = 1;
    showd(w, row(result), LEFTVAL, 0.0, result, clc::places);  // "MATH LIMIT!", and the flag is cleared
  }
  return 1;
}

void reveal() {
  for (int v = 0; v < NVARS; ++v) {
    if (isknown(v))
      showd(win(), row(v), RIGHTVAL, solvar[v], v, clc::places);
    else
      solvar[v] = 0.0;
  }
}

// A known cleared with 0 loses its mark too.
void asterisk(int flag) {
  for (int v = 0; v < NVARS; ++v)
    if (sv[v]) wn_putc(win(), row(v), STARCOL, flag && isknown(v) ? '*' : ' ');
}

void erase(int result, int formula) {
  WNDPTR w = win();
  for (int v = 0; v < NVARS; ++v) wn_putc(w, row(v), STARCOL, ' ');
  marks(formula);
  for (int v = 0; v < NVARS; ++v) {
    wn_puts(w, row(v), 1, "                   ");
    wn_puts(w, row(v), RSYMCOL, "                   ");
  }
  solvar.fill(0.0);
  for (int v = 0; v < NVARS; ++v)
    if (sv[v]) showknown(v);
  if (result >= 0) resultmark(result);
}

void formhelp(int formula) {
  WNDPTR w = win();
  if (formula < 0) {
    wn_puts(w, 4, 2, HELPLINE);
    return;
  }
  const int len = static_cast<int>(std::strlen(clc::fm[formula]));
  wn_puts(w, 4, 3, clc::fm[0]);
  wn_putsa(w, 4, 39 - len / 2, clc::fm[formula], colour_attr(45));
}

namespace {
// What the keys of the solutions calculator work on.
struct solving {
  int result = -1, formula = -1;
  int mode = 1;    // 1 choosing the result and formula, 2 entering the knowns
  int solved = 0;  // 1 once the knowns were entered and the cascade ran
};

// The window with its bars and the names of the variables.
void openwindow() {
  getcalc(CALC_PAGE_ENTRY, 0);
  co[0] = colour_attr(46);
  wn_do(SLOT, 44, 0, WN_FRAME_SINGLE, 0, 0, 78, 23);
  WNDPTR w = win();
  wn_title(w, calcline(L_TITLE));
  wn_puts(w, 5, 0, calcline(L_HEAD));
  for (int v = 0; v < NVARS; ++v) {
    wn_putc(w, row(v), BAR1, 0xb3);
    wn_puts(w, row(v), LABELCOL, clc::factor[v]);
    wn_putc(w, row(v), BAR2, 0xb3);
  }
  wn_putc(w, 23, BAR1, 207);
  wn_putc(w, 23, BAR2, 207);
}

// The key lines of the mode, the formula or key help line while choosing,
// and the marks of the knowns.
void prompts(WNDPTR w, const solving& st) {
  const int shown = setform ? st.formula : -1;
  const int lines0 = st.mode == 1 ? L_CHOOSE : L_ENTER;
  for (int i = 0; i < 4; ++i) wn_puts(w, i, 14, calcline(lines0 + i));
  if (st.mode == 1) {
    formhelp(shown);
    wn_putc(w, 1, 19, 26);
  }
  asterisk(1);
}

// Enter: without a formula, Right chooses one; while choosing, the entry
// of the knowns begins; after it, the cascade runs. Returns the key to
// run next, K_ESC for none.
int enter(solving& st) {
  if (st.solved) {
    slctresult(0, st.result);
    st.solved = 0;
  }
  if (st.mode == 1 && st.formula < 0) return K_RIGHT;
  if (st.mode == 1) {
    st.mode = 2;
    return K_ENTER;
  }
  st.solved = solvit(st.result, st.formula);
  st.mode = 1;
  return K_ESC;
}

// Keys that begin the entry of the knowns with themselves.
bool startsentry(int key) {
  return (key >= 'A' && key <= '[') || (key >= '0' && key <= '9') || key == '.' || key == '(';
}
}  // namespace

int solution() {
  solving st;
  int next = K_DOWN;
  openwindow();
  WNDPTR w = win();
  for (;;) {
    prompts(w, st);
    if (badmathchk()) next = K_F2;
    const int key = next == K_ESC ? getinkey() : next;
    next = K_ESC;
    switch (key) {
      case K_ENTER: next = enter(st); break;
      case K_ALTF:
        setform = setform == 2 ? 0 : 2;
        permutate(0, &st.formula, &st.result);
        break;
      case K_UP:
      case K_DOWN:
        st.result = slctresult(key == K_UP ? 1 : 2, st.result);
        st.formula = -1, st.solved = 0, st.mode = 1;
        break;
      case K_LEFT:
      case K_RIGHT:
        if (st.result >= 0) {
          st.solved = 0;
          st.formula = slctknowns(key == K_LEFT ? 1 : 2, st.result);
        }
        break;
      case K_PGUP: permutate(1, &st.formula, &st.result); break;
      case K_PGDN: permutate(2, &st.formula, &st.result); break;
      case K_INS: reveal(); break;
      case K_DEL: erase(st.result, st.formula); break;
      case K_AF5: report(st.result, st.formula); break;
      default:
        if (startsentry(key)) {
          const char one[2] = {static_cast<char>(key), 0};
          kybdstuf(one);
          next = K_ENTER;
          break;
        }
        next = allkeys(key, CTX_SOLUTION);
        if (next == -1 || next == K_F2) return next;
        break;
    }
  }
}
