// Start-up, the main key loop of the periodic table and the program's end.
#include "elements/mainloop.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "elements/datasheet.h"
#include "elements/datatables.h"
#include "elements/infowin.h"
#include "elements/eltable.h"
#include "elements/launcher.h"
#include "elements/propview.h"
#include "elements/ptable.h"
#include "elements/quiz.h"
#include "elements/records.h"
#include "elements/services.h"
#include "kit/console.h"
#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "shared/clicks.h"
#include "shared/datafile.h"
#include "shared/guide.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/setup.h"
#include "shared/slots.h"

int change = 0;
int setupflag = 0;
int one_etc = 0;
char kid[12] = {};

namespace {
constexpr int GO_ON = 0;  // the key loop goes on

// A key a screen returned: 0 means none.
int pending(int key) { return key ? key : K_ESC; }

// The go-to-element entry of the main loop; returns the next key.
int goto_entry() {
  int state = gotonumsym(1);
  int next = K_ESC;
  while (state != 0) {
    int context = 10;
    if (state != 2) {
      shrtbeep();
      context = 11;
    }
    int r = help(context, 0);
    if (r == 1) {
      state = 1;  // another entry from the help page named nothing
      continue;
    }
    next = pending(r);
    break;
  }
  cupdate(atom, 0);
  return next;
}

// Enter on the table: the information window, reopened for as long as
// the element changes inside it.  1 when the user confirmed quitting.
int info_loop() {
  int first = 0, r;
  do {
    getdata();
    r = xinfowin(first);
    first = 1;
  } while (r == 0);
  if (r == 2) {
    cupdate(atom, 0);
    if (quitcheck()) return 1;
  }
  cupdate(atom, 0);
  return 0;
}

// F7: the flashcard quiz; returns 1 when the user confirmed quitting and
// sets next to F7 when the quiz asked to be started again.
int quiz_flow(int& next) {
  int r = flashcard();
  if (r == 3 && quitcheck()) return 1;
  ascfill(0);
  cupdate(atom, 0);
  aupdate(atom, 0);
  if (r == 2) {
    syspause(0, 0, 2, 0);
    next = K_F7;
  }
  return 0;
}

// The element whose cell holds the screen cell, 0 for none.
int element_at(int row, int col) {
  for (int e = 1; e <= NELEM; ++e)
    if (grid[e][GROW] == row && col >= grid[e][GCOL] && col < grid[e][GCOL] + 3) return e;
  return 0;
}

// The clickable places of the table: every element cell, and the keys
// named on the bottom row.
void list_clicks(kit::MouseZones& z) {
  z.clear();
  for (int e = 1; e <= NELEM; ++e) z.add(grid[e][GROW], grid[e][GCOL], 3, 1, kit::MouseZones::PASS);
  click_hints(z, 24, 0, 80, 1);
}

// A click on the table: on another element the cursor box moves there; on
// the current element, or a double click, the information window opens.
int table_click(int key) {
  kit::MousePos p = kit::mouse_pos();
  int e = element_at(p.row, p.col);
  if (e == 0) return K_ESC;
  if (e == atom || key == kit::KEY_DCLICK) {
    atom = e;
    return K_ENTER;
  }
  atom = e;
  acursor(-1);  // the box moves; the remembered f-block place follows
  return K_ESC;
}

// The cursor box move of a key (acursor's direction), -1 for none.
int move_of(int key) {
  static constexpr int keys[] = {K_UP, K_DOWN, K_LEFT, K_RIGHT, K_CLEFT, K_CRIGHT, K_PLUS, K_MINUS, K_HOME, K_END};
  for (int d = 0; d < static_cast<int>(std::size(keys)); ++d)
    if (keys[d] == key) return d;
  return -1;
}

// F6: the data and tables screens, built again for as long as they ask.
int tables_flow() {
  one_etc = 1;
  int r;
  while ((r = datascrns()) == 99) {
  }
  return pending(r);
}

// F4, F8 and F9: the quick program, the program list and the calculators.
// -1 when the program takes vlm's place.
int program_flow(int key, int& next) {
  int r = runkid(key == K_F4 ? 2 : key == K_F8 ? 1 : 0);
  if (r == -1) return -1;
  next = pending(r);
  return GO_ON;
}

// Alt-F2: the services menu, told whether settings are unsaved.
void services_flow() {
  setupflag = change ? 2 : 1;
  services();
  setupflag = 0;
}

// A letter or digit starts the go-to entry with that character in it.
int typed_key(int key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) {
    char one[2] = {static_cast<char>(key), 0};
    kybdstuf(one);
    return K_F10;
  }
  return K_ESC;
}

// One key on the table.  GO_ON, or what mmcase returns: 1 when the user
// confirmed quitting, -1 when a program takes vlm's place.
int table_key(int key, int& next) {
  if (int d = move_of(key); d >= 0) {
    acursor(d);
    return GO_ON;
  }
  switch (key) {
    case K_ENTER:
    case K_F5: return info_loop();
    case K_F2: return quitcheck();
    case K_F1: next = pending(help(0, 0)); break;
    case K_AF1: next = pending(help(0, 1)); break;
    case K_F3: next = pending(guide(0)); break;
    case K_F6: next = tables_flow(); break;
    case K_F7: return quiz_flow(next);
    case K_AF5: datasheet(1); break;
    case K_F4:
    case K_F8:
    case K_F9: return program_flow(key, next);
    case K_AF2: services_flow(); break;
    case K_F10: next = goto_entry(); break;
    default: next = typed_key(key); break;
  }
  return GO_ON;
}
}  // namespace

int quitcheck() {
  if (change && message(4, 0)) {
    dosetup(0);
    change = 0;
  }
  if (message(3, 0)) {
    message(2, 0);
    return 1;
  }
  return 0;
}

int mmcase(int status) {
  // Light grey on blue for the blinking frame of a message box (colour
  // index 25, the box's own plus one) and index 26, whatever the set says.
  constexpr int BLUE = 1, LIGHT_GREY = 7;
  for (int k : {25, 26}) setup[2 * k] = BLUE, setup[2 * k + 1] = LIGHT_GREY;
  cupdate(atom, 0);
  aupdate(atom, 0);
  int next = status == K_F2 ? K_F2 : K_HOME;
  kit::MouseZones clicks;
  for (;;) {
    int key = next;
    if (next == K_ESC) {
      list_clicks(clicks);
      key = getinkey();
    }
    next = K_ESC;
    if (key == kit::KEY_CLICK || key == kit::KEY_DCLICK) {
      next = table_click(key);
    } else if (!propkey(key)) {
      if (int how = table_key(key, next); how != GO_ON) return how;
    }
    aupdate(atom, 0);
  }
}

void vlm_main(int argc, char** argv) {
  wn_dmaflg = (argc > 1 && argv[1][0] == 'w') ? 0 : 1;
  defcolor();
  finddata();
  int status = checkdata(1);
  if (status < 0) {
    message(status, 0);
    if (status == -4) notfoundexit("vlm");
    kit::terminate(1);
  }
  getindex();
  dosetup(1);
  childish(0);
  ascreen();
  message(1, 0);
  ascfill(0);
  int how = mmcase(status);
  closeall();
  clearkbd();
  if (how == -1) {
    // The program that DOS would start from the keyboard buffer takes
    // this process's place.
    platform::exec_replace(kid);
    std::exit(0);
  }
  childish(0);
  kit::terminate(0);
}
