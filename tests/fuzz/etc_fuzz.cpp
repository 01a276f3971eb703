// libFuzzer target: random and mutated data-table files through the page
// list reader.  Seed it with the shipped tables, for example:
//   mkdir -p etc_corpus && cp bin/*.etc etc_corpus/
//   bin/etc_fuzz -max_len=65536 -max_total_time=60 etc_corpus
#include <cstdint>
#include <cstdio>

#include "elements/datatables.h"
#include "kit/console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    kit::use_null_console();
    return true;
  }();
  (void)ready;
  std::FILE* f = std::tmpfile();
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::rewind(f);
  readetc(f);
  std::fclose(f);
  return 0;
}
