// clc, the calculators program.  Its first argument is the kit's output
// switch ("-" or "w") and its second the data file path when the elements
// program starts it; arguments beginning with "--" are the command-line
// uses of the calculation cores.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "calculators/calcmenu.h"
#include "calculators/cli.h"
#include "calculators/decimal.h"
#include "calculators/formulas.h"
#include "calculators/fptrap.h"
#include "calculators/parser.h"
#include "calculators/reactcli.h"
#include "kit/mouse.h"
#include "platform/version.h"

namespace {

// One line for each solution variable in the help text.
constexpr const char* vardesc[clc::NVARS] = {
    "molarity of the solution, mol per litre",
    "molality, mol per kg of solvent",
    "normality, equivalents per litre",
    "mass of the solution, g",
    "density of the solution, g per ml",
    "volume of the solution, ml",
    "equivalent weight of the solute, g",
    "equivalents of solute",
    "solute in percent by weight (given and printed in percent)",
    "valence of the solute, equivalents per mole",
    "molecular weight of the solute, g per mol",
    "mass of the solute, g",
    "moles of solute",
    "mole fraction of the solute",
    "molecular weight of the solvent, g per mol",
    "mass of the solvent, g",
    "moles of solvent",
};

void usage(std::FILE* out) {
  std::fputs(
      "Usage: clc --mw [--composition] FORMULA... | -\n"
      "       clc --units VALUE FROM TO... | -\n"
      "       clc --units --list [CATEGORY]\n"
      "       clc --solve SYMBOL=VALUE [SYMBOL=VALUE ...]\n"
      "       clc --balance EQUATION [--given SPECIES=AMOUNT ...]\n"
      "       clc --help | --version\n"
      "       clc [- | w] [PATH]        the calculators' screens\n"
      "\n"
      "  --mw FORMULA   print the weight of a chemical formula in g/mol to four\n"
      "                 decimals, e.g. H2O, Ca(OH)2, K4[Fe(CN)6] or Fe0.95O; element\n"
      "                 symbols are case-sensitive, a number after a closing\n"
      "                 bracket multiplies the group, parentheses may stand inside\n"
      "                 square brackets.  Hydrates: CuSO4*5H2O or CuSO4\xC2\xB7" "5H2O is\n"
      "                 CuSO4 plus 5 H2O (249.6860); in CuSO4.5H2O the point is a\n"
      "                 decimal count (4.5 oxygens), not a hydrate\n"
      "  --composition  with --mw: each element's atoms, mass and percentage\n"
      "  --units        convert VALUE from unit FROM to unit TO with the units\n"
      "                 converter's tables: a unit's name (\"degree Celsius\") or\n"
      "                 symbol (m, ft, degC, psi, kcal/mol); --list shows the\n"
      "                 categories, --list CATEGORY (code or name) its units\n"
      "  --solve        take the variables given as known, run the formulas of the\n"
      "                 solutions calculator until they find nothing new, and print\n"
      "                 every variable then known as SYMBOL=VALUE; slt_molwt and\n"
      "                 slv_molwt may be given as a formula (slt_molwt=NaCl);\n"
      "                 values are positive, slt_pccon (in %) at most 100 and\n"
      "                 slt_molfr at most 1\n",
      out);
  clc::reactionusage(out);
  std::fputs(
      "  --help         show this text\n"
      "  --version      show the version\n"
      "\n"
      "--mw and --units take several inputs, or - to read one a line from standard\n"
      "input (for --units \"VALUE FROM TO\", fields parted by blanks or tabs), and\n"
      "print one result a line.  An input that fails is reported on standard\n"
      "error and the rest go on; the exit status is 1 if any failed, else 0.\n"
      "\n"
      "Variables of --solve:\n",
      out);
  for (int v = 0; v < clc::NVARS; ++v) std::fprintf(out, "  %s  %s\n", clc::symbls[v], vardesc[v]);
  std::fputs(
      "\n"
      "Started as \"clc - PATH\" or \"clc w PATH\" (PATH the data file), clc opens\n"
      "the calculator that the hand-off record of the data file asks for; with no\n"
      "request there it hands back to vlm at once.  See clc(1).\n",
      out);
}

bool flushed() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fputs("clc: cannot write the results\n", stderr);
  return false;
}

// Which variables were given on the command line.
using givenset = std::array<bool, clc::NVARS>;

// One SYMBOL=VALUE argument into its variable; false, with a message on
// standard error, when it is not a known variable's first, positive value
// (a percentage at most 100, a mole fraction at most 1).
bool takeknown(const char* text, givenset& given) {
  const std::string_view arg = text;
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) {
    std::fprintf(stderr, "clc: \"%s\" is not of the form SYMBOL=VALUE\n", text);
    return false;
  }
  const std::string symbol(arg.substr(0, eq));
  const std::string_view value = arg.substr(eq + 1);
  const int v = clc::symindex(symbol);
  if (v < 0) {
    std::fprintf(stderr, "clc: unknown variable \"%s\" (clc --help lists them)\n", symbol.c_str());
    return false;
  }
  if (given[v]) {
    std::fprintf(stderr, "clc: %s is given twice\n", symbol.c_str());
    return false;
  }
  double x = 0;
  std::string why;
  if (!clc::solvevalue(v, value, &x, &why)) {
    std::fprintf(stderr, "clc: %s: %s\n", symbol.c_str(), why.c_str());
    return false;
  }
  if (v == clc::PCCON) x /= 100;  // given in percent, kept as a fraction
  if (x == 0) {
    std::fprintf(stderr, "clc: %s: a value of 0 means unknown; leave the variable out instead\n", symbol.c_str());
    return false;
  }
  // The screens take no sign, and a negative amount or a part above the
  // whole would only give results such as negative masses.
  if (x < 0) {
    std::fprintf(stderr, "clc: %s: a value below 0 is not a quantity of a solution\n", symbol.c_str());
    return false;
  }
  if ((v == clc::PCCON || v == clc::symindex("slt_molfr")) && x > 1) {
    std::fprintf(stderr, "clc: %s: a part of the whole is at most %s\n", symbol.c_str(), v == clc::PCCON ? "100" : "1");
    return false;
  }
  clc::solvar[v] = x;
  given[v] = true;
  return true;
}

// Prints every variable known after the formulas ran; the exit status.
int printsolved(const givenset& given) {
  bool found = false;  // a value beyond the given ones
  for (int v = 0; v < clc::NVARS; ++v) {
    const double x = clc::solvar[v];
    if (!clc::known(x)) continue;
    std::printf("%s=%.10g\n", clc::symbls[v], v == clc::PCCON ? x * 100 : x);
    found = found || !given[v];
  }
  if (!flushed()) return 1;
  // A failed formula or no result at all is no answer to rely on.
  if (clc::badmathcnt > 0) {
    std::fprintf(stderr,
                 "clc: %d floating-point error%s in the formulas (division by zero, overflow or invalid "
                 "operation); a formula that failed gave no value\n",
                 clc::badmathcnt, clc::badmathcnt == 1 ? "" : "s");
    return 1;
  }
  if (!found) {
    std::fputs("clc: the formulas find no other value from these knowns\n", stderr);
    return 1;
  }
  return 0;
}

int solve(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("clc: --solve needs at least one SYMBOL=VALUE (see clc --help)\n", stderr);
    return 1;
  }
  givenset given{};
  for (int i = 2; i < argc; ++i)
    if (!takeknown(argv[i], given)) return 1;

  clc::catcherbeep = nullptr;  // errors are reported below, not beeped
  clc::solvepasses();
  return printsolved(given);
}

int commandline(int argc, char** argv) {
  const std::string_view opt = argv[1];
  if (opt == "--help") {
    usage(stdout);
    return flushed() ? 0 : 1;
  }
  if (opt == "--version") return printversion("clc");
  if (opt == "--mw") return clc::mwcommand(argc - 2, argv + 2);
  if (opt == "--units") return clc::unitscommand(argc - 2, argv + 2);
  if (opt == "--solve") return solve(argc, argv);
  if (clc::reactionoption(argv[1])) return clc::reactioncli(argc, argv);
  std::fprintf(stderr, "clc: unknown option %s (see clc --help)\n", argv[1]);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  kit::take_mouse_switch(argc, argv);
  if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) return commandline(argc, argv);
  // "-" or "w" and the data file path: the interactive calculators.
  clcmain(argc, argv);
}
