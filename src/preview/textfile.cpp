// Finding the preview text file.
#include "preview/textfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/platform.h"

namespace {
// The directory of the running program, from /proc; empty if unknown.
std::string program_dir() {
  std::array<char, 4096> buf{};
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  std::string path(buf.data(), static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

std::string pvfind() {
  std::string found = platform::find_on_path(PV_FILE_NAME);
  if (!found.empty()) return found;
  std::string dir = program_dir();
  if (dir.empty()) return {};
  std::string beside = dir + "/" + PV_FILE_NAME;
  struct stat sb;
  if (::stat(beside.c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) return beside;
  return {};
}
