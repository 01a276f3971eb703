// The molecular weight calculator: its window, the formula field with tall
// brackets and lowered digits, equations balanced in place, and its report.
#include "calculators/molecule.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/calcmenu.h"
#include "calculators/calcpage.h"
#include "calculators/reactcli.h"
#include "calculators/reaction.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/export.h"
#include "shared/input.h"
#include "shared/slots.h"

std::array<char, clc::COMPOUNDSIZE> compound{};
std::string reactn;
std::string amtable;

namespace {
float mwval = 0;  // weight of compound; 0 means no weight to report

constexpr int MW_SLOT = 8, POPUP_SLOT = 9;
constexpr int MW_COLOUR = 56, POPUP_COLOUR = 47;

// Lines of the calculator page.
constexpr int L_TITLE = 24, L_BODY = 25, L_BODYROWS = 22;
constexpr int L_FIELDTOP = 28;  // the body line with the field's top frame
constexpr int L_NOWEIGHT = 48, L_RULES = 49, L_RULEROWS = 4;
constexpr int L_REPFORMULA = 53, L_REPWEIGHT = 54;
constexpr int L_ENTERING = 55, L_RESULT = 56, L_HINT = 57, L_POPUP = 58, L_ERROR = 59;
constexpr int L_BALANCED = 60, L_NOBALANCE = 61, L_REPEQUATION = 62, L_REPBALANCED = 63;
constexpr int L_AMOUNTASK = 64, L_AMOUNTS = 65, L_NOAMOUNTS = 66;

constexpr int FIELD_ROW = 5, FIELD_COL = 6, MSG_ROW = 11, MSG_COL = 7;
constexpr int MSG_WIDTH = 70;  // the message rows 11 and 12 reach column 76

// The four rows of the bracket glyphs, top to bottom.
struct Glyph {
  char key;
  uint8_t rows[4];
};
constexpr Glyph brackets[] = {
    {'[', {0xC9, 0xBA, 0xBA, 0xC8}},
    {']', {0xBB, 0xBA, 0xBA, 0xBC}},
    {'(', {0xDA, 0xB3, 0xB3, 0xC0}},
    {')', {0xBF, 0xB3, 0xB3, 0xD9}},
};

const Glyph* bracket(int key) {
  for (const Glyph& g : brackets)
    if (g.key == key) return &g;
  return nullptr;
}

bool letter(int k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }
bool digitpoint(int k) { return (k >= '0' && k <= '9') || k == '.'; }
bool formulastart(int k) { return k == '(' || (k >= 'A' && k <= '['); }
// Keys an equation adds to those of a formula: blanks between species,
// "+", the arrows "->" and "=", a caret before a charge, "*" in hydrates.
bool equationkey(int k) { return k == ' ' || k == '+' || k == '-' || k == '>' || k == '=' || k == '^' || k == '*'; }

// The field row of key k typed after the n characters of buf: letters and
// signs on row 1; digits on row 2 below a symbol or bracket, on row 1 as a
// coefficient or hydrate number; a charge (a caret, its digits and sign)
// raised to row 0.
int fieldrow(const char* buf, int n, int k) {
  int caret = n - 1;
  while (caret >= 0 && buf[caret] >= '0' && buf[caret] <= '9') --caret;
  const bool incharge = caret >= 0 && buf[caret] == '^';
  if (k == '^' || (incharge && ((k >= '0' && k <= '9') || k == '+' || k == '-'))) return 0;
  if (!digitpoint(k)) return 1;
  if (n == 0) return 1;
  const char prev = buf[n - 1];
  if (digitpoint(prev)) return fieldrow(buf, n - 1, prev);
  return equationkey(prev) || clc::hydratepoint(prev) ? 1 : 2;
}

// label and text on the two message rows.  A long text is broken at a
// blank, an equation before a "+" or its arrow, and carried on below the
// text (an equation) or below the label (a reason); what does not fit is
// cut.
void messagerows(WNDPTR w, std::string_view label, std::string_view text, bool equation) {
  const std::size_t first = MSG_WIDTH - label.size() - 1;
  std::size_t cut = text.size();
  if (cut > first) {
    cut = 0;
    for (std::size_t i = 1; i <= first && i < text.size(); ++i)
      if (text[i] == ' ' && (!equation || (i + 1 < text.size() && !(text[i + 1] >= '0' && text[i + 1] <= '9') &&
                                           !std::isalpha(static_cast<unsigned char>(text[i + 1])) &&
                                           text[i + 1] != '(' && text[i + 1] != '[')))
        cut = i;
    if (cut == 0) cut = first;
  }
  std::string row = std::string(label) + " " + std::string(text.substr(0, cut));
  wn_puts(w, MSG_ROW, MSG_COL, row.c_str());
  std::string_view rest = text.substr(cut);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t indent = equation ? label.size() + 1 : 0;
  if (rest.size() > MSG_WIDTH - indent) rest = rest.substr(0, MSG_WIDTH - indent);
  row = std::string(indent, ' ') + std::string(rest);
  wn_puts(w, MSG_ROW + 1, MSG_COL, row.c_str());
}

// The equation in the field balanced on the message rows; false (with a
// beep and the reason) when it has no balance.
bool showbalance(WNDPTR w) {
  clc::reaction r;
  std::string why;
  if (!clc::balance(compound.data(), &r, &why)) {
    messagerows(w, calcline(L_NOBALANCE), why, false);
    shrtbeep();
    return false;
  }
  reactn = clc::balanced(r);
  messagerows(w, calcline(L_BALANCED), reactn, true);
  return true;
}

void blankcolumn(WNDPTR w, int row, int col) {
  for (int r = 0; r < 4; ++r) wn_putc(w, row + r, col, ' ');
}

// F6 after a balance: asks for amounts of species and shows the table of
// amounts in a pop-up until a key is pressed.
void amountbox() {
  constexpr int WIDTH = 74, TEXTMAX = 66;
  wn_do(POPUP_SLOT, POPUP_COLOUR, 0, WN_FRAME_SINGLE, 15, 2, WIDTH, 1);
  WNDPTR p = wn[POPUP_SLOT];
  wn_title(p, calcline(L_AMOUNTASK));
  std::array<char, TEXTMAX + 1> text{};
  wn_locate(p, 0, 1);
  wn_getsl(p, text.data(), 1, nullptr, TEXTMAX);
  wn_undo(POPUP_SLOT);
  // Amounts are separated by blanks: no species or amount holds one.
  std::vector<std::string> given;
  std::string_view rest = text.data();
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const std::size_t end = rest.find(' ');
    given.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  if (given.empty()) return;
  std::string why;
  const std::string table = clc::amounttable(compound.data(), given.data(), static_cast<int>(given.size()), &why);
  std::vector<std::string> rows;
  amtable.clear();
  if (table.empty()) {
    rows.push_back(why.substr(0, WIDTH - 2));
    if (why.size() > WIDTH - 2) rows.push_back(why.substr(WIDTH - 2, WIDTH - 2));
    rows.push_back(calcline(L_NOAMOUNTS));
  } else {
    for (std::size_t at = 0; at < table.size();) {
      const std::size_t nl = table.find('\n', at);
      rows.push_back(table.substr(at, nl - at).substr(0, WIDTH - 2));
      at = nl == std::string::npos ? table.size() : nl + 1;
    }
    amtable = table;
  }
  constexpr std::size_t ROWSMAX = 21;
  if (rows.size() > ROWSMAX) rows.resize(ROWSMAX);
  const int height = static_cast<int>(rows.size());
  wn_do(POPUP_SLOT, POPUP_COLOUR, 0, WN_FRAME_SINGLE, (23 - height) / 2, 2, WIDTH, height);
  p = wn[POPUP_SLOT];
  wn_title(p, calcline(L_AMOUNTS));
  for (int r = 0; r < height; ++r) wn_puts(p, r, 1, rows[static_cast<std::size_t>(r)].c_str());
  if (table.empty()) shrtbeep();
  v_hidec();
  getinkey();
  wn_undo(POPUP_SLOT);
}

void report(WNDPTR w) {
  if (mwval == 0 && !reactn.empty()) {
    if (!exporter(REPORT_MOLWT, 1)) return;
    scrtf("%s%s\n%s%s\n\n", calcline(L_REPEQUATION), compound.data(), calcline(L_REPBALANCED), reactn.c_str());
    if (!amtable.empty()) scrtf("%s\n", amtable.c_str());
    scrtf("\n");
    exporter(REPORT_MOLWT, 0);
    return;
  }
  if (mwval == 0) {
    shrtbeep();
    wn_puts(w, MSG_ROW, MSG_COL, calcline(L_NOWEIGHT));
    getinkey();
    wn_puts(w, MSG_ROW, MSG_COL, calcline(L_ENTERING));
    return;
  }
  if (!exporter(REPORT_MOLWT, 1)) return;
  scrtf("%s%s\n%s%10.4f\n\n\n", calcline(L_REPFORMULA), compound.data(), calcline(L_REPWEIGHT),
        static_cast<double>(mwval));
  exporter(REPORT_MOLWT, 0);
}
}  // namespace

void cfin(int slot, int row, int col, int maxlen, char* buf, bool equations) {
  if (maxlen > static_cast<int>(clc::COMPOUNDSIZE) - 1) maxlen = static_cast<int>(clc::COMPOUNDSIZE) - 1;
  WNDPTR w = wn[slot];
  for (int c = 0; c < maxlen; ++c) {
    blankcolumn(w, row, col + c);
    buf[c] = 0;
  }
  buf[maxlen] = 0;
  int n = 0;    // characters typed
  int run = 0;  // digits and points in a row
  for (;;) {
    wn_locate(w, row + 1, col + (n < maxlen ? n : maxlen - 1));
    wn_fixcsr(w);
    const int k = getinkey();
    if (k == K_ENTER) break;
    if (k == K_BS) {
      if (n == 0) {
        shrtbeep();
        continue;
      }
      --n;
      blankcolumn(w, row, col + n);
      buf[n] = 0;
      run = 0;
      continue;
    }
    const Glyph* g = bracket(k);
    // A hydrate point, * or the middle dot, is taken in a formula as well
    // as in an equation.
    const bool point = k == clc::HYDRATE_STAR || k == static_cast<uint8_t>(clc::HYDRATE_DOT);
    const bool isletter = letter(k), isdigit = digitpoint(k), other = point || (equations && equationkey(k));
    if ((!g && !isletter && !isdigit && !other) || n >= maxlen ||
        (isdigit && run >= static_cast<int>(clc::DIGITRUN))) {
      shrtbeep();
      continue;
    }
    if (g) {
      for (int r = 0; r < 4; ++r) wn_putc(w, row + r, col + n, g->rows[r]);
    } else {
      wn_putc(w, row + (equations ? fieldrow(buf, n, k) : isletter || point ? 1 : 2), col + n, k);
      run = isdigit ? run + 1 : 0;
    }
    buf[n++] = static_cast<char>(k);
  }
  v_hidec();
}

float parse(int key, int place) {
  if (key) {
    const char one[2] = {static_cast<char>(key), 0};
    kybdstuf(one);
  }
  WNDPTR w = wn[MW_SLOT];
  if (place == MW_PLACE) {
    wn_puts(w, MSG_ROW, MSG_COL, calcline(L_ENTERING));
    wn_puts(w, MSG_ROW + 1, MSG_COL, calcline(L_ENTERING));
    wn_puts(w, 4, 30, calcline(L_HINT));
    cfin(MW_SLOT, FIELD_ROW, FIELD_COL, static_cast<int>(clc::FIELDMAX), compound.data(), true);
    if (clc::isequation(compound.data())) {
      if (showbalance(w)) wn_puts(w, 4, 2, calcline(L_FIELDTOP));
      return 0;
    }
  } else {
    // The pop-up and its frame stay on the screen.
    int top = place - 3;
    if (top < 0) top = 0;
    if (top > 19) top = 19;
    wn_do(POPUP_SLOT, POPUP_COLOUR, 0, WN_FRAME_SINGLE, top, 4, 70, 4);
    wn_title(wn[POPUP_SLOT], calcline(L_POPUP));
    cfin(POPUP_SLOT, 0, 2, static_cast<int>(clc::FIELDMAX), compound.data());
    wn_undo(POPUP_SLOT);
  }
  clc::parseinfo info;
  float t = clc::parse(compound.data(), &info);
  // Blanks and signs belong to equations only.
  if (clc::fieldcheck(compound.data()) != clc::fielderr::none) info.errors = 1, t = 0;
  if (place == MW_PLACE) {
    wn_locate(w, MSG_ROW, MSG_COL);
    if (info.errors) {
      wn_printf(w, "%s", calcline(L_ERROR));
      shrtbeep();
    } else if (t != 0) {
      wn_printf(w, "%s %0.4f", calcline(L_RESULT), static_cast<double>(t));
      wn_puts(w, 4, 2, calcline(L_FIELDTOP));
    }
  }
  return info.errors ? 0 : t;
}

int molecule() {
  wn_do(MW_SLOT, MW_COLOUR, 0, WN_FRAME_SINGLE, 0, 0, 78, 23);
  WNDPTR w = wn[MW_SLOT];
  getcalc(CALC_PAGE_ENTRY, 0);
  wn_title(w, calcline(L_TITLE));
  for (int r = 0; r < L_BODYROWS; ++r) wn_puts(w, r + 1, 2, calcline(L_BODY + r));
  wn_puts(w, 4, 30, calcline(L_HINT));
  int pending = K_ESC;
  for (;;) {
    int key;
    if (badmathchk())
      key = K_F2;
    else
      key = pending == K_ESC ? getinkey() : pending;
    pending = K_ESC;
    if (key == K_DEL) {
      parse(K_ENTER, MW_PLACE);
      mwval = 0;
      reactn.clear();
      amtable.clear();
    } else if (key == K_SF1) {
      for (int r = 0; r < L_RULEROWS; ++r) wn_puts(w, FIELD_ROW + r, FIELD_COL, calcline(L_RULES + r));
      getinkey();
      parse(K_ENTER, MW_PLACE);
    } else if (key == K_AF5) {
      report(w);
    } else if (key == K_F6 && !reactn.empty()) {
      amountbox();
    } else if (formulastart(key)) {
      mwval = 0;
      reactn.clear();
      amtable.clear();
      compound[0] = 0;
      mwval = parse(key, MW_PLACE);
    } else {
      mwval = 0;
      reactn.clear();
      amtable.clear();
      compound[0] = 0;
      const int r = allkeys(key, CTX_MOLECULE);
      if (r == -1 || r == K_F2) return r;
      pending = r;
    }
  }
}
