// The terminal console: terminfo for the terminal's capabilities, our own
// frame writer for output (each presented frame leaves in one write), and
// raw bytes from the terminal decoded into key words.
#include <curses.h>
#include <term.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/console.h"
#include "kit/cp437.h"
#include "kit/kit.h"
#include "kit/keys.h"
#include "kit/mouse.h"
#include "kit/term_output.h"

namespace kit {
namespace {

std::atomic<bool> g_resized{false};
struct termios g_saved_termios;
bool g_have_termios = false;
// Written by the signal handler: leaves the alternate screen, shows the
// cursor, resets attributes and the meta key mode.
char g_restore[256];
size_t g_restore_len = 0;
// The wake-up pipe: the SIGWINCH handler writes a byte so that a wait for
// keys ends at once.
int g_wake[2] = {-1, -1};
ssize_t (*g_write)(int, const void*, size_t) = ::write;

void on_winch(int) {
  int saved = errno;
  g_resized = true;
  if (g_wake[1] >= 0) {
    char b = 1;
    ssize_t r = ::write(g_wake[1], &b, 1);
    (void)r;
  }
  errno = saved;
}

// Raw mode and what puts the terminal back into the programs' state
// (alternate screen, meta keys, mouse): taken again after a stop.
struct termios g_raw_termios;
bool g_have_raw = false;
char g_enter[128];
size_t g_enter_len = 0;

// Set from a stop until the terminal is taken back.
volatile sig_atomic_t g_stopping = 0;

// Raw mode and the alternate screen again, and a full repaint, since the
// shell or another program has drawn meanwhile; while a child owns the
// terminal, the child is continued instead.
void take_back() {
  g_stopping = 0;
  if (pid_t child = g_terminal_child; child > 0) {
    ::kill(child, SIGCONT);
  } else if (g_restore_len) {
    if (g_have_raw) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_raw_termios);
    ssize_t r = ::write(STDOUT_FILENO, g_enter, g_enter_len);
    (void)r;
    on_winch(SIGCONT);
  }
}

void on_tstp(int);

// Stop (kill -TSTP): the terminal goes back to the shell as it was found and
// the program stops; SIGCONT takes it again.  While a child owns the
// terminal the child is stopped instead and restores it itself.
void on_tstp(int) {
  int saved = errno;
  g_stopping = 1;
  if (pid_t child = g_terminal_child; child > 0) {
    // The child restores the terminal before it stops; this program stops
    // only then, so the shell writes after it.  WNOWAIT leaves an exit to
    // the waiting caller.
    ::kill(child, SIGTSTP);
    siginfo_t info;
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
  } else if (g_restore_len) {
    ssize_t r = ::write(STDOUT_FILENO, g_restore, g_restore_len);
    (void)r;
    if (g_have_termios) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved_termios);
  }
  signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here; on_cont runs before this returns
  // Without job control (an orphaned process group) the stop is dropped
  // and no SIGCONT comes: take the terminal back at once.
  if (g_stopping) take_back();
  struct sigaction sa {};
  sa.sa_handler = on_tstp;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
  errno = saved;
}

// Continued after a stop of any kind (also SIGSTOP).
void on_cont(int) {
  int saved = errno;
  take_back();
  errno = saved;
}

// The signals whose default action ends the program.
constexpr int kEnding[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                           SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
                           SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSYS};
// Faults that the instruction raises again when the handler returns.
bool is_fault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP || sig == SIGSYS; }

struct sigaction g_before[_NSIG];  // what each signal did before ours
bool g_installed[_NSIG] = {};

void on_fatal(int sig) {
  // A child that owns the terminal gets the signal too; it restores the
  // terminal itself, and is waited for before this program ends.
  if (pid_t child = g_terminal_child; child > 0) {
    ::kill(child, sig);
    int st;
    while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
    }
    g_terminal_child = 0;
  }
  if (g_restore_len) {
    ssize_t r = ::write(STDOUT_FILENO, g_restore, g_restore_len);
    (void)r;
  }
  if (g_have_termios) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_termios);
  // A handler that was there before (the sanitizers' report of a fault)
  // goes back in place and sees the fault again; otherwise the default.
  const struct sigaction& before = g_before[sig];
  bool had_handler = (before.sa_flags & SA_SIGINFO) ? before.sa_sigaction != nullptr
                                                     : before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN;
  if (had_handler && (is_fault(sig) || sig == SIGABRT)) {
    sigaction(sig, &before, nullptr);
    if (sig == SIGABRT) raise(sig);
    return;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_signal_handlers() {
  // Stop and continue, unless a stop is ignored (started from a shell
  // without job control).
  struct sigaction old {};
  if (sigaction(SIGTSTP, nullptr, &old) == 0 && ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_IGN)) {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_tstp;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = on_cont;
    sigaction(SIGCONT, &sa, nullptr);
  }
  for (int sig : kEnding) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0) continue;
    if (!g_installed[sig]) {
      // A signal ignored from the start (nohup) stays ignored.
      if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
      g_before[sig] = old;
      g_installed[sig] = true;
    }
    struct sigaction fa {};
    fa.sa_handler = on_fatal;
    sigfillset(&fa.sa_mask);
    fa.sa_flags = SA_RESETHAND;
    sigaction(sig, &fa, nullptr);
  }
}

double now_seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

constexpr double kTickHz = 1193182.0 / 65536.0;  // the PC clock tick rate

void write_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = g_write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string cap_string(const char* name) {
  char* v = tigetstr(const_cast<char*>(name));
  if (!v || v == reinterpret_cast<char*>(-1)) return {};
  return v;
}

class TerminalConsole : public Console {
 public:
  TerminalConsole() {
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      std::fprintf(stderr, "This program needs a terminal (or a key script in VLM_SCRIPT).\n");
      std::exit(1);
    }
    const char* term = std::getenv("TERM");
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
      std::fprintf(stderr, "Cannot use terminal type '%s'.\n", term ? term : "");
      std::exit(1);
    }
    TermCaps caps = current_term_caps();
    // A terminal that cannot place the cursor (dumb, a printing terminal)
    // would show the screen as a stream of text.
    if (std::string why; !usable_terminal(caps, &why)) {
      std::fprintf(stderr, "Cannot use terminal type '%s': %s.\n", term ? term : "", why.c_str());
      std::exit(1);
    }
    if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_termios = true;
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = on_winch;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
    raw_mode();
    ColourMode mode = colour_mode(caps, std::getenv("NO_COLOR") != nullptr);
    colour_mode_ = mode;
    out_ = std::make_unique<FrameWriter>(caps, mode, utf8_);
    keys_ = load_terminfo_keys();
    if (const char* d = std::getenv("ESCDELAY"); d && *d) esc_delay_ = std::max(1, std::atoi(d));
    xterm_like_ = term && std::strstr(term, "xterm");
    char* kmous = tigetstr(const_cast<char*>("kmous"));
    mouse_ = mouse_wanted() && mouse_capable(term, kmous == reinterpret_cast<char*>(-1) ? nullptr : kmous);
    // The first frame follows in the same write.
    pending_out_ = enter_sequence();
    bel_ = caps.bel.empty() ? "\a" : caps.bel;
    build_restore();
    install_signal_handlers();
    read_size();
    start_ = now_seconds();
    active_ = true;
  }

  ~TerminalConsole() override { shutdown(); }

  void present() override {
    if (!active_) return;
    check_resize();
    std::string out;
    out.swap(pending_out_);
    if (too_small()) {
      out += out_->notice(rows_, cols_);
    } else {
      static Cell cells[ROWS][kit::COLS];
      for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < kit::COLS; ++c) cells[r][c] = screen_cell(r, c);
      out += out_->frame(cells, hardware_cursor(), rows_, cols_);
    }
    if (!out.empty()) write_all(STDOUT_FILENO, out);
  }

  int read_key(int timeout_ms) override {
    double deadline = timeout_ms < 0 ? 0 : now_seconds() + timeout_ms / 1000.0;
    for (;;) {
      if (too_small()) pending_.clear();  // keys typed at the size notice are dropped
      if (int w = take_key(); w >= 0) return w;
      int wait = -1;
      if (timeout_ms >= 0) {
        double left = deadline - now_seconds();
        if (left <= 0) return -1;
        wait = static_cast<int>(left * 1000) + 1;
      }
      if (!pending_.empty()) {
        // An unfinished sequence: wait the Esc delay for the rest.
        if (fill(esc_delay_) <= 0 && !g_resized) {
          if (int w = take_key(true); w >= 0) return w;
        }
        if (g_resized) present();
        continue;
      }
      // Without a timeout the wait lasts until a key or a signal comes.
      int got = fill(wait);
      if (got < 0) terminal_gone();
      // Keys that came while the notice showed go, even when the size
      // changed in the meantime.
      if (too_small()) pending_.clear();
      if (g_resized) present();
    }
  }

  bool key_waiting() override {
    if (!pending_.empty()) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }

  void flush_input() override {
    pending_.clear();
    tcflush(STDIN_FILENO, TCIFLUSH);
  }

  void beep() override {
    if (!active_) return;
    // Goes out with the next frame, which every wait presents first.
    pending_out_ += bel_;
  }

  uint32_t ticks() override { return static_cast<uint32_t>((now_seconds() - start_) * kTickHz); }

  void wait_tick() override {
    present();
    uint32_t t = ticks();
    double next = start_ + (t + 1) / kTickHz;
    double left = next - now_seconds();
    if (left > 0) {
      timespec ts{static_cast<time_t>(left), static_cast<long>((left - static_cast<time_t>(left)) * 1e9)};
      nanosleep(&ts, nullptr);
    }
  }

  void sleep_ms(int ms) override {
    present();
    double end = now_seconds() + ms / 1000.0;
    for (;;) {
      if (key_waiting()) return;
      double left = end - now_seconds();
      if (left <= 0) return;
      pollfd p{STDIN_FILENO, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left * 1000) + 1);
    }
  }

  bool has_colour() const override { return colour_mode_ != ColourMode::Mono; }

  void shutdown() override {
    if (!active_) return;
    std::string out;
    out.swap(pending_out_);
    out += out_->reset();
    if (xterm_like_) out += "\033[?1036r";
    if (mouse_) out += MOUSE_OFF;
    out += cap_string("rmcup");
    write_all(STDOUT_FILENO, out);
    active_ = false;
    if (g_have_termios) tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_termios);
    g_restore_len = 0;
  }

 private:
  void raw_mode() {
    if (!g_have_termios) return;
    struct termios t = g_saved_termios;
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &t);
    g_raw_termios = t;
    g_have_raw = true;
  }

  void read_size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows_ = ws.ws_row;
      cols_ = ws.ws_col;
    } else {
      rows_ = std::max(tigetnum(const_cast<char*>("lines")), 0);
      cols_ = std::max(tigetnum(const_cast<char*>("cols")), 0);
    }
  }

  bool too_small() const { return rows_ < ROWS || cols_ < kit::COLS; }

  // After any change of size the whole screen is drawn again: what the
  // terminal kept of the old picture is not known.
  void check_resize() {
    if (!g_resized.exchange(false)) return;
    char buf[64];
    while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
    }
    read_size();
    out_->repaint();
  }

  // Reads what the terminal has within ms milliseconds (ms < 0 waits
  // without a limit); bytes read, 0 for none or a wake-up, -1 when the
  // terminal has gone.
  int fill(int ms) {
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    int r = ::poll(p, g_wake[0] >= 0 ? 2 : 1, ms);
    if (r <= 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR))) return 0;
    if (p[0].revents & (POLLHUP | POLLERR)) {
      if (!(p[0].revents & POLLIN)) return -1;
    }
    char buf[256];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return 0;
    if (n <= 0) return -1;
    pending_.append(buf, static_cast<size_t>(n));
    return static_cast<int>(n);
  }

  // Decodes one key from the bytes read so far; -1 when there is none yet.
  int take_key(bool final = false) {
    while (!pending_.empty()) {
      Decoded d = decode_key(pending_, keys_, final);
      switch (d.status) {
        case Decoded::Key:
          pending_.erase(0, std::max<size_t>(d.used, 1));
          return d.word;
        case Decoded::Unknown:
          pending_.erase(0, std::max<size_t>(d.used, 1));
          continue;
        case Decoded::Incomplete:
          if (!final) return -1;
          pending_.erase(0, std::max<size_t>(d.used, 1));
          continue;
        case Decoded::Empty:
          return -1;
        case Decoded::Mouse:
          pending_.erase(0, std::max<size_t>(d.used, 1));
          if (uint16_t w = mouse_word(d.mouse, now_seconds())) return w;
          continue;
      }
    }
    return -1;
  }

  [[noreturn]] void terminal_gone() {
    shutdown();
    std::exit(1);
  }

  // The alternate screen, Esc before meta keys (so Alt+key arrives as Esc
  // + key) and mouse reports.
  std::string enter_sequence() const {
    std::string s = cap_string("smcup");
    if (xterm_like_) s += "\033[?1036s\033[?1036h";
    if (mouse_) s += MOUSE_ON;
    return s;
  }

  void build_restore() {
    std::string s;
    s += cap_string("sgr0");
    s += cap_string("cnorm");
    s += cap_string("rmcup");
    if (xterm_like_) s += "\033[?1036r";
    if (mouse_) s += MOUSE_OFF;
    if (s.size() < sizeof g_restore) {
      std::memcpy(g_restore, s.data(), s.size());
      g_restore_len = s.size();
    }
    const std::string e = enter_sequence();
    g_enter_len = 0;
    if (e.size() < sizeof g_enter) {
      std::memcpy(g_enter, e.data(), e.size());
      g_enter_len = e.size();
    }
  }

  bool active_ = false;
  bool utf8_ = false;
  bool xterm_like_ = false;
  bool mouse_ = false;  // mouse reporting switched on
  ColourMode colour_mode_ = ColourMode::Mono;
  std::unique_ptr<FrameWriter> out_;
  std::string pending_out_;  // bytes that go out with the next frame
  std::string bel_;
  KeySeqTable keys_;
  int esc_delay_ = 50;
  std::string pending_;
  double start_ = 0;
  int rows_ = 0, cols_ = 0;
};
}  // namespace

std::unique_ptr<Console> make_terminal_console() { return std::make_unique<TerminalConsole>(); }

// Linking this library makes the terminal the console of choice.
[[maybe_unused]] const bool g_registered = (set_terminal_maker(make_terminal_console), true);

void set_terminal_writer(ssize_t (*fn)(int, const void*, size_t)) { g_write = fn ? fn : ::write; }
}  // namespace kit
