// The floating-point error trap of the calculators.  The machine raises no
// signal for a division by zero or an overflow, so every computation runs
// with the exception flags cleared before it and tested after it; a failure
// goes to catcher, which flags it for the next value display, counts it and
// beeps.  Trapping exceptions are never enabled.
#pragma once
#include <cstdint>

namespace clc {

// 1 after a floating-point error until the next value display clears it.
extern uint8_t badmath;
// Floating-point errors of the whole run; never reset (stops at 255).
extern uint8_t badmathcnt;
// After this many errors the calculators end the program.
constexpr int BADMATHMAX = 10;

// The sound catcher makes: shrtbeep in the programs; the command line
// (which has no screen to beep on) and the tests put their own here.
extern void (*catcherbeep)();

// Flags and counts one floating-point error and beeps.
void catcher();
// True once badmathcnt has reached BADMATHMAX.
bool badmathlimit();

// Clears the exception flags / tells whether a division by zero, an
// overflow or an invalid operation happened since.
void fpclear();
bool fpfailed();

// Runs one computation between fpclear and fpfailed and stores its result
// in out; on a failure calls catcher and returns false (out still gets what
// the arithmetic gave, for callers that want it).  The volatile store keeps
// the computation before the test of the flags.
template <class Fn>
bool fptry(Fn&& fn, double& out) {
  fpclear();
  volatile double r = fn();
  const bool bad = fpfailed();
  out = r;
  if (bad) catcher();
  return !bad;
}

}  // namespace clc
