// The dilution calculator's screen: two solutions of one solute, A and B,
// three of their four values entered and the fourth computed.
#pragma once

// Runs the calculator; -1 back to the menu, 316 leave the program, 322
// after the B values were handed to the solutions calculator.
int dilution();
