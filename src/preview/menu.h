// The preview menu: fourteen subjects, their hot letters and keys, the
// bars at the top and bottom of the screen, and the selection bar.
#pragma once
#include <string>

constexpr int PV_ITEMS = 14;
constexpr int PV_MENU_ROW = 9;  // screen row of item 0

struct PvItem {
  const char* line;  // written from column 4
  int hotcol;        // screen column of the hot letter
  int letter;        // upper-case letter key that chooses it, 0 for none
  int key;           // the key Enter stands for on this item
};
extern const PvItem pvitems[PV_ITEMS];

// The 80-column bars (code page 437 bytes).
const std::string& pvtopbar();
const std::string& pvstatbar();

// The item a key chooses (letters in either case), or -1.
int pvitemof(int key);

// Draws the menu screen the first time; then the selection bar on item.
void pvmenu(int item);
