// The calculators program's start-up and hand-off to vlm, the calculator
// menu and its dispatch, the keys every calculator shares, and the limit on
// floating-point errors.
#include "calculators/calcmenu.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calculators/calcpage.h"
#include "calculators/converter.h"
#include "calculators/dilutionscr.h"
#include "calculators/fptrap.h"
#include "calculators/molecule.h"
#include "calculators/solvents.h"
#include "calculators/solutions.h"
#include "kit/console.h"
#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "shared/clicks.h"
#include "shared/datafile.h"
#include "shared/export.h"
#include "shared/guide.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/setup.h"
#include "shared/slots.h"

namespace {
// The command that restarts the elements program: "vlm" or "vlm w", then a
// carriage return.
std::array<char, 8> retcmd{};

constexpr int LEAVE = 1000;  // the calculator's own key: leave it

// Menu screen lines of page 0.
constexpr int MENU_ROWS = 25, MENU_FIRST = 25;
constexpr int LIST_FIRST = 50, LIST_ROWS = 15;
constexpr int FOOT_FIRST = 65;

// The menu screen's slot and colours, and the slots the calculators open
// over it: their main window, the converter's and dilution's, the weight
// calculator's.
constexpr int MENU_SLOT = 0;
constexpr int MENU_COLOUR = 20, LIST_COLOUR = 22;
constexpr int CALC_SLOT = 5, INNER_SLOT = 7, MW_SLOT = 8;


// A PC with a single diskette drive running from A: is warned before the
// elements program is started again; no drive here is A:.
bool singlediskette() { return getdrive() == 0; }

// What DOS would do with the return command left in the keyboard buffer:
// the elements program, found along PATH, takes this process's place, with
// "w" as its argument when the command carries it.
[[noreturn]] void restartvlm() {
  closeall();
  const bool bios = std::strchr(retcmd.data(), 'w') != nullptr;
  const std::string full = platform::find_on_path("vlm", false);
  kit::Console& c = kit::console();
  c.present();
  c.shutdown();
  std::fflush(stdout);
  // Without vlm to go back to, the status says so as a shell would: 127
  // not found, 126 found but not started.
  if (full.empty()) {
    std::fputs("vlm: command not found\n", stderr);
    std::exit(127);
  }
  char w[] = "w";
  char* argv[] = {const_cast<char*>(full.c_str()), bios ? w : nullptr, nullptr};
  ::execv(full.c_str(), argv);
  std::fprintf(stderr, "%s: %s\n", full.c_str(), std::strerror(errno));
  std::exit(126);
}
}  // namespace

void menuscreen() {
  co[0] = colour_attr(LIST_COLOUR);
  co[1] = co[2] = 7;
  getscrn();
  wn_undo(MENU_SLOT);
  wn_do(MENU_SLOT, MENU_COLOUR, 0, WN_NOFRAME, 0, 0, 80, 25);
  WNDPTR w = wn[MENU_SLOT];
  for (int r = 0; r < MENU_ROWS; ++r) wn_puts(w, r, 1, scrline(MENU_FIRST + r));
  for (int r = 0; r < LIST_ROWS; ++r) wn_putsa(w, 4 + r, 34, scrline(LIST_FIRST + r), co[0]);
  wn_putsa(w, 21, 22, scrline(FOOT_FIRST), co[0]);
  wn_putsa(w, 22, 22, scrline(FOOT_FIRST + 1), co[0]);
  markit(1, 2);
}

int allkeys(int key, int context) {
  int r = key;
  switch (key) {
    case K_F1: r = help(context - 298, 0); break;
    case K_AF1: r = help(context - 298, 1); break;
    case K_F3: r = guide(context - 298); break;
    case K_SF1:
      if (context == CTX_UNITTYPE)
        r = help(26, 0);
      else if (context == CTX_CONVERT)
        r = help(27, 0);
      break;
    default: break;
  }
  if (r == context || (r == CTX_UNITTYPE && context == CTX_CONVERT)) r = LEAVE;
  if (r == K_ESC || r == LEAVE)
    r = -1;
  else if (r != K_F2)
    return K_ESC;
  wn_undo(MW_SLOT);
  wn_undo(INNER_SLOT);
  // The converter keeps its category list open beneath.
  if (context == CTX_CONVERT)
    getcalc(UNITS_PAGE_ENTRY, 0);
  else
    wn_undo(CALC_SLOT);
  return r;
}

int badmathchk() {
  if (!clc::badmathlimit()) return 0;
  message(5, 1);
  kybdstuf("N");
  return 1;
}

namespace {
// The output switch and the return command the elements program asked
// for, and the settings that hold before the data file's are loaded.
void startsettings(int argc, char** argv) {
  const bool bios = argc > 1 && argv[1][0] == 'w';
  wn_dmaflg = bios ? 0 : 1;
  std::snprintf(retcmd.data(), retcmd.size(), "vlm%s\r", bios ? " w" : "");
  // A message box shown before the settings are loaded: grey on blue.
  setup[48] = 1, setup[49] = 7;
  setup[50] = 1, setup[51] = 7;
  clc::catcherbeep = shrtbeep;
  exportcalc = 1;
}

// The request in the data file's hand-off record: F1 for the menu, or the
// key or context of the menu's choice to run first.  A data file that
// cannot be used ends the program here, and so does a record with no
// request (back to the elements program at once).
int takerequest(char** argv, bool pathflag) {
  if (pathflag)
    setdatavlm(argv[2]);
  else
    finddata();
  const int status = markit(100, 0);
  childish(0);
  if (status < 0) {
    message(status, 1);
    closeall();
    if (!pathflag && !datavlm[0]) notfoundexit("clc");
    kit::terminate(1);
  }
  if (status < K_F1 || status > CTX_SOLUTION) {
    // Not started with a request: straight back to the elements program.
    kybdstuf(retcmd.data());
    if (!pathflag) restartvlm();
    kit::terminate(0);
  }
  return status;
}

// Runs the menu's choice or the calculator a calculator handed on to:
// returns the key to run next (K_ESC, or -1, for the menu's own), and sets
// *result to 1 on F2 and 2 on F9, which leave the program.
int dispatch(int key, int* result) {
  int next = K_ESC;
  switch (key) {
    case K_F2: *result = 1; break;
    case K_F4: next = molecule(); break;
    case CTX_UNITTYPE: next = unitcalc(); break;
    case CTX_SOLVENTS: next = solvents(); break;
    case CTX_DILUTION: next = dilution(); break;
    case CTX_SOLUTION: next = solution(); break;
    case K_F9:
      if (singlediskette()) message(7, 1);
      *result = 2;
      break;
    default: next = allkeys(key, CTX_MENU); break;
  }
  return next;
}

// The menu's key loop, from the first key next; returns 1 (F2) or 2 (F9).
int menuloop(int next) {
  int result = 0;
  kit::MouseZones clicks;
  while (result != 1 && result != 2) {
    int key = next;
    if (next == K_ESC) {
      // The calculators of the list and the keys below it are clickable.
      clicks.clear();
      click_hints(clicks, 4, 34, 40, LIST_ROWS, true);
      click_hints(clicks, 21, 22, 56, 2);
      key = getinkey();
    }
    next = dispatch(key, &result);
    if (next == -1) next = K_ESC;
  }
  return result;
}
}  // namespace

void clcmain(int argc, char** argv) {
  startsettings(argc, argv);
  const bool pathflag = argc > 2;  // started with the data file's path
  const int status = takerequest(argv, pathflag);
  getindex(1);
  const int next = status == K_F1 ? K_ESC : status;
  dosetup(1);
  menuscreen();

  const int result = menuloop(next);
  wn_undo(MENU_SLOT);
  if (!pathflag) kybdstuf(retcmd.data());
  childish(result + 1);
  if (!pathflag) restartvlm();
  closeall();
  kit::terminate(0);
}
