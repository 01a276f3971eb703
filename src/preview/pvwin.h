// The preview program's window slots 0 to 6, each opened with explicit
// colours, and its key reader.
#pragma once
#include <array>
#include <cstdint>

#include "kit/kit.h"

constexpr int PV_SLOTS = 7;
// The menu screen (also the missing-file box) and its highlight bar; a
// page's status row, title row, text and frame.
constexpr int PV_MENU_SLOT = 0, PV_BAR_SLOT = 1;
constexpr int PV_STATUS_SLOT = 2, PV_TITLE_SLOT = 3, PV_TEXT_SLOT = 5, PV_FRAME_SLOT = 6;
// Attributes: white on blue, black on light grey, yellow on blue.
constexpr int PV_BLUE = 0x17;
constexpr int PV_GREY = 0x70;
constexpr int PV_HOT = 0x1E;

extern std::array<WNDPTR, PV_SLOTS> pvwn;

// Opens a slot's window (page 0 framed, 800 framed double, 1000 without
// frame) with attribute bg * 16 + fg for text and frame.  An open slot is
// left as it is; a window the kit cannot open ends the program (status 0).
void pvopen(int slot, int bg, int fg, int page, int row, int col, int width, int height);
// Closes the slot's window if it is open.
void pvclose(int slot);

// Reads a key: its character, or 256 + the scan code for keys without one.
int pvkey();
