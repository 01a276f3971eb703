// The flashcard quiz: decks by level, card drawing, judging answers, and
// scoring through the quiz's own key loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "elements/eltable.h"
#include "elements/ptable.h"
#include "elements/quiz.h"
#include "kit/console.h"
#include "kit/keys.h"
#include "platform/platform.h"
#include "shared/slots.h"

namespace {

// The decks as the quiz's documentation lists them.
const char* const deck_lists[11] = {
    "",
    "1-2 6-11 13-17 20 26 28-29 47 79 92",
    "1-2 6-20 24-26 28-30 35 38 47 53 56 79-80 82 92",
    "1-20 22 24-30 33 35-36 38 46-47 50 53-54 56 78-80 82 88 92",
    "1-33 35-38 40 46-48 50-51 53-56 78-80 82-83 86 88 92 94",
    "1-40 42 46-56 77-88 92 94",
    "1-56 72-88 92-94",
    "1-63 72-94",
    "1-96",
    "1-106",
    "1-118",
};
const int deck_sizes[11] = {0, 20, 32, 44, 56, 66, 76, 86, 96, 106, 118};

std::vector<bool> members(int level) {
  std::vector<bool> in(119, false);
  std::istringstream s(deck_lists[level]);
  std::string span;
  while (s >> span) {
    int lo = 0, hi = 0;
    if (std::sscanf(span.c_str(), "%d-%d", &lo, &hi) == 1) hi = lo;
    for (int e = lo; e <= hi; ++e) in[e] = true;
  }
  return in;
}

// A console that keeps a copy of the screen at every present (the waits
// present), and takes its keys from a list as they are asked for, so that
// no key counts as waiting during the quiz's pauses.
struct QuizConsole : kit::NullConsole {
  std::vector<std::vector<std::string>> shots;
  void present() override {
    std::vector<std::string> rows(kit::ROWS);
    for (int r = 0; r < kit::ROWS; ++r)
      for (int c = 0; c < kit::COLS; ++c) rows[r] += static_cast<char>(kit::screen_cell(r, c).ch);
    shots.push_back(std::move(rows));
  }
};

std::deque<unsigned> feed;
int starved = 0;
QuizConsole* live = nullptr;
// In the feed: the key after this one goes into the console's own queue,
// typed ahead, and the one after that is handed out.
constexpr unsigned AHEAD = 0xFFFF;
int next_key() {
  if (!feed.empty() && feed.front() == AHEAD && feed.size() >= 3) {
    feed.pop_front();
    live->push_key(feed.front());
    feed.pop_front();
  }
  if (feed.empty()) {
    if (++starved > 20) {
      std::fprintf(stderr, "quiz test: out of keys\n");
      std::_Exit(3);
    }
    return 0x011B;  // Esc
  }
  unsigned w = feed.front();
  feed.pop_front();
  return static_cast<int>(w);
}

// Queues script key names ("Enter", "C-F1", "F", "e").
void type(const std::string& tokens) {
  std::istringstream s(tokens);
  std::string t;
  while (s >> t) {
    uint16_t w = kit::script_key_word(t);
    ASSERT_NE(w, 0) << t;
    feed.push_back(w);
  }
}

std::string screen_text(int row, int col, int n) {
  std::string out;
  for (int c = col; c < col + n; ++c) out += static_cast<char>(kit::screen_cell(row, c).ch);
  return out;
}

class QuizTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<QuizConsole>();
    con = c.get();
    live = con;
    kit::set_console(std::move(c));
    kit::kbd_clear();
    con->on_empty = next_key;
    feed.clear();
    starved = 0;
    kit::reset();
    mwn.fill(0);
    guess.fill(0);
    skillevel = 2;
    vlm::right = vlm::wrong = 0;
    atom = 1;
    vlm_srand(1);
    wn_do(0, 20, 0, 1000, 0, 0, 80, 25);
    wn_do(6, 22, 0, 1000, 2, 15, 35, 7);
  }
  void TearDown() override { kit::set_console(nullptr); }

  // Makes e, asked by kind, the current card and the only open one: the
  // rest of the level's deck is learned.
  void only_card(int level, int e, int kind) {
    skillevel = level;
    setskill(1);
    for (int z = 1; z <= NELEM; ++z)
      if (guess[z]) guess[z] = G_DECK;
    guess[e] = static_cast<uint8_t>(G_DECK | kindbits[kind]);
    ASSERT_EQ(flasher(1, 0), kind);
    ASSERT_EQ(atom, e);
  }
  QuizConsole* con = nullptr;
};

TEST_F(QuizTest, LevelSetsMatchTheDeckTable) {
  for (int level = 1; level <= 10; ++level) {
    std::vector<bool> want = members(level);
    int n = 0;
    for (int e = 1; e <= NELEM; ++e) {
      EXPECT_EQ(inlevel(level, e), want[e]) << "level " << level << " element " << e;
      n += inlevel(level, e);
      if (level > 1 && inlevel(level - 1, e)) {
        EXPECT_TRUE(inlevel(level, e)) << level << " " << e;
      }
    }
    EXPECT_EQ(n, deck_sizes[level]) << "level " << level;
  }
  EXPECT_FALSE(inlevel(1, 12));  // magnesium is left out of level 1 only
  EXPECT_TRUE(inlevel(2, 12));
}

TEST_F(QuizTest, FreshDecksHoldExactlyTheLevelsElements) {
  for (int level = 1; level <= 10; ++level) {
    guess.fill(0x40);  // learned everywhere: a fresh deck must clear it (but level 10)
    skillevel = level;
    setskill(1);
    for (int e = 1; e <= NELEM; ++e) {
      uint8_t want = !inlevel(level, e) ? 0 : level == 10 ? G_DECK : G_FRESH;
      ASSERT_EQ(guess[e], want) << "level " << level << " element " << e;
    }
    EXPECT_EQ(guess[0], deck_sizes[level]);
  }
  guess.fill(0);
  skillevel = 10;
  setskill(1);
  for (int e = 1; e <= NELEM; ++e) ASSERT_EQ(guess[e], G_FRESH);
}

TEST_F(QuizTest, ChangingLevelKeepsProgressOfSharedElements) {
  skillevel = 3;
  setskill(1);
  guess[26] = G_DECK;                           // iron learned
  guess[8] = G_DECK | kindbits[1];              // oxygen: one kind open
  guess[22] = G_DECK;                           // titanium: level 3 only
  skillevel = 2;
  setskill(0);
  EXPECT_EQ(guess[26], G_DECK);
  EXPECT_EQ(guess[8], G_DECK | kindbits[1]);
  EXPECT_EQ(guess[22], 0);
  EXPECT_EQ(guess[0], 32);
  skillevel = 3;
  setskill(0);
  EXPECT_EQ(guess[22], G_FRESH);  // back in, from the start
  EXPECT_EQ(guess[26], G_DECK);
  // Level 1 always starts afresh; level 10 keeps what was learned.
  skillevel = 1;
  setskill(0);
  EXPECT_EQ(guess[26], G_FRESH);
  guess[26] = G_DECK;
  skillevel = 10;
  setskill(1);
  EXPECT_EQ(guess[26], G_DECK);
  EXPECT_EQ(guess[12], G_FRESH);
  // Out-of-range levels are clamped.
  skillevel = 0;
  setskill(0);
  EXPECT_EQ(skillevel, 1);
  EXPECT_EQ(guess[0], 20);
  skillevel = 12;
  setskill(0);
  EXPECT_EQ(skillevel, 10);
  EXPECT_EQ(guess[0], 118);
}

TEST_F(QuizTest, NewCardsAreOpenNeverTheLastOneAndAskAnOpenKind) {
  skillevel = 2;
  setskill(1);
  guess[6] = G_DECK;                      // carbon learned: never drawn
  guess[7] = G_DECK | kindbits[3];        // nitrogen: only by its number
  int last = atom;
  bool saw_nitrogen = false;
  for (int i = 0; i < 400; ++i) {
    int kind = flasher(1, 0);
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 3);
    EXPECT_NE(atom, last);
    EXPECT_TRUE(guess[atom] > G_DECK) << atom;
    EXPECT_TRUE(guess[atom] & kindbits[kind]) << atom << " " << kind;
    if (atom == 7) {
      saw_nitrogen = true;
      EXPECT_EQ(kind, 3);
    }
    last = atom;
  }
  EXPECT_TRUE(saw_nitrogen);

  // The status area shows only the kind's identity.
  only_card(2, 26, 2);
  EXPECT_EQ(screen_text(2, 15, 35), "               IRON                ");
  only_card(2, 26, 1);
  EXPECT_EQ(screen_text(2, 15, 35), " Fe                                ");
  only_card(2, 26, 3);
  EXPECT_EQ(screen_text(2, 15, 35), "                                 26");
}

TEST_F(QuizTest, KeepingAndTheLastOpenCard) {
  only_card(2, 26, 2);
  // The only open card may come again; it is the only choice.
  EXPECT_EQ(flasher(1, 0), 2);
  EXPECT_EQ(atom, 26);
  // keep: the same card, asked the same way.
  for (int z = 1; z <= NELEM; ++z)
    if (guess[z]) guess[z] = G_FRESH;
  EXPECT_EQ(flasher(0, 1), 2);
  EXPECT_EQ(atom, 26);
  // ... unless its element left the deck, or was learned meanwhile.
  for (uint8_t gone : {uint8_t{0}, G_DECK}) {
    atom = 26;
    guess[26] = gone;
    flasher(0, 1);
    EXPECT_NE(atom, 26) << int(gone);
    EXPECT_GT(guess[atom], G_DECK) << int(gone);
  }
}

TEST_F(QuizTest, ALearnedElementUnderTheCursorIsNoCardOnReentry) {
  only_card(2, 26, 2);
  guess[8] = G_FRESH;  // one more open card: oxygen
  atom = 26;
  guess[26] = G_DECK;  // iron was learned before the quiz was left
  type("F7");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(atom, 8);
}

TEST_F(QuizTest, FourDigitScoresStayInsideTheirBoxes) {
  struct Case {
    int right, wrong;
    const char* row;  // status row 4: right, total and wrong boxes
  } cases[] = {
      {1062, 0, "\xB3" "1062 \xB3  \xCC\xCD\xCD>  1062 <\xCD\xCD\xB9  \xB3   0 \xB3"},
      {0, 1000, "\xB3   0 \xB3  \xCC\xCD\xCD> -1000 <\xCD\xCD\xB9  \xB3" "1000 \xB3"},
      {5, 0, "\xB3   5 \xB3  \xCC\xCD\xCD>     5 <\xCD\xCD\xB9  \xB3   0 \xB3"},  // after 1000: no digit left
  };
  only_card(2, 26, 2);
  for (const Case& c : cases) {
    vlm::right = c.right;
    vlm::wrong = c.wrong;
    type("F7");
    EXPECT_EQ(flashcard(), 0);
    EXPECT_EQ(screen_text(6, 16, 33), c.row) << c.right << " " << c.wrong;
  }
}

TEST_F(QuizTest, EmptyDeckCongratulatesAndResetsTheScore) {
  struct Case {
    int level;
    const char* line4;
    const char* line5;
  } cases[] = {{4, "For an even greater challenge", "Select a higher skill level!"},
               {10, "The most difficult level!", "You may be a future Nobel Laureate!"}};
  for (const Case& c : cases) {
    skillevel = c.level;
    setskill(1);
    for (int z = 1; z <= NELEM; ++z)
      if (guess[z]) guess[z] = G_DECK;
    vlm::right = 9, vlm::wrong = 4;
    con->shots.clear();
    type("x");
    EXPECT_EQ(flasher(1, 0), -1);
    EXPECT_EQ(vlm::right, 0);
    EXPECT_EQ(vlm::wrong, 0);
    EXPECT_FALSE(mwn[7]);
    ASSERT_FALSE(con->shots.empty());
    const auto& s = con->shots.back();  // shown while the key was awaited
    // Framed at row 10, column 14: the inside starts at row 11, column 15.
    EXPECT_EQ(s[11 + 1].substr(15 + 16, 16), "CONGRATULATIONS!");
    EXPECT_EQ(s[11 + 2].substr(15 + 1, 47), "You have completed this exercise at skill level");
    EXPECT_EQ(s[11 + 3].substr(15 + 24, 3), c.level < 10 ? "4  " : "10 ");
    EXPECT_NE(s[11 + 4].find(c.line4), std::string::npos);
    EXPECT_NE(s[11 + 5].find(c.line5), std::string::npos);
    EXPECT_EQ(s[11 + 6].substr(15 + 12, 26), "Press any key to continue.");
    EXPECT_TRUE(feed.empty());
  }
}

TEST_F(QuizTest, JudgingAnswers) {
  struct Case {
    int element, kind;
    const char* keys;  // both answers, each ended by Enter
    int code;
  } cases[] = {
      {26, 2, "F e Enter 2 6 Enter", 5},
      {26, 2, "f e Enter 2 6 Enter", 4},       // the symbol's capitals count
      {26, 2, "F E Enter + 2 6 Enter", 4},
      {26, 2, "F e Enter 2 a 6 Enter", 5},     // the number field takes no letters
      {26, 2, "F e 1 Enter 0 2 6 Enter", 5},   // nor the symbol field digits; 026 is 26
      {26, 2, "F e Enter 6 2 Enter", 1},
      {26, 1, "i r o n Enter 2 6 Enter", 6},   // the name in any case
      {26, 1, "I R O N Enter 2 5 Enter", 2},
      {26, 1, "I R N Enter Enter", 0},
      {26, 3, "F e Enter i r o n s Enter", 1},
      {26, 3, "F e Esc I r O n Esc", 3},       // Esc ends a field keeping its text
      {59, 3, "P r Enter p r a s e o d y m i u m Enter", 3},
      {104, 2, "U n q x Enter 1 0 4 5 Enter", 5},  // fields stop at 3 characters
      // Today's names of 104-118, the longest among them, and the old ones.
      {104, 1, "r u t h e r f o r d i u m Enter 1 0 4 Enter", 6},
      {118, 3, "O g Enter o g a n e s s o n Enter", 3},
      {118, 3, "O G Enter O G A N E S S O N Enter", 2},
      {118, 3, "U u o Enter u n u n o c t i u m Enter", 3},
      {104, 3, "K u Enter K U R C H A T O V I U M Enter", 3},
      {105, 3, "H a Enter h a h n i u m Enter", 3},
      {104, 3, "U n p Enter d u b n i u m Enter", 0},  // another element's names
  };
  for (const Case& c : cases) {
    only_card(2, c.element, c.kind);
    uint8_t before = guess[c.element];
    type(c.keys);
    EXPECT_EQ(guessit(c.kind), c.code) << c.keys;
    const int both[] = {0, 6, 5, 3};
    uint8_t after = c.code == both[c.kind] ? before & ~kindbits[c.kind] : before;
    EXPECT_EQ(guess[c.element], after) << c.keys;
    EXPECT_TRUE(feed.empty()) << c.keys;
    EXPECT_FALSE(mwn[7]);
  }
}

// At level 10 every element is a card: tennessine is asked like any
// other and taken by today's symbol or its old one.
TEST_F(QuizTest, LevelTenAsksTennessine) {
  for (const char* keys : {"T s Enter 1 1 7 Enter", "U u s Enter 1 1 7 Enter"}) {
    only_card(10, 117, 2);
    EXPECT_EQ(guess[0], NELEM);
    type(keys);
    EXPECT_EQ(guessit(2), 5) << keys;
    EXPECT_EQ(guess[117], G_DECK) << keys;  // asked by its name: done
    EXPECT_EQ(screen_text(2, 15, 3), "Ts ") << keys;
  }
}

TEST_F(QuizTest, RightAnswersAreWrittenIntoTheStatusArea) {
  only_card(2, 26, 2);
  type("F e Enter 2 6 Enter");
  ASSERT_EQ(guessit(2), 5);
  EXPECT_EQ(screen_text(2, 15, 3), "Fe ");
  EXPECT_EQ(screen_text(2, 15 + 33, 2), "26");
  // An old name is right, and today's is written.
  only_card(2, 104, 1);
  type("U N N I L Q U A D I U M Enter 1 0 4 Enter");
  ASSERT_EQ(guessit(1), 6);
  EXPECT_EQ(screen_text(2, 15 + 10, 13), "RUTHERFORDIUM");
  EXPECT_EQ(screen_text(2, 15 + 32, 3), "104");
}

// One answer through the quiz's key loop, with or without a peek first.
TEST_F(QuizTest, ScoresByResultAndPeek) {
  struct Case {
    const char* keys;
    int dright, dwrong;
    std::vector<std::string> lines;  // the four rows of the message window
  } cases[] = {
      {"Enter H Enter 1 Enter", 3, 0,
       {"  CONGRATULATIONS!  ", "    Both answers    ", "    are correct     ", "                    "}},
      {"C-F1 Enter H Enter 1 Enter", 1, 0,
       {"       GOOD!        ", "You got both answers", "      correct       ", " But you did peek!  "}},
      {"Enter H Enter 2 Enter", 1, 1,
       {"       GOOD!        ", "    You got the     ", "      Symbol        ", "      correct       "}},
      {"Enter X Enter 1 Enter", 1, 1,
       {"       GOOD!        ", "    You got the     ", "   Atomic number    ", "      correct       "}},
      {"C-F1 Enter H Enter 2 Enter", 1, 2,
       {"       SORRY!       ", "     You peeked     ", " and still only got ", "    Symbol right!   "}},
      {"C-F1 Enter X Enter 1 Enter", 1, 2,
       {"       SORRY!       ", "     You peeked     ", " and still only got ", "    Number right!   "}},
      {"Enter X Enter 2 Enter", 0, 2,
       {"       SORRY!       ", "    Both answers    ", "     are wrong      ", "                    "}},
      {"C-F1 Enter X Enter 2 Enter", 0, 3,
       {"       YIKES!       ", " Both answers wrong ", "  and you peeked!   ", "                    "}},
  };
  for (const Case& c : cases) {
    only_card(2, 1, 2);  // hydrogen by its name
    guess[2] = G_FRESH;  // and helium still to come
    vlm::right = 10, vlm::wrong = 5;
    con->shots.clear();
    type(c.keys);
    type("F7");
    EXPECT_EQ(flashcard(), 0) << c.keys;
    EXPECT_EQ(vlm::right, 10 + c.dright) << c.keys;
    EXPECT_EQ(vlm::wrong, 5 + c.dwrong) << c.keys;
    // The window as the pause after the answer showed it.
    bool seen = false;
    for (const auto& s : con->shots) {
      std::vector<std::string> w;
      for (int r = 2; r < 6; ++r) w.push_back(s[r].substr(52, 20));
      if (w == c.lines) seen = true;
    }
    EXPECT_TRUE(seen) << c.keys;
    // The next card is helium, and the score shows in the status area.
    EXPECT_EQ(atom, 2);
    char total[8];
    std::snprintf(total, sizeof total, "%4d", vlm::right - vlm::wrong);
    EXPECT_EQ(screen_text(6, 15 + 16, 4), total) << c.keys;
    EXPECT_FALSE(mwn[7]);
    EXPECT_TRUE(feed.empty()) << c.keys;
  }
}

TEST_F(QuizTest, AKeyDuringThePauseAsksForAnother) {
  only_card(2, 1, 2);
  guess[2] = G_FRESH;
  // x is typed while the answer's last Enter is read, so it waits during
  // the pause; y then closes the message window.
  type("Enter H Enter 1");
  feed.push_back(AHEAD);
  type("x Enter y F7");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(vlm::right, 3);
  EXPECT_TRUE(feed.empty());
  // No word of the legend beneath reads on after the window (columns
  // 52-71), as "KEYPRESS TO CONTINUEcard" did, and the status area beside
  // it shows the element.
  bool asked = false;
  for (const auto& s : con->shots)
    asked |= s[2].substr(52, 24) == "KEYPRESS TO CONTINUE    " && s[3].substr(52, 20) == "    Both answers    " &&
             s[2].substr(15, 35).find("HYDROGEN") != std::string::npos && s[4].substr(15, 35).find("group:") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(atom, 2);
}

TEST_F(QuizTest, LevelKeysKeepOrRestartTheDeck) {
  only_card(2, 26, 2);  // level 2 learned but iron's name
  type("Up F7");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(skillevel, 3);
  EXPECT_EQ(guess[1], G_DECK);                  // learned at level 2, still learned
  EXPECT_EQ(guess[26], G_DECK | kindbits[2]);
  EXPECT_EQ(guess[22], G_FRESH);                // new at level 3
  EXPECT_EQ(guess[0], 44);
  type("C-n F7");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(skillevel, 3);
  for (int e = 1; e <= NELEM; ++e) ASSERT_EQ(guess[e], inlevel(3, e) ? G_FRESH : 0) << e;
  skillevel = 10;
  type("Up F7");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(skillevel, 1);
  EXPECT_EQ(guess[0], 20);
  type("Down Esc");
  EXPECT_EQ(flashcard(), 0);
  EXPECT_EQ(skillevel, 10);
  EXPECT_EQ(guess[0], 118);
}

TEST_F(QuizTest, WaysOutOfTheQuiz) {
  struct Case {
    const char* keys;
    int result;
  } cases[] = {{"Esc", 0}, {"F7", 0}, {"S-F1", 2}, {"F2", 3}, {"C-F1 Space C-F1 C-F1", 3}};
  for (const Case& c : cases) {
    type(c.keys);
    EXPECT_EQ(flashcard(), c.result) << c.keys;
    EXPECT_TRUE(feed.empty()) << c.keys;
  }
}

TEST_F(QuizTest, LastCardOfALevelMovesOnToTheNextLevel) {
  struct Case {
    int level, next;
  } cases[] = {{3, 4}, {10, 1}};
  for (const Case& c : cases) {
    only_card(c.level, 1, 3);  // hydrogen by its number, the last open card
    vlm::right = 7;
    con->shots.clear();
    type("Enter H Enter h y d r o g e n Enter x F7");
    EXPECT_EQ(flashcard(), 0);
    EXPECT_EQ(skillevel, c.next);
    EXPECT_EQ(vlm::right, 0);  // reset by the completion
    EXPECT_EQ(vlm::wrong, 0);
    EXPECT_EQ(guess[0], deck_sizes[c.next]);
    for (int e = 1; e <= NELEM; ++e) ASSERT_EQ(guess[e], inlevel(c.next, e) ? G_FRESH : 0) << e;
    bool congratulated = false;
    for (const auto& s : con->shots) congratulated |= s[12].substr(31, 16) == "CONGRATULATIONS!";
    EXPECT_TRUE(congratulated);
    EXPECT_EQ(screen_text(8, 15 + 14, 2), c.next < 10 ? " " + std::to_string(c.next) : std::to_string(c.next));
  }
}

}  // namespace
