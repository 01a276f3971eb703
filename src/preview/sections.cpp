// Indexing and reading the sections of the preview text file.
#include "preview/sections.h"

#include <algorithm>
#include <climits>

std::array<int32_t, PV_SECTIONS + 1> pvsect{};
std::array<char, PV_TEXT_SIZE> pvtext{};

int pvindex(FILE* f) {
  pvsect.fill(0);
  if (std::fseek(f, 0, SEEK_SET) != 0) return 0;
  int found = 0;
  int prev = EOF;
  int32_t pos = 0;
  for (int ch; (ch = std::getc(f)) != EOF && pos < INT32_MAX; ++pos) {
    if (pvmarker(ch) && found < PV_SECTIONS - 1) {
      ++found;
      pvsect[found] = prev == '@' ? pos - 1 : pos;
    }
    prev = ch;
  }
  for (int k = found + 1; k <= PV_SECTIONS; ++k) pvsect[k] = pos;
  return found;
}

size_t pvread(FILE* f, int k) {
  size_t n = 0;
  pvtext[0] = '\0';
  if (k < 0 || k >= PV_SECTIONS) return 0;
  int32_t start = pvsect[k], end = pvsect[k + 1];
  if (end <= start || std::fseek(f, start, SEEK_SET) != 0) return 0;
  bool cr = false;  // a carriage return is held back until the next byte
  for (int32_t pos = start; pos < end; ++pos) {
    int ch = std::getc(f);
    if (ch == EOF) break;
    if (cr && ch != '\n') {
      if (n + 1 >= PV_TEXT_SIZE) break;
      pvtext[n++] = '\r';
    }
    cr = ch == '\r';
    if (cr) continue;
    if (n + 1 >= PV_TEXT_SIZE) break;
    pvtext[n++] = static_cast<char>(ch);
  }
  if (cr && n + 1 < PV_TEXT_SIZE) pvtext[n++] = '\r';
  pvtext[n] = '\0';
  if (k == PV_SECTIONS - 1 && n > 0) pvtext[0] = ' ';
  return n;
}

PvLines pvsplit(std::string_view text) {
  PvLines out;
  text = text.substr(0, std::min(text.size(), PV_SCAN_LIMIT));
  size_t start = 0;
  while (start < text.size() && out.count < PV_MAX_LINES) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    out.line[out.count++] = text.substr(start, end - start);
    start = end + 1;
  }
  // The blank line that ends a section is not shown.
  if (out.count > 1 && out.line[out.count - 1].empty()) --out.count;
  return out;
}
