// The element information window.
#pragma once

// Runs the window for atom.  first: 0 opened from the table, 1 reopened
// after the element changed inside it.  Returns 0 when the element was
// changed, 1 when the window closed, 2 when the user asked to quit.
int xinfowin(int first);
// Draws the window's contents: move 0 keep, 1 previous, 2 next screen;
// first 0 starts at screen 0; page 1 or 2 picks the seven-column table's
// page.  Returns the screen shown.
int iupdate(int move, int first, int page);
// The screen on display (0-4).
int infowin_shown();
