// Clickable places read from the text on screen.
#include "shared/clicks.h"

#include <cstdint>
#include <string>

#include "kit/keycodes.h"
#include "kit/keys.h"
#include "kit/kit.h"

namespace {
constexpr unsigned char FN = 0x9F;  // ƒ: a function key in key hints

// Blanks, slashes ("Esc/ƒ6") and line-drawing characters part words.
bool separator(unsigned char c) { return c == ' ' || c == 0 || c == '/' || (c >= 0xB0 && c <= 0xDF); }

int named_key(std::string_view w) {
  struct Name {
    const char* name;
    int key;
  };
  static constexpr Name names[] = {{"Enter", K_ENTER}, {"Esc", K_ESC}, {"Tab", K_TAB},
                                   {"Home", K_HOME},   {"End", K_END}, {"PgUp", K_PGUP},
                                   {"PgDn", K_PGDN},   {"Ins", K_INS}, {"Del", K_DEL}};
  for (const auto& n : names)
    if (w == n.name) return n.key;
  return 0;
}

// ƒ1..ƒ10: 1..10, else 0.
int fkey_number(std::string_view w) {
  if (w.size() < 2 || static_cast<unsigned char>(w[0]) != FN) return 0;
  int n = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9') return 0;
    n = n * 10 + (w[i] - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

bool blanks(std::string_view s) {
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

// A word of a line: its first column and width.
struct Word {
  int col, width;
};

std::vector<Word> split_words(std::string_view line) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    if (separator(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < line.size() && !separator(static_cast<unsigned char>(line[j]))) ++j;
    words.push_back({static_cast<int>(i), static_cast<int>(j - i)});
    i = j;
  }
  return words;
}

std::string_view word_text(std::string_view line, const Word& w) {
  return line.substr(static_cast<size_t>(w.col), static_cast<size_t>(w.width));
}

// Two blanks (or the line's edge) on a side of a word.
bool spaced_before(std::string_view line, const Word& w) {
  if (w.col == 0) return true;
  auto prev = static_cast<unsigned char>(line[static_cast<size_t>(w.col) - 1]);
  if (prev != ' ') return separator(prev);  // a box edge
  return w.col == 1 || separator(static_cast<unsigned char>(line[static_cast<size_t>(w.col) - 2]));
}

bool spaced_after(std::string_view line, const Word& w) {
  size_t end = static_cast<size_t>(w.col + w.width);
  return end + 2 <= line.size() && line.substr(end, 2) == "  ";
}

// The key that word k names, 0 for none.  "Shift" or "Ctrl" just before
// a function key is part of its name: col moves to it.
int word_key(std::string_view line, const std::vector<Word>& words, size_t k, int& col) {
  std::string_view w = word_text(line, words[k]);
  if (int n = fkey_number(w)) {
    int key = K_F1 - 1 + n;
    if (k > 0 && words[k - 1].col + words[k - 1].width + 1 == col) {
      std::string_view before = word_text(line, words[k - 1]);
      if (before == "Shift") key = K_SF1 - 1 + n, col = words[k - 1].col;
      if (before == "Ctrl") key = K_CF1 - 1 + n, col = words[k - 1].col;
    }
    return key;
  }
  if (w.size() >= 2 && w[0] == '@' && fkey_number(w.substr(1))) return K_AF1 - 1 + fkey_number(w.substr(1));
  if (w.size() == 2 && w[0] == '@' && w[1] >= 'A' && w[1] <= 'Z') {
    uint16_t aw = kit::alt_word(static_cast<uint8_t>(w[1]));
    return aw ? 256 + (aw >> 8) : 0;
  }
  if (int nk = named_key(w)) return nk;
  if (w.size() == 1 && ((w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= '0' && w[0] <= '9')) &&
      spaced_before(line, words[k]) && spaced_after(line, words[k]))
    return static_cast<unsigned char>(w[0]);
  return 0;
}

// Each hint takes the description after it, up to the next hint.
void add_descriptions(std::string_view line, std::vector<Hint>& hints) {
  for (size_t k = 0; k < hints.size(); ++k) {
    int own_end = hints[k].col + hints[k].width;
    int limit = k + 1 < hints.size() ? hints[k + 1].col : static_cast<int>(line.size());
    std::string_view between = line.substr(static_cast<size_t>(own_end), static_cast<size_t>(limit - own_end));
    if (k + 1 < hints.size() && blanks(between)) continue;  // only another key name follows
    int end = limit;
    while (end > own_end && separator(static_cast<unsigned char>(line[static_cast<size_t>(end) - 1]))) --end;
    hints[k].width = end - hints[k].col;
  }
}
}  // namespace

std::vector<Hint> key_hints(std::string_view line) {
  std::vector<Word> words = split_words(line);
  std::vector<Hint> hints;
  for (size_t k = 0; k < words.size(); ++k) {
    int col = words[k].col, end = words[k].col + words[k].width;
    if (int key = word_key(line, words, k, col)) hints.push_back({col, end - col, key});
  }
  add_descriptions(line, hints);
  return hints;
}

namespace {
std::string screen_text(int row, int col, int width) {
  std::string s;
  for (int c = col; c < col + width; ++c) s += static_cast<char>(kit::screen_cell(row, c).ch);
  return s;
}
}  // namespace

void click_hints(kit::MouseZones& z, int row, int col, int width, int height, bool carry) {
  std::vector<Hint> above;
  for (int r = row; r < row + height; ++r) {
    std::string text = screen_text(r, col, width);
    std::vector<Hint> hints = key_hints(text);
    bool blank = text.find_first_not_of(' ') == std::string::npos;
    if (carry && hints.empty() && above.size() == 1 && !blank) {
      z.add(r, col + above[0].col, above[0].width, 1, above[0].key);
      continue;
    }
    for (const Hint& h : hints) z.add(r, col + h.col, h.width, 1, h.key);
    above = hints;
  }
}

void click_links(kit::MouseZones& z, int row, int col, int width, int height) {
  for (int r = row; r < row + height; ++r) {
    std::string s = screen_text(r, col, width);
    for (size_t i = 0; i + 2 < s.size(); ++i)
      if (s[i] == '[' && s[i + 1] >= '0' && s[i + 1] <= '9' && s[i + 2] == ']')
        z.add(r, col + static_cast<int>(i), 3, 1, s[i + 1]);
  }
}
