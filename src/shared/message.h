// The message box: data file failures (codes 0 and below, texts built in)
// and the notices and questions of page 0 (codes 1 to 7 and 14).
#pragma once
#include <cstdint>

// Set by the printer error handling: 1 retry, 0 cancel.
extern int16_t doprint;

// Shows the box for code (a signed 8-bit value) at row 1, column 14 when
// flag is 0, else at row 4, column 22; returns 1 for a yes answer, else 0.
int message(int code, int flag);
// Asks for the printer in the window of slot 12; 1 when R or r was pressed.
int printerr();
