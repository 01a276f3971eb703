// The guide's tables, the page reader and display, the pop-up box, the
// pop-up menus and the guide's key loop.
#include "shared/guide.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "kit/keycodes.h"
#include "kit/kit.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "shared/clicks.h"
#include "shared/datafile.h"
#include "shared/finder.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/setup.h"
#include "shared/slots.h"

std::array<int16_t, 3> helps{};
std::array<std::array<uint8_t, HLP_BYTES>, HLP_ROWS> hlp{};
std::array<std::array<uint8_t, 2>, NSUBJECTS> gid{};
std::array<Hyperlink, NWINDY> windy{};
int maxhype = 0;
int cnvhlp = 0;
std::array<char, 3> cnvindex{' ', ' ', 0};

// The services menu of vlm sets this while it runs (2: unsaved changes);
// clc has no services menu and no such variable.
extern int setupflag __attribute__((weak));

namespace {
constexpr int GUIDE_SLOT = 3, BOX_SLOT = 4;
constexpr int GUIDE_COLOUR = 34, BOX_COLOUR = 36;
constexpr int NLINES = 25;       // line starts kept while a page is shown
constexpr int HYPER_LINES = 31;  // line starts of a pop-up box
constexpr int SUBJECT_ROW_BYTES = 68;
constexpr int INDEX_HEAD = 31;   // the counts of helps lie in the first 31 bytes

std::array<int, NLINES> lines{};  // line starts of the page shown
int nlines = 0;
int pagelen = 0;                  // bytes of the page in screen

int rows_filled = 0;              // rows of hlp that helpdex read

// The menu list: number and line of each marker of the menu page, built on
// first use (and again if the data file's menu page moved).
struct MenuEntry {
  int number, line;
};
std::array<MenuEntry, 25> menulist{};
int nmenus = -1;
uint32_t menus_from = 0, menus_to = 0;

const char* const kSubjects[17] = {
    "BROWSE ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "INTRODUCTION ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "USER'S GUIDE ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "PERIODIC TABLE ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "EXTENDED INFORMATION ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "DATA & TABLES ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "FLASHCARDS ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "MOLECULAR WEIGHT CALCULATOR ]",
    "UNITS CONVERTER ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "SOLVENTS ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "SOLUTIONS CALCULATOR ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "DILUTION CALCULATOR ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "APPENDIX : ELEMENTS ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "APPENDIX : UNITS ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
    "INSTALLATION & CUSTOMIZING ]\xCD",
    nullptr,  // 15 has no name
    "SPONSOR ]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
};

// Subject number of a subject key: "Z" (and anything that is no subject
// letter) is 0, the whole guide.
int subject_number(int key) {
  int s = key - 64;
  if (key == 'Z' || s < 1 || s >= NSUBJECTS) return 0;
  return s;
}

const char* subject_name(int key) {
  int s = key - 64;
  if (key != 'Z' && s >= 1 && s <= 16 && kSubjects[s]) return kSubjects[s];
  return kSubjects[0];
}

bool entry_ok(int entry) { return entry >= 0 && entry + 1 < NINDEX; }

// Reads index entry `entry` into buf (at most cap - 1 bytes, so a zero
// always follows), short by `tail` bytes, and inverts it.  Returns the
// number of bytes read; the rest of the buffer is cleared.
int read_page(std::FILE* f, int entry, int tail, char* buf, int cap) {
  int got = 0;
  if (f && entry_ok(entry)) {
    long len = static_cast<long>(idex[entry + 1]) - static_cast<long>(idex[entry]) - tail;
    if (len > cap - 1) {
      len = cap - 1;
      shrtbeep();  // longer than the buffer: the page is cut
    }
    if (len > 0 && std::fseek(f, static_cast<long>(idex[entry]), SEEK_SET) == 0)
      got = static_cast<int>(std::fread(buf, 1, static_cast<size_t>(len), f));
  }
  for (int i = 0; i < got; ++i) buf[i] = static_cast<char>(~buf[i]);
  std::memset(buf + got, 0, static_cast<size_t>(cap - got));
  return got;
}

// The decimal number (optionally signed) at p; 0 when there is none.
// Reads no further than end; at most 6 digits count.
int number_at(const char* p, const char* end, bool* found = nullptr) {
  while (p < end && *p == ' ') ++p;
  int sign = 1;
  if (p < end && (*p == '-' || *p == '+')) {
    if (*p == '-') sign = -1;
    ++p;
  }
  int v = 0, digits = 0;
  for (; p < end && std::isdigit(static_cast<unsigned char>(*p)); ++p)
    if (++digits <= 6) v = v * 10 + (*p - '0');
  if (found) *found = digits > 0;
  return sign * v;
}

void reset_links(int len) {
  for (auto& l : windy) l = Hyperlink{0, static_cast<int16_t>(len)};
}

void write_status(WNDPTR w, int page, int subject) {
  wn_puts(w, 22, 0, "   [Hm] subjects    [PgUp/PgDn] turn page   [\x9F" "10] goto page or find a word ");
  char buf[64];
  std::snprintf(buf, sizeof buf, "[ subject: %s", subject_name(subject));
  wn_puts(w, 23, 1, buf);
  std::snprintf(buf, sizeof buf, "[ page: %2d ]", page);
  wn_puts(w, 23, 65, buf);
}

// The notices of the guide.
enum Notice { NONE, NO_MORE, WRAP_FIRST, WRAP_LAST };

void show_notice(Notice n) {
  wn_do(BOX_SLOT, BOX_COLOUR, 0, 0, 10, 10, 58, 3);
  WNDPTR w = wn[BOX_SLOT];
  if (n == NO_MORE) {
    wn_puts(w, 1, 5, "No more pages in this section.");
  } else {
    wn_puts(w, 1, 5, "Wrapping back to the first page of this section.");
    if (n == WRAP_LAST) wn_puts(w, 1, 26, "last ");
  }
  waitticks(24);
  clearkbd();  // keys typed while the notice showed are dropped
  wn_undo(BOX_SLOT);
}

bool is_valid_context(int context) { return context >= 0 && context < hlp_rows(); }

int upper(int key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }
}  // namespace

int hlp_rows() { return rows_filled; }

void helpdex() {
  static std::array<char, SCREEN_SIZE> buf;
  helps.fill(0);
  for (auto& row : hlp) row.fill(0);
  rows_filled = 0;
  nmenus = -1;

  int len = read_page(dat::f1, GUIDE_INDEX_ENTRY, 0, buf.data(), SCREEN_SIZE);
  const char* end = buf.data() + len;
  int n = 0;
  for (int i = 0; i < len && i < INDEX_HEAD && n < 3; ++i)
    if (buf[i] == ':') helps[n++] = static_cast<int16_t>(number_at(buf.data() + i + 1, end));

  int rows = helps[1] < 0 ? 0 : helps[1] > HLP_ROWS ? HLP_ROWS : helps[1];
  int row = 0, col = 0;
  for (int i = 0; i < len && row < rows; ++i) {
    if (buf[i] != ',') continue;
    hlp[row][col] = static_cast<uint8_t>(number_at(buf.data() + i + 1, end));
    if (++col == HLP_BYTES) col = 0, ++row;
  }
  rows_filled = row;

  // Guide page 2 holds the subject table: rows of 68 bytes, each with the
  // subject's first page and, 3 characters further, its last page.
  for (auto& g : gid) g = {0, GUIDE_LAST_PAGE};
  len = read_page(dat::f1, FIRST_HELP_ENTRY + helps[0] + 2, PAGE_TAIL, buf.data(), SCREEN_SIZE);
  end = buf.data() + len;
  const char* dash = static_cast<const char*>(std::memchr(buf.data(), '-', static_cast<size_t>(len)));
  if (!dash || dash - buf.data() < 2) return;
  long at = dash - buf.data() - 2;
  for (int k = 0; k < NSUBJECTS; ++k, at += SUBJECT_ROW_BYTES) {
    int s = k < NSUBJECTS - 1 ? k + 1 : 0;
    if (at + 5 > len) break;
    gid[s][0] = static_cast<uint8_t>(number_at(buf.data() + at, buf.data() + at + 2));
    gid[s][1] = static_cast<uint8_t>(number_at(buf.data() + at + 3, buf.data() + at + 5));
  }
}

namespace {
// Reads guide page `page` (mode 0: a help page) into the screen buffer;
// a page outside the section leaves it empty.
void load_page(int page, int mode) {
  int entry = FIRST_HELP_ENTRY + page + (mode != 0 ? helps[0] : 0);
  bool inside = page >= 0 && (mode == 0 ? page < helps[0] : page <= GUIDE_LAST_PAGE);
  pagelen = inside ? read_page(dat::f1, entry, PAGE_TAIL, dat::screen.data(), SCREEN_SIZE) : 0;
  if (!inside) std::memset(dat::screen.data(), 0, SCREEN_SIZE);
}

// The link marker at i: shown as '>', kept with the key of its number.
void add_link(int i) {
  dat::screen[i] = '>';
  if (maxhype >= NWINDY - 1) return;
  bool found = false;
  int num = number_at(dat::screen.data() + i + 1, dat::screen.data() + pagelen, &found);
  // A marker without a number is kept as a link that cannot open.
  int16_t key = found && num >= 0 && num < 200 ? static_cast<int16_t>('0' + num) : 0;
  windy[maxhype++] = Hyperlink{key, static_cast<int16_t>(i)};
}

// Cuts the page into lines and finds its links.  Form feeds become
// blanks; a line end ends a line, byte 250 starts the lines afresh; the
// lines stop at the first link marker.
void scan_page() {
  nlines = 0;
  bool linked = false;
  for (int i = 0; i < pagelen; ++i) {
    auto b = static_cast<unsigned char>(dat::screen[i]);
    if (b == 12) {
      dat::screen[i] = ' ';
      if (i + 2 < pagelen && dat::screen[i + 1] == 13 && dat::screen[i + 2] == 10) {
        dat::screen[i + 1] = dat::screen[i + 2] = ' ';
        i += 2;
      }
    } else if (b == 13) {
      dat::screen[i] = 0;
      if (!linked && nlines < NLINES) lines[nlines++] = i + 2;
    } else if (b == 250) {
      dat::screen[i] = 0;
      if (!linked) {
        nlines = 0;
        lines[nlines++] = i + 1;
      }
    } else if (b == 240) {
      linked = true;
      add_link(i);
    }
  }
  // Line starts never point past the page.
  for (int k = 0; k < nlines; ++k)
    if (lines[k] > pagelen) lines[k] = pagelen;
}

// The page's first line as the title, its lines below (indented in the
// guide) and, in the guide, the status line.
void draw_page(int page, int subject, int mode) {
  WNDPTR w = wn[GUIDE_SLOT];
  char title[64];
  std::memset(title, 0xCD, 61);
  title[61] = 0;
  wn_title(w, title);
  std::snprintf(title, sizeof title, "\xB5 %.57s \xC6", nlines > 0 ? dat::screen.data() + lines[0] : "");
  wn_title(w, title);
  wn_clr(w);
  int col = mode == 0 ? 0 : 4;
  for (int k = 1; k <= nlines - 2; ++k) wn_puts(w, k - 1, col, dat::screen.data() + lines[k]);

  if (mode == 1) write_status(w, page, subject);
}
}  // namespace

int helpupdate(int page, int subject, int mode) {
  maxhype = 0;
  wn_undo(BOX_SLOT);
  load_page(page, mode);
  reset_links(pagelen);
  scan_page();
  draw_page(page, subject, mode);

  // The subject's first and last pages lead round to each other.
  int s = subject_number(subject);
  int prev = page - 1, next = page + 1;
  if (page == gid[s][0]) prev = gid[s][1];
  if (page == gid[s][1]) next = gid[s][0];
  if (prev < 0) prev = page;
  if (next > 255) next = page;
  return prev * 256 + next;
}

int hyper(int link) {
  wn_undo(BOX_SLOT);
  bool menu = windy[0].key == MENU_KEY && link == 0;
  if (link < 0 || link >= NWINDY - 1 || (!menu && link >= maxhype)) return K_ESC;

  std::array<int, HYPER_LINES> starts{};
  int n = 0;
  int from = windy[link].pos + 5, to = windy[link + 1].pos;
  if (to > pagelen) to = pagelen;
  for (int i = from < 0 ? 0 : from; i <= to && i < pagelen && n < HYPER_LINES; ++i)
    if (dat::screen[i] == 0) starts[n++] = i + 2 < pagelen ? i + 2 : pagelen;

  int width = 0;
  for (int k = 1; k < n; ++k) width = std::max(width, starts[k] - starts[k - 1]);
  width += 2;
  if (width > 78) width = 78;
  if (width < 12) width = 12;
  int height = menu ? n : n - 1;
  if (height > 23) height = 23;
  if (height < 1) height = 1;

  wn_do(BOX_SLOT, BOX_COLOUR, 0, 0, 11 - height / 2, 39 - width / 2, width, height);
  WNDPTR w = wn[BOX_SLOT];
  if (menu) {
    for (int k = 0; k < height && k < n; ++k) wn_puts(w, k, 2, dat::screen.data() + starts[k]);
    wn_puts(w, height, 2, dat::screen.data());
    if (&setupflag != nullptr && setupflag != 0) setuptexts(w, setupflag);
  } else {
    wn_title(w, dat::screen.data() + windy[link].pos);
    for (int k = 0; k <= height - 2 && k < n; ++k) wn_puts(w, k, 2, dat::screen.data() + starts[k]);
  }
  // A click on a key of the menu, or on a link mentioned in the box.
  kit::MouseZones clicks;
  int r0 = 0, c0 = 0;
  wn_origin(w, &r0, &c0);
  if (menu)
    click_hints(clicks, r0, c0, width, height + 1);
  else
    click_links(clicks, r0, c0, width, height);
  int key = getinkey();
  wn_undo(BOX_SLOT);
  return key;
}

int menus(int number) {
  std::FILE* f = dat::f1;
  bool own = f == nullptr;
  if (own) f = std::fopen(datavlm.data(), "rb");
  pagelen = read_page(f, GUIDE_MENU_ENTRY, 0, dat::screen.data(), SCREEN_SIZE);
  if (own && f) std::fclose(f);
  maxhype = 0;

  if (nmenus < 0 || menus_from != idex[GUIDE_MENU_ENTRY] || menus_to != idex[GUIDE_MENU_ENTRY + 1]) {
    nmenus = 0;
    menus_from = idex[GUIDE_MENU_ENTRY];
    menus_to = idex[GUIDE_MENU_ENTRY + 1];
    int crs = 0;
    for (int i = 0; i < pagelen && nmenus < static_cast<int>(menulist.size()); ++i) {
      auto b = static_cast<unsigned char>(dat::screen[i]);
      if (b == 13) ++crs;
      if (b == 240) menulist[nmenus++] = {number_at(dat::screen.data() + i + 1, dat::screen.data() + pagelen), crs};
    }
  }

  int first = 2, last = 12;  // a menu that is not there: lines 2 to 11
  for (int k = 0; k < nmenus; ++k) {
    if (menulist[k].number != number) continue;
    first = menulist[k].line;
    last = k + 1 < nmenus ? menulist[k + 1].line : 1 << 30;
    break;
  }

  // Cut the page into lines and find where the two lines start.
  int from = -1, to = pagelen, line = 0;
  if (first == 0) from = 0;
  for (int i = 0; i < pagelen; ++i) {
    if (dat::screen[i] != 13) continue;
    dat::screen[i] = 0;
    ++line;
    int start = i + 2 < pagelen ? i + 2 : pagelen;
    if (line == first) from = start;
    if (line == last) to = start;
  }
  reset_links(pagelen);
  if (from < 0) from = pagelen;
  if (to < from) to = from;
  windy[0] = Hyperlink{MENU_KEY, static_cast<int16_t>(from)};
  windy[1].pos = static_cast<int16_t>(to);
  int key = hyper(0);
  return key == K_F1 ? 0 : key;
}

namespace {
// One visit of the guide: the page on display and what its keys do.
class GuideVisit {
 public:
  explicit GuideVisit(int context) : context_(context) {
    subject_ = upper(hlp[context][HLP_SUBJECT]);
    if (subject_ >= 'P' && subject_ <= 'Z') subject_ = 'Z';
    if (!((subject_ >= 'A' && subject_ <= 'N') || subject_ == 'Z')) subject_ = 'Z';
    page_ = hlp[context][HLP_PAGE];
    if (page_ > GUIDE_LAST_PAGE) page_ = gid[subject_number(subject_)][0];
    prev_ = next_ = page_;
  }
  // Runs the key loop; returns 0, or K_F2 when the user asks to quit.
  int run();

 private:
  void show();
  void list_clicks();
  int read_key();
  bool conversion_letter(int& key);
  void answer(int key);
  void turn(int key);
  void guide_menu();
  void step_link(int key);
  void open_link(int k);
  void letter_or_link(int key);

  int context_;
  int subject_ = 'Z';
  int page_ = 0;
  int back_ = -1;  // the page Alt-F10 returns to
  int sel_ = -1;   // the selected link
  Notice notice_ = NONE;
  int prev_ = 0, next_ = 0;
  bool on_index_ = false;  // the subject index is on screen
  int pending_ = K_ESC;    // Esc: nothing pending, read a key
  kit::MouseZones clicks_;
};

void GuideVisit::show() {
  if (notice_ != NONE) show_notice(notice_);
  notice_ = NONE;
  int r = helpupdate(page_, subject_, 1);
  on_index_ = page_ == 2;
  prev_ = r / 256;
  next_ = r % 256;
  sel_ = -1;
}

// Clickable: links mentioned on the page, the subjects of the index and
// the keys of the status line; the wheel turns pages.
void GuideVisit::list_clicks() {
  clicks_.clear();
  int r0 = 0, c0 = 0;
  wn_origin(wn[GUIDE_SLOT], &r0, &c0);
  if (on_index_) click_hints(clicks_, r0, c0, 78, 22);
  click_links(clicks_, r0, c0, 78, 22);  // a link inside a hint's text wins
  clicks_.add(r0 + 22, c0 + 3, 13, 1, K_HOME);
  clicks_.add(r0 + 22, c0 + 20, 5, 1, K_PGUP);
  clicks_.add(r0 + 22, c0 + 25, 16, 1, K_PGDN);
  clicks_.add(r0 + 22, c0 + 44, 30, 1, K_F10);
  clicks_.wheel(K_PGUP, K_PGDN);
}

int GuideVisit::read_key() {
  int key;
  if (pending_ == K_ESC) {
    list_clicks();
    key = getinkey();
  } else {
    key = pending_;
    pending_ = K_ESC;
  }
  return upper(key);
}

// While the converter runs the guide, two letters name a category: the
// first is kept, the second leaves the guide as F3 does.  True when the
// key was used up.
bool GuideVisit::conversion_letter(int& key) {
  if (!cnvhlp || key < 'A' || key > 'Z') return false;
  if (cnvindex[0] == ' ') {
    cnvindex[0] = static_cast<char>(key);
    return true;
  }
  cnvindex[1] = static_cast<char>(key);
  key = K_F3;
  return false;
}

int GuideVisit::run() {
  wn_do(GUIDE_SLOT, GUIDE_COLOUR, 0, 0, 0, 0, 78, 23);
  show();
  int result = 0;
  for (;;) {
    int key = read_key();
    if (conversion_letter(key)) continue;
    if (key == K_ESC) {
      if (mwn[BOX_SLOT]) {
        wn_undo(BOX_SLOT);
        continue;
      }
      break;
    }
    if (key == K_F3) {
      if (cnvhlp) kybdstuf(cnvindex.data());
      break;
    }
    if (key == K_F2) {
      result = K_F2;
      break;
    }
    answer(key);
  }
  wn_undo(BOX_SLOT);
  wn_undo(GUIDE_SLOT);
  return result;
}

// Every key but those that leave the guide.
void GuideVisit::answer(int key) {
  switch (key) {
    case K_PGDN:
    case K_PGUP: turn(key); return;
    case K_HOME:
      back_ = page_;
      helpupdate(2, subject_, 1);
      on_index_ = true;
      sel_ = -1;
      return;
    case K_F10:
      back_ = page_;
      page_ = finder(page_, GUIDE_LAST_PAGE, 0);
      subject_ = 'Z';
      show();
      return;
    case K_AF10:
      if (back_ >= 0) {
        page_ = back_;
        back_ = -1;
        show();
      }
      return;
    case K_F1: guide_menu(); return;
    case K_AF1:
      help(context_, 2);
      show();
      return;
    case K_UP:
    case K_DOWN: step_link(key); return;
    default: letter_or_link(key); return;
  }
}

// PgDn and PgUp: the next or previous page of the subject, with a notice
// when they wrap around or the subject has a single page.
void GuideVisit::turn(int key) {
  int newpage;
  if (key == K_PGDN) {
    newpage = next_;
    if (newpage < page_) notice_ = WRAP_FIRST;
    if (newpage == page_) notice_ = NO_MORE;
  } else {
    newpage = prev_;
    if (newpage > page_) notice_ = WRAP_LAST;
    if (newpage == page_) notice_ = NO_MORE;
  }
  if (newpage < 0) {
    letter_or_link(key);
    return;
  }
  if (newpage > GUIDE_LAST_PAGE) {
    notice_ = NONE;
    shrtbeep();
    return;
  }
  page_ = newpage;
  show();
}

// F1: the menu of the guide's help pages, or the page about the guide.
void GuideVisit::guide_menu() {
  int k = menus(2);
  if (k == 0) {
    helpupdate(2, 'Z', 0);
    k = getinkey();
    if (k == K_F1) k = K_ESC;
  }
  show();
  pending_ = k;
}

// Up and Down select the previous or next link of the page and open it.
void GuideVisit::step_link(int key) {
  if (maxhype <= 0) return;
  int k;
  if (key == K_UP)
    k = sel_ <= 0 ? maxhype - 1 : sel_ - 1;
  else
    k = sel_ < 0 || sel_ >= maxhype - 1 ? 0 : sel_ + 1;
  open_link(k);
}

void GuideVisit::open_link(int k) {
  sel_ = k;
  if (windy[k].key == 0) return;
  int key = hyper(k);
  if (key != windy[k].key) pending_ = key;
}

// A subject letter opens its first page; a link's key opens the link.
void GuideVisit::letter_or_link(int key) {
  if (key >= 'A' && key <= 'Z' && key != 'O') {
    if (key >= 'P') key = 'Z';
    subject_ = key;
    if (key != 'Z') page_ = gid[subject_number(key)][0];
    if (page_ > GUIDE_LAST_PAGE) page_ = 0;
    show();
    return;
  }
  int match = -1;
  for (int k = 0; k < maxhype; ++k)
    if (windy[k].key != 0 && windy[k].key == key) match = k;
  if (match >= 0) open_link(match);
}
}  // namespace

int guide(int context) {
  if (!is_valid_context(context)) {
    shrtbeep();
    return 0;
  }
  OwnDataStream stream;
  if (!stream.opened()) {
    message(0, 0);
    return 0;
  }
  return GuideVisit(context).run();
}
