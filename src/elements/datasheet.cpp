// The element data sheet, one formatted line after another into the
// report buffer.
#include "elements/datasheet.h"

#include <cstdlib>

#include "elements/eltable.h"
#include "elements/ptable.h"
#include "elements/records.h"
#include "shared/export.h"
#include "shared/texstr.h"

namespace {
// Label k without its first character (its leading blank or indent).
const char* tail(int k) {
  const char* s = label(k);
  return *s ? s + 1 : s;
}

// The period from the element's row in the table grid.
int period(int e) {
  int r = grid[e][GROW];
  if (r < 7) return 1;
  if (r <= 17) return (r - 1) / 2 - 1;
  return r / 2 - 4;
}

// A temperature field in kelvin, read as a single-precision value (0 when
// unreadable), in degrees Celsius.
double celsius(int k) {
  float kelvin = static_cast<float>(std::strtod(field(k), nullptr));
  return static_cast<double>(kelvin) - 273.15;
}
}  // namespace

void eprint() {
  int e = atom >= 1 && atom <= NELEM ? atom : 1;
  const elrec& r = *el[e];
  const grpname& gr = g[r.col];
  scrtf("\n%s     ", r.name);
  scrtf("Symbol: %s     Atomic Number: %d\n\n", r.sym, e);
  scrtf("%s  %s    %s  %s\n", label(16), r.wt, label(14), c[r.fam]);
  scrtf("Period: %d    %s  %s (I.U.P.A.C.)  %s (traditional)\n", period(e), label(15), gr.iupac, gr.trad);
  scrtf("%s  %s\n", label(17), field(103));
  scrtf("%s  %s\n", label(18), field(92));
  scrtf("Discovered in %s by %s\n", field(93), field(94));
  scrtf("Abundance in: Continental Crust: %s ppm\n", field(95));
  scrtf("\t          %s %s ppm\n", label(22), field(96));
  scrtf("\t  %s %s ppm\n", tail(23), field(97));
  scrtf("\t  %s %s ppm\n", tail(24), field(98));
  scrtf("\t  %s %s %s\n", tail(25), field(99), tail(28));
  scrtf("\t  %s %s %s\n", tail(26), field(100), tail(29));
  scrtf("Description:  %s\n", field(107));
  scrtf("%s\n", field(108));
  scrtf("Common Natural Occurances: %s\n", field(101));
  scrtf("\t\t\t%s\n", field(102));
  scrtf("\t%s\n\n", field(106));
  scrtf("Normal State: %s  %s      %s  %s\n", field(112), label(34), label(38), field(113));
  scrtf("       %s  %s \xF8K  %7.2f \xF8" "C \n", label(35), field(109), celsius(109));
  scrtf("       %s  %s \xF8K  %7.2f \xF8" "C \n", label(36), field(110), celsius(110));
  scrtf("%s %s \xF8K  %7.2f \xF8" "C \n", label(37), field(111), celsius(111));
  scrtf("%s  %s %s\n", label(39), field(114), label(54));
  scrtf("%s  %s %s\n", label(40), field(115), label(55));
  scrtf("Crystal Structure Sequence: %s\n", field(116));
  scrtf("\t\t\t     %s  %s\n", field(117), field(118));
  scrtf("Molar Enthalpy of Atomization:  %s\n", field(123));
  scrtf("\t\t       Fusion:  %s\n", field(124));
  scrtf("\t\t Vaporization:  %s\n", field(125));
  scrtf("%s  %s %s\n\n", label(51), field(122), label(52));
  scrtf(" Electron Shells: %s\n", r.cfg);
  scrtf("Oxidation States: %s\n", r.ox);
  scrtf("Standard Reduction Reactions:  Type:    Potential:\n");
  for (int k = 129; k <= 131; ++k) scrtf("\t%s\n", field(k));
  scrtf("Molar Ionization Energy:  I  %s %s\n", field(126), label(78));
  scrtf("                         II  %s %s\n", field(127), label(78));
  scrtf("                        III  %s %s\n", field(128), label(78));
  scrtf("Atomic Radius: %s pm\n", field(141));
  scrtf("Ionic Radii:    %s  pm\n", field(142));
  for (int k = 143; k <= 147; ++k) scrtf("\t\t%s  pm\n", field(k));
  scrtf("   %s  %s %s\n", label(70), field(132), label(78));
  scrtf("%s  %s \n", label(71), field(133));
  scrtf("         %s %s\n", label(72), field(134));
  scrtf("Atomic Energy Levels & Orbitals\n");
  for (int n = 1; n <= 3; ++n) scrtf("\t %d:  %s  %s \n", n, field(133 + 2 * n), field(134 + 2 * n));
}

void datasheet(int reload) {
  if (!exporter(REPORT_ELEMENT, 1)) return;
  // The labels must still be in texstr: the guide's search may have used
  // it since the window read them.
  if (reload || !labels || texstr_user != TEX_LABELS) getdata();
  eprint();
  exporter(REPORT_ELEMENT, 0);
}
