// The flashcard element quiz.
#include "elements/quiz.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "elements/eltable.h"
#include "elements/ptable.h"
#include "kit/keycodes.h"
#include "platform/platform.h"
#include "shared/guide.h"
#include "shared/help.h"
#include "shared/input.h"
#include "shared/slots.h"

int skillevel = 2;
namespace vlm {
int right = 0;
int wrong = 0;
}  // namespace vlm

namespace {
struct Span {
  uint8_t lo, hi;
};

// Element numbers of the decks of levels 2 to 9.
constexpr Span lv2[] = {{1, 2}, {6, 20}, {24, 26}, {28, 30}, {35, 35}, {38, 38},
                        {47, 47}, {53, 53}, {56, 56}, {79, 80}, {82, 82}, {92, 92}};
constexpr Span lv3[] = {{1, 20}, {22, 22}, {24, 30}, {33, 33}, {35, 36}, {38, 38}, {46, 47}, {50, 50},
                        {53, 54}, {56, 56}, {78, 80}, {82, 82}, {88, 88}, {92, 92}};
constexpr Span lv4[] = {{1, 33}, {35, 38}, {40, 40}, {46, 48}, {50, 51}, {53, 56}, {78, 80},
                        {82, 83}, {86, 86}, {88, 88}, {92, 92}, {94, 94}};
constexpr Span lv5[] = {{1, 40}, {42, 42}, {46, 56}, {77, 88}, {92, 92}, {94, 94}};
constexpr Span lv6[] = {{1, 56}, {72, 88}, {92, 94}};
constexpr Span lv7[] = {{1, 63}, {72, 94}};
constexpr Span lv8[] = {{1, 96}};
constexpr Span lv9[] = {{1, 106}};

template <size_t N>
constexpr void mark(std::array<uint8_t, 118>& t, const Span (&spans)[N], int level) {
  for (const Span& s : spans)
    for (int e = s.lo; e <= s.hi; ++e) t[e - 1] |= static_cast<uint8_t>(1 << (level - 2));
}

constexpr std::array<uint8_t, 118> make_sets() {
  std::array<uint8_t, 118> t{};
  mark(t, lv2, 2);
  mark(t, lv3, 3);
  mark(t, lv4, 4);
  mark(t, lv5, 5);
  mark(t, lv6, 6);
  mark(t, lv7, 7);
  mark(t, lv8, 8);
  mark(t, lv9, 9);
  return t;
}

// Internal key of the quiz: put the first question of a round.
constexpr int K_START = 2;

constexpr int QUIZ_CONTEXT = 7;  // help and guide context of the quiz
// Letters of the name's answer field: the longest name (RUTHERFORDIUM has
// 13) fits, and the field stays inside the status area's name place.
constexpr int NAMEROOM = 14;

// A key that help or the guide handed back: 0 means none.
int pending(int key) { return key ? key : K_ESC; }

int open_cards() {
  int n = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (guess[e] > G_DECK) ++n;
  return n;
}

// The window shown when the deck has no open card left; the score starts
// again from 0.
void completed() {
  wn_do(CARD_SLOT, CURSOR_COLOUR, 0, 0, 10, 14, 50, 8);
  WNDPTR w = wn[CARD_SLOT];
  wn_puts(w, 1, 16, "CONGRATULATIONS!");
  wn_puts(w, 2, 1, "You have completed this exercise at skill level");
  wn_locate(w, 3, 24);
  wn_printf(w, "%d", skillevel);
  if (skillevel < 10) {
    wn_puts(w, 4, 11, "For an even greater challenge");
    wn_puts(w, 5, 12, "Select a higher skill level!");
  } else {
    wn_puts(w, 4, 12, "The most difficult level!");
    wn_puts(w, 5, 7, "You may be a future Nobel Laureate!");
  }
  wn_puts(w, 6, 12, "Press any key to continue.");
  getinkey();
  vlm::right = 0;
  vlm::wrong = 0;
  wn_undo(CARD_SLOT);
}

// One answer field: slot 7 without frame on screen row 2, over the status
// area's first row.  buf holds maxlen + 1 characters.
void ask(int col, int width, char* buf, int type, int maxlen) {
  wn_do(CARD_SLOT, ENTRY_COLOUR, 0, 1000, 2, col, width, 1);
  wn_locate(wn[CARD_SLOT], 0, 0);
  if (!wn_getsl(wn[CARD_SLOT], buf, type, nullptr, maxlen)) buf[0] = 0;
  wn_undo(CARD_SLOT);
}

// Today's symbol, or one the element carried before it was named.
bool symbol_right(int e, const char* text) {
  if (std::string(text) == el[e]->sym) return true;
  for (const oldname& o : oldel)
    if (o.z == e && std::string(text) == o.sym) return true;
  return false;
}

// A name without its blanks, as the answer field takes it.
std::string packed(const char* name) {
  std::string out;
  for (const char* p = name; *p; ++p)
    if (*p != ' ') out += *p;
  return out;
}

bool name_right(int e, const char* text) {
  std::string typed;
  for (const char* p = text; *p; ++p) typed += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (typed == packed(el[e]->name)) return true;
  for (const oldname& o : oldel)
    if (o.z == e && typed == packed(o.name)) return true;
  return false;
}

bool number_right(int e, const char* text) { return std::strtol(text, nullptr, 10) == e; }

// A count cut to what its box can show.
int boxed(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The score, level and deck size in the status area; wide writes the deck
// size in three places.  The counts keep their last digit where three
// digits put it, and four digits (a full level-10 round reaches 1062) stay
// inside their boxes.
void scores(int wide) {
  WNDPTR s = wn[STATUS_SLOT];
  wn_locate(s, 4, 15);
  wn_printf(s, "%5d", boxed(vlm::right - vlm::wrong, -9999, 9999));
  wn_locate(s, 4, 2);
  wn_printf(s, "%4d", boxed(vlm::right, 0, 9999));
  wn_locate(s, 4, 28);
  wn_printf(s, "%4d", boxed(vlm::wrong, 0, 9999));
  wn_locate(s, 6, 14);
  wn_printf(s, "%2d", skillevel);
  wn_locate(s, 6, 19);
  wn_printf(s, wide ? "%3d" : "%d", guess[0]);
}

struct Line {
  int row, col;
  const char* text;
};

// Scores an answer and writes what it earned into the message window.
void verdict(int result, int peeked) {
  WNDPTR w = wn[CARD_SLOT];
  auto put = [&](std::initializer_list<Line> lines) {
    for (const Line& l : lines) wn_puts(w, l.row, l.col, l.text);
  };
  if (result == 3 || result == 5 || result == 6) {
    if (!peeked) {
      vlm::right += 3;
      put({{0, 2, "CONGRATULATIONS!"}, {1, 4, "Both answers"}, {2, 4, "are correct"}});
    } else {
      vlm::right += 1;
      put({{0, 7, "GOOD!"}, {1, 0, "You got both answers"}, {2, 6, "correct"}, {3, 1, "But you did peek!"}});
    }
  } else if (result == 1 || result == 2 || result == 4) {
    if (!peeked) {
      vlm::right += 1;
      vlm::wrong += 1;
      put({{0, 7, "GOOD!"}, {1, 4, "You got the"}, {3, 6, "correct"}});
      if (result == 1) put({{2, 6, "Symbol"}});
      if (result == 2) put({{2, 7, "Name"}});
      if (result == 4) put({{2, 3, "Atomic number"}});
    } else {
      vlm::right += 1;
      vlm::wrong += 2;
      put({{0, 7, "SORRY!"}, {1, 5, "You peeked"}, {2, 1, "and still only got"}});
      if (result == 1) put({{3, 4, "Symbol right!"}});
      if (result == 2) put({{3, 5, "Name right!"}});
      if (result == 4) put({{3, 4, "Number right!"}});
    }
  } else if (!peeked) {
    vlm::wrong += 2;
    put({{0, 7, "SORRY!"}, {1, 4, "Both answers"}, {2, 5, "are wrong"}});
  } else {
    vlm::wrong += 3;
    put({{0, 7, "YIKES!"}, {1, 1, "Both answers wrong"}, {2, 2, "and you peeked!"}});
  }
}

// Level sets of levels 2 to 9: byte e - 1 has bit L - 2 set when element e
// belongs to level L.  Level 1 is a fixed list, level 10 every element.
const std::array<uint8_t, 118> lvlset = make_sets();
const std::array<uint8_t, 20> lvl1{1, 2, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 20, 26, 28, 29, 47, 79, 92};
}  // namespace

bool inlevel(int level, int e) {
  if (e < 1 || e > NELEM) return false;
  if (level >= 10) return true;
  if (level <= 1) {
    for (uint8_t m : lvl1)
      if (m == e) return true;
    return false;
  }
  return (lvlset[e - 1] >> (level - 2)) & 1;
}

void setskill(int fresh) {
  if (skillevel < 1) skillevel = 1;
  if (skillevel > 10) skillevel = 10;
  if (skillevel == 10) {
    // Everything joins; what was learned stays learned.
    for (int e = 1; e <= NELEM; ++e)
      if (!guess[e]) guess[e] = G_FRESH;
  } else {
    if (skillevel == 1 || fresh)
      for (int e = 1; e <= NELEM; ++e) guess[e] = 0;
    if (skillevel == 1) {
      for (uint8_t e : lvl1)
        if (!guess[e]) guess[e] = G_FRESH;
      guess[12] = 0;
    } else {
      for (int e = 1; e <= NELEM; ++e) {
        if (!inlevel(skillevel, e))
          guess[e] = 0;
        else if (!guess[e])
          guess[e] = G_FRESH;
      }
    }
  }
  int n = 0;
  for (int e = 1; e <= NELEM; ++e)
    if (guess[e]) ++n;
  guess[0] = static_cast<uint8_t>(n);
}

int flasher(int newcard, int keep) {
  static int kind = 2;
  int open = open_cards();
  if (open == 0) {
    completed();
    return -1;
  }
  // A learned element is never a card again, not even as the kept one.
  if (newcard || !keep || guess[atom] <= G_DECK) {
    int was = atom;
    do {
      atom = vlm_rand() % NELEM + 1;
    } while (guess[atom] == 0 || guess[atom] == G_DECK || (open > 1 && atom == was));
    do {
      kind = vlm_rand() % 3 + 1;
    } while (!(guess[atom] & kindbits[kind]));
  }
  aupdate(atom, kind);
  return kind;
}

int guessit(int kind) {
  if (kind < 1 || kind > 3) return 0;
  WNDPTR s = wn[STATUS_SLOT];
  int got = 0;
  std::array<char, NAMEROOM + 1> buf{};
  if (kind != 1) {
    ask(15, 3, buf.data(), 4, 3);
    if (symbol_right(atom, buf.data())) {
      got |= 1;
      wn_puts(s, 0, 0, el[atom]->sym);
    }
  }
  if (kind != 2) {
    ask(26, NAMEROOM, buf.data(), 4, NAMEROOM);
    if (name_right(atom, buf.data())) {
      got |= 2;
      wn_puts(s, 0, 10, el[atom]->name);
    }
  }
  if (kind != 3) {
    ask(47, 3, buf.data(), 2, 3);
    if (number_right(atom, buf.data())) {
      got |= 4;
      wn_locate(s, 0, atom > 99 ? 32 : 33);
      wn_printf(s, "%d", atom);
    }
  }
  // Both asked identities right: this way of asking is done.
  if (got == (kind == 1 ? 6 : kind == 2 ? 5 : 3))
    guess[atom] = static_cast<uint8_t>(guess[atom] & ~kindbits[kind]);
  return got;
}

namespace {
// One run of the flashcard drill: the card on show and the key to act on.
class Drill {
 public:
  // Runs the drill; returns as flashcard does.
  int run();

 private:
  void setup_level(int f);
  void next_card();
  void change_level(int key);
  void answer();

  int next_ = K_START;
  int fresh_ = 0;   // the next level set-up starts its deck afresh
  int kind_ = 2;    // question kind of the current card
  int peeked_ = 0;  // the current card was peeked at
};

void Drill::setup_level(int f) {
  setskill(f);
  ascfill(1);
  kind_ = flasher(f, 1);
  scores(0);
  // No open card: the exercise was complete, go on to the next level.
  if (kind_ < 0) {
    fresh_ = 1;
    next_ = K_UP;
  }
}

void Drill::next_card() {
  peeked_ = 0;
  kind_ = flasher(1, 0);
  if (kind_ < 0) {
    fresh_ = 1;
    next_ = K_UP;
  }
}

// Up and Down: the next or previous skill level, round from 10 to 1.
void Drill::change_level(int key) {
  if (key == K_UP)
    skillevel = skillevel >= 10 ? 1 : skillevel + 1;
  else
    skillevel = skillevel <= 1 ? 10 : skillevel - 1;
  int f = fresh_;
  fresh_ = 0;
  setup_level(f);
}

// Enter: the answer is asked for, judged and scored; then the next card.
void Drill::answer() {
  int result = guessit(kind_);
  ascfill(2);
  cupdate(atom, 0);
  aupdate(atom, 0);
  wn_do(CARD_SLOT, CURSOR_COLOUR, 0, 1000, 2, 52, 20, 4);
  verdict(result, peeked_);
  syspsany(0, 0, 3, 0);
  if (v_kbhit()) {
    getinkey();
    wn_puts(wn[CARD_SLOT], 0, 0, "KEYPRESS TO CONTINUE");
    getinkey();
  }
  wn_undo(CARD_SLOT);
  ascfill(1);
  scores(1);
  next_card();
}

int Drill::run() {
  for (;;) {
    int key = next_ != K_ESC ? next_ : getinkey();
    next_ = K_ESC;
    switch (key) {
      case K_START: setup_level(0); break;
      case K_UP:
      case K_DOWN: change_level(key); break;
      case K_CTRLN: setup_level(1); break;
      case K_SPACE: next_card(); break;
      case K_ENTER: answer(); break;
      case K_CF1:
        if (peeked_) return 3;
        cupdate(atom, 1);
        peeked_ = 1;
        break;
      case K_F1: next_ = pending(help(QUIZ_CONTEXT, 0)); break;
      case K_AF1: next_ = pending(help(QUIZ_CONTEXT, 1)); break;
      case K_F3: next_ = pending(guide(QUIZ_CONTEXT)); break;
      case K_F2: return 3;
      case K_SF1: return 2;
      case K_ESC:
      case K_F7: return 0;
      default:
        if (key >= 'A' && key <= 'Z') {
          // The first answer field starts with the typed letter.
          char one[2] = {static_cast<char>(key), 0};
          kybdstuf(one);
          next_ = K_ENTER;
        }
        break;
    }
  }
}
}  // namespace

int flashcard() { return Drill().run(); }
