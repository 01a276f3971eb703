// The numeric entry field of the solutions and dilution calculators and the
// window side of the value display.
#include "calculators/entry.h"

#include <array>

#include "calculators/display.h"
#include "calculators/fptrap.h"
#include "calculators/molecule.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/input.h"
#include "shared/slots.h"

namespace {
constexpr int PROMPT_SLOT = 2, FIELD_SLOT = 6;
constexpr int FIELD_COLOUR = 47;
constexpr int FIELD_WIDTH = 14, PROMPT_WIDTH = 23;
constexpr int TYPEDMAX = 12;  // characters of one typed number
constexpr int ERROR_TICKS = 24;

bool formulastart(int key) { return key == '(' || (key >= 'A' && key <= '['); }
}  // namespace

void showd(WNDPTR w, int row, int col, double value, int index, int precision) {
  // A display that follows a floating-point error shows the notice instead.
  const bool limit = clc::badmath != 0;
  const std::string text = clc::showdtext(value, index, precision);
  wn_puts(w, row, col - 1, "              ");
  if (limit) {
    wn_puts(w, row, col + 1, text.c_str());
    return;
  }
  wn_locate(w, row, col + 1);
  wn_printf(w, "%s", text.c_str());
}

namespace {
// Opens the prompt (when asked for) and the field over the value's place
// on the screen; returns the screen row of that place.
int openfield(WNDPTR w, int row, int col, int flags) {
  wn_locate(w, row, col);
  wn_fixcsr(w);
  int page = 0, mode = 0, cols = 0, srow = 0, scol = 0;
  v_rcvs(&page, &mode, &cols);
  v_rcpos(page, &srow, &scol);
  v_hidec();

  if (flags & IN_PROMPT) {
    wn_do(PROMPT_SLOT, FIELD_COLOUR, 1, WN_NOFRAME, srow, 1, PROMPT_WIDTH, 1);
    if (flags & IN_FORMULA)
      wn_puts(wn[PROMPT_SLOT], 0, 0, "ENTER WT. OR COMPOUND:");
    else
      wn_puts(wn[PROMPT_SLOT], 0, 7, "ENTER VALUE FOR:");  // its blank falls outside
  }
  wn_do(FIELD_SLOT, FIELD_COLOUR, 1, WN_NOFRAME, srow, scol, FIELD_WIDTH, 1);
  return srow;
}

// What the first key led to: the result code, and a number entered (0 for
// none) with the decimal places to show it with.
struct firstkey {
  int code = IN_STORED;
  double entered = 0.0;
  int precision = 4;
};

// A number begun with key: the rest is typed in the field, digits and
// points only, up to TYPEDMAX characters.
double typednumber(WNDPTR field, int key, int* precision) {
  wn_locate(field, 0, 2);
  const char first[2] = {static_cast<char>(key), 0};
  kybdstuf(first);
  std::array<char, TYPEDMAX + 1> buf{};
  wn_getsl(field, buf.data(), 6, "0123456789.", TYPEDMAX);
  *precision = clc::typedprecision(buf.data());
  clc::raiseplaces(*precision);
  return clc::typedvalue(buf.data());
}

// Acts on the first key typed into the field: a formula, a number, 0 to
// clear, Enter to keep, Esc; any other key is refused.
firstkey takekey(WNDPTR field, int key, int flags, int srow, double* value) {
  firstkey got;
  if ((flags & IN_FORMULA) && formulastart(key)) {
    got.entered = parse(key, srow);
    if (got.entered == 0) {
      shrtbeep();
      got.code = IN_BADFORM;
    }
  } else if (key == '0') {
    *value = 0.0;
    got.code = IN_CLEARED;
  } else if (key == K_ENTER) {
    got.code = IN_CLEARED;
  } else if (key == K_ESC) {
    got.code = IN_ESC;
  } else if (key == '.' || (key >= '1' && key <= '9')) {
    const double typed = typednumber(field, key, &got.precision);
    if (typed != 0) got.entered = typed;
  } else {
    got.code = IN_REFUSED;
  }
  return got;
}

// A formula that gave no weight: a line across the screen row says so for
// a moment.
void formulafault(int srow) {
  wn_do(PROMPT_SLOT, FIELD_COLOUR, 1, WN_NOFRAME, srow, 1, 77, 1);
  wn_puts(wn[PROMPT_SLOT], 0, 13, "ERROR IN FORMULA - PLEASE RE-ENTER OR SUPPLY WEIGHT!");
  waitticks(ERROR_TICKS);
  wn_undo(PROMPT_SLOT);
}
}  // namespace

int getin(WNDPTR w, int row, int col, double* value, int flags) {
  // The field goes where the value stands on the screen.
  const int srow = openfield(w, row, col, flags);
  WNDPTR field = wn[FIELD_SLOT];
  const int index = (flags & IN_PERCENT) ? clc::PCINDEX : 0;
  if (*value != 0) showd(field, 0, 1, *value, index, 4);

  const int key = getinkey();
  wn_clr(field);
  firstkey got = takekey(field, key, flags, srow, value);
  wn_undo(PROMPT_SLOT);
  wn_undo(FIELD_SLOT);

  if (got.entered != 0) {
    *value = (flags & IN_PERCENT) ? got.entered / 100 : got.entered;
    got.code = IN_STORED;
  }
  if (*value != 0) {
    if (flags & IN_PROMPT) wn_putc(w, row, 77, '*');
    showd(w, row, col + 1, *value, index, got.precision);
  }
  if (got.code == IN_BADFORM) formulafault(srow);
  return got.code;
}
