// Operating-system services behind the programs' small utility calls.
#include "platform/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "kit/console.h"
#include "kit/keys.h"
#include "platform/dosstamp.h"

extern char** environ;

void kybdstuf(const char* text) {
  uint16_t words[64];
  int n = 0;
  for (const char* p = text; *p && n < 64; ++p) {
    uint16_t w = kit::char_word(static_cast<uint8_t>(*p));
    if (w == 0) w = static_cast<uint8_t>(*p);
    words[n++] = w;
  }
  kit::kbd_stuff(words, n);
}

void clearkbd() { kit::kbd_clear(); }

void shrtbeep() { kit::console().beep(); }

unsigned ticks() { return kit::console().ticks() & 0xFFFF; }

namespace {
int to_ms(int h, int m, int s, int hs) { return ((h * 60 + m) * 60 + s) * 1000 + hs * 10; }

// Today's date and time: VLM_NOW=YYYY-MM-DDTHH:MM fixes them.
std::tm now_tm() {
  std::tm t{};
  if (const char* fixed = std::getenv("VLM_NOW"); fixed && *fixed) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(fixed, "%d-%d-%dT%d:%d", &y, &mo, &d, &h, &mi) >= 3) {
      t.tm_year = y - 1900;
      t.tm_mon = mo - 1;
      t.tm_mday = d;
      t.tm_hour = h;
      t.tm_min = mi;
      return t;
    }
  }
  std::time_t now = std::time(nullptr);
  localtime_r(&now, &t);
  return t;
}

std::mt19937& rng() {
  static std::mt19937 g = [] {
    if (const char* s = std::getenv("VLM_SEED"); s && *s) return std::mt19937(static_cast<unsigned>(std::strtoul(s, nullptr, 10)));
    return std::mt19937(std::random_device{}());
  }();
  return g;
}
}  // namespace

void syspause(int hours, int minutes, int seconds, int hundredths) {
  kit::Console& c = kit::console();
  int ms = to_ms(hours, minutes, seconds, hundredths);
  if (c.scripted()) {
    c.sleep_ms(ms);
    return;
  }
  // A pause that no key ends: wait out the ticks.
  uint32_t want = static_cast<uint32_t>(ms * 182 / 10000);
  uint32_t start = c.ticks();
  while (c.ticks() - start < want) c.wait_tick();
}

void syspsany(int hours, int minutes, int seconds, int hundredths) {
  kit::Console& c = kit::console();
  if (kit::kbd_pending()) return;
  c.sleep_ms(to_ms(hours, minutes, seconds, hundredths));
}

void sysidate(int* year, int* month, int* day) {
  std::tm t = now_tm();
  if (year) *year = t.tm_year + 1900;
  if (month) *month = t.tm_mon + 1;
  if (day) *day = t.tm_mday;
}

void sysitime(int* hour, int* minute, int* second, int* hundredths) {
  std::tm t = now_tm();
  if (hour) *hour = t.tm_hour;
  if (minute) *minute = t.tm_min;
  if (second) *second = t.tm_sec;
  if (hundredths) *hundredths = 0;
}

int getdrive() { return 2; }  // C:; there are no diskette drives here

void vlm_srand(unsigned seed) { rng().seed(seed); }
int vlm_rand() { return static_cast<int>(rng()() % 32768u); }

namespace platform {

std::string find_on_path(const std::string& name, bool search_cwd_first) {
  auto is_file = [](const std::string& p) {
    struct stat sb;
    return ::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
  };
  if (name.find('/') != std::string::npos) return is_file(name) ? name : std::string();
  if (search_cwd_first && is_file(name)) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) return std::string(cwd) + "/" + name;
    return name;
  }
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string p = path;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = end > start ? p.substr(start, end - start) : std::string(".");
    std::string full = dir + "/" + name;
    if (is_file(full)) return full;
    start = end + 1;
  }
  return {};
}

std::string program_dir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string find_beside_program(const std::string& name) {
  std::string dir = program_dir();
  if (dir.empty()) return {};
  std::string full = dir + "/" + name;
  struct stat sb;
  return ::stat(full.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) ? full : std::string();
}

bool setstamp(const std::string& path, uint16_t dos_date, uint16_t dos_time) {
  return set_dos_stamp(path.c_str(), dos_date, dos_time);
}

int execute2(const std::string& program, const std::vector<std::string>& args, int* status) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  kit::Console& c = kit::console();
  bool scripted = c.scripted();
  // The child owns the terminal while it runs.
  if (!scripted) c.present(), c.shutdown();
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  int st = 0;
  if (rc == 0) {
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
  }
  if (!scripted) kit::set_console(nullptr);  // a fresh terminal console on next use
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return rc == 0 ? 0 : -1;
}

std::string printer_command() {
  const char* p = std::getenv("VLM_PRINTER");
  return p && *p ? p : "lp";
}

void exec_replace(const std::string& program) {
  std::string full = find_on_path(program, false);
  kit::Console& c = kit::console();
  c.present();
  c.shutdown();
  if (full.empty()) {
    std::fprintf(stderr, "%s: command not found\n", program.c_str());
    return;
  }
  char* argv[] = {const_cast<char*>(full.c_str()), nullptr};
  ::execv(full.c_str(), argv);
  std::fprintf(stderr, "%s: %s\n", full.c_str(), std::strerror(errno));
}
}  // namespace platform
