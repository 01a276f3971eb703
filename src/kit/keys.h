// Keys: BIOS key words (scan code * 256 + character), their names, and the
// decoding of the bytes a terminal sends into key words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// BIOS word of a printable or control character as the keyboard gives it
// (scan code of the US layout key + the character); 0 when none.
uint16_t char_word(uint8_t ch);

// BIOS word named by a script token: "Enter", "Esc", "Tab", "S-Tab", "BS",
// "Space", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
// "Ins", "Del", "F1".."F10" with prefixes "S-", "C-", "A-" where the key
// has such a code ("C-Left", "A-F5", "S-F1", "A-x", "C-n"), or a single
// printable character.  Returns 0 for a token that names no key.
uint16_t script_key_word(std::string_view token);

// Name of a key code as getinkey returns it (for example 315 -> "F1",
// 301 -> "Alt-X", 97 -> "a", 13 -> "Enter"); empty when the code has none.
std::string key_code_name(int code);

// Terminal sequences learnt at start-up (terminfo), each with its word.
using KeySeqTable = std::vector<std::pair<std::string, uint16_t>>;

struct Decoded {
  enum Status {
    Key,         // word holds a key; used bytes consumed
    Incomplete,  // the bytes may be the start of a longer sequence
    Unknown,     // a sequence no table knows; used bytes should be dropped
    Empty        // no bytes
  } status = Empty;
  uint16_t word = 0;
  size_t used = 0;
};

// Decodes the first key in bytes.  final = true means no more bytes are
// coming soon (the Esc delay has passed), so a lone Esc is Esc and an
// unfinished sequence is dropped.  Pure: no terminal calls.
Decoded decode_key(std::string_view bytes, const KeySeqTable& table, bool final);

// The key sequences that the terminal's terminfo entry names (kf1..kf63,
// the extended modified-key names, cursor and editing keys), for TERM.
KeySeqTable load_terminfo_keys();
}  // namespace kit
