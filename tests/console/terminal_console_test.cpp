// The terminal console on a pseudo-terminal: one write per presented
// frame, no wake-ups while waiting for a key, keys typed at the size notice
// dropped, and terminals that cannot place the cursor refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "kit/console.h"
#include "kit/kit.h"

namespace {

int g_writes = 0;
ssize_t counting_write(int fd, const void* buf, size_t len) {
  ++g_writes;
  return ::write(fd, buf, len);
}

// A child process on a pseudo-terminal of rows x cols.  The child runs
// body with TERM set and ends with its result; the parent drains what the
// child writes to the terminal and can type and resize.
class PtyChild {
 public:
  PtyChild(int rows, int cols, const char* term, const std::function<int()>& body) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    int report[2];
    if (::pipe(report) != 0) return;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      ::close(report[0]);
      report_fd = report[1];
      setenv("TERM", term, 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("VLM_SCRIPT");
      unsetenv("VLM_SCRIPT_FD");
      unsetenv("NO_COLOR");
      kit::set_console(nullptr);
      _exit(body());
    }
    ::close(report[1]);
    report_ = report[0];
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PtyChild() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (report_ >= 0) ::close(report_);
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Reads the terminal's output for ms milliseconds.
  void drain(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0) return;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[4096];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) output.append(buf, static_cast<size_t>(n));
      else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void type(const std::string& s) { ASSERT_EQ(::write(master_, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  void resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Waits for the child (draining its output); its exit status, -1 when
  // it did not end within 5 s.
  int wait() {
    for (int i = 0; i < 100; ++i) {
      drain(50);
      int st = 0;
      if (::waitpid(pid_, &st, WNOHANG) == pid_) {
        done_ = true;
        drain(20);
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      }
    }
    return -1;
  }
  // What the child reported through report_fd.
  std::string report() {
    std::string r;
    char buf[256];
    ssize_t n;
    while ((n = ::read(report_, buf, sizeof buf)) > 0) r.append(buf, static_cast<size_t>(n));
    return r;
  }

  std::string output;
  static inline int report_fd = -1;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool done_ = false;
};

void say(const std::string& s) {
  ssize_t r = ::write(PtyChild::report_fd, s.data(), s.size());
  (void)r;
}

// In the child: the whole screen in one window with text on its top row,
// then one key; the key's character is the child's exit status.
int screen_then_key(const char* text) {
  kit::reset();
  wn_puts(wn_open(WN_NOFRAME, 0, 0, 80, 25, 0x1F, 0x1F), 0, 0, text);
  kit::console().present();
  int key = kit::console().read_key(-1);
  kit::console().shutdown();
  return key & 0xFF;
}

long voluntary_switches(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
  return -1;
}

TEST(TerminalConsole, EachPresentedFrameIsOneWrite) {
  PtyChild child(25, 80, "xterm-256color", [] {
    kit::set_terminal_writer(counting_write);
    kit::reset();
    wn_dmaflg = 1;
    WNDPTR table = wn_open(WN_FRAME_DOUBLE, 0, 0, 78, 23, 0x1E, 0x1F);
    for (int r = 0; r < 23; ++r) wn_puts(table, r, 0, "Rows of text in many colours, changed everywhere at once on the first frame.");
    kit::present_now();
    int first = g_writes;
    wn_locate(table, 5, 5);  // a cursor move
    wn_putsa(table, 5, 5, "XX", 0x4F);
    kit::present_now();
    int move = g_writes - first;
    WNDPTR info = wn_open(WN_FRAME_SINGLE, 3, 10, 50, 15, 0x70, 0x71);
    wn_puts(info, 2, 2, "an information window");
    kit::present_now();
    int before_close = g_writes;
    wn_close(info);
    kit::present_now();
    int close = g_writes - before_close;
    kit::present_now();
    int idle = g_writes - before_close - close;
    say(std::to_string(first) + " " + std::to_string(move) + " " + std::to_string(close) + " " +
        std::to_string(idle));
    kit::console().shutdown();
    return 0;
  });
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.report(), "1 1 1 0") << "writes for the first frame, a change, closing a window, no change";
}

TEST(TerminalConsole, WaitingForAKeyDoesNotWakeUp) {
  PtyChild child(25, 80, "xterm-256color", [] {
    kit::console().present();
    int key = kit::console().read_key(-1);
    say(std::to_string(key & 0xFF));
    kit::console().shutdown();
    return 0;
  });
  ASSERT_TRUE(child.started());
  child.drain(400);
  long before = voluntary_switches(child.pid());
  child.drain(1500);
  long after = voluntary_switches(child.pid());
  ASSERT_GE(before, 0);
  EXPECT_LE(after - before, 2) << "the child woke while no key came";
  child.type("q");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.report(), std::to_string('q'));
}

TEST(TerminalConsole, KeysTypedAtTheSizeNoticeAreDropped) {
  PtyChild child(20, 70, "xterm-256color", [] { return screen_then_key("the screen"); });
  ASSERT_TRUE(child.started());
  child.drain(400);
  EXPECT_NE(child.output.find("at least 80 x 25 (it is 70 x 20)"), std::string::npos);
  child.type("abc\r");
  child.drain(300);
  child.output.clear();
  child.resize(25, 80);
  child.drain(400);
  EXPECT_NE(child.output.find("the screen"), std::string::npos) << "the screen is drawn once the size fits";
  child.type("z");
  EXPECT_EQ(child.wait(), 'z');
}

TEST(TerminalConsole, ResizingRedrawsTheWholeScreen) {
  PtyChild child(25, 80, "xterm-256color", [] { return screen_then_key("top row"); });
  ASSERT_TRUE(child.started());
  child.drain(400);
  child.output.clear();
  child.resize(26, 80);
  child.drain(300);
  child.resize(25, 80);
  child.drain(300);
  // Both changes redraw: cleared, then the top row again.
  size_t clear = child.output.find("\x1b[H\x1b[2J");
  ASSERT_NE(clear, std::string::npos);
  EXPECT_NE(child.output.find("top row", clear), std::string::npos);
  EXPECT_NE(child.output.find("\x1b[H\x1b[2J", clear + 1), std::string::npos);
  child.type("x");
  EXPECT_EQ(child.wait(), 'x');
}

TEST(TerminalConsole, TerminalsThatCannotPlaceTheCursorAreRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    PtyChild child(25, 80, term, [] {
      kit::console();
      return 0;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), 1) << term;
    EXPECT_NE(child.output.find(std::string("Cannot use terminal type '") + term + "'"), std::string::npos)
        << term << ": " << child.output;
    if (std::string(term) == "dumb") {
      EXPECT_NE(child.output.find("it cannot place the cursor"), std::string::npos);
    }
  }
}
}  // namespace
