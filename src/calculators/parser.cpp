// The formula parser: weighs a chemical formula, with its groups, counts and
// hydrate parts, against the atomic weight table.
#include "calculators/parser.h"

#include <cstring>

#include "calculators/decimal.h"
#include "calculators/weights.h"

namespace clc {

namespace {
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool countchar(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool bracket(char c) { return c == '(' || c == ')' || c == '[' || c == ']'; }

int lookup(const char* sym) {
  for (int i = 1; i < NEL; ++i)
    if (std::strcmp(el[i]->sym, sym) == 0) return i;
  return 0;
}

// Notes an error; the first one is told in info.
void noteerror(int& errors, parseinfo* info, perr kind, std::size_t pos) {
  if (errors == 0 && info) {
    info->first = kind;
    info->firstpos = pos;
  }
  ++errors;
}

// Each sum is computed in double and rounded to a float when stored.
void addto(float& sum, double term) { sum = static_cast<float>(static_cast<double>(sum) + term); }

// Adds the atoms of a closed group, times its count.
void tally(atomcounts& to, const atomcounts& group, double times) {
  for (int k = 1; k < NEL; ++k) to[k] += times * group[k];
}

// The state of weighing one part of a formula, read a character at a time.
// A token is an element symbol and its count; a capital letter, a bracket
// or the end of the part completes the token before it.
struct partreader {
  int& errors;
  parseinfo* info;
  atomcounts* atoms;  // the part's atoms, when counted

  // Sums: total, parenthesis group, square-bracket group; bracket states
  // p and q (0 none, 1 open, 2 closed and waiting for its count).
  float total = 0, psum = 0, bsum = 0;
  int p = 0, q = 0;
  char sym[4] = {};
  int symfill = 0;  // letters in sym
  int symlen = 0;   // letters the next lower-case letter may follow
  char num[11] = {};
  int numlen = 0;
  std::size_t symstart = 0, numstart = 0;
  // Atoms of the open groups, when counted.
  atomcounts gp{}, gb{};

  void fail(perr kind, std::size_t pos) { noteerror(errors, info, kind, pos); }

  // The count of the token: none written means one; a count written that
  // reads as zero (0, 00, .0, 0., a lone point) is an error.
  float count() {
    float cnt = numlen > 0 ? static_cast<float>(leadnum(num)) : 0.0f;
    if (cnt == 0) {
      if (numlen > 0)
        fail(perr::zerocount, numstart);
      else
        cnt = 1;
    }
    return cnt;
  }

  // An atom of element e, cnt times, in the innermost open group.
  void addatom(int e, float cnt) {
    const double w = el[e]->wt;
    if (p == 0) {
      addto(q == 0 ? total : bsum, w * cnt);
      if (atoms && e) (q == 0 ? *atoms : gb)[e] += cnt;
    } else {
      addto(psum, w * cnt);
      if (atoms && e) gp[e] += cnt;
    }
  }

  // A closed parenthesis group, cnt times, in what surrounds it.
  void closeround(float cnt) {
    addto(q == 0 ? total : bsum, static_cast<double>(cnt) * psum);
    psum = 0;
    p = 0;
    if (atoms) tally(q == 0 ? *atoms : gb, gp, cnt), gp.fill(0);
  }

  // A closed square-bracket group, cnt times, in the total.
  void closesquare(float cnt) {
    addto(total, static_cast<double>(cnt) * bsum);
    q = 0;
    bsum = 0;
    if (atoms) tally(*atoms, gb, cnt), gb.fill(0);
  }

  // Completes the token before the delimiter at i.
  void complete(std::size_t i) {
    int e = 0;
    if (symfill > 0) {
      e = lookup(sym);
      if (e == 0) fail(perr::symbol, symstart);
    }
    const float cnt = count();
    if (q == 2) {
      if (p == 0)
        closesquare(cnt);
      else
        fail(perr::bracket, i);
    } else if (p == 2) {
      closeround(cnt);
    } else {
      addatom(e, cnt);
    }
  }

  // Starts the token at the delimiter c at i: a capital opens a symbol.
  void begin(char c, std::size_t i) {
    symfill = 0;
    std::memset(sym, 0, sizeof sym);
    numlen = 0;
    std::memset(num, 0, sizeof num);
    if (upper(c)) {
      sym[0] = c;
      symfill = symlen = 1;
      symstart = i;
    } else {
      symlen = 0;
    }
  }

  // A lower-case letter continues the symbol, to at most three letters.
  void readletter(char c, std::size_t i) {
    if (symlen == 0 || symlen > 2)
      fail(perr::lowercase, i);
    else if (numlen == 0)
      sym[symfill++] = c, ++symlen;
  }

  // Digits and points make the count, of which ten characters are kept.
  void readcount(char c, std::size_t i) {
    if (numlen == 0) numstart = i;
    if (numlen < 10) num[numlen++] = c;
  }

  // A bracket opens or closes its group where that may stand.
  void readbracket(char c, std::size_t i) {
    switch (c) {
      case '(':
        if (p == 0 && q <= 1) p = 1; else fail(perr::bracket, i);
        break;
      case ')':
        if (p == 1) p = 2; else fail(perr::bracket, i);
        break;
      case '[':
        if (q == 0 && p == 0) q = 1; else fail(perr::bracket, i);
        break;
      case ']':
        if (q == 1 && p == 0) q = 2; else fail(perr::bracket, i);
        break;
      default:
        break;
    }
  }
};

// Weighs one part of a formula (no hydrate points), text[from, n); error
// positions count from the start of text.  atoms, when given, gets the
// atoms of the part.
float weighpart(std::string_view text, std::size_t from, std::size_t n, int& errors, parseinfo* info,
                atomcounts* atoms) {
  partreader r{errors, info, atoms};
  for (std::size_t i = from; i <= n; ++i) {
    const char c = i < n ? text[i] : '\0';
    if (upper(c) || bracket(c) || c == '\0') {
      r.complete(i);
      if (c == '\0') break;
      r.begin(c, i);
    } else if (lower(c)) {
      r.readletter(c, i);
    } else {
      r.symlen = 0;
    }
    if (countchar(c)) r.readcount(c, i);
    r.readbracket(c, i);
  }
  if (r.p != 0 || r.q != 0) r.fail(perr::open, n);
  return r.total;
}
}  // namespace

float parse(std::string_view compound, parseinfo* info, atomcounts* atoms) {
  std::size_t n = compound.size();
  if (n > COMPOUNDSIZE - 1) n = COMPOUNDSIZE - 1;
  if (const void* z = std::memchr(compound.data(), 0, n))
    n = static_cast<std::size_t>(static_cast<const char*>(z) - compound.data());
  if (atoms) atoms->fill(0);

  int errors = 0;
  auto fail = [&](perr kind, std::size_t pos) { noteerror(errors, info, kind, pos); };
  // A hydrate point stands only between two parts, outside any bracket.
  int depth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = compound[i];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (hydratepoint(c) && (depth > 0 || i == 0 || i + 1 == n || hydratepoint(compound[i + 1]))) {
      fail(perr::hydrate, i);
      break;
    }
  }

  float total = 0;
  atomcounts part{};
  for (std::size_t from = 0; errors == 0 && from <= n;) {
    std::size_t end = from;
    while (end < n && !hydratepoint(compound[end])) ++end;
    // A part after a hydrate point opens with its count: 5H2O.
    double times = 1;
    if (from > 0) {
      char num[11] = {};
      std::size_t k = from;
      for (int len = 0; k < end && countchar(compound[k]); ++k)
        if (len < 10) num[len++] = compound[k];
      if (k > from) {
        times = leadnum(num);
        if (times == 0) fail(perr::zerocount, from);
      }
      from = k;
      if (from >= end) {
        fail(perr::hydrate, from - 1);  // a count with nothing to count
        break;
      }
    }
    const float w = weighpart(compound, from, end, errors, info, atoms ? &part : nullptr);
    if (errors == 0) {
      total = static_cast<float>(static_cast<double>(total) + times * w);
      if (atoms)
        for (int k = 1; k < NEL; ++k) (*atoms)[k] += times * part[k];
    }
    part.fill(0);
    if (end >= n) break;
    from = end + 1;
  }

  if (info) info->errors = errors;
  if (errors && atoms) atoms->fill(0);
  return errors ? 0.0f : total;
}

fielderr fieldcheck(std::string_view text, std::size_t* pos) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    fielderr err = fielderr::none;
    if (i >= FIELDMAX) {
      err = fielderr::length;
    } else if (upper(c) || lower(c) || hydratepoint(c)) {
      run = 0;
    } else if (countchar(c)) {
      if (++run > DIGITRUN) err = fielderr::digits;
    } else if (!bracket(c)) {
      err = fielderr::character;
    }
    if (err != fielderr::none) {
      if (pos) *pos = i;
      return err;
    }
  }
  return fielderr::none;
}

}  // namespace clc
