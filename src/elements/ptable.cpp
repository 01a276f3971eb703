// The periodic table screen.
#include "elements/ptable.h"

#include <cctype>
#include <cstring>

#include "elements/eltable.h"
#include "elements/propview.h"
#include "shared/datafile.h"
#include "shared/input.h"
#include "shared/setup.h"
#include "shared/slots.h"

int atom = 1;
std::array<uint8_t, 119> guess{};

namespace {
// Offset within the lanthanide or actinide row, kept while the cursor
// leaves the row through group 3 and comes back.
int fpos = 0;

// Text of an element cell: background of colour index 20, foreground by
// the element's table column.
int cell_attr(int e) { return colour_bg(TABLE_COLOUR) * 16 + ecol[el[e]->col]; }

bool cells_show_numbers() { return setup[SET_DISPLAY] == 2 || setup[SET_DISPLAY] == 3; }
bool box_shows_symbol() { return setup[SET_DISPLAY] == 1 || setup[SET_DISPLAY] == 2; }

// First column of a symbol or number in a 3-character place: one in, so
// that a short text stands centred; a 3-character text fills the place.
int inset(const char* text) { return std::strlen(text) >= 3 ? 0 : 1; }
int inset(int number) { return number > 99 ? 0 : 1; }

void put_symbol_cell(int e) {
  int col = grid[e][GCOL] + inset(el[e]->sym);
  wn_putsa(wn[TABLE_SLOT], grid[e][GROW], col, el[e]->sym, cell_attr(e));
}

void status_labels(int quiz) {
  WNDPTR s = wn[STATUS_SLOT];
  wn_puts(s, 0, 3, "\xB3");
  wn_puts(s, 0, 31, "\xB3");
  wn_puts(s, 1, 0, "\xC4\xC4\xC4\xD9");
  wn_puts(s, 1, 31, "\xC0\xC4\xC4\xC4");
  if (quiz) {
    wn_puts(s, 1, 11, "element name");
    wn_puts(s, 2, 1, "symbol                     number");
    wn_puts(s, 3, 1, "\xDA\xC4\xC4\xC4\xC4\xC4\xBF  \xC9 total score \xBB  \xDA\xC4\xC4\xC4\xC4\xC4\xBF");
    wn_puts(s, 4, 1, "\xB3     \xB3  \xCC\xCD\xCD>       <\xCD\xCD\xB9  \xB3     \xB3");
    wn_puts(s, 5, 1, "\xC0right\xD9  \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC  \xC0wrong\xD9");
    wn_puts(s, 6, 6, "level->    \xB3    <-elements");
  } else {
    wn_puts(s, 2, 1, setup[SET_GROUPS] ? "traditional group:" : " I.U.P.A.C. group:");
    wn_puts(s, 3, 5, "atomic weight:");
    wn_puts(s, 4, 1, "state:          density:");
    wn_puts(s, 5, 1, "ox states:");
    wn_puts(s, 6, 1, "e- shells:");
  }
}

// Column where a text of this length starts when centred in the area.
int centred(const char* text) { return 17 - static_cast<int>(std::strlen(text)) / 2; }
}  // namespace

void ascreen() {
  wn_undo(TABLE_SLOT);
  wn_do(TABLE_SLOT, TABLE_COLOUR, 0, 1000, 0, 0, 80, 25);
  getscrn();
  WNDPTR w = wn[TABLE_SLOT];
  for (int r = 0; r < 24; ++r) wn_puts(w, r, 1, scrline(r));
  wn_putsa(w, 24, 0, scrline(24), colour_attr(STATUS_COLOUR));
  int hl = colour_attr(STATUS_COLOUR);
  char line[40];
  auto frame_row = [&](int row, uint8_t left, uint8_t fill, uint8_t right) {
    line[0] = static_cast<char>(left);
    std::memset(line + 1, fill, 35);
    line[36] = static_cast<char>(right);
    line[37] = 0;
    wn_putsa(w, row, 14, line, hl);
  };
  frame_row(1, 0xC9, 0xCD, 0xBB);
  for (int r = 2; r <= 8; ++r) frame_row(r, 0xBA, ' ', 0xBA);
  frame_row(3, 0xC7, ' ', 0xB6);
  frame_row(9, 0xC8, 0xCD, 0xBC);
  markit(0, 2);
}

void ascfill(int mode) {
  wn_undo(STATUS_SLOT);
  WNDPTR w = wn[TABLE_SLOT];
  for (int e = 1; e <= NELEM; ++e) wn_puts(w, grid[e][GROW], grid[e][GCOL], "   ");
  if (cells_show_numbers()) {
    for (int e = 1; e <= NELEM; ++e) {
      int attr = cell_attr(e);
      wn_color(w, attr, attr);
      wn_locate(w, grid[e][GROW], grid[e][GCOL] + inset(e));
      wn_printf(w, "%d", e);
    }
    // The legend written next takes the attribute set last; it keeps the
    // colours of element 106's cell.
    int legend = cell_attr(106);
    wn_color(w, legend, legend);
  } else {
    for (int e = 1; e <= NELEM; ++e) put_symbol_cell(e);
  }
  if (mode == 0) {
    wn_puts(w, 0, 53, "     THE ELEMENTS      ");
    wn_puts(w, 2, 53, "   \x18   select          ");
    wn_puts(w, 3, 53, "         an        ");
    wn_puts(w, 3, 55, "\x1B \x1A");
    wn_puts(w, 4, 53, "   \x19   element");
  } else {
    wn_puts(w, 0, 53, " FLASHCARD ELEMENT QUIZ");
    wn_puts(w, 2, 53, "space  Select quiz card");
    wn_puts(w, 3, 53, "enter  Begin answer");
    wn_puts(w, 4, 53, "   \x9F" "1  Help   ");
    // Mode 2 is shown beneath the quiz's verdict window (columns 52-71),
    // which the end of the first line would read on from ("CONGRATULATIONS!
    // card").  Written here, before the status area opens over slot 0: any
    // output raises its window.
    if (mode == 2) wn_puts(w, 2, 72, "    ");
    for (int e = 1; e <= NELEM; ++e)
      if (guess[e]) wn_puts(w, grid[e][GROW], grid[e][GCOL], " ? ");
    for (int e = 1; e <= NELEM; ++e)
      if (guess[e] == 0x40) put_symbol_cell(e);
  }
  if (mode == 0) propfill();  // a property view colours the cells
  // The corner ticks sit on the status frame, which belongs to slot 0.
  wn_putsa(w, 1, 15 + 3, "\xD1", colour_attr(STATUS_COLOUR));
  wn_putsa(w, 1, 15 + 31, "\xD1", colour_attr(STATUS_COLOUR));
  wn_do(STATUS_SLOT, STATUS_COLOUR, 0, 1000, 2, 15, 35, 7);
  status_labels(mode == 1);
}

void aupdate(int element, int part) {
  (void)element;  // the status area always shows atom
  const elrec& e = *el[atom];
  WNDPTR s = wn[STATUS_SLOT];
  if (colours_shown()) {
    int attr = colour_bg(STATUS_COLOUR) * 16 + colour_fg(CURSOR_COLOUR);
    wn_color(s, attr, attr);
  }
  wn_puts(s, 0, 0, "   ");
  wn_puts(s, 0, 32, "   ");
  wn_puts(s, 0, 11, "              ");
  if (part == 0) {
    wn_puts(s, 1, 4, "                           ");
    wn_puts(s, 2, 19, "              ");
    wn_puts(s, 3, 20, "              ");
    wn_puts(s, 4, 25, "           ");
    wn_puts(s, 5, 12, "                       ");
    wn_puts(s, 6, 12, "                       ");
  }
  if (part == 0 || part == 1) wn_puts(s, 0, inset(e.sym), e.sym);
  if (part == 0 || part == 2) wn_puts(s, 0, centred(e.name), e.name);
  if (part == 0 || part == 3) {
    wn_locate(s, 0, 32 + inset(atom));
    wn_printf(s, "%d", atom);
  }
  if (part == 0) {
    wn_puts(s, 1, centred(vlm::c[e.fam]), vlm::c[e.fam]);
    wn_puts(s, 2, 21, setup[SET_GROUPS] ? vlm::g[e.col].trad : vlm::g[e.col].iupac);
    wn_puts(s, 3, 20, e.wt);
    wn_puts(s, 4, 8, stname[e.state]);
    wn_puts(s, 4, 26, e.dens);
    wn_puts(s, 5, 12, e.ox);
    wn_puts(s, 6, 12, e.cfg);
  }
}

void cupdate(int element, int hide) {
  (void)element;  // the box always sits on atom
  wn_undo(CURSOR_SLOT);
  wn_do(CURSOR_SLOT, CURSOR_COLOUR, 0, 0, grid[atom][GROW] - 1, grid[atom][GCOL] - 1, 3, 1);
  WNDPTR b = wn[CURSOR_SLOT];
  if (hide) {
    wn_puts(b, 0, 0, " ? ");
  } else if (box_shows_symbol()) {
    wn_locate(b, 0, inset(el[atom]->sym));
    wn_printf(b, "%s", el[atom]->sym);
  } else {
    wn_locate(b, 0, inset(atom));
    wn_printf(b, "%d", atom);
  }
}

void acursor(int direction) {
  if (grid[atom][GROW] >= 20) {
    fpos = atom >= 89 ? atom - 89 : atom - 57;
  } else if (atom != 21 && atom != 39) {
    fpos = 0;
  }
  switch (direction) {
    case 0: atom = atom == 21 ? 89 + fpos : grid[atom][GUP]; break;
    case 1: atom = atom == 39 ? 57 + fpos : grid[atom][GDOWN]; break;
    case 2: atom = grid[atom][GLEFT]; break;
    case 3: atom = grid[atom][GRIGHT]; break;
    case 4: atom = grid[atom][GCLEFT]; break;
    case 5: atom = grid[atom][GCRIGHT]; break;
    case 6: atom = atom == NELEM ? 1 : atom + 1; break;
    case 7: atom = atom == 1 ? NELEM : atom - 1; break;
    case 8: atom = 1; break;
    case 9: atom = NELEM; break;
    default: break;
  }
  cupdate(atom, 0);
}

int element_from_entry(const char* entry) {
  char t[4] = {};
  std::strncpy(t, entry, 3);
  if (!t[0]) return 0;
  if (std::isdigit(static_cast<unsigned char>(t[0]))) {
    int n = 0;
    for (int i = 0; t[i] && std::isdigit(static_cast<unsigned char>(t[i])); ++i) n = n * 10 + (t[i] - '0');
    return n >= 1 && n <= NELEM ? n : 0;
  }
  if (std::islower(static_cast<unsigned char>(t[0]))) t[0] = static_cast<char>(std::toupper(t[0]));
  for (int i = 1; i < 3 && t[i]; ++i)
    if (std::isupper(static_cast<unsigned char>(t[i]))) t[i] = static_cast<char>(std::tolower(t[i]));
  int found = 0;
  for (int e = 1; e <= NELEM && !found; ++e)
    if (std::strcmp(t, el[e]->sym) == 0) found = e;
  for (const oldname& o : oldel)
    if (!found && std::strcmp(t, o.sym) == 0) found = o.z;
  // Rf, Ku and Ha also find 104 and 105 as the first two letters of a
  // longer entry.
  if ((t[0] == 'R' && t[1] == 'f') || (t[0] == 'K' && t[1] == 'u')) found = 104;
  if (t[0] == 'H' && t[1] == 'a') found = 105;
  return found;
}

int gotonumsym(int position) {
  int row = 22, col = 29;
  if (position == 1) row = 2, col = 51;
  if (position == 2) row = 1, col = 53;
  wn_do(ENTRY_SLOT, ENTRY_COLOUR, 1, 0, row, col, 19, 1);
  wn_puts(wn[ENTRY_SLOT], 0, 1, "ENTER ELEMENT: ");
  char entry[4] = {};
  wn_getsl(wn[ENTRY_SLOT], entry, 1, nullptr, 3);
  int result;
  if (!entry[0]) {
    result = 2;
  } else if (int e = element_from_entry(entry)) {
    atom = e;
    result = 0;
  } else {
    result = 1;
  }
  wn_undo(ENTRY_SLOT);
  return result;
}
