// Showing one section of the preview text file and paging through it.
#pragma once
#include <cstdio>
#include <string_view>

// The open text file (kept open for the whole run).
extern FILE* pvfile;

// Shows the section of item (0 to 13) until the user returns to the menu.
void pvshow(int item);
// Pages text in the slot's window: the title on row 1, the body from row
// first, rows lines at a time.  Returns when the user leaves.
void pvpage(int slot, int first, int rows, std::string_view text);
