// Word and page search: the prompt, the entry of a new word, and the
// search through the pages that follow the current one.
#include "shared/finder.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "kit/cp437.h"
#include "kit/keycodes.h"
#include "kit/kit.h"
#include "platform/platform.h"
#include "shared/datafile.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/slots.h"
#include "shared/texstr.h"

std::array<char, SEARCH_WORD_SIZE> search_word{};
std::FILE* f2 = nullptr;
std::array<uint32_t, ETC_PAGES> data_index{};

namespace {
constexpr int PROMPT_SLOT = 1, ENTRY_SLOT = 2;
constexpr int SEARCH_HELP = 17;

// Reads guide page n (entry 178 + n) into screen, inverted; returns its
// length.  Reads nothing for an entry outside the index.
int read_guide_page(int n) {
  int entry = FIRST_SEARCH_ENTRY + n;
  std::FILE* f = dat::f1;
  bool own = f == nullptr;
  if (own) f = std::fopen(datavlm.data(), "rb");
  int got = 0;
  if (f && entry >= 0 && entry + 1 < NINDEX) {
    long len = static_cast<long>(idex[entry + 1]) - static_cast<long>(idex[entry]) - 3;
    if (len > SCREEN_SIZE - 1) len = SCREEN_SIZE - 1;
    if (len > 0 && std::fseek(f, static_cast<long>(idex[entry]), SEEK_SET) == 0)
      got = static_cast<int>(std::fread(dat::screen.data(), 1, static_cast<size_t>(len), f));
  }
  if (own && f) std::fclose(f);
  for (int i = 0; i < got; ++i) dat::screen[i] = static_cast<char>(~dat::screen[i]);
  std::memset(dat::screen.data() + got, 0, static_cast<size_t>(SCREEN_SIZE - got));
  return got;
}

// Reads page n of the open data-table file into texstr, as it is.
int read_table_page(int n) {
  texstr_user = TEX_SEARCH;  // the element labels must be read again
  int got = 0;
  if (f2 && n >= 1 && n + 1 < ETC_PAGES) {
    long len = static_cast<long>(data_index[n + 1]) - static_cast<long>(data_index[n]);
    if (len > ETC_PAGE_MAX) len = ETC_PAGE_MAX;
    if (len > 0 && std::fseek(f2, static_cast<long>(data_index[n]), SEEK_SET) == 0)
      got = static_cast<int>(std::fread(texstr.data(), 1, static_cast<size_t>(len), f2));
  }
  std::memset(texstr.data() + got, 0, static_cast<size_t>(TEXSTR_SIZE - got));
  return got;
}

bool page_has(char* text, int len, std::string_view word) {
  // Lowered as cvstr lowers the word, so that capitals match either way.
  for (int i = 0; i < len; ++i) text[i] = static_cast<char>(cp437::lower(static_cast<uint8_t>(text[i])));
  return std::string_view(text, static_cast<size_t>(len)).find(word) != std::string_view::npos;
}

// The leading decimal number of the word, limited so it cannot overflow.
long leading_number(const char* s) {
  long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
    v = v * 10 + (*s - '0');
    if (v > 99999) return 99999;
  }
  return v;
}

// A letter or digit typed at the prompt: the entry of a new word, which
// starts with it, and the word shown in the prompt.
void enter_word(WNDPTR w, int row, int key) {
  char s[2] = {static_cast<char>(key), 0};
  kybdstuf(s);
  wn_do(ENTRY_SLOT, 38, 1, 1000, row + 1, 37, SEARCH_WORD_MAX, 1);
  wn_locate(wn[ENTRY_SLOT], 0, 0);
  wn_getsl(wn[ENTRY_SLOT], search_word.data(), 1, nullptr, SEARCH_WORD_MAX);
  search_word[SEARCH_WORD_MAX] = 0;
  for (int i = SEARCH_WORD_MAX + 1; i < SEARCH_WORD_SIZE; ++i) search_word[i] = 0;
  wn_undo(ENTRY_SLOT);
  wn_puts(w, 0, 20, "                    ");
  wn_locate(w, 0, 21);
  wn_printf(w, "%s", search_word.data());
}

// The keys of the prompt: Enter searches for the word shown, a letter or
// digit enters a new one (searched from the first page: start becomes 0).
// False when the search was cancelled.
bool ask_word(WNDPTR w, int row, int source, int& start) {
  int pending = 0;
  for (;;) {
    int key = pending ? pending : getinkey();
    pending = 0;
    if (key == K_ENTER) return true;
    if (key == K_F1) {
      pending = help(SEARCH_HELP, 0);
      if (pending == K_ESC) pending = 0;
      wn_activate(w);
      continue;
    }
    if (key == K_ESC || key == K_F10 || (key == K_F3 && source == 0)) return false;
    if (key < 127 && std::isalnum(key)) {
      enter_word(w, row, key);
      start = 0;
      return true;
    }
  }
}

// Searches the pages after start up to last for the word; the page found,
// or -1.
int search_pages(WNDPTR w, int start, int last, int source) {
  char lower[SEARCH_WORD_SIZE];
  cvstr(lower, search_word.data(), 1);
  std::string_view want(lower);
  int c = 0;
  for (int p = start + 1; p <= last; ++p) {
    wn_puts(w, 0, 0, "                    ");
    wn_puts(w, 0, c, "SEARCHING");
    c = c == 10 ? 0 : c + 1;
    bool found;
    if (source == 0) {
      int len = read_guide_page(p);
      found = page_has(dat::screen.data(), len, want);
    } else {
      int len = read_table_page(p);
      found = page_has(texstr.data(), len, want);
    }
    if (found) return p;
  }
  return -1;
}
}  // namespace

int finder(int current, int last, int source) {
  int row = source == 0 ? 21 : 17;
  wn_do(PROMPT_SLOT, 37, 0, 0, row, 15, 48, 1);
  WNDPTR w = wn[PROMPT_SLOT];
  search_word[SEARCH_WORD_SIZE - 1] = 0;
  wn_locate(w, 0, 0);
  wn_printf(w, " ENTER WORD OR PAGE: %s", search_word.data());

  // The search goes on after the current page, or from the first for a new word.
  int start = current;
  bool asked = ask_word(w, row, source, start);
  const char* word = search_word.data();
  if (!asked || word[0] == 0) {
    wn_undo(PROMPT_SLOT);
    return current;
  }

  bool invalid = false;
  int found = -1;
  if (std::isdigit(static_cast<unsigned char>(word[0]))) {
    long n = leading_number(word);
    if (n >= 0 && n <= last)
      found = static_cast<int>(n);
    else
      invalid = true;
  } else {
    found = search_pages(w, start, last, source);
  }
  if (found >= 0) {
    wn_undo(PROMPT_SLOT);
    return found;
  }

  shrtbeep();
  wn_locate(w, 0, 0);
  if (invalid)
    wn_printf(w, "INVALID PAGE NUMBER!");
  else
    wn_printf(w, "     COULD NOT FIND: %s", word);
  waitticks(36);
  wn_undo(PROMPT_SLOT);
  return current;
}
