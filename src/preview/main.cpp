// preview: a menu of the subjects planned for the Velmoran Scientist, each
// with a section of "vl_new.txt" to page through.
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/console.h"
#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "preview/menu.h"
#include "preview/pager.h"
#include "preview/pvwin.h"
#include "preview/sections.h"
#include "preview/textfile.h"

namespace {
[[noreturn]] void nofile() {
  shrtbeep();
  pvopen(PV_MENU_SLOT, 1, 7, WN_FRAME_SINGLE, 10, 5, 70, 2);
  wn_puts(pvwn[PV_MENU_SLOT], 0, 3, "Cannot find text file. VL_NEW.TXT must be in a directory in PATH");
  wn_puts(pvwn[PV_MENU_SLOT], 1, 23, "Press Any Key to Continue");
  pvkey();
  pvclose(PV_MENU_SLOT);
  kit::terminate(1);
}

[[noreturn]] void leave() {
  for (int slot = 4; slot >= 0; --slot) pvclose(slot);
  if (pvfile) std::fclose(pvfile);
  pvfile = nullptr;
  kit::terminate(0);
}
}  // namespace

// --help and --version answer on standard output without the screen;
// -1 for any other start.
int commandline(int argc, char** argv) {
  if (argc < 2) return -1;
  if (std::strcmp(argv[1], "--version") == 0) return printversion("preview");
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "Usage: preview [--no-mouse] | --help | --version\n"
        "\n"
        "A menu of the subjects planned for future versions of the Velmoran\n"
        "Scientist; each pages through its section of vl_new.txt.  Up and Down\n"
        "move the bar, Enter, the yellow letter or the function key shown opens a\n"
        "subject, Alt-X or Alt-F4 ends the program.  --no-mouse leaves the mouse\n"
        "to the terminal.\n"
        "\n"
        "vl_new.txt is looked for in the directory in VLM_DATA, the current\n"
        "directory, PATH, the program's own directory and ../share/velmoran beside\n"
        "it.  Exit status: 0, or 1 when the file is not found.  See preview(1).\n",
        stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "preview: unknown option %s (see preview --help)\n", argv[1]);
  return 1;
}

int main(int argc, char** argv) {
  kit::take_mouse_switch(argc, argv);
  if (int status = commandline(argc, argv); status >= 0) return status;
  std::string path = pvfind();
  if (path.empty()) nofile();
  pvfile = std::fopen(path.c_str(), "rb");
  if (!pvfile) nofile();

  int item = 0;
  pvmenu(item);
  pvindex(pvfile);

  int pending = K_ESC;  // Esc: read a new key
  kit::MouseZones clicks;
  for (;;) {
    int key = pending;
    if (pending == K_ESC) {
      // A click on a subject shows it; the keys of the status bar work too.
      clicks.clear();
      for (int i = 0; i < PV_ITEMS; ++i) clicks.add(PV_MENU_ROW + i, 4, 72, 1, pvitems[i].key);
      clicks.add(24, 1, 7, 1, K_F1);
      clicks.add(24, 9, 8, 1, K_AF4);
      key = pvkey();
    }
    pending = K_ESC;
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    if (key == K_UP) {
      item = item == 0 ? PV_ITEMS - 1 : item - 1;
    } else if (key == K_DOWN) {
      item = item == PV_ITEMS - 1 ? 0 : item + 1;
    } else if (key == K_ENTER) {
      pending = pvitems[item].key;
      continue;
    } else if (key == K_ALTX || key == K_AF4) {
      leave();
    } else if (int chosen = pvitemof(key); chosen >= 0) {
      item = chosen;
      pvmenu(item);
      pvshow(item);
    } else {
      continue;
    }
    pvmenu(item);
  }
}
