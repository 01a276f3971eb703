// The elements program's main key loop and its start and end.
#pragma once

extern int change;        // settings changed and not saved
extern int setupflag;     // handed to the services menu
extern int one_etc;       // set before the data and tables screens
extern char kid[12];      // program to start when the loop hands off

// Runs the loop from the start status (314 + hand-off code); 1 when the
// user confirmed quitting, -1 when another program is to be started.
int mmcase(int status);
// Asks to save changed settings, then whether to quit; 1 to quit.
int quitcheck();
// The whole program: start-up, loop, end.  Never returns.
[[noreturn]] void vlm_main(int argc, char** argv);
