// Feeds arbitrary bytes to the formula parser and the field check.  The
// input is copied into a buffer of exactly its size, so any read past the
// end is caught by AddressSanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "calculators/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<char[]> buf(new char[size ? size : 1]);
  if (size) std::memcpy(buf.get(), data, size);
  const std::string_view text(buf.get(), size);

  clc::parseinfo info;
  const float w = clc::parse(text, &info);
  // A weight is finite and never negative; any error makes it 0.
  if (!std::isfinite(w) || w < 0) std::abort();
  if (info.errors > 0 && w != 0) std::abort();
  if (info.errors > 0 && info.firstpos > text.size()) std::abort();
  // The same text weighs the same without the error record.
  if (clc::parse(text) != w) std::abort();

  std::size_t pos = 0;
  if (clc::fieldcheck(text, &pos) != clc::fielderr::none && pos >= text.size()) std::abort();
  return 0;
}
