// The data and tables screens: a list of the data-table files found beside
// the data file, and a pager over the chosen file's pages with a menu of
// their titles.
#include "elements/datatables.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "elements/mainloop.h"
#include "kit/keycodes.h"
#include "kit/mouse.h"
#include "platform/platform.h"
#include "shared/clicks.h"
#include "shared/datafile.h"
#include "shared/finder.h"
#include "shared/guide.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/slots.h"
#include "shared/texstr.h"

namespace {
int16_t max_pg_num = 0;                                // pages of the open file
std::array<char, USERDATA_SIZE> userdata{"datables.dtx"};  // search pattern, then the chosen file
std::array<uint16_t, ETC_LINES> etcdex{};              // line starts of the data and tables page
std::array<int16_t, CLINEX_SIZE> clinex{};             // line starts of the page shown
constexpr int HELP_TOPIC = 8;

// Window slots: the framed screen (file list, then the open file), the page
// text, the page-title menu and the highlighted title in it.
constexpr int FRAME_SLOT = 7, TEXT_SLOT = 8, MENU_SLOT = 9, TITLE_SLOT = 10;
// Colour indices: the screen, highlighted text (the chosen page title),
// the scroll arrows, the reader's error lines.
constexpr int SCREEN_COLOUR = 39, HIGHLIGHT_COLOUR = 40, ARROW_COLOUR = 20, ERROR_COLOUR = 21;

int etclen = 0;        // bytes of the data and tables page in texstr
bool etcloaded = false;  // texstr still holds that page
int menu_rows = 0;     // layout rows of the page titles
int page_lines = 0;    // entries of clinex before its end
// The bottom frame line (line 21), kept for the page screen, whose page
// text replaces the data and tables page in texstr.
std::array<char, 81> frameline{};

WNDPTR w(int slot) { return wn[slot]; }

// ---- the data and tables page of the data file ----

bool load_etc_page() {
  etcloaded = false;
  etclen = 0;
  std::FILE* f = std::fopen(datavlm.data(), "rb");
  if (!f) return false;
  long from = static_cast<long>(idex[ETC_ENTRY]);
  long want = static_cast<long>(idex[ETC_ENTRY + 1]) - from;
  int got = 0;
  if (want > 0 && std::fseek(f, from, SEEK_SET) == 0) {
    // The page must stay clear of the file name table that follows it.
    if (want > ETC_TEXT_MAX - 1) want = ETC_TEXT_MAX - 1;
    got = static_cast<int>(std::fread(texstr.data(), 1, static_cast<size_t>(want), f));
  }
  std::fclose(f);
  if (got <= 0) return false;
  texstr_user = TEX_DATATABLES;
  std::memset(texstr.data() + got, 0, static_cast<size_t>(ETC_TEXT_MAX - got));
  etcdex.fill(static_cast<uint16_t>(ETC_TEXT_MAX - 1));  // lines the page lacks read as ""
  etcdex[0] = 0;
  int k = 1;
  for (int p = 0; p < got; ++p) {
    texstr[p] = static_cast<char>(~static_cast<unsigned char>(texstr[p]));
    if (texstr[p] != '\r') continue;
    texstr[p] = 0;
    if (k < ETC_LINES) etcdex[k++] = static_cast<uint16_t>(std::min(p + 2, ETC_TEXT_MAX - 1));
  }
  // A LF decoded after its CR was already passed: end the lines there too.
  for (int p = 0; p < got; ++p)
    if (texstr[p] == '\n') texstr[p] = 0;
  etclen = got;
  etcloaded = true;
  return true;
}

// ---- the file list ----

std::vector<std::string> found;  // data-table files of this visit, sorted

bool is_etc_name(const char* name) {
  size_t n = std::strlen(name);
  if (n < 5 || n > ETC_NAME_MAX) return false;
  const char* ext = name + n - 4;
  return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 'e' &&
         std::tolower(static_cast<unsigned char>(ext[2])) == 't' &&
         std::tolower(static_cast<unsigned char>(ext[3])) == 'c';
}

// The directory part of the pattern in userdata ("" for the current one).
std::string pattern_dir() {
  std::string p(userdata.data());
  if (p.size() >= 5) p.resize(p.size() - 5);
  return p;
}

// Finds the files of the pattern: regular files whose names end in .etc
// and fit the 8.3 name table.
void findetc() {
  found.clear();
  std::string dir = pattern_dir();
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (!is_etc_name(e->d_name)) continue;
    struct stat st{};
    std::string full = dir + e->d_name;
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.emplace_back(e->d_name);
  }
  closedir(d);
  std::sort(found.begin(), found.end());
}

void build_pattern() {
  // The table files stand beside the data file found, also when the
  // programs write to the user's copy of it.
  const char* path = datafound[0] ? datafound.data() : datavlm.data();
  size_t n = std::strlen(path);
  size_t keep = n > 12 ? n - 12 : 0;
  std::snprintf(userdata.data(), userdata.size(), "%.*s*.etc", static_cast<int>(keep), path);
}

// Replaces "*.etc" at the end of userdata by name; false when it does not fit.
bool choose_name(const char* name) {
  std::string dir = pattern_dir();
  int n = std::snprintf(userdata.data(), userdata.size(), "%s%s", dir.c_str(), name);
  return n > 0 && n < static_cast<int>(userdata.size());
}

char* name_slot(int letter) { return texstr.data() + ETC_NAMES_POS + ETC_NAME_SIZE * letter; }

// text followed by enough blanks to cover what it replaces on screen.
std::string covering(std::string text, std::string_view replaced) {
  if (text.size() < replaced.size()) text.append(replaced.size() - text.size(), ' ');
  return text;
}

const char kBlanks[] = "                                                                              ";

// ---- the page menu ----

// First and last title of layout row row.
void row_span(int row, int& first, int& last) {
  first = -1;
  last = -1;
  for (int k = 0; k < max_pg_num; ++k) {
    if (menu_index[k][MENU_ROW] != row) continue;
    if (first < 0) first = k;
    last = k;
  }
}

void put_title(int k) {
  int r = menu_index[k][MENU_SHOW];
  if (r >= 0 && r <= 2) wn_puts(w(MENU_SLOT), r, menu_index[k][MENU_COL], menu_title(k));
}

void page_number(int page) {
  char b[16];
  std::snprintf(b, sizeof b, " Page: %-3d ", page);
  wn_puts(w(MENU_SLOT), 3, 0, frameline.data());
  wn_puts(w(MENU_SLOT), 3, 35, b);
}

// Shifts the menu's display rows so that page's title is visible.
void shift_menu(int page) {
  if (menu_index[max_pg_num][MENU_ROW] <= 2) return;
  int r = menu_index[page - 1][MENU_SHOW];
  int by = r < 0 ? -r : r > 2 ? -(r - 2) : 0;
  if (by != 0) {
    for (int k = 0; k <= max_pg_num; ++k) menu_index[k][MENU_SHOW] = static_cast<int16_t>(menu_index[k][MENU_SHOW] + by);
    wn_clr(w(MENU_SLOT));
    page_number(page);
    for (int k = 0; k < max_pg_num; ++k) put_title(k);
  }
  if (menu_index[0][MENU_SHOW] < 0) {
    wn_putca(w(MENU_SLOT), 0, 0, 0x18, co[0]);
    wn_putca(w(MENU_SLOT), 0, 77, 0x18, co[0]);
  }
  if (menu_index[max_pg_num - 1][MENU_SHOW] > 2) {
    wn_putca(w(MENU_SLOT), 2, 0, 0x19, co[0]);
    wn_putca(w(MENU_SLOT), 2, 77, 0x19, co[0]);
  }
}

// ---- the page body ----

const char* body_line(int j) {
  if (j < 0 || j >= page_lines) return "";
  return texstr.data() + clinex[j];
}

void body_marks(int top, int n) {
  if (n <= 18) return;
  if (top > 0) {
    wn_putsa(w(TEXT_SLOT), 0, 0, "\x18\x18", co[0]);
    wn_putsa(w(TEXT_SLOT), 0, 76, "\x18\x18", co[0]);
  }
  if (top < n - 18) {
    wn_putsa(w(TEXT_SLOT), 18, 0, "\x19\x19", co[0]);
    wn_putsa(w(TEXT_SLOT), 18, 76, "\x19\x19", co[0]);
  }
}

void draw_body(int top, int n) {
  wn_clr(w(TEXT_SLOT));
  for (int r = 0; r < BODY_ROWS; ++r) {
    int j = top + 1 + r;
    if (j >= page_lines) break;
    wn_puts(w(TEXT_SLOT), r, 0, body_line(j));
  }
  body_marks(top, n);
}

void blank_corners() {
  wn_puts(w(TEXT_SLOT), 0, 0, "  ");
  wn_puts(w(TEXT_SLOT), 0, 76, "  ");
  wn_puts(w(TEXT_SLOT), 18, 0, "  ");
  wn_puts(w(TEXT_SLOT), 18, 76, "  ");
}

// The page screen of the open file: the page on show, its scroll place
// and what the keys do.
class PageScreen {
 public:
  PageScreen();
  // Runs the keys; returns what datascrns returns.
  int run();

 private:
  void go(int d);
  void reload();
  int title_at(int row, int col) const;
  bool read_key(int& key);
  int close(int key);
  void menu_step(int key);
  void find();
  void scroll(int key);

  int i_ = 1, prev_ = 1, top_ = 0, n_ = 0;
  int pending_ = K_ESC;
  kit::MouseZones clicks_;
};

PageScreen::PageScreen() {
  std::snprintf(frameline.data(), frameline.size(), "%s", etcline(21));
  wn_title(w(FRAME_SLOT), etcline(21));
  wn_title(w(FRAME_SLOT), titlex.data());
  wn_puts(w(FRAME_SLOT), 19, 0, etcline(22));
  wn_do(TEXT_SLOT, SCREEN_COLOUR, 0, WN_NOFRAME, 1, 1, 78, 19);
  // The menu's fourth row is the bottom frame line, where the page number goes.
  wn_do(MENU_SLOT, SCREEN_COLOUR, 0, WN_NOFRAME, 21, 1, 78, 4);
  wn_puts(w(MENU_SLOT), 3, 0, frameline.data());
  for (int k = 0; k < max_pg_num; ++k) put_title(k);
  n_ = getetc(i_);
  draw_body(top_, n_);
}

void PageScreen::go(int d) {
  d = std::clamp(d, 1, static_cast<int>(max_pg_num));
  if (d == i_) return;
  prev_ = i_;
  i_ = d;
  n_ = getetc(i_);
  top_ = 0;
  draw_body(top_, n_);
}

// Another reader used texstr: read the page again, keeping the place.
void PageScreen::reload() {
  if (texstr_user == TEX_DATATABLES) return;
  n_ = getetc(i_);
  top_ = std::clamp(top_, 0, std::max(0, n_ - 18));
  draw_body(top_, n_);
}

// The page title shown at a screen cell, or -1.
int PageScreen::title_at(int row, int col) const {
  int r0 = 0, c0 = 0;
  wn_origin(w(MENU_SLOT), &r0, &c0);
  for (int t = 0; t < max_pg_num; ++t) {
    int r = menu_index[t][MENU_SHOW], c = menu_index[t][MENU_COL];
    if (r >= 0 && r <= 2 && row == r0 + r && col >= c0 + c && col < c0 + c + title_len(t)) return t;
  }
  return -1;
}

// Reads a key.  A click on a title of the menu opens its page; the wheel
// scrolls.  False when a click was all there was.
bool PageScreen::read_key(int& key) {
  clicks_.clear();
  int r0 = 0, c0 = 0;
  wn_origin(w(MENU_SLOT), &r0, &c0);
  clicks_.add(r0, c0, 78, 3, kit::MouseZones::PASS);
  clicks_.wheel(K_PGUP, K_PGDN);
  key = getinkey();
  if (key == kit::KEY_CLICK) {
    int t = title_at(kit::mouse_pos().row, kit::mouse_pos().col);
    if (t >= 0) {
      go(t + 1);
      shift_menu(i_);
    }
    return false;
  }
  return key != kit::KEY_DCLICK;
}

// Esc, F6 and F2 close the file; F2 also the window, for the quit question.
int PageScreen::close(int key) {
  wn_undo(TITLE_SLOT);
  wn_undo(MENU_SLOT);
  wn_undo(TEXT_SLOT);
  if (f2) std::fclose(f2);
  f2 = nullptr;
  max_pg_num = 0;
  if (key == K_F2) {
    wn_undo(FRAME_SLOT);
    return K_F2;
  }
  return 99;
}

// The arrows move through the menu: along the row of the page's title, or
// to the middle title of the row above or below.
void PageScreen::menu_step(int key) {
  int k = i_ - 1;
  int first = 0, last = 0;
  row_span(menu_index[k][MENU_ROW], first, last);
  if (key == K_LEFT) {
    go((k > first ? k - 1 : last) + 1);
  } else if (key == K_RIGHT) {
    go((k < last ? k + 1 : first) + 1);
  } else {
    int row = menu_index[k][MENU_ROW] + (key == K_UP ? -1 : 1);
    if (row < 0 || row >= menu_rows) return;
    row_span(row, first, last);
    if (first >= 0) go(first + (last - first + 1) / 2 + 1);
  }
}

// F10: the search over the pages.
void PageScreen::find() {
  int d = finder(i_, max_pg_num, 1);
  if (d >= 1 && d != i_) {
    go(d);
  } else {
    n_ = getetc(i_);
    draw_body(top_, n_);
  }
}

// PgDn and PgUp scroll a line, with Ctrl a screen.
void PageScreen::scroll(int key) {
  if (key == K_PGDN && top_ < n_ - 18) {
    blank_corners();
    ++top_;
    wn_delrow(w(TEXT_SLOT), 0);
    wn_puts(w(TEXT_SLOT), 18, 0, body_line(top_ + BODY_ROWS));
    body_marks(top_, n_);
  } else if (key == K_PGUP && top_ > 0) {
    blank_corners();
    --top_;
    wn_insrow(w(TEXT_SLOT), 0);
    wn_puts(w(TEXT_SLOT), 0, 0, body_line(top_ + 1));
    body_marks(top_, n_);
  } else if (key == K_CPGDN && n_ > 18 && top_ < n_ - 18) {
    top_ = std::min(top_ + BODY_ROWS, n_ - 18);
    draw_body(top_, n_);
  } else if (key == K_CPGUP && top_ > 0) {
    top_ = top_ < 20 ? 0 : top_ - BODY_ROWS;
    draw_body(top_, n_);
  }
}

int PageScreen::run() {
  for (;;) {
    int key = pending_;
    if (pending_ == K_ESC && !read_key(key)) continue;
    pending_ = K_ESC;
    switch (key) {
      case K_ESC:
      case K_F6:
      case K_F2: return close(key);
      case '+': go(i_ + 1); break;
      case '-': go(i_ - 1); break;
      case K_HOME: go(1); break;
      case K_END: go(max_pg_num); break;
      case K_LEFT:
      case K_RIGHT:
      case K_UP:
      case K_DOWN: menu_step(key); break;
      case K_F10: find(); break;
      case K_AF10:
        go(prev_);
        prev_ = i_;  // pressed again at once it stays here
        break;
      case K_PGDN:
      case K_PGUP:
      case K_CPGDN:
      case K_CPGUP: scroll(key); break;
      case K_F1: pending_ = help(HELP_TOPIC, 0); reload(); break;
      case K_AF1: help(HELP_TOPIC, 1); reload(); break;
      case K_F3: pending_ = guide(HELP_TOPIC); reload(); break;
      default: break;
    }
    if (pending_ == 0 || pending_ == 1) pending_ = K_ESC;
  }
}

int page_screen() { return PageScreen().run(); }
}  // namespace

const char* etcline(int k) {
  if (!etcloaded || texstr_user != TEX_DATATABLES || k < 0 || k >= ETC_LINES) return "";
  int p = etcdex[k];
  return p < etclen ? texstr.data() + p : "";
}

int setetc() {
  co[0] = colour_attr(ERROR_COLOUR);
  wn_puts(w(FRAME_SLOT), 18, 27, etcline(24));
  EtcRead r = readetc(f2);
  menu_rows = r.menu_rows;
  for (int m = 0, row = 14, col = 2; m < r.marks && m < ETC_MAX_PAGES + 3; ++m) {
    wn_putc(w(FRAME_SLOT), row, col, ETC_MARK);
    if (++col > 75) {
      col = 2;
      ++row;
    }
  }
  wn_puts(w(FRAME_SLOT), 19, 30, etcline(25));
  if (r.any_error() || r.pages < 1) {
    shrtbeep();
    for (int row = 21; row >= 16; --row) wn_puts(w(FRAME_SLOT), row, 0, etcline(15));
    int row = 16;
    for (int k = ETC_TOO_MANY_PAGES; k < ETC_ERRORS; ++k)  // the fault lines are 26 to 29
      if (r.error[k]) wn_putsa(w(FRAME_SLOT), row++, 3, etcline(25 + k), co[0]);
    if (r.pages > 0) {
      wn_putsa(w(FRAME_SLOT), row++, 3, etcline(30), co[0]);
      wn_putsa(w(FRAME_SLOT), row, 3, etcline(31), co[0]);
    } else {
      wn_putsa(w(FRAME_SLOT), 18, 23, etcline(20), co[0]);
      wn_putsa(w(FRAME_SLOT), 19, 23, "Press Any Key to Continue:", co[0]);
    }
    getinkey();
    wn_clr(w(FRAME_SLOT));
  }
  return r.pages;
}

int getetc(int page) {
  co[0] = colour_attr(ARROW_COLOUR);
  if (page == -1) return 0;
  wn_undo(TITLE_SLOT);
  etcloaded = false;
  page_number(page);
  int got = 0;
  if (f2 && page >= 1 && page <= max_pg_num) {
    long len = static_cast<long>(data_index[page + 1]) - static_cast<long>(data_index[page]);
    len = std::clamp(len, 0L, static_cast<long>(ETC_PAGE_MAX));
    if (len > 0 && std::fseek(f2, static_cast<long>(data_index[page]), SEEK_SET) == 0)
      got = static_cast<int>(std::fread(texstr.data(), 1, static_cast<size_t>(len), f2));
  }
  // The mark bytes that close the page are not part of its text.
  while (got > 0 && (static_cast<unsigned char>(texstr[got - 1]) == ETC_MARK || texstr[got - 1] == 0x1A)) --got;
  std::memset(texstr.data() + got, 0, static_cast<size_t>(TEXSTR_SIZE - got));
  texstr_user = TEX_DATATABLES;

  if (page >= 1 && page <= max_pg_num) {
    shift_menu(page);
    const int k = page - 1;
    int len = title_len(k);
    if (len > 0) {
      wn_do(TITLE_SLOT, HIGHLIGHT_COLOUR, 0, WN_NOFRAME, menu_index[k][MENU_SHOW] + 21, menu_index[k][MENU_COL] + 1, len, 1);
      char up[ETC_PAGE_TITLE + 8];
      std::snprintf(up, sizeof up, "%s", menu_title(k));
      for (char* p = up; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      wn_puts(w(TITLE_SLOT), 0, 0, up);
    }
  }

  int crs = 0;
  page_lines = 1;
  clinex[0] = 0;
  for (int p = 0; p < got; ++p) {
    if (texstr[p] != '\r') continue;
    texstr[p] = 0;
    ++crs;
    int next = texstr[p + 1] == '\n' ? p + 2 : p + 1;
    if (texstr[p + 1] == '\n') texstr[p + 1] = 0;
    if (page_lines < CLINEX_SIZE - 1) clinex[page_lines++] = static_cast<int16_t>(next);
  }
  clinex[page_lines] = -1;
  return crs - 2;
}

namespace {
// The fixed text of the list screen.
void draw_list_text(WNDPTR win) {
  wn_puts(win, 1, 33, etcline(1));
  wn_puts(win, 2, 2, etcline(2));
  for (int k = 3; k <= 6; ++k) wn_puts(win, k, 33, etcline(k));
  for (int k = 7; k <= 13; ++k) wn_puts(win, k, 6, etcline(k));
  wn_puts(win, 15, 2, etcline(14));
  wn_puts(win, 22, 2, etcline(16));
}

// Lists the files from found[group] on under the letters A to X, with
// their names in the name table; full when a file follows the group.
// Returns the count listed.
int list_group(WNDPTR win, int group, bool& full) {
  const int nfiles = static_cast<int>(found.size());
  wn_title(win, etcline(21));
  wn_title(win, etcline(0));
  wn_puts(win, 14, 2, kBlanks + 2);
  wn_puts(win, 23, 0, etcline(21));
  std::memset(texstr.data() + ETC_NAMES_POS, 0, ETC_NAMES_END - ETC_NAMES_POS);
  for (int row = 21; row >= 16; --row) wn_puts(win, row, 0, etcline(15));
  int count = 0;
  for (int row = 16, col = 5; group + count < nfiles; ++count) {
    if (count == ETC_GROUP) {
      wn_puts(win, 10, 6, covering(etcline(17), etcline(10)).c_str());
      full = true;
      break;
    }
    const std::string& name = found[group + count];
    char item[ETC_NAME_SIZE + 4];
    std::snprintf(item, sizeof item, "%c %s", 'A' + count, name.c_str());
    wn_puts(win, row, col, item);
    std::snprintf(name_slot(count), ETC_NAME_SIZE, "%s", name.c_str());
    if (group + count >= 1) one_etc = 0;
    if (++row > 21) {
      row = 16;
      col += 18;
    }
  }
  char letter[4];
  std::snprintf(letter, sizeof letter, "%c", count > 0 ? 'A' + count - 1 : ' ');
  wn_puts(win, 9, 30, letter);
  return count;
}

// Nothing to choose: says so, and where the files were looked for.
void say_no_files(WNDPTR win) {
  std::string dir = pattern_dir();
  if (char* real = ::realpath(dir.empty() ? "." : dir.c_str(), nullptr)) {
    dir = std::string(real) + (std::strcmp(real, "/") ? "/" : "");
    std::free(real);
  }
  if (dir.size() > 72) dir = "..." + dir.substr(dir.size() - 69);
  wn_puts(win, 8, 6, covering(etcline(32), etcline(8)).c_str());
  wn_puts(win, 9, 6, covering(dir, "Type a letter from A to  ").c_str());
}

// The file list on screen and what its keys did.
struct FileList {
  WNDPTR win{};
  int group = 0;        // index of the file under letter A
  bool more = false;    // more files than one group holds
  bool full = false;    // a file follows this group
  int count = 0;        // files listed
  int chosen = -1;      // the file chosen, by its letter
  int pending = K_ESC;  // a key a help screen returned
  int result = 0;       // what datascrns returns when the list closes
};

// How the keys of one listing ended, or KEEP while they go on.
enum class ListEnd { KEEP, CHOSEN, RELIST, CLOSED };

ListEnd close_list(FileList& s, int result) {
  wn_undo(FRAME_SLOT);
  s.result = result;
  return ListEnd::CLOSED;
}

// The listed files and the keys of the bottom line are clickable.
void list_zones(kit::MouseZones& clicks, const FileList& s) {
  clicks.clear();
  int r0 = 0, c0 = 0;
  wn_origin(s.win, &r0, &c0);
  for (int k = 0; k < s.count; ++k) clicks.add(r0 + 16 + k % 6, c0 + 5 + 18 * (k / 6), 17, 1, 'A' + k);
  click_hints(clicks, r0 + 22, c0, 78, 1);
}

// One key on the list: a letter chooses its file; Enter shows the next
// group (after the last, the list is built again from the first).
ListEnd list_key(FileList& s, int key) {
  if (key >= 'a' && key <= 'x') key -= 'a' - 'A';
  if (key >= 'A' && key < 'A' + s.count) {
    s.chosen = key - 'A';
    return ListEnd::CHOSEN;
  }
  switch (key) {
    case K_ENTER:
      if (!s.more) break;
      if (s.full) {
        s.group += ETC_GROUP;
        return ListEnd::RELIST;
      }
      return close_list(s, 99);
    case K_F1: s.pending = help(HELP_TOPIC, 0); break;
    case K_AF1: help(HELP_TOPIC, 1); break;
    case K_F3: s.pending = guide(HELP_TOPIC); break;
    case K_ESC: return close_list(s, K_ESC);
    case K_F2: return close_list(s, K_F2);
    case K_F6: return close_list(s, 0);
    default: break;
  }
  return ListEnd::KEEP;
}

// Runs the keys of the listing on screen until they choose a file, ask
// for another group or close the list.
ListEnd list_keys(FileList& s) {
  kit::MouseZones clicks;
  for (;;) {
    int key = s.pending;
    if (s.pending == K_ESC) {
      list_zones(clicks, s);
      key = getinkey();
    }
    s.pending = K_ESC;
    ListEnd end = list_key(s, key);
    if (end == ListEnd::CHOSEN || end == ListEnd::CLOSED) return end;
    if (s.pending == 0 || s.pending == 1) s.pending = K_ESC;
    // Another reader used texstr: build the screen afresh.
    if (!etcloaded || texstr_user != TEX_DATATABLES) return close_list(s, 99);
    if (end == ListEnd::RELIST) return end;
  }
}

int open_chosen(WNDPTR win, int chosen);  // after datascrns
}  // namespace

int datascrns() {
  co[0] = colour_attr(HIGHLIGHT_COLOUR);
  max_pg_num = 0;
  if (!load_etc_page()) {
    wn_undo(FRAME_SLOT);
    message(0, 1);
    return 0;
  }
  wn_do(FRAME_SLOT, SCREEN_COLOUR, 0, WN_FRAME_DOUBLE, 0, 0, 78, 23);
  FileList s;
  s.win = w(FRAME_SLOT);
  draw_list_text(s.win);
  build_pattern();
  findetc();

  for (;;) {
    s.full = false;
    s.count = list_group(s.win, s.group, s.full);
    if (s.full) s.more = true;
    if (found.empty()) say_no_files(s.win);
    if (one_etc == 1 && s.count == 1) {
      one_etc = 2;
      s.chosen = 0;
      break;
    }
    ListEnd end = list_keys(s);
    if (end == ListEnd::CLOSED) return s.result;
    if (end == ListEnd::CHOSEN) break;
  }
  return open_chosen(s.win, s.chosen);
}

namespace {
// Opens the chosen file and shows its pages; returns as datascrns does.
int open_chosen(WNDPTR win, int chosen) {
  char name[ETC_NAME_SIZE];
  std::snprintf(name, sizeof name, "%s", name_slot(chosen));
  f2 = choose_name(name) ? std::fopen(userdata.data(), "rb") : nullptr;
  if (!f2) {
    message(6, 1);
    wn_undo(FRAME_SLOT);
    return 0;
  }
  char line[100];
  std::snprintf(line, sizeof line, "%s %s", etcline(19), name);
  wn_puts(win, 17, 20, line);
  max_pg_num = static_cast<int16_t>(setetc());
  if (max_pg_num < 1) {
    std::fclose(f2);
    f2 = nullptr;
    max_pg_num = 0;
    wn_undo(FRAME_SLOT);
    return 99;
  }
  return page_screen();
}
}  // namespace
