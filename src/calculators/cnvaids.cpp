// The units converter's input aids: number entry over a value field, H:M:S
// entry and display, and the F10 scaling dialog.
#include "calculators/cnvaids.h"

#include <array>
#include <string>

#include "calculators/numbers.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/input.h"
#include "shared/slots.h"

namespace {
constexpr int CNV_SLOT = 7, FIELD_SLOT = 8, AID_SLOT = 6;
constexpr int AID_COLOUR = 61, FIELD_COLOUR = 63;  // aid boxes (as the converter), entry box
constexpr int NOFRAME = 1000;
constexpr int FLIXMAX = 12;  // characters of the entry box

void printnum(WNDPTR w, int row, int col, double x) {
  wn_puts(w, row, col, clc::scalartext(x).c_str());
}
}  // namespace

bool flixrefused = false;

double getflix(int col, int row, int deflt, int key, int entry, int frame) {
  double result = 0;
  flixrefused = false;
  WNDPTR cw = wn[CNV_SLOT];
  if (frame) wn_putsa(cw, row, col - 1, "                 \xCD\xCD ", co[1]);
  if (key == 0) key = getinkey();
  if (clc::flixstart(key)) {
    if (!entry) {
      result = deflt;
    } else {
      const char first[2] = {static_cast<char>(key), 0};
      kybdstuf(first);
      wn_do(FIELD_SLOT, FIELD_COLOUR, 0, NOFRAME, row + 1, col + 2, FLIXMAX, 1);
      std::array<char, FLIXMAX + 1> text{};
      wn_locate(wn[FIELD_SLOT], 0, 0);
      wn_getsl(wn[FIELD_SLOT], text.data(), 6, clc::FLIXCHARS, FLIXMAX);
      wn_undo(FIELD_SLOT);
      text[FLIXMAX] = 0;
      bool refused = false;
      result = clc::flixvalue(text.data(), deflt, &refused);
      if (refused) {
        shrtbeep();
        flixrefused = true;
      }
    }
  }
  if (frame) wn_puts(cw, row, col - 1, "                    ");
  return result;
}

double hmsin(int row, int category, int key) {
  wn_do(AID_SLOT, AID_COLOUR, 0, WN_FRAME_SINGLE, row - 4, 36, 39, 4);
  WNDPTR w = wn[AID_SLOT];
  wn_puts(w, 0, 1, "Enter each component of H:M:S.");
  if (category == clc::ANGLECAT) {
    wn_puts(w, 1, 22, "Degrees");
    wn_puts(w, 0, 25, "D");
  } else {
    wn_puts(w, 1, 22, "Hours");
  }
  wn_puts(w, 2, 22, "Minutes");
  wn_puts(w, 3, 22, "Seconds");
  double part[3] = {};
  bool refused = false;
  for (int i = 0; i < 3; ++i) {
    for (int r = 1; r <= 3; ++r) wn_puts(w, r, 19, "  ");
    wn_puts(w, i + 1, 19, "\xCD\xCD");
    part[i] = getflix(37, row - 4 + i + 1, 0, i == 0 ? key : 0, 1, 0);
    refused = refused || flixrefused;
    wn_locate(w, i + 1, 2);
    wn_printf(w, "%5.8f", part[i]);
  }
  wn_undo(AID_SLOT);
  // One component out of range refuses the whole entry.
  flixrefused = refused;
  if (refused) return 0;
  return clc::hmstotal(part[0], part[1], part[2]);
}

void hms(double x, int category) {
  wn_printf(wn[CNV_SLOT], "%s", clc::hmstext(x, category).c_str());
}

double scalar(double x) {
  wn_do(AID_SLOT, AID_COLOUR, 0, WN_FRAME_SINGLE, 14, 0, 30, 9);
  WNDPTR w = wn[AID_SLOT];
  wn_puts(w, 0, 2, "Scale current input value");
  wn_puts(w, 1, 3, "press:  / to divide");
  wn_puts(w, 2, 11, "* to multiply");
  wn_puts(w, 3, 2, "<esc> Retain current value");
  printnum(w, 4, 5, x);
  const int op = getinkey();
  if (op != '/' && op != '*') {
    wn_undo(AID_SLOT);
    return x;
  }
  wn_puts(w, 5, 5, op == '/' ? "divided by" : "multiplied by");
  const double y = getflix(2, 20, 0, 0, 1, 0);
  if (flixrefused) {
    // A number out of range (beeped): nothing to scale by.
    wn_undo(AID_SLOT);
    return x;
  }
  printnum(w, 6, 5, y);
  // A failed computation keeps x; catcher has beeped and counted it, and
  // the error stands where the result would.
  bool failed = false;
  const double r = clc::scalarop(x, op, y, &failed);
  wn_puts(w, 7, 5, "equals");
  if (failed) {
    wn_puts(w, 8, 5, MATHLIMIT);
  } else {
    printnum(w, 8, 5, r);
  }
  wn_puts(w, 1, 3, "press <enter> to return");
  wn_puts(w, 2, 5, "the new value, or      ");
  const int k = getinkey();
  wn_undo(AID_SLOT);
  return k == K_ENTER ? r : x;
}
