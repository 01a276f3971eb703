// Finding the preview text file.
#include "preview/textfile.h"

#include "platform/platform.h"

std::string pvfind() {
  std::string found = platform::find_on_path(PV_FILE_NAME);
  if (!found.empty()) return found;
  return platform::find_beside_program(PV_FILE_NAME);
}
