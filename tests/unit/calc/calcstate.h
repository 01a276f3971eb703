// Resets the calculators' shared state around a test and counts the beeps
// of the floating-point trap.
#pragma once
#include <gtest/gtest.h>

#include "calculators/dilution.h"
#include "calculators/display.h"
#include "calculators/formulas.h"
#include "calculators/fptrap.h"
#include "calculators/units.h"

inline int trapbeeps = 0;

class CalcState : public ::testing::Test {
 protected:
  void SetUp() override {
    clc::solvar.fill(0.0);
    clc::dilut.fill(0.0);
    clc::badmath = 0;
    clc::badmathcnt = 0;
    clc::places = 4;
    clc::section = 0;
    clc::offseter = 0;
    clc::inval = 0;
    trapbeeps = 0;
    clc::catcherbeep = [] { ++trapbeeps; };
  }
};
