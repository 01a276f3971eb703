// Operating-system services behind the programs' small utility calls.
#include "platform/platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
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
#include <chrono>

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

std::string find_data(const std::string& name, std::vector<std::string>* looked) {
  auto is_file = [](const std::string& p) {
    struct stat sb;
    return ::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
  };
  auto tried = [&](const std::string& p) {
    if (looked) looked->push_back(p);
    return is_file(p);
  };
  if (const char* d = std::getenv("VLM_DATA"); d && *d) {
    std::string p = std::string(d) + "/" + name;
    if (tried(p)) return p;
  }
  char cwd[4096];
  const std::string here = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + name : name;
  if (looked) looked->push_back(here);
  if (is_file(name)) return here;
  if (const char* path = std::getenv("PATH")) {
    const std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
      size_t end = p.find(':', start);
      if (end == std::string::npos) end = p.size();
      const std::string dir = end > start ? p.substr(start, end - start) : std::string(".");
      const std::string full = dir + "/" + name;
      if (tried(full)) return full;
      start = end + 1;
    }
  }
  const std::string dir = program_dir();
  if (dir.empty()) return {};
  if (std::string p = dir + "/" + name; tried(p)) return p;
  const size_t slash = dir.rfind('/');
  const std::string prefix = slash == std::string::npos ? std::string() : dir.substr(0, slash);
  if (std::string p = prefix + "/share/velmoran/" + name; tried(p)) return p;
  return {};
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
    // A signal that ends this program meanwhile goes on to the child.
    kit::set_terminal_child(pid);
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    kit::set_terminal_child(0);
  }
  if (!scripted) kit::set_console(nullptr);  // a fresh terminal console on next use
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return rc == 0 ? 0 : -1;
}

std::string printer_command() {
  const char* p = std::getenv("VLM_PRINTER");
  return p && *p ? p : "lp";
}

void lock_file(std::FILE* f, bool exclusive) {
  if (!f) return;
  // Where the file system has no locks the write goes on without.
  while (::flock(::fileno(f), exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
  }
}

int printer_timeout_ms() {
  const char* t = std::getenv("VLM_PRINTER_TIMEOUT");
  double s = t && *t ? std::strtod(t, nullptr) : 60.0;
  if (!(s > 0) || s > 86400) s = 60.0;
  return static_cast<int>(s * 1000);
}

bool can_run(const std::string& program) {
  std::string full = program.find('/') != std::string::npos ? program : find_on_path(program, false);
  return !full.empty() && ::access(full.c_str(), X_OK) == 0;
}

namespace {
double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Stops a print command: TERM, then KILL when it has not ended in a second.
void stop_command(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 20; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::poll(nullptr, 0, 50);
  }
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Starts the print command with the read end of a new pipe as its input
// and its output thrown away.  False when either cannot be made.
bool start_command(const std::vector<std::string>& words, int (&fds)[2], pid_t& pid) {
  std::vector<char*> argv;
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  return true;
}

// A print job under way: how much of the text went out and how it ended.
struct PrintJob {
  pid_t pid = 0;
  int in = -1;  // the pipe's write end, -1 once closed
  size_t done = 0;
  int status = 0;
  bool ended = false;  // the command ended by itself
  PrintResult stopped = PrintResult::Printed;
  std::vector<uint16_t> typed;  // keys read meanwhile, put back afterwards
};

// Writes as much of the rest of the text as the pipe takes now, waiting
// at most 50 ms for room.
void feed(PrintJob& job, const std::string& text) {
  pollfd p{job.in, POLLOUT, 0};
  int r = ::poll(&p, job.in >= 0 ? 1 : 0, 50);
  if (r > 0 && (p.revents & POLLOUT)) {
    ssize_t n = ::write(job.in, text.data() + job.done, std::min<size_t>(text.size() - job.done, 4096));
    if (n > 0) job.done += static_cast<size_t>(n);
  }
}

// Esc at the terminal stops the job; other keys wait their turn.  True
// on Esc.
bool esc_typed(kit::Console& c, PrintJob& job) {
  if (!c.key_waiting()) return false;
  int k = c.read_key(200);
  if (k >= 0 && (k & 0xFF) == 27) return true;
  if (k >= 0) job.typed.push_back(static_cast<uint16_t>(k));
  return false;
}

// Feeds the text until the command ends, the time is up or Esc is typed.
void run_job(PrintJob& job, const std::string& text, int timeout_ms) {
  kit::Console& c = kit::console();
  const bool keys = !c.scripted();
  const double deadline = seconds_now() + timeout_ms / 1000.0;
  for (;;) {
    if (job.in >= 0 && job.done == text.size()) {
      ::close(job.in);
      job.in = -1;
    }
    if (::waitpid(job.pid, &job.status, WNOHANG) == job.pid) {
      job.ended = true;
      return;
    }
    if (seconds_now() >= deadline) {
      job.stopped = PrintResult::TimedOut;
      return;
    }
    feed(job, text);
    if (keys && esc_typed(c, job)) {
      job.stopped = PrintResult::Cancelled;
      return;
    }
  }
}
}  // namespace

PrintResult print_job(const std::vector<std::string>& words, const std::string& text, int timeout_ms) {
  if (words.empty()) return PrintResult::Failed;
  int fds[2];
  PrintJob job;
  if (!start_command(words, fds, job.pid)) return PrintResult::Failed;
  // The read end stays open here too: the writes never meet a broken pipe,
  // and what the command left unread can be counted when it has ended.
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  job.in = fds[1];
  run_job(job, text, timeout_ms);
  if (job.in >= 0) ::close(job.in);
  int unread = 0;
  if (job.ended) ::ioctl(fds[0], FIONREAD, &unread);
  ::close(fds[0]);
  if (!job.ended) stop_command(job.pid);
  if (!job.typed.empty()) kit::kbd_stuff(job.typed.data(), static_cast<int>(job.typed.size()));
  if (!job.ended) return job.stopped;
  const int st = job.status;
  bool ok = job.done == text.size() && unread == 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  return ok ? PrintResult::Printed : PrintResult::Failed;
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
