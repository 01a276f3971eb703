// The units converter's arithmetic: reading the unit lines of a category
// page and converting a value between two of its units.
#include "calculators/units.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calculators/decimal.h"
#include "calculators/fptrap.h"

namespace clc {

std::array<double, MAXUNITLINES> cval{};
std::array<std::array<uint8_t, 2>, MAXUNITLINES> cdat{};
int section = 0;
int offseter = 0;
double inval = 0;

unitline readunitline(std::string_view line) {
  // A zero-terminated copy; the fields stand within the first columns.
  char buf[128] = {};
  const std::size_t n = line.size() < sizeof buf - 1 ? line.size() : sizeof buf - 1;
  std::memcpy(buf, line.data(), n);
  auto at = [&](std::size_t pos) { return pos < n ? buf + pos : buf + n; };

  unitline u;
  u.ref = static_cast<uint8_t>(leadint(at(0)));
  u.approx = static_cast<uint8_t>(leadint(at(3)));
  u.factor = leadnum(at(5));
  for (std::size_t pos = 5; pos <= 19 && pos < n; ++pos) {
    if (buf[pos] != '/') continue;
    const double den = leadnum(buf + pos + 1);
    u.factor = den != 0 ? u.factor / den : 0.0;
    break;
  }
  return u;
}

void get_data(std::span<const std::string_view> lines) {
  const std::size_t n = lines.size() < MAXUNITLINES ? lines.size() : MAXUNITLINES;
  for (std::size_t k = 0; k < n; ++k) {
    const unitline u = readunitline(lines[k]);
    cval[k] = u.factor;
    cdat[k] = {u.ref, u.approx};
  }
}

namespace {
bool inside(int k) { return k >= 0 && k < MAXUNITLINES; }
}  // namespace

void getoutval(int a, int b, double* out) {
  badmath = 0;
  const double v = inval;
  const int o = offseter;
  double r = 0.0;
  bool ok;
  if (section == TEMPCAT) {
    ok = inside(a) && inside(b) && inside(a + 4) && inside(b + 4);
    if (ok)
      ok = fptry([&] {
        double t = cval[b] + v;
        t = cval[b + 4] * t;
        t = t / cval[a + 4];
        return t - cval[a];
      }, r);
  } else if (!inside(o + a) || !inside(o + b)) {
    ok = false;
  } else if (cdat[o + a][0] == cdat[o + b][0]) {
    ok = fptry([&] { return cval[o + b] * v / cval[o + a]; }, r);
  } else {
    const int gb = cdat[o + b][0], ga = cdat[o + a][0];
    ok = inside(gb) && inside(ga);
    if (ok)
      ok = fptry([&] {
        double t = cval[o + b] * v;
        t = cval[gb] * t;
        t = t / cval[ga];
        return t / cval[o + a];
      }, r);
  }
  // A factor conversion of a non-zero value that comes out zero or
  // subnormal has underflowed: like an overflow, it is no answer.  (A
  // temperature may rightly come out zero.)
  if (ok && section != TEMPCAT && v != 0 && std::fpclassify(r) != FP_NORMAL) ok = false;
  if (!ok) {
    // fptry has counted an arithmetic failure; an underflow or a reference
    // outside the table is counted here, so the row shows the same
    // "MATH LIMIT!".
    if (!badmath) catcher();
    r = 0.0;
  }
  *out = r;
}

namespace {
std::string printed(const char* fmt, double value) {
  int n = std::snprintf(nullptr, 0, fmt, value);
  if (n <= 0) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), fmt, value);
  s.resize(static_cast<std::size_t>(n));
  return s;
}
}  // namespace

std::string cnvnum(double value, bool fourplaces) {
  // Four decimals only where they fit the field; a cut "%.4f" of 1e20
  // would read as another number.
  if (fourplaces) {
    std::string s = printed("%.4f", value);
    if (s.size() <= CNVNUM_FIELD) return s;
  }
  return printed(value > 1e7 || value < 1e-5 ? "%10.5g" : "%12f", value);
}

}  // namespace clc
