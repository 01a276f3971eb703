// Chemical equations: reading the species, the exact balance in checked
// fractions, and the amounts, limiting reactant and yields that go with it.
#include "calculators/reaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "calculators/decimal.h"
#include "calculators/parser.h"
#include "calculators/weights.h"

namespace clc {

namespace {

// ---- checked fractions -------------------------------------------------

using i128 = __int128;
constexpr i128 I64MAX = INT64_MAX;

struct frac {
  int64_t n = 0, d = 1;
  bool zero() const { return n == 0; }
};

i128 gcd128(i128 a, i128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const i128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Fraction arithmetic that notes, rather than wraps, a result beyond 64 bits.
// Every operand stays within (-2^63, 2^63), so products and sums of two
// products fit in 128 bits.
struct arith {
  bool overflow = false;

  frac make(i128 n, i128 d) {
    if (d < 0) n = -n, d = -d;
    const i128 g = gcd128(n, d);
    if (g > 1) n /= g, d /= g;
    if (n == 0) d = 1;
    if (n > I64MAX || n < -I64MAX || d > I64MAX) {
      overflow = true;
      return {};
    }
    return {static_cast<int64_t>(n), static_cast<int64_t>(d)};
  }
  frac add(frac a, frac b) { return make(i128(a.n) * b.d + i128(b.n) * a.d, i128(a.d) * b.d); }
  frac sub(frac a, frac b) { return make(i128(a.n) * b.d - i128(b.n) * a.d, i128(a.d) * b.d); }
  frac mul(frac a, frac b) { return make(i128(a.n) * b.n, i128(a.d) * b.d); }
  frac div(frac a, frac b) { return make(i128(a.n) * b.d, i128(a.d) * b.n); }  // b not zero
};

// ---- text helpers ------------------------------------------------------

bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool countchar(char c) { return digit(c) || c == '.'; }
bool space(char c) { return c == ' ' || c == '\t'; }
bool formulachar(char c) {
  return upper(c) || lower(c) || countchar(c) || c == '(' || c == ')' || c == '[' || c == ']';
}

constexpr std::string_view MIDDOT = "\xC2\xB7";  // "·" in UTF-8
constexpr std::string_view RIGHTARROW = "\xE2\x86\x92";  // "→" in UTF-8

// Character position (from 1) of byte offset at in text, counting a UTF-8
// sequence as one character.
std::size_t charpos(std::string_view text, std::size_t at) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string shownchar(std::string_view text, std::size_t at) {
  const unsigned char u = static_cast<unsigned char>(text[at]);
  if (u >= 32 && u < 127) return quoted(text.substr(at, 1));
  if (u >= 0xC0) {  // a whole UTF-8 sequence
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return quoted(text.substr(at, end - at));
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

// The leading decimal of a count as the formula parser reads it (at most ten
// characters, up to a second point) as a fraction; 1 when there is none.
frac countvalue(std::string_view f, std::size_t* i, arith& a) {
  std::string digits;
  while (*i < f.size() && countchar(f[*i])) digits += f[(*i)++];
  if (digits.empty()) return {1, 1};
  if (digits.size() > 10) digits.resize(10);
  int64_t n = 0, d = 1;
  bool point = false;
  for (char c : digits) {
    if (c == '.') {
      if (point) break;
      point = true;
      continue;
    }
    n = n * 10 + (c - '0');
    if (point) d *= 10;
  }
  return a.make(n, d);
}

int lookup(std::string_view sym) {
  for (int i = 1; i < NEL; ++i)
    if (sym == el[i]->sym) return i;
  return 0;
}

using atommap = std::map<int, frac>;

void addto(atommap& to, const atommap& from, frac times, arith& a) {
  for (const auto& [e, c] : from) {
    frac& slot = to.try_emplace(e, frac{}).first->second;
    slot = a.add(slot, a.mul(c, times));
  }
}

// Atom counts of a formula the parser has accepted: counts after a symbol
// or a closing bracket multiply it; a number anywhere else adds nothing,
// as in the weight.
atommap countatoms(std::string_view f, arith& a) {
  std::vector<atommap> levels(1);
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (upper(c)) {
      std::size_t end = i + 1;
      while (end < f.size() && end < i + 3 && lower(f[end])) ++end;
      const int e = lookup(f.substr(i, end - i));
      i = end;
      const frac k = countvalue(f, &i, a);
      atommap one{{e, frac{1, 1}}};
      addto(levels.back(), one, k, a);
    } else if (c == '(' || c == '[') {
      levels.emplace_back();
      ++i;
    } else if ((c == ')' || c == ']') && levels.size() > 1) {
      atommap group = std::move(levels.back());
      levels.pop_back();
      ++i;
      const frac k = countvalue(f, &i, a);
      addto(levels.back(), group, k, a);
    } else {
      ++i;  // a number that multiplies nothing
    }
  }
  return levels.front();
}

// Why the formula parser refuses f, or empty when it takes it.
std::string formulaproblem(std::string_view f, std::size_t* at, float* weight) {
  std::size_t pos = 0;
  switch (fieldcheck(f, &pos)) {
    case fielderr::character:
      *at = pos;
      return "the character " + shownchar(f, pos) + " cannot stand in a formula";
    case fielderr::length:
      *at = 0;
      return "a formula is longer than " + std::to_string(FIELDMAX) + " characters";
    case fielderr::digits:
      *at = pos;
      return "more than " + std::to_string(DIGITRUN) + " digits or points in a row";
    case fielderr::none:
      break;
  }
  parseinfo info;
  *weight = parse(f, &info);
  *at = info.firstpos;
  switch (info.first) {
    case perr::symbol: {
      std::size_t end = info.firstpos + 1;
      while (end < f.size() && end < info.firstpos + 3 && lower(f[end])) ++end;
      return "no element has the symbol " + quoted(f.substr(info.firstpos, end - info.firstpos));
    }
    case perr::lowercase:
      return "the lower-case letter " + shownchar(f, info.firstpos) + " does not continue an element symbol";
    case perr::zerocount:
      return "a count is zero";
    case perr::bracket:
      return "the bracket " + shownchar(f, info.firstpos) + " cannot stand there";
    case perr::open:
      return "a bracket is left open";
    case perr::hydrate:
      return "a hydrate point cannot stand there";
    case perr::none:
      break;
  }
  *at = 0;
  if (*weight == 0) return "it holds no element";
  return {};
}

// ---- reading ---------------------------------------------------------

struct reader {
  std::string_view text;
  std::size_t i = 0;
  std::string why;
  arith a;

  bool fail(std::size_t at, const std::string& what) {
    why = what + " at position " + std::to_string(charpos(text, at));
    return false;
  }
  void skipspace() {
    while (i < text.size() && space(text[i])) ++i;
  }
  bool at(std::string_view s) const { return text.substr(i, s.size()) == s; }
  // Length of the arrow at the reading position, 0 when there is none.
  std::size_t arrowhere() const {
    if (at("->")) return 2;
    if (at("=")) return 1;
    if (at(RIGHTARROW)) return RIGHTARROW.size();
    return 0;
  }
  bool separator() const { return i >= text.size() || space(text[i]) || text[i] == '+' || arrowhere() > 0; }

  // One part of a species (between hydrate dots): its number, formula and
  // atoms added to s.
  bool part(species& s, std::size_t start, std::size_t end, bool first, atommap& atoms) {
    std::size_t j = start;
    frac times{1, 1};
    if (!first) {
      std::size_t k = j;
      if (k < end && countchar(text[k])) {
        times = countvalue(text.substr(0, end), &k, a);
        if (times.zero()) return fail(j, "the number before a part of a hydrate is zero");
        j = k;
      }
    }
    const std::string_view f = text.substr(j, end - j);
    if (f.empty()) return fail(j, "a part of " + quoted(s.text) + " is missing");
    std::size_t where = 0;
    float weight = 0;
    const std::string problem = formulaproblem(f, &where, &weight);
    if (!problem.empty()) {
      why = quoted(s.text) + " at position " + std::to_string(s.pos) + ": " + problem;
      if (where > 0) why += " (position " + std::to_string(charpos(text, j + where)) + ")";
      return false;
    }
    addto(atoms, countatoms(f, a), times, a);
    s.molwt += static_cast<double>(weight) * static_cast<double>(times.n) / static_cast<double>(times.d);
    return true;
  }

  // A hydrate separator: its byte offset and length.
  struct cut {
    std::size_t at, len;
  };

  // Reads formula characters and hydrate separators from the reading
  // position; cuts gets the separators.
  void scanformula(std::vector<cut>& cuts) {
    while (i < text.size()) {
      const char c = text[i];
      if (formulachar(c)) {
        ++i;
      } else if (c == '*' || c == HYDRATE_DOT) {  // the dot as the formula field holds it
        cuts.push_back({i, 1}), ++i;
      } else if (at(MIDDOT)) {
        cuts.push_back({i, MIDDOT.size()}), i += MIDDOT.size();
      } else {
        break;
      }
    }
  }

  // The charge after the caret at the reading position: ^3+, ^-.
  bool charge(species& s) {
    const std::size_t caret = i++;
    std::size_t k = i;
    while (k < text.size() && digit(text[k]) && k - i < 3) ++k;
    long mag = 1;
    if (k > i) mag = std::strtol(std::string(text.substr(i, k - i)).c_str(), nullptr, 10);
    if (k >= text.size() || (text[k] != '+' && text[k] != '-'))
      return fail(caret, "a charge is written as ^ with a number and + or -, as in Fe^3+ or SO4^2-,");
    if (mag == 0) return fail(caret, "a charge of zero is not written");
    s.charge = text[k] == '+' ? mag : -mag;
    i = k + 1;
    return true;
  }

  // Why a term that starts at termstart, its formula at start, holds no
  // species.
  bool nospecies(std::size_t termstart, std::size_t start) {
    if (start < text.size() && text[start] == '^') return fail(start, "a charge stands without a species");
    if (termstart < start) return fail(termstart, "a number stands without a species");
    if (i < text.size() && !separator())
      return fail(i, "the character " + shownchar(text, i) + " cannot stand in an equation");
    std::string hint;
    if (i < text.size() && text[i] == '+') hint = " (a charge is written after a caret: Fe^3+)";
    fail(start, "a species is missing");
    why += hint;
    return false;
  }

  // The atoms and weight of s from its parts, text[start, end) cut at cuts.
  bool atomsof(species& s, std::size_t start, std::size_t end, const std::vector<cut>& cuts) {
    atommap atoms;
    std::size_t from = start;
    for (std::size_t c = 0; c <= cuts.size(); ++c) {
      const std::size_t to = c < cuts.size() ? cuts[c].at : end;
      if (!part(s, from, to, c == 0, atoms)) return false;
      if (c < cuts.size()) from = cuts[c].at + cuts[c].len;
    }
    for (const auto& [e, k] : atoms)
      if (!k.zero()) s.count.push_back({e, k.n, k.d});
    return true;
  }

  bool term(std::vector<species>& out, bool product) {
    skipspace();
    const std::size_t termstart = i;
    // A coefficient already written is skipped; the balance finds its own.
    while (i < text.size() && countchar(text[i])) ++i;
    if (i > termstart) skipspace();
    const std::size_t start = i;
    std::vector<cut> cuts;
    scanformula(cuts);
    const std::size_t formulaend = i;
    species s;
    s.product = product;
    s.pos = charpos(text, start);
    if (i < text.size() && text[i] == '^' && !charge(s)) return false;
    s.text = std::string(text.substr(start, i - start));
    if (start == formulaend) return nospecies(termstart, start);
    if (!separator()) {
      if (s.charge != 0 && digit(text[i])) return fail(i, "the number of a charge stands before its sign, as in Fe^3+,");
      if (s.charge != 0) return fail(i, "a charge ends its species: nothing may follow it");
      return fail(i, "the character " + shownchar(text, i) + " cannot stand in an equation");
    }
    if (s.text == "e^-")
      s.electron = true;
    else if (!atomsof(s, start, formulaend, cuts))
      return false;
    if (a.overflow) return fail(start, "the atom counts of " + quoted(s.text) + " are too large");
    out.push_back(std::move(s));
    return true;
  }

  bool side(std::vector<species>& out, bool product) {
    for (;;) {
      if (!term(out, product)) return false;
      if (out.size() > MAXSPECIES) {
        // pos already counts characters, not bytes.
        why = "more than " + std::to_string(MAXSPECIES) + " species at position " + std::to_string(out.back().pos);
        return false;
      }
      skipspace();
      if (i < text.size() && text[i] == '+') {
        ++i;
        continue;
      }
      return true;
    }
  }
};

std::string elname(int e) { return el[e]->sym; }

// Reads the species of text into r->sp, and its arrow.
bool readequation(std::string_view text, reaction* r, std::string* why) {
  while (!text.empty() && (space(text.back()) || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  if (text.size() > EQUATIONMAX) {
    *why = "the equation is longer than " + std::to_string(EQUATIONMAX) + " characters";
    return false;
  }
  reader rd;
  rd.text = text;
  rd.skipspace();
  if (rd.i >= text.size()) {
    *why = "the equation is empty";
    return false;
  }
  if (!isequation(text)) {
    *why = "no arrow: write -> or = between the two sides";
    return false;
  }
  if (!rd.side(r->sp, false)) {
    *why = rd.why;
    return false;
  }
  rd.skipspace();
  const std::size_t arrow = rd.arrowhere();
  if (arrow == 0) {
    *why = "expected + or an arrow at position " + std::to_string(charpos(text, rd.i));
    return false;
  }
  r->arrow = std::string(text.substr(rd.i, arrow));
  rd.i += arrow;
  if (!rd.side(r->sp, true)) {
    *why = rd.why;
    return false;
  }
  rd.skipspace();
  if (rd.i < text.size()) {
    if (rd.arrowhere())
      *why = "a second arrow at position " + std::to_string(charpos(text, rd.i));
    else
      *why = "expected + at position " + std::to_string(charpos(text, rd.i));
    return false;
  }
  return true;
}

// The elements of the equation in table order; *charged tells whether any
// species has a charge.
std::vector<int> elementsof(const reaction& r, bool* charged) {
  std::vector<int> elements;
  *charged = false;
  for (const species& s : r.sp) {
    for (const auto& c : s.count)
      if (std::find(elements.begin(), elements.end(), c.element) == elements.end()) elements.push_back(c.element);
    *charged = *charged || s.charge != 0 || s.electron;
  }
  std::sort(elements.begin(), elements.end());
  return elements;
}

// An element on one side only can never balance.
bool bothsides(const reaction& r, const std::vector<int>& elements, std::string* why) {
  for (int e : elements) {
    bool inleft = false, inright = false;
    for (const species& s : r.sp)
      for (const auto& c : s.count)
        if (c.element == e) (s.product ? inright : inleft) = true;
    if (inleft != inright) {
      *why = "cannot be balanced: " + elname(e) + " appears on the " + (inleft ? "left" : "right") +
             " side only";
      return false;
    }
  }
  return true;
}

using matrix = std::vector<std::vector<frac>>;

// The balance matrix: one row an element (and one for the charge), one
// column a species; products count negative.
matrix balancematrix(const reaction& r, const std::vector<int>& elements, bool charged) {
  const std::size_t n = r.sp.size();
  matrix m;
  for (int e : elements) {
    std::vector<frac> row(n);
    for (std::size_t j = 0; j < n; ++j)
      for (const auto& c : r.sp[j].count)
        if (c.element == e) row[j] = r.sp[j].product ? frac{-c.num, c.den} : frac{c.num, c.den};
    m.push_back(std::move(row));
  }
  if (charged) {
    std::vector<frac> row(n);
    for (std::size_t j = 0; j < n; ++j) {
      const long q = r.sp[j].electron ? -1 : r.sp[j].charge;
      row[j] = frac{r.sp[j].product ? -q : q, 1};
    }
    m.push_back(std::move(row));
  }
  return m;
}

// Brings m (n columns) to reduced row echelon form; pivotcol gets the
// column of each row's leading one.  Stops at an overflow, noted in a.
void rowreduce(matrix& m, std::size_t n, std::vector<int>& pivotcol, arith& a) {
  std::size_t rank = 0;
  for (std::size_t col = 0; col < n && rank < m.size(); ++col) {
    std::size_t p = rank;
    while (p < m.size() && m[p][col].zero()) ++p;
    if (p == m.size()) continue;
    std::swap(m[p], m[rank]);
    const frac lead = m[rank][col];
    for (frac& x : m[rank]) x = a.div(x, lead);
    for (std::size_t k = 0; k < m.size(); ++k) {
      if (k == rank || m[k][col].zero()) continue;
      const frac f = m[k][col];
      for (std::size_t j = 0; j < n; ++j) m[k][j] = a.sub(m[k][j], a.mul(f, m[rank][j]));
    }
    if (a.overflow) break;
    pivotcol.push_back(static_cast<int>(col));
    ++rank;
  }
}

// The null vector of the reduced m, which has one free column: that column
// is 1; each pivot column follows from its row.
std::vector<frac> nullvector(const matrix& m, const std::vector<int>& pivotcol, std::size_t n, arith& a) {
  std::vector<bool> ispivot(n);
  for (int c : pivotcol) ispivot[static_cast<std::size_t>(c)] = true;
  std::size_t freecol = 0;
  while (ispivot[freecol]) ++freecol;
  std::vector<frac> v(n);
  v[freecol] = {1, 1};
  for (std::size_t k = 0; k < pivotcol.size(); ++k)
    v[static_cast<std::size_t>(pivotcol[k])] = a.make(-i128(m[k][freecol].n), m[k][freecol].d);
  return v;
}

// Whole numbers from v: times the common denominator, divided by the
// common factor.  False when they do not fit in 64 bits (or a has already
// overflowed).
bool wholenumbers(const std::vector<frac>& v, arith& a, std::vector<int64_t>* coef) {
  const std::size_t n = v.size();
  i128 l = 1;
  for (const frac& x : v) {
    l = l / gcd128(l, x.d) * x.d;
    if (l > I64MAX) a.overflow = true;
    if (a.overflow) break;
  }
  coef->assign(n, 0);
  i128 g = 0;
  if (!a.overflow) {
    for (std::size_t j = 0; j < n; ++j) {
      const i128 c = i128(v[j].n) * (l / v[j].d);
      if (c > I64MAX || c < -I64MAX) {
        a.overflow = true;
        break;
      }
      (*coef)[j] = static_cast<int64_t>(c);
      g = gcd128(g, c);
    }
  }
  if (a.overflow) return false;
  for (int64_t& c : *coef) c = static_cast<int64_t>(c / g);
  return true;
}

// The sign that makes most coefficients positive; then every species must
// take part, on the side it is written on.
bool signsagree(const reaction& r, std::vector<int64_t>& coef, std::string* why) {
  const std::size_t n = coef.size();
  int positive = 0;
  for (int64_t c : coef) positive += c > 0;
  if (positive * 2 < static_cast<int>(n))
    for (int64_t& c : coef) c = -c;
  for (std::size_t j = 0; j < n; ++j) {
    if (coef[j] == 0) {
      *why = "cannot be balanced: " + quoted(r.sp[j].text) + " would take no part (its coefficient is 0)";
      return false;
    }
  }
  for (std::size_t j = 0; j < n; ++j) {
    if (coef[j] < 0) {
      *why = "cannot be balanced as written: " + quoted(r.sp[j].text) + " belongs on the other side";
      return false;
    }
  }
  return true;
}

}  // namespace

bool isequation(std::string_view text) {
  return text.find("->") != std::string_view::npos || text.find('=') != std::string_view::npos ||
         text.find(RIGHTARROW) != std::string_view::npos;
}

bool balance(std::string_view text, reaction* r, std::string* why) {
  *r = reaction{};
  if (!readequation(text, r, why)) return false;
  bool charged = false;
  const std::vector<int> elements = elementsof(*r, &charged);
  if (!bothsides(*r, elements, why)) return false;
  const std::size_t n = r->sp.size();
  arith a;
  matrix m = balancematrix(*r, elements, charged);
  std::vector<int> pivotcol;
  rowreduce(m, n, pivotcol, a);
  if (a.overflow) {
    *why = "the numbers grow too large to balance this equation exactly";
    return false;
  }
  const std::size_t nullity = n - pivotcol.size();
  if (nullity == 0) {
    *why = charged ? "cannot be balanced: no coefficients make both the atoms and the charge agree"
                   : "cannot be balanced: no coefficients make every element agree";
    return false;
  }
  if (nullity > 1) {
    *why = "the balance is not unique: the equation mixes " + std::to_string(nullity) +
           " independent reactions; write each one on its own";
    return false;
  }
  const std::vector<frac> v = nullvector(m, pivotcol, n, a);
  std::vector<int64_t> coef;
  if (!wholenumbers(v, a, &coef)) {
    *why = "the coefficients are too large to work out exactly";
    return false;
  }
  if (!signsagree(*r, coef, why)) return false;
  r->coef = std::move(coef);
  return true;
}

std::string balanced(const reaction& r) {
  std::string out;
  bool wasproduct = false;
  for (std::size_t j = 0; j < r.sp.size(); ++j) {
    const species& s = r.sp[j];
    if (j > 0) out += s.product && !wasproduct ? " " + r.arrow + " " : " + ";
    wasproduct = s.product;
    if (j < r.coef.size() && r.coef[j] != 1) out += std::to_string(r.coef[j]) + " ";
    out += s.text;
  }
  return out;
}

namespace {

// A number above zero and its unit, without the spaces around the unit.
bool amountnumber(std::string_view s, double* x, std::string_view* unit) {
  const std::string t(s);
  std::size_t used = 0;
  *x = leadnum(t.c_str(), &used);
  std::string_view u = s.substr(used);
  while (!u.empty() && space(u.front())) u.remove_prefix(1);
  while (!u.empty() && space(u.back())) u.remove_suffix(1);
  *unit = u;
  return used > 0 && std::isfinite(*x) && *x > 0;
}

// A solution given as a volume and a molarity, rest split at comma:
// "25mL,0.1M".  text is the whole amount, for the messages.
bool readsolution(std::string_view text, std::string_view rest, std::size_t comma, given* g, std::string* why) {
  double vol = 0, conc = 0;
  std::string_view vunit, cunit;
  if (!amountnumber(rest.substr(0, comma), &vol, &vunit) || !amountnumber(rest.substr(comma + 1), &conc, &cunit)) {
    *why = quoted(text) + ": a solution is given as a volume and a molarity above zero, as in 25mL,0.1M";
    return false;
  }
  if (vunit == "mL" || vunit == "ml")
    g->litres = vol / 1000;
  else if (vunit == "L" || vunit == "l")
    g->litres = vol;
  else {
    *why = quoted(text) + ": the volume's unit is mL or L";
    return false;
  }
  if (cunit != "M" && cunit != "mol/L" && cunit != "mol/l") {
    *why = quoted(text) + ": the molarity's unit is M or mol/L";
    return false;
  }
  g->kind = given::solution;
  g->value = vol;
  g->molarity = conc;
  g->mol = g->litres * conc;
  return true;
}

// The species *j that given amount g names, and its moles from a mass.
bool placegiven(const reaction& r, given& g, const std::vector<amountrow>& rows, std::size_t* j, std::string* why) {
  const std::size_t n = r.sp.size();
  *j = 0;
  while (*j < n && r.sp[*j].text != g.name) ++*j;
  if (*j == n) {
    *why = quoted(g.name) + " is not a species of the equation";
    return false;
  }
  if (rows[*j].isgiven) {
    *why = quoted(g.name) + " is given twice";
    return false;
  }
  const double mw = r.sp[*j].molwt;
  const double grams = g.kind == given::g ? g.value : g.kind == given::mg ? g.value / 1000 : g.value * 1000;
  if (g.kind == given::g || g.kind == given::mg || g.kind == given::kg) {
    if (mw <= 0) {
      *why = quoted(g.name) + " has no molar mass: give it in mol or mmol";
      return false;
    }
    g.mol = grams / mw;
  }
  return true;
}

}  // namespace

bool readgiven(std::string_view text, given* g, std::string* why) {
  *g = given{};
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    *why = quoted(text) + " is not of the form SPECIES=AMOUNT (C3H8=10g)";
    return false;
  }
  g->name = std::string(text.substr(0, eq));
  while (!g->name.empty() && space(g->name.back())) g->name.pop_back();
  std::string_view rest = text.substr(eq + 1);
  const std::size_t comma = rest.find(',');
  if (comma != std::string_view::npos) return readsolution(text, rest, comma, g, why);
  double x = 0;
  std::string_view unit;
  if (!amountnumber(rest, &x, &unit)) {
    *why = quoted(text) + ": the amount is a number above zero and a unit (g, mg, kg, mol, mmol)";
    return false;
  }
  g->value = x;
  if (unit == "g")
    g->kind = given::g;
  else if (unit == "mg")
    g->kind = given::mg;
  else if (unit == "kg")
    g->kind = given::kg;
  else if (unit == "mol")
    g->kind = given::mol_, g->mol = x;
  else if (unit == "mmol")
    g->kind = given::mmol, g->mol = x / 1000;
  else {
    *why = quoted(text) + ": the unit " + quoted(unit) + " is not one of g, mg, kg, mol, mmol";
    return false;
  }
  return true;
}

bool amounts(const reaction& r, std::vector<given>& gv, std::vector<amountrow>* rows, std::string* why) {
  const std::size_t n = r.sp.size();
  rows->assign(n, amountrow{});
  if (r.coef.size() != n) {
    *why = "the equation is not balanced";
    return false;
  }
  std::vector<int> which(gv.size());
  bool reactants = false, products = false;
  for (std::size_t k = 0; k < gv.size(); ++k) {
    std::size_t j = 0;
    if (!placegiven(r, gv[k], *rows, &j, why)) return false;
    (*rows)[j].isgiven = true;
    which[k] = static_cast<int>(j);
    (r.sp[j].product ? products : reactants) = true;
  }
  if (gv.empty()) {
    *why = "no amount given";
    return false;
  }
  if (reactants && products) {
    *why = "give amounts of reactants, or of one product, not both";
    return false;
  }
  std::size_t productsgiven = 0;
  for (std::size_t k = 0; k < gv.size(); ++k) productsgiven += r.sp[static_cast<std::size_t>(which[k])].product;
  if (productsgiven > 1) {
    *why = "give the amount of one product only (the others follow from it)";
    return false;
  }
  // The extent of the reaction: the smallest that a given amount allows.
  double extent = 0;
  int limit = -1;
  for (std::size_t k = 0; k < gv.size(); ++k) {
    const std::size_t j = static_cast<std::size_t>(which[k]);
    const double x = gv[k].mol / static_cast<double>(r.coef[j]);
    if (limit < 0 || x < extent) extent = x, limit = static_cast<int>(j);
  }
  if (!std::isfinite(extent) || extent <= 0) {
    *why = "the amounts are out of range";
    return false;
  }
  for (std::size_t j = 0; j < n; ++j) {
    amountrow& row = (*rows)[j];
    row.mol = extent * static_cast<double>(r.coef[j]);
    row.grams = row.mol * r.sp[j].molwt;
  }
  if (reactants && gv.size() > 1) (*rows)[static_cast<std::size_t>(limit)].limiting = true;
  for (std::size_t k = 0; k < gv.size(); ++k) {
    const std::size_t j = static_cast<std::size_t>(which[k]);
    if (!r.sp[j].product) (*rows)[j].leftmol = std::max(0.0, gv[k].mol - (*rows)[j].mol);
  }
  return true;
}

}  // namespace clc
