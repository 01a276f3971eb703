// Key words, key names, script tokens and the decoding of terminal bytes,
// for each terminal family the programs run in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kit/keycodes.h"
#include "kit/keys.h"

using kit::Decoded;
using kit::KeySeqTable;

namespace {

// The key code getinkey makes of a BIOS word.
int code_of_word(uint16_t w) { return (w & 0xFF) ? (w & 0xFF) : 256 + (w >> 8); }

constexpr int UNKNOWN = -1;   // dropped as a key without a code
constexpr int PARTIAL = -2;   // decoded, but not all bytes were used
constexpr int NOTHING = -3;   // incomplete or empty

// Decodes bytes (no more coming) into one key code.
int decode_code(const std::string& bytes, const KeySeqTable& table) {
  Decoded d = kit::decode_key(bytes, table, true);
  if (d.status == Decoded::Unknown) return d.used == bytes.size() ? UNKNOWN : PARTIAL;
  if (d.status != Decoded::Key) return NOTHING;
  return d.used == bytes.size() ? code_of_word(d.word) : PARTIAL;
}

// Terminfo entries from this machine's database; tests using them are
// skipped where the entry is missing.
const KeySeqTable* terminfo(const char* term) {
  static std::map<std::string, KeySeqTable> cache;
  auto it = cache.find(term);
  if (it == cache.end()) it = cache.emplace(term, kit::terminfo_keys_for(term)).first;
  return it->second.empty() ? nullptr : &it->second;
}

struct Seq {
  const char* bytes;
  int code;
};

void expect_codes(const std::vector<Seq>& cases, const KeySeqTable& table, const char* what) {
  for (const Seq& c : cases)
    EXPECT_EQ(decode_code(c.bytes, table), c.code) << what << ": bytes " << testing::PrintToString(std::string(c.bytes));
}

// --- words of character keys and script tokens ---------------------------

TEST(Keys, CharacterWordsCarryTheUsKeyboardScanCode) {
  struct Case {
    uint8_t ch;
    uint16_t word;
  };
  const Case cases[] = {{'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'1', 0x0231}, {'!', 0x0221},
                        {'0', 0x0B30}, {')', 0x0B29}, {'/', 0x352F}, {'?', 0x353F}, {'~', 0x297E},
                        {' ', 0x3920}, {13, 0x1C0D},  {27, 0x011B},  {8, 0x0E08},   {9, 0x0F09},
                        {1, 0x1E01},   {26, 0x2C1A},  {24, 0x2D18},  {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(kit::char_word(c.ch), c.word) << int(c.ch);
}

TEST(Keys, ScriptTokensGiveTheOverviewKeyCodes) {
  struct Case {
    const char* token;
    int code;
  };
  const Case cases[] = {
      {"Enter", 13}, {"Esc", 27}, {"Tab", 9}, {"S-Tab", 271}, {"BS", 8}, {"Space", 32},
      {"Up", 328}, {"Down", 336}, {"Left", 331}, {"Right", 333}, {"Home", 327}, {"End", 335},
      {"PgUp", 329}, {"PgDn", 337}, {"Ins", 338}, {"Del", 339},
      {"F1", 315}, {"F10", 324}, {"S-F1", 340}, {"S-F10", 349}, {"C-F1", 350}, {"C-F10", 359},
      {"A-F1", 360}, {"A-F5", 364}, {"A-F10", 369},
      {"C-Left", 371}, {"C-Right", 372}, {"C-End", 373}, {"C-PgDn", 374}, {"C-Home", 375}, {"C-PgUp", 388},
      {"A-x", 301}, {"A-X", 301}, {"A-f", 289}, {"A-1", 376}, {"A-0", 385},
      {"C-a", 1}, {"C-n", 14}, {"C-Z", 26}, {"x", 'x'}, {"Q", 'Q'}, {"#", '#'}, {"\"", '"'}};
  for (const Case& c : cases) {
    uint16_t w = kit::script_key_word(c.token);
    ASSERT_NE(w, 0) << c.token;
    EXPECT_EQ(code_of_word(w), c.code) << c.token;
  }
  // Alt with a letter carries character 0, as getinkey expects.
  EXPECT_EQ(kit::script_key_word("A-x"), 0x2D00);
  EXPECT_EQ(kit::script_key_word("Del"), 0x5300);
}

TEST(Keys, ScriptTokensWithoutAKeyAreRefused) {
  for (const char* t : {"", "F0", "F11", "F01", "Foo", "enter", "C-Up", "C-Del", "S-Left", "A-Left",
                        "S-x", "C-1", "A-", "C-", "A-F11", "X-F1", "AB", "\x01", " "})
    EXPECT_EQ(kit::script_key_word(t), 0) << testing::PrintToString(std::string(t));
}

TEST(Keys, NamesOfKeyCodes) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {{315, "F1"}, {324, "F10"}, {301, "Alt-X"}, {289, "Alt-F"}, {13, "Enter"},
                        {27, "Esc"}, {97, "a"}, {1, "Ctrl-A"}, {26, "Ctrl-Z"}, {8, "Backspace"},
                        {9, "Tab"}, {32, "Space"}, {271, "Shift-Tab"}, {339, "Del"}, {338, "Ins"},
                        {327, "Home"}, {371, "Ctrl-Left"}, {388, "Ctrl-PgUp"}, {340, "Shift-F1"},
                        {359, "Ctrl-F10"}, {369, "Alt-F10"}, {376, "Alt-1"}, {385, "Alt-0"},
                        {0, ""}, {-5, ""}, {400, ""}, {70000, ""}};
  for (const Case& c : cases) EXPECT_EQ(kit::key_code_name(c.code), c.name) << c.code;
}

// The names screens use for key codes stand for the keys the decoder names.
TEST(Keys, KeyCodeConstantsNameTheirKeys) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {{K_BS, "Backspace"},    {K_TAB, "Tab"},         {K_ENTER, "Enter"},
                        {K_CTRLN, "Ctrl-N"},    {K_ESC, "Esc"},         {K_SPACE, "Space"},
                        {K_PLUS, "+"},          {K_MINUS, "-"},         {K_F1, "F1"},
                        {K_F2, "F2"},           {K_F3, "F3"},           {K_F4, "F4"},
                        {K_F5, "F5"},           {K_F6, "F6"},           {K_F7, "F7"},
                        {K_F8, "F8"},           {K_F9, "F9"},           {K_F10, "F10"},
                        {K_SF1, "Shift-F1"},    {K_SF10, "Shift-F10"},  {K_CF1, "Ctrl-F1"},
                        {K_CF10, "Ctrl-F10"},   {K_AF1, "Alt-F1"},      {K_AF2, "Alt-F2"},
                        {K_AF4, "Alt-F4"},      {K_AF5, "Alt-F5"},      {K_AF8, "Alt-F8"},
                        {K_AF9, "Alt-F9"},      {K_AF10, "Alt-F10"},    {K_HOME, "Home"},
                        {K_UP, "Up"},           {K_PGUP, "PgUp"},       {K_LEFT, "Left"},
                        {K_RIGHT, "Right"},     {K_END, "End"},         {K_DOWN, "Down"},
                        {K_PGDN, "PgDn"},       {K_INS, "Ins"},         {K_DEL, "Del"},
                        {K_STAB, "Shift-Tab"},  {K_CLEFT, "Ctrl-Left"}, {K_CRIGHT, "Ctrl-Right"},
                        {K_CEND, "Ctrl-End"},   {K_CPGDN, "Ctrl-PgDn"}, {K_CHOME, "Ctrl-Home"},
                        {K_CPGUP, "Ctrl-PgUp"}, {K_ALTF, "Alt-F"},      {K_ALTX, "Alt-X"}};
  for (const Case& c : cases) EXPECT_EQ(kit::key_code_name(c.code), c.name) << c.code;
}

TEST(Keys, EveryOverviewKeyHasADistinctName) {
  std::vector<int> codes = {13,  27,  8,   9,   271, 327, 328, 329, 331, 333, 335,
                            336, 337, 338, 339, 371, 372, 373, 374, 375, 388};
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 315; c <= 324; ++c) codes.push_back(c);
  for (int c = 340; c <= 369; ++c) codes.push_back(c);
  std::set<std::string> names;
  for (int c : codes) {
    std::string n = kit::key_code_name(c);
    EXPECT_FALSE(n.empty()) << c;
    EXPECT_TRUE(names.insert(n).second) << c << " " << n;
  }
}

// --- terminal families ----------------------------------------------------

// What xterm, gnome-terminal, konsole and xterm-256color send (normal
// cursor mode and application cursor mode).
const std::vector<Seq> kXterm = {
    {"\eOP", 315}, {"\eOQ", 316}, {"\eOR", 317}, {"\eOS", 318}, {"\e[15~", 319}, {"\e[17~", 320},
    {"\e[18~", 321}, {"\e[19~", 322}, {"\e[20~", 323}, {"\e[21~", 324},
    {"\e[1;2P", 340}, {"\e[1;2S", 343}, {"\e[15;2~", 344}, {"\e[21;2~", 349},
    {"\e[1;5P", 350}, {"\e[1;5Q", 351}, {"\e[17;5~", 355}, {"\e[21;5~", 359},
    {"\e[1;3P", 360}, {"\e[15;3~", 364}, {"\e[21;3~", 369},
    {"\e[1;6P", 350},  // Ctrl-Shift-F1 is Ctrl-F1, as on the PC
    {"\e[1;7R", 362},  // Ctrl-Alt-F3 is Alt-F3
    {"\e[A", 328}, {"\e[B", 336}, {"\e[C", 333}, {"\e[D", 331}, {"\e[H", 327}, {"\e[F", 335},
    {"\eOA", 328}, {"\eOB", 336}, {"\eOC", 333}, {"\eOD", 331}, {"\eOH", 327}, {"\eOF", 335},
    {"\e[2~", 338}, {"\e[3~", 339}, {"\e[5~", 329}, {"\e[6~", 337},
    {"\e[1;5D", 371}, {"\e[1;5C", 372}, {"\e[1;5F", 373}, {"\e[6;5~", 374}, {"\e[1;5H", 375},
    {"\e[5;5~", 388}, {"\e[1;6D", 371},
    {"\e[1;2A", 328}, {"\e[1;2H", 327}, {"\e[3;2~", 339},  // Shift leaves these keys as they are
    {"\e[Z", 271}, {"\ex", 301}, {"\eX", 301}, {"\ef", 289}, {"\e1", 376}, {"\e=", 387},
    {"\e\eOP", 360}, {"\e\e[15~", 364},  // Alt as an Esc prefix before a sequence
    {"\e[27;2;9~", 271}, {"\e[97;3u", 286},  // modifyOtherKeys and CSI u forms
    {"\x01", 1}, {"\x1a", 26}, {"\x7f", 8}, {"\x08", 8}, {"\r", 13}, {"\t", 9}, {"a", 97},
    {" ", 32}, {"~", 126}, {"\e", 27},
    // Combinations without a code are dropped whole.
    {"\e[1;5A", UNKNOWN}, {"\e[1;3D", UNKNOWN}, {"\e[23~", UNKNOWN}, {"\e[24;2~", UNKNOWN},
    {"\e[3;5~", UNKNOWN}, {"\e[1;3H", UNKNOWN}, {"\e.", UNKNOWN}, {"\e[E", UNKNOWN},
    {"\e\r", UNKNOWN}, {"\e\e[A", UNKNOWN}, {"\e[27;5;9~", UNKNOWN}, {"\e[1;4Z", UNKNOWN}};

// Bytes tmux 3.3 sends to a program in a pane (read back with send-keys
// and a raw byte dump) under both TERM values it is used with; screen's
// terminfo has none of the modified keys, so the grammar must know them.
const std::vector<Seq> kTmux = {
    {"\eOP", 315}, {"\eOQ", 316}, {"\e[15~", 319}, {"\e[21~", 324}, {"\e[1;2P", 340},
    {"\e[15;2~", 344}, {"\e[1;5P", 350}, {"\e[15;5~", 354}, {"\e[1;3P", 360}, {"\e[15;3~", 364},
    {"\e[1;6P", 350}, {"\e[A", 328}, {"\e[1;2A", 328}, {"\e[1;5D", 371}, {"\e[1;5C", 372},
    {"\e[1;3D", UNKNOWN}, {"\e[1;5H", 375}, {"\e[1;5F", 373}, {"\e[5;5~", 388}, {"\e[6;5~", 374},
    {"\e[1~", 327}, {"\e[4~", 335}, {"\e[5~", 329}, {"\e[6~", 337}, {"\e[2~", 338}, {"\e[3~", 339},
    {"\e[Z", 271}, {"\ex", 301}, {"\eX", 301}, {"\x01", 1}, {"\x7f", 8}, {"\r", 13}, {"\t", 9},
    {"\e[23~", UNKNOWN}, {"\e[24~", UNKNOWN}};

// The Linux console with the kernel's keymap: F1..F5 as ESC [ [ A..E,
// Shift-F1..F10 as F11..F20, Shift-Tab as Esc Tab.
const std::vector<Seq> kLinux = {
    {"\e[[A", 315}, {"\e[[B", 316}, {"\e[[E", 319}, {"\e[17~", 320}, {"\e[21~", 324},
    {"\e[23~", 340}, {"\e[24~", 341}, {"\e[25~", 342}, {"\e[26~", 343}, {"\e[28~", 344},
    {"\e[29~", 345}, {"\e[31~", 346}, {"\e[34~", 349},
    {"\e[1~", 327}, {"\e[4~", 335}, {"\e[2~", 338}, {"\e[3~", 339}, {"\e[5~", 329}, {"\e[6~", 337},
    {"\e[A", 328}, {"\e[D", 331}, {"\e\t", 271}, {"\e[Z", 271}, {"\ex", 301}, {"\e\e[[A", 360},
    {"\x7f", 8}, {"\e[G", UNKNOWN}, {"\e[[F", UNKNOWN}};

// rxvt and rxvt-unicode: VT220 function keys, ^ $ @ for Ctrl, Shift and
// Ctrl-Shift, lower-case finals for modified cursor keys.
const std::vector<Seq> kRxvt = {
    {"\e[11~", 315}, {"\e[14~", 318}, {"\e[15~", 319}, {"\e[11^", 350}, {"\e[21^", 359},
    {"\e[25~", 342}, {"\e[25^", 352}, {"\e[7~", 327}, {"\e[8~", 335}, {"\e[7^", 375}, {"\e[8^", 373},
    {"\e[5^", 388}, {"\e[6^", 374}, {"\e[2$", 338}, {"\e[3$", 339}, {"\eOd", 371}, {"\eOc", 372},
    {"\e[a", 328}, {"\e[d", 331}, {"\e\e[11~", 360}, {"\e[3^", UNKNOWN}, {"\e[23$", UNKNOWN}};

TEST(KeyDecode, XtermFamily) {
  expect_codes(kXterm, {}, "grammar alone");
  for (const char* term : {"xterm", "xterm-256color"})
    if (const KeySeqTable* t = terminfo(term)) expect_codes(kXterm, *t, term);
}

TEST(KeyDecode, TmuxAndScreen) {
  expect_codes(kTmux, {}, "grammar alone");
  for (const char* term : {"tmux-256color", "screen-256color", "screen"})
    if (const KeySeqTable* t = terminfo(term)) expect_codes(kTmux, *t, term);
}

TEST(KeyDecode, LinuxConsole) {
  const KeySeqTable* t = terminfo("linux");
  if (!t) GTEST_SKIP() << "no terminfo entry for linux";
  expect_codes(kLinux, *t, "linux");
}

TEST(KeyDecode, Rxvt) {
  expect_codes(kRxvt, {}, "grammar alone");
  for (const char* term : {"rxvt", "rxvt-unicode"})
    if (const KeySeqTable* t = terminfo(term)) expect_codes(kRxvt, *t, term);
}

// Keymaps of the kbd package give Shift-F1 the string of F13 and Ctrl-Fn
// none; the keymap read from the console decides, before terminfo.
TEST(KeyDecode, LinuxKeymapDecidesShiftedFunctionKeys) {
  static const char* kStr[] = {"",       "\e[[A",  "\e[[B",  "\e[[C",  "\e[[D",  "\e[[E",  "\e[17~",
                               "\e[18~", "\e[19~", "\e[20~", "\e[21~", "\e[23~", "\e[24~", "\e[25~",
                               "\e[26~", "\e[28~", "\e[29~", "\e[31~", "\e[32~", "\e[33~", "\e[34~"};
  // Kernel default: Shift-Fn sends F(n+10), Ctrl-Fn the same as Fn.
  KeySeqTable kernel = kit::linux_fkey_table([](int mods, int n) -> std::string {
    if (mods == 0 || mods == 4) return kStr[n];
    if (mods == 1) return kStr[n + 10];
    return "";
  });
  // kbd keymaps: Shift-Fn sends F(n+12), which has a string up to F20.
  KeySeqTable kbd = kit::linux_fkey_table([](int mods, int n) -> std::string {
    if (mods == 0) return kStr[n];
    if (mods == 1 && n + 12 <= 20) return kStr[n + 12];
    return "";
  });
  expect_codes({{"\e[[A", 315}, {"\e[23~", 340}, {"\e[34~", 349}}, kernel, "kernel keymap");
  expect_codes({{"\e[[A", 315}, {"\e[25~", 340}, {"\e[26~", 341}, {"\e[34~", 347}}, kbd, "kbd keymap");
  if (const KeySeqTable* t = terminfo("linux")) {
    KeySeqTable merged = kbd;
    for (const auto& e : *t)
      if (std::none_of(merged.begin(), merged.end(), [&](auto& m) { return m.first == e.first; }))
        merged.push_back(e);
    expect_codes({{"\e[25~", 340}, {"\e[28~", 342}, {"\e[1~", 327}, {"\e\t", 271}}, merged, "kbd + terminfo");
  }
}

TEST(KeyDecode, TerminfoNumberingOfFunctionKeys) {
  // xterm numbers shifted keys in blocks of 12; the Linux console and rxvt
  // count Shift-F1 as F11.
  std::map<std::string, std::string> xterm = {{"kf1", "\eOP"},       {"kf11", "\e[23~"},
                                              {"kf13", "\e[1;2P"},   {"kf22", "\e[21;2~"},
                                              {"kf25", "\e[1;5P"},   {"kf49", "\e[1;3P"},
                                              {"kf58", "\e[21;3~"},  {"kLFT5", "\e[1;5D"},
                                              {"kLFT3", "\e[1;3D"},  {"kcbt", "\e[Z"}};
  std::map<std::string, std::string> vt = {{"kf1", "\e[[A"}, {"kf11", "\e[23~"}, {"kf13", "\e[25~"},
                                           {"kf20", "\e[34~"}, {"kf21", "\e[23$"}, {"kcbt", "\e\t"}};
  auto table = [](const std::map<std::string, std::string>& caps) {
    return kit::terminfo_key_table([&](const char* name) -> const char* {
      auto it = caps.find(name);
      return it == caps.end() ? nullptr : it->second.c_str();
    });
  };
  auto word_for = [](const KeySeqTable& t, const std::string& seq) -> int {
    for (const auto& [s, w] : t)
      if (s == seq) return w;
    return -1;
  };
  KeySeqTable x = table(xterm);
  EXPECT_EQ(word_for(x, "\eOP"), 0x3B00);
  EXPECT_EQ(word_for(x, "\e[23~"), -1);  // F11: no code
  EXPECT_EQ(word_for(x, "\e[1;2P"), 0x5400);
  EXPECT_EQ(word_for(x, "\e[21;2~"), 0x5D00);
  EXPECT_EQ(word_for(x, "\e[1;5P"), 0x5E00);
  EXPECT_EQ(word_for(x, "\e[1;3P"), 0x6800);
  EXPECT_EQ(word_for(x, "\e[21;3~"), 0x7100);
  EXPECT_EQ(word_for(x, "\e[1;5D"), 0x7300);
  EXPECT_EQ(word_for(x, "\e[1;3D"), -1);  // Alt-Left: no code
  EXPECT_EQ(word_for(x, "\e[Z"), 0x0F00);
  KeySeqTable v = table(vt);
  EXPECT_EQ(word_for(v, "\e[23~"), 0x5400);
  EXPECT_EQ(word_for(v, "\e[25~"), 0x5600);
  EXPECT_EQ(word_for(v, "\e[34~"), 0x5D00);
  EXPECT_EQ(word_for(v, "\e[23$"), -1);
  EXPECT_EQ(word_for(v, "\e\t"), 0x0F00);
}

TEST(KeyDecode, UnknownTerminalGivesNoTable) {
  EXPECT_TRUE(kit::terminfo_keys_for("no-such-terminal-type").empty());
  // The database is still usable afterwards.
  if (terminfo("xterm")) {
    EXPECT_FALSE(kit::terminfo_keys_for("xterm").empty());
  }
}

// --- partial, malformed and mixed input ----------------------------------

TEST(KeyDecode, EveryProperPrefixWaitsForMore) {
  std::vector<Seq> all = kXterm;
  all.insert(all.end(), kLinux.begin(), kLinux.end());
  all.insert(all.end(), kRxvt.begin(), kRxvt.end());
  all.push_back({"\xc3\xa9", 130});
  std::vector<const KeySeqTable*> tables = {nullptr};
  for (const char* term : {"xterm-256color", "linux", "rxvt"})
    if (const KeySeqTable* t = terminfo(term)) tables.push_back(t);
  const KeySeqTable none;
  for (const KeySeqTable* t : tables) {
    for (const Seq& s : all) {
      std::string b = s.bytes;
      for (size_t k = 1; k < b.size(); ++k) {
        std::string prefix = b.substr(0, k);
        Decoded d = kit::decode_key(prefix, t ? *t : none, false);
        EXPECT_EQ(d.status, Decoded::Incomplete) << testing::PrintToString(prefix);
        // Once the Esc delay has passed nothing is left waiting.
        Decoded f = kit::decode_key(prefix, t ? *t : none, true);
        EXPECT_NE(f.status, Decoded::Incomplete) << testing::PrintToString(prefix);
        EXPECT_GE(f.used, 1u);
        EXPECT_LE(f.used, prefix.size());
      }
    }
  }
}

TEST(KeyDecode, SeveralKeysAndBrokenSequences) {
  struct Case {
    std::string bytes;
    bool final;
    Decoded::Status status;
    int code;  // of a Key
    size_t used;
  };
  const std::string digits(40, '1');
  const Case cases[] = {
      {"", true, Decoded::Empty, 0, 0},
      {"\e", false, Decoded::Incomplete, 0, 1},
      {"\e", true, Decoded::Key, 27, 1},
      {"\e\e", false, Decoded::Incomplete, 0, 2},  // could still be Alt with a sequence
      {"\e\e", true, Decoded::Key, 27, 1},          // two Esc presses
      {"\e\ex", true, Decoded::Key, 27, 1},
      {"\e[A\e[B", false, Decoded::Key, 328, 3},
      {"ab", false, Decoded::Key, 'a', 1},
      {"\e[1;5\x01", false, Decoded::Unknown, 0, 5},  // broken off by a control character
      {"\e[\e[A", false, Decoded::Unknown, 0, 2},
      {"\e[" + digits, false, Decoded::Unknown, 0, 42},  // too long to be a key
      {"\e[" + digits + "~", false, Decoded::Unknown, 0, 42},
      {"\e[?1;2c", false, Decoded::Unknown, 0, 7},       // a terminal's answer, not a key
      {"\e[<0;10;5M", false, Decoded::Mouse, 0, 10},      // a mouse report, used whole
      {"\e[1;2;3;4;5;6A", false, Decoded::Unknown, 0, 14},
      {"\e[1 q", false, Decoded::Unknown, 0, 5},
      {"\e[[Z", false, Decoded::Unknown, 0, 4},
      {"\e[[\x01", false, Decoded::Unknown, 0, 3},
      {"\e[", true, Decoded::Unknown, 0, 2},
      {"\eO", true, Decoded::Key, 280, 2},  // Alt-Shift-O, once nothing follows
      {"\e[15", true, Decoded::Unknown, 0, 4},
      {std::string(1, '\0'), false, Decoded::Unknown, 0, 1},
      {"\xff", false, Decoded::Unknown, 0, 1},
      {"\x80", false, Decoded::Unknown, 0, 1},
      {"\xc3x", false, Decoded::Unknown, 0, 1},
      {"\xc3", false, Decoded::Incomplete, 0, 1},
      {"\xc3", true, Decoded::Unknown, 0, 1},
      {"\xc3\xa9", false, Decoded::Key, 130, 2},          // é in code page 437
      {"\xe2\x82\xac", false, Decoded::Unknown, 0, 3},    // € is not in code page 437
      // Invalid forms are no key: overlong é (C3 A9) in two, three and four
      // bytes, a surrogate, a code point past U+10FFFF.
      {"\xc1\xa9", false, Decoded::Unknown, 0, 2},
      {"\xe0\x83\xa9", false, Decoded::Unknown, 0, 3},
      {"\xf0\x80\x83\xa9", false, Decoded::Unknown, 0, 4},
      {"\xed\xa0\x80", false, Decoded::Unknown, 0, 3},
      {"\xf4\x90\x80\x80", false, Decoded::Unknown, 0, 4},
      {"\e\xc3\xa9", false, Decoded::Key, 27, 1},
  };
  for (const Case& c : cases) {
    Decoded d = kit::decode_key(c.bytes, {}, c.final);
    std::string what = testing::PrintToString(c.bytes) + (c.final ? " final" : "");
    EXPECT_EQ(d.status, c.status) << what;
    EXPECT_EQ(d.used, c.used) << what;
    if (c.status == Decoded::Key) {
      EXPECT_EQ(code_of_word(d.word), c.code) << what;
    }
  }
}

// Mouse reports in both forms: button, press or release, motion, and the
// cell counted from 0; unfinished reports wait, broken ones are dropped.
TEST(KeyDecode, MouseReportsInSgrAndX10Form) {
  struct Case {
    std::string bytes;
    bool final;
    Decoded::Status status;
    size_t used;  // a whole report (0 here) is used up to its last byte
    int button = 0;
    bool release = false, motion = false;
    int row = 0, col = 0;
  };
  auto x10 = [](int cb, int x, int y) {
    return std::string("\e[M") + static_cast<char>(cb + 32) + static_cast<char>(x + 32) + static_cast<char>(y + 32);
  };
  const Case cases[] = {
      {"\e[<0;22;8M", false, Decoded::Mouse, 0, 0, false, false, 7, 21},   // left press at row 7, col 21
      {"\e[<0;22;8m", false, Decoded::Mouse, 0, 0, true, false, 7, 21},    // its release
      {"\e[<2;1;1M", false, Decoded::Mouse, 0, 2, false, false, 0, 0},     // right button, top left
      {"\e[<64;40;12M", false, Decoded::Mouse, 0, 64, false, false, 11, 39},  // wheel up
      {"\e[<65;40;12M", false, Decoded::Mouse, 0, 65, false, false, 11, 39},  // wheel down
      {"\e[<32;5;5M", false, Decoded::Mouse, 0, 0, false, true, 4, 4},     // drag
      {"\e[<16;5;5M", false, Decoded::Mouse, 0, 0, false, false, 4, 4},    // Ctrl held: still the left button
      {"\e[<0;200;50M", false, Decoded::Mouse, 0, 0, false, false, 49, 199},  // beyond the screen: the program ignores it
      {"\e[<0;22;8", false, Decoded::Incomplete, 9},
      {"\e[<0;22", true, Decoded::Unknown, 7},
      {"\e[<0;0;8M", false, Decoded::Unknown, 9},   // no column 0
      {"\e[<0;1M", false, Decoded::Unknown, 7},      // a number short
      {"\e[<0;1;2;3M", false, Decoded::Unknown, 9},  // one too many
      {"\e[<0;1x", false, Decoded::Unknown, 7},
      {x10(0, 22, 8), false, Decoded::Mouse, 0, 0, false, false, 7, 21},
      {x10(3, 22, 8), false, Decoded::Mouse, 0, 3, true, false, 7, 21},    // X10 release: button 3
      {x10(64, 1, 1), false, Decoded::Mouse, 0, 64, false, false, 0, 0},
      {x10(65, 80, 25), false, Decoded::Mouse, 0, 65, false, false, 24, 79},
      {x10(32, 3, 3), false, Decoded::Mouse, 0, 0, false, true, 2, 2},
      {x10(0, 223, 1), false, Decoded::Mouse, 0, 0, false, false, 0, 222},  // the widest X10 column
      {"\e[M !", false, Decoded::Incomplete, 5},
      {"\e[M !", true, Decoded::Unknown, 5},
      {"\e[M", false, Decoded::Incomplete, 3},
  };
  for (const Case& c : cases) {
    Decoded d = kit::decode_key(c.bytes, {}, c.final);
    std::string what = testing::PrintToString(c.bytes) + (c.final ? " final" : "");
    EXPECT_EQ(d.status, c.status) << what;
    EXPECT_EQ(d.used, c.used ? c.used : c.bytes.size()) << what;
    if (c.status != Decoded::Mouse) continue;
    EXPECT_EQ(d.mouse.button, c.button) << what;
    EXPECT_EQ(d.mouse.release, c.release) << what;
    EXPECT_EQ(d.mouse.motion, c.motion) << what;
    EXPECT_EQ(d.mouse.row, c.row) << what;
    EXPECT_EQ(d.mouse.col, c.col) << what;
  }
  // A report followed by a key: the key is left for the next call.
  Decoded d = kit::decode_key("\e[<0;3;4Mx", {}, false);
  EXPECT_EQ(d.status, Decoded::Mouse);
  EXPECT_EQ(d.used, 9u);
}

// Random bytes, mixed with pieces of real sequences, are always used up in
// steps of at least one byte without reading past the end.
TEST(KeyDecode, RandomBytesAreConsumedSafely) {
  std::mt19937 rng(12345);
  const char* pieces[] = {"\e", "\e[", "\eO", "\e[1;", "5", "~", "[", "\e[[", "\xc3", "\xe2\x82"};
  KeySeqTable table;
  if (const KeySeqTable* t = terminfo("xterm-256color")) table = *t;
  for (int round = 0; round < 2000; ++round) {
    std::string b;
    int n = static_cast<int>(rng() % 24);
    for (int i = 0; i < n; ++i) {
      if (rng() % 3 == 0) b += pieces[rng() % std::size(pieces)];
      else b += static_cast<char>(rng() % 256);
    }
    std::string rest = b;
    for (int steps = 0; !rest.empty(); ++steps) {
      ASSERT_LT(steps, 1000);
      bool final = rng() % 2;
      Decoded d = kit::decode_key(rest, round % 2 ? table : KeySeqTable{}, final);
      if (d.status == Decoded::Incomplete) {
        ASSERT_FALSE(final);
        d = kit::decode_key(rest, {}, true);
      }
      ASSERT_NE(d.status, Decoded::Incomplete);
      ASSERT_NE(d.status, Decoded::Empty);
      ASSERT_GE(d.used, 1u);
      ASSERT_LE(d.used, rest.size());
      rest.erase(0, d.used);
    }
  }
}

}  // namespace
