// The periodic table screen: cells, legend, status area, cursor box,
// cursor movement and the go-to-element entry field.
#pragma once
#include <array>
#include <cstdint>

// Window slots of the table screen and of what opens over it.
inline constexpr int TABLE_SLOT = 0;   // the whole screen
inline constexpr int ENTRY_SLOT = 2;   // one-line entry fields (go to, temperature)
inline constexpr int CURSOR_SLOT = 5;  // the box on the current element
inline constexpr int STATUS_SLOT = 6;  // the status area above the transition metals
inline constexpr int CARD_SLOT = 7;    // the quiz's boxes and answer fields

// Colour indices of the table screen.
inline constexpr int TABLE_COLOUR = 20;   // screen and cell background
inline constexpr int CURSOR_COLOUR = 21;  // cursor box, quiz boxes
inline constexpr int STATUS_COLOUR = 22;  // status area, bottom key line
inline constexpr int ENTRY_COLOUR = 23;   // entry fields

// The element under the table cursor, 1 to 118.
extern int atom;
// Quiz card states by element (byte 0: cards in the deck); the quiz owns
// them, the table shows them in its quiz modes.
extern std::array<uint8_t, 119> guess;

// Draws the screen's fixed rows, the status frame and the identity label.
void ascreen();
// Redraws the cells and legend and reopens the status area: 0 normal,
// 1 quiz, 2 quiz legend with the normal status labels.
void ascfill(int mode);
// Writes the current element into the status area: part 0 all, 1 symbol,
// 2 name, 3 atomic number.
void aupdate(int element, int part);
// Draws the cursor box on the current element; hide shows " ? ".
void cupdate(int element, int hide);
// Moves the cursor: 0 Up, 1 Down, 2 Left, 3 Right, 4 Ctrl-Left,
// 5 Ctrl-Right, 6 next number, 7 previous, 8 first, 9 last.
void acursor(int direction);
// The go-to-element entry at place 0, 1 or 2: 0 atom set, 1 no such
// element, 2 empty entry.
int gotonumsym(int position);
// Reads the element named by an entry ("fe", "26", "Rf"); 0 when none.
int element_from_entry(const char* entry);
