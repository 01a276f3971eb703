// libFuzzer target: random and mutated data files through the data file
// reader, the message boxes that read page 0, and the settings loader.
// Seed it with a built datafile.vlm, for example:
//   mkdir -p corpus && cp bin/datafile.vlm corpus/
//   bin/datafile_fuzz -max_len=16384 -max_total_time=60 corpus
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/console.h"
#include "kit/kit.h"
#include "shared/datafile.h"
#include "shared/message.h"
#include "shared/setup.h"
#include "shared/slots.h"

namespace {
// Every box that waits gets Esc.
int answer() { return 0x011B; }

// The file each input is written to, removed when the run ends.
const std::string& fuzz_file() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir && *dir ? dir : "/tmp") + "/datafile_fuzz." + std::to_string(::getpid()) + ".vlm";
    return p;
  }();
  return path;
}

void remove_fuzz_file() { std::remove(fuzz_file().c_str()); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    kit::use_null_console().on_empty = answer;
    fuzz_file();  // built first, so it outlives the removal at exit
    std::atexit(remove_fuzz_file);
    return true;
  }();
  (void)ready;
  std::FILE* f = std::fopen(fuzz_file().c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  setdatavlm(fuzz_file().c_str());

  kit::reset();
  mwn.fill(0);
  idex.fill(0);
  checkdata(1);
  wn_do(0, 20, 0, 1000, 0, 0, 80, 25);
  markit(0, 2);
  getindex();
  getscrn();
  size_t total = 0;
  for (int n = 0; n < NSCRLINES; ++n) total += std::strlen(scrline(n));
  for (int code : {1, 2, 3, 4, 5, 6, 7, 14}) message(code, code & 1);
  dosetup(1);
  setup[0] = data && size ? data[0] % 3 : 0;
  dosetup(2);
  childish(3);
  dosetup(0);
  wn_undo(0);
  return total > 1000000 ? 1 : 0;
}
