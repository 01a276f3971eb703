// The menu screen of the preview program.
#include "preview/menu.h"

#include "kit/keycodes.h"
#include "preview/pvwin.h"

namespace {
const char* const heading[8] = {
    "",
    " \xF4 The                An Information Utility for Scientists",
    " \xB3 Velmoran",
    " \xF5 Scientist          Select a subject & press [enter].",
    "",
    "    Future versions of The Velmoran Scientist are already in development.",
    "    Learn what's ahead by selecting a subject to preview.",
    "",
};

// The word of item 13 stands between two double quotes.
constexpr int QUOTE_ROW = PV_MENU_ROW + 13, QUOTE_COL1 = 38, QUOTE_COL2 = 55;

void put_quotes(WNDPTR w, int row) {
  wn_putc(w, row, QUOTE_COL1, '"');
  wn_putc(w, row, QUOTE_COL2, '"');
}

bool drawn = false;
}  // namespace

const PvItem pvitems[PV_ITEMS] = {
    {"    The Velmoran Scientist - A Summary of Future Plans", 12, 0, K_AF1},
    {"\x9F" "1  Help            Context sensitive help and hypertext user guide.", 8, 'H', K_F1},
    {"\x9F" "2  Elements        Periodic table & element property database.", 8, 'E', K_F1 + 1},
    {"\x9F" "3  Molecular mass  Atomic mass sum & percentages of a chemical formula.", 8, 'M', K_F1 + 2},
    {"\x9F" "4  Equilibrium     Balance chemical equations.", 9, 'Q', K_F1 + 3},
    {"\x9F" "5  Solvents        Comparative database of solvent properties.", 11, 'V', K_F1 + 4},
    {"\x9F" "6  Solutions       Solve variables of chemical solutions.", 8, 'S', K_F1 + 5},
    {"\x9F" "7  Formulas        Solve multiple variable formulas from a library.", 8, 'F', K_F1 + 6},
    {"\x9F" "8  Units           Units of measure calculator & reference guide.", 8, 'U', K_F1 + 7},
    {"\x9F" "9  Et Cetera       Data screens of useful technical information.", 11, 'C', K_F1 + 8},
    {"@\x9F" "2 Flashcard       Periodic table learning drill.", 9, 'L', K_AF2},
    {"@\x9F" "8 Dictionary      Scientific dictionary of useful terms.", 8, 'D', K_AF8},
    {"@\x9F" "9 NIOSH           NIOSH & OSHA chemical hazards database.", 8, 'N', K_AF9},
    {"    Preview new features with the  Foresightpackage  program.", 8, 'P', 'P'},
};

const std::string& pvtopbar() {
  static const std::string bar = [] {
    std::string s = "\xB0 \xF0 \xB0\xB0\xB0";
    for (char c : std::string("HEMQVSFUCLDNP")) (s += c) += "\xB0\xB0";
    s += "Options";
    s.append(18, '\xB0');
    s += "v2.0";
    s.append(5, '\xB0');
    return s;
  }();
  return bar;
}

const std::string& pvstatbar() {
  static const std::string bar = [] {
    std::string s = "\xB0\x9F" "1 Help\xB0\xB0@\x9F" "4 eXit\xB0\xB0\xB0 Select a subject to preview ";
    s.append(30, '\xB0');
    return s;
  }();
  return bar;
}

int pvitemof(int key) {
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  for (int i = 0; i < PV_ITEMS; ++i)
    if (key == pvitems[i].key || (pvitems[i].letter && key == pvitems[i].letter)) return i;
  return -1;
}

void pvmenu(int item) {
  if (!drawn) {
    drawn = true;
    pvopen(PV_MENU_SLOT, 1, 7, WN_NOFRAME, 0, 0, 80, 25);
    WNDPTR w = pvwn[PV_MENU_SLOT];
    wn_putsa(w, 0, 0, pvtopbar().c_str(), PV_GREY);
    for (int r = 0; r < 8; ++r) wn_puts(w, r + 1, 0, heading[r]);
    wn_putsa(w, 24, 0, pvstatbar().c_str(), PV_GREY);
    for (int i = 0; i < PV_ITEMS; ++i) {
      const PvItem& it = pvitems[i];
      wn_puts(w, PV_MENU_ROW + i, 4, it.line);
      wn_putca(w, PV_MENU_ROW + i, it.hotcol, static_cast<unsigned char>(it.line[it.hotcol - 4]), PV_HOT);
    }
    put_quotes(w, QUOTE_ROW);
  }
  pvclose(PV_BAR_SLOT);
  pvopen(PV_BAR_SLOT, 7, 0, WN_NOFRAME, PV_MENU_ROW + item, 0, 80, 1);
  std::string up = pvitems[item].line;
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  wn_puts(pvwn[PV_BAR_SLOT], 0, 4, up.c_str());
  if (PV_MENU_ROW + item == QUOTE_ROW) put_quotes(pvwn[PV_BAR_SLOT], 0);  // the bar covers them
}
