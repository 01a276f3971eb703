// The key sequences of the terminal in use: read from its terminfo entry
// by capability name (the curses key numbers of the extended names differ
// between entries, so they are never used), and on a Linux virtual console
// from the function-key strings of the loaded keymap.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/keys.h"

#ifdef __linux__
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <sys/ioctl.h>
#endif

#include <curses.h>
#include <term.h>

namespace kit {
namespace {

bool present(const char* s) { return s && s != reinterpret_cast<const char*>(-1); }

// Adds seq with word w unless it is no key sequence or already known (the
// first entry for a sequence wins).
void add(KeySeqTable& t, const std::string& seq, uint16_t w) {
  if (w == 0 || seq.size() < 2 || seq[0] != '\x1b') return;
  for (const auto& e : t)
    if (e.first == seq) return;
  t.emplace_back(seq, w);
}

// How an entry numbers its shifted function keys.
enum class FkeyStyle {
  Plain,  // only kf1..kf12 are plain keys
  Xterm,  // blocks of 12: kf13 Shift-F1, kf25 Ctrl-F1, kf37 Ctrl-Shift-F1, kf49 Alt-F1, kf61 Alt-Shift-F1
  Vt      // Linux console, rxvt: kf11..kf20 are what Shift-F1..F10 send
};

FkeyStyle fkey_style(const CapLookup& cap) {
  const char* k13 = cap("kf13");
  if (!present(k13)) return FkeyStyle::Plain;
  // xterm writes the modifier as a parameter: ESC [ 1 ; 2 P, or ESC O 2 P
  // in older entries.
  size_t n = std::strlen(k13);
  if (std::strchr(k13, ';') || (n == 4 && k13[1] == 'O' && k13[2] >= '2' && k13[2] <= '8'))
    return FkeyStyle::Xterm;
  return FkeyStyle::Vt;
}

// Modifiers of each block of 12 in the xterm numbering.
constexpr int kXtermBlockMods[] = {0, MOD_SHIFT, MOD_CTRL, MOD_CTRL | MOD_SHIFT, MOD_ALT, MOD_ALT | MOD_SHIFT};

struct EditCap {
  const char* plain;  // the standard name
  const char* ext;    // the stem of the extended names (kLFT, kLFT3 .. kLFT7)
  int key;
};
constexpr EditCap kEditCaps[] = {
    {"kcuu1", "kUP", TK_UP},     {"kcud1", "kDN", TK_DOWN},   {"kcub1", "kLFT", TK_LEFT},
    {"kcuf1", "kRIT", TK_RIGHT}, {"khome", "kHOM", TK_HOME},  {"kend", "kEND", TK_END},
    {"kpp", "kPRV", TK_PGUP},    {"knp", "kNXT", TK_PGDN},    {"kich1", "kIC", TK_INS},
    {"kdch1", "kDC", TK_DEL}};

#ifdef __linux__
// The string the console sends for F<n> with the keymap modifiers mods, or
// "" when the keymap gives that combination no string.
std::string console_fkey_string(int fd, int mods, int n) {
  kbentry e{};
  e.kb_table = static_cast<unsigned char>(mods);
  e.kb_index = static_cast<unsigned char>(58 + n);  // keycodes 59..68 are F1..F10
  if (ioctl(fd, KDGKBENT, &e) != 0) return {};
  if (KTYP(e.kb_value) != KT_FN) return {};
  kbsentry s{};
  s.kb_func = static_cast<unsigned char>(KVAL(e.kb_value));
  if (ioctl(fd, KDGKBSENT, &s) != 0) return {};
  s.kb_string[sizeof s.kb_string - 1] = 0;
  return reinterpret_cast<const char*>(s.kb_string);
}

bool is_linux_console(int fd) {
  char type = 0;
  return ioctl(fd, KDGKBTYPE, &type) == 0;
}
#endif

// The table of the terminal curses has set up.
KeySeqTable current_terminal_table() {
  return terminfo_key_table([](const char* name) -> const char* {
    const char* s = tigetstr(name);
    return present(s) ? s : nullptr;
  });
}

}  // namespace

KeySeqTable terminfo_key_table(const CapLookup& cap) {
  KeySeqTable t;
  auto cap_add = [&](const char* name, uint16_t w) {
    const char* s = cap(name);
    if (present(s)) add(t, s, w);
  };
  for (const EditCap& e : kEditCaps) cap_add(e.plain, modified_key_word(e.key, 0));
  cap_add("kcbt", 0x0F00);
  cap_add("kent", char_word(13));

  FkeyStyle style = fkey_style(cap);
  char name[8];
  for (int n = 1; n <= 63; ++n) {
    uint16_t w = 0;
    if (n <= 10) {
      w = modified_key_word(n, 0);
    } else if (style == FkeyStyle::Xterm) {
      w = modified_key_word((n - 1) % 12 + 1, kXtermBlockMods[(n - 1) / 12]);
    } else if (style == FkeyStyle::Vt && n <= 20) {
      w = modified_key_word(n - 10, MOD_SHIFT);
    }
    if (!w) continue;
    std::snprintf(name, sizeof name, "kf%d", n);
    cap_add(name, w);
  }

  // Extended names: kLFT is Shift-Left, kLFT3..kLFT7 carry the xterm
  // modifier parameter 3..7.
  for (const EditCap& e : kEditCaps) {
    cap_add(e.ext, modified_key_word(e.key, MOD_SHIFT));
    for (int m = 3; m <= 7; ++m) {
      std::snprintf(name, sizeof name, "%s%d", e.ext, m);
      cap_add(name, modified_key_word(e.key, m - 1));
    }
  }
  return t;
}

KeySeqTable linux_fkey_table(const std::function<std::string(int mods, int n)>& seq_of) {
  // Keymap modifier bits (Shift 1, Ctrl 4, Alt 8) in the order in which
  // the keys claim a string: an unmodified key first.
  static constexpr int kOrder[] = {0, 1, 4, 5, 8, 9, 12, 13};
  KeySeqTable t;
  for (int mods : kOrder) {
    int m = ((mods & 1) ? MOD_SHIFT : 0) | ((mods & 4) ? MOD_CTRL : 0) | ((mods & 8) ? MOD_ALT : 0);
    for (int n = 1; n <= 10; ++n) add(t, seq_of(mods, n), modified_key_word(n, m));
  }
  return t;
}

KeySeqTable terminfo_keys_for(const char* term) {
  TERMINAL* before = cur_term;
  int err = 0;
  int fd = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
  if (setupterm(term, fd, &err) != OK || err != 1) {
    if (cur_term != before) del_curterm(set_curterm(before));
    return {};
  }
  KeySeqTable t = current_terminal_table();
  // Put back whatever terminal was set up before (curses' own screen).
  if (cur_term != before) del_curterm(set_curterm(before));
  return t;
}

KeySeqTable load_terminfo_keys() {
  KeySeqTable t;
#ifdef __linux__
  if (is_linux_console(STDIN_FILENO))
    t = linux_fkey_table([](int mods, int n) { return console_fkey_string(STDIN_FILENO, mods, n); });
#endif
  KeySeqTable ti = cur_term ? current_terminal_table() : terminfo_keys_for(nullptr);
  for (const auto& [seq, w] : ti) add(t, seq, w);
  return t;
}

}  // namespace kit
