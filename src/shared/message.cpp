// Message boxes in window slot 12.
#include "shared/message.h"

#include "kit/keycodes.h"
#include "kit/kit.h"
#include "platform/platform.h"
#include "shared/datafile.h"
#include "shared/input.h"
#include "shared/slots.h"

int16_t doprint = 0;

namespace {
constexpr int BOX = 12;
constexpr int BOX_COLOUR = 24;     // message boxes
constexpr int PRINTER_COLOUR = 64; // the printer question, as the export dialog
constexpr int FIRST_BOX_LINE = 67;  // page 0 line of the first box text
constexpr int LINE_QUIT_ALT = 109;  // first row of the quit question, flag set
constexpr int LINE_SAVING = 110;
constexpr int LINE_FAREWELL = 111;
constexpr int LINE_END = 112;       // last row of codes 1 and 2, flag 0
constexpr int LINE_END_ALT = 113;   // the same, flag set

// Writes page 0 lines first.. on rows 1 to 6.
void six_lines(WNDPTR w, int first) {
  for (int r = 0; r < 6; ++r) wn_puts(w, r + 1, 2, scrline(first + r));
}

// Codes below 1: what is wrong with the data file.
void file_error(WNDPTR w, int c) {
  shrtbeep();
  if (c == -5)
    wn_puts(w, 2, 7, "INCORRECT DATA FILE");
  else if (c == -4)
    wn_puts(w, 2, 7, "DATA FILE NOT FOUND");
  else
    wn_puts(w, 2, 6, "FILE READ/WRITE ERROR");
  wn_puts(w, 4, 5, "PLEASE CHECK YOUR SETUP");
  wn_puts(w, 5, 5, "PRESS ANY KEY TO RESUME");
}

// Codes 1 (start) and 2 (farewell): the first box text, then the second
// with its last row changing, each for a while; no key is read.
void timed_box(WNDPTR w, int c, int flag) {
  six_lines(w, FIRST_BOX_LINE);
  waitticks(4);
  six_lines(w, FIRST_BOX_LINE + 6);
  if (c == 2) wn_puts(w, 6, 2, scrline(LINE_FAREWELL));
  waitticks(8);
  wn_puts(w, 6, 2, scrline(flag ? LINE_END_ALT : LINE_END));
  waitticks(12);
}

// Waits for the answer to box c: 1 for yes, 0 otherwise.  Box 5 gives
// way to Esc only; F1 is ignored by every box.
int read_answer(WNDPTR w, int c) {
  wn_locate(w, 6, 20);
  for (;;) {
    int key = getinkey();
    if (c == 5) {
      if (key == K_ESC) return 0;
      continue;
    }
    if (key == K_F1) continue;
    if (key == K_ESC) {
      // Esc on a wrong data file shows its check numbers first.
      if (c == -5) {
        wn_locate(w, 0, 12);
        wn_printf(w, "%d  %d", checknum, dat::mark);
        getinkey();
      }
      return 0;
    }
    if (key != 'Y' && key != 'y') return 0;
    if (c == 4) {
      wn_clr(w);
      wn_puts(w, 4, 2, scrline(LINE_SAVING));
      waitticks(24);
    }
    return 1;
  }
}
}  // namespace

int message(int code, int flag) {
  int c = static_cast<int8_t>(code);
  if (c >= 1) getscrn();
  int row = flag ? 4 : 1, col = flag ? 22 : 14;
  bool transfer = c == 14;
  if (transfer) c = 4;
  wn_do(BOX, BOX_COLOUR, c > 2 || c < 1, 0, row, col, 35, 7);
  WNDPTR w = wn[BOX];

  if (c < 1) {
    file_error(w, c);
  } else if (c <= 2) {
    timed_box(w, c, flag);
    wn_undo(BOX);
    return 0;
  } else {
    six_lines(w, FIRST_BOX_LINE + 6 * (c - 1));
    if (transfer) wn_puts(w, 1, 7, "     TRANSFERRING      ");
    if (c == 3 && flag) wn_puts(w, 1, 2, scrline(LINE_QUIT_ALT));
  }
  int result = read_answer(w, c);
  wn_undo(BOX);
  return result;
}

int printerr() {
  // Outside the export dialog there is no window yet: open one where the
  // dialog stands, for the question only.
  bool own = !mwn[BOX];
  if (own) wn_do(BOX, PRINTER_COLOUR, 0, 0, 7, 15, 54, 7);
  WNDPTR w = wn[BOX];
  static const char* const ask[3] = {"     IS PRINTER TURNED ON?", "     PRESS R WHEN READY OR",
                                     "PRESS ANY OTHER KEY TO CANCEL"};
  for (int r = 0; r < 3; ++r) {
    wn_puts(w, 3 + r, 3, "                                                       ");
    wn_puts(w, 3 + r, 12, ask[r]);
  }
  int key = getinkey();
  if (own) wn_undo(BOX);
  return key == 'R' || key == 'r' ? 1 : 0;
}
