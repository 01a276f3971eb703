// The section screen: a framed page with the title on top and a body that
// scrolls one line at a time.
#include "preview/pager.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "preview/menu.h"
#include "preview/pvwin.h"
#include "preview/sections.h"

FILE* pvfile = nullptr;

namespace {
// Rows are blanked over this width from column 2, so no text goes wider.
constexpr int TEXT_WIDTH = 74;

// Writes at most width characters of s; a line longer than the cleared
// width would leave stray characters behind when the text scrolls.
void put_cut(WNDPTR w, int row, int col, std::string_view s, size_t width, int attr) {
  std::array<char, TEXT_WIDTH + 1> buf{};
  size_t n = std::min({s.size(), width, static_cast<size_t>(TEXT_WIDTH)});
  s.copy(buf.data(), n);
  buf[n] = '\0';
  wn_putsa(w, row, col, buf.data(), attr);
}

const std::string& blanks() {
  static const std::string b(TEXT_WIDTH, ' ');
  return b;
}
}  // namespace

void pvpage(int slot, int first, int rows, std::string_view text) {
  PvLines lines = pvsplit(text);
  int last = lines.body();  // body lines are 1 to last
  WNDPTR w = pvwn[slot];
  int text_attr = PV_GREY;

  WNDPTR bar = pvwn[PV_STATUS_SLOT];
  if (last > rows) {
    wn_putsa(bar, 0, 21, " PgDn/PgUp to Scroll - Esc to Return ", PV_GREY);
  } else {
    wn_putsa(bar, 0, 36, std::string(15, '\xB0').c_str(), PV_GREY);
    wn_putsa(bar, 0, 21, " Esc to Return ", PV_GREY);
  }

  std::string title(lines.count > 0 ? lines.line[0] : std::string_view());
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  wn_putsa(w, 1, 2, blanks().c_str(), PV_BLUE);
  put_cut(w, 1, 3, title, TEXT_WIDTH - 1, PV_BLUE);

  int top = 1, shown = 0;
  kit::MouseZones clicks;  // the wheel scrolls; "Esc to Return" returns
  clicks.add(24, 21, 37, 1, 27);
  clicks.wheel(K_PGUP, K_PGDN);
  for (;;) {
    if (top != shown) {
      for (int r = 0; r < rows; ++r) {
        wn_putsa(w, first + r, 2, blanks().c_str(), text_attr);
        int n = top + r;
        if (n <= last) put_cut(w, first + r, 2, lines.line[n], TEXT_WIDTH, text_attr);
      }
      shown = top;
    }
    int key = pvkey();
    if (key == K_UP || key == K_PGUP) {
      if (top > 1) --top;
    } else if (key == K_DOWN || key == K_PGDN) {
      if (top + rows - 1 < last) ++top;
    } else if (key == K_ENTER || key == K_ESC || key == K_AF4) {
      return;
    }
  }
}

void pvshow(int item) {
  pvopen(PV_FRAME_SLOT, 1, 7, WN_FRAME_DOUBLE, 0, 0, 78, 23);
  pvopen(PV_TEXT_SLOT, 7, 0, WN_NOFRAME, 1, 1, 78, 23);
  size_t n = pvfile ? pvread(pvfile, item) : 0;
  pvopen(PV_TITLE_SLOT, 1, 7, WN_NOFRAME, 0, 0, 80, 1);
  wn_puts(pvwn[PV_TITLE_SLOT], 0, 0, pvtopbar().c_str());
  pvopen(PV_STATUS_SLOT, 1, 7, WN_NOFRAME, 24, 0, 80, 1);
  wn_puts(pvwn[PV_STATUS_SLOT], 0, 0, pvstatbar().c_str());
  pvpage(PV_TEXT_SLOT, 3, 19, std::string_view(pvtext.data(), n));
  for (int slot = PV_STATUS_SLOT; slot <= PV_FRAME_SLOT; ++slot) pvclose(slot);
}
