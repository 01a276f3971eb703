// Context help: the pop-up menu of a screen's keys, the help pages of the
// screen, and the screen map with pointers (Alt-F1).
#pragma once

constexpr int MAP_PAGE = 21;  // the help page with the map of all screens

// mode 0 context help (F1), 1 the map (Alt-F1), 2 the map drawn in the
// guide's window (Alt-F1 in the guide).  Returns the key for the caller
// to act on next, 0, or 1 when an element typed on the help page named no
// element.
int help(int context, int mode);

// The go-to-element entry of the periodic table, at place 0, 1 or 2:
// 0 element set, 1 no such element, 2 nothing typed.  vlm has it; clc has
// none, and then a key typed for it stays in the keyboard buffer.
int gotonumsym(int position) __attribute__((weak));
