// Report export: the DATA EXPORT dialog in window slot 12, the report
// buffer, and the output to the printer command, a file or the screen.
#include "shared/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/cp437.h"
#include "kit/keycodes.h"
#include "kit/kit.h"
#include "platform/platform.h"
#include "shared/input.h"
#include "shared/message.h"
#include "shared/slots.h"

std::array<char, SCRT_SIZE> scrt{};
int16_t scn = 0;
int16_t expchoice = EXP_PRINTER;
std::array<char, EXPNAME_LEN + 1> expname = [] {
  std::array<char, EXPNAME_LEN + 1> n{};
  std::memset(n.data(), ' ', EXPNAME_LEN);
  std::memcpy(n.data(), "VELMORAN.DAT", 12);
  return n;
}();
int exportcalc = 0;

namespace {
constexpr int DIALOG = 12, NAMEBOX = 13;
constexpr int DIALOG_COLOUR = 64, CHOICE_COLOUR = 65;  // dialog and view; marked choice, view title
constexpr int DIALOG_WIDTH = 54;
constexpr int NAME_ENTRY_MAX = 46;  // characters the name box takes
constexpr int NAME_KEPT = 44;       // of which the file name keeps these
constexpr int VIEW_LINES = 59;      // lines the screen view holds
constexpr int VIEW_ROWS = 24;       // rows 1 to 24 show lines

const char* const titles[7] = {
    "\n",
    "Solutions Calculator\n",
    "Dilution Calculator\n",
    "Units Conversion Calculator\n",
    "Molecular Weight Calculator\n",
    "Element Data Sheet\n",
    "Solvent Data Sheet\n",
};
const char* const words[3] = {"printer.", "file.", "screen."};
const char BLANKS49[] = "                                                 ";
const char* const failure[3] = {
    "Output file cannot be found or created!    ",
    "Make sure that the file name is legal.     ",
    "      Press any key to continue:",
};
const char VIEW_TOP[] =
    "          PgDn & PgUp to view additional data       [esc] to continue           ";

bool full = false;  // a piece did not fit: the report is closed
bool opened = false;  // a dialog said yes and output mode has not run yet
int dest = EXP_PRINTER;  // where the open report goes

// The report file while a report is open for it, with what is needed to
// put it back as it was when the report cannot be written whole.
struct ReportFile {
  int fd = -1;
  off_t old_size = 0;  // its length before this report
  bool made = false;   // it did not exist before this report
  std::string name;
};
ReportFile f5;

// Opens name for appending, creating it when it is missing.
bool file_open(const std::string& name) {
  f5 = ReportFile{};
  if (name.empty()) return false;
  int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  bool made = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    made = fd >= 0;
  }
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // A device (/dev/null, a terminal) takes the report as it is; only a
  // plain file is put back after a failed write.
  f5 = ReportFile{fd, S_ISREG(st.st_mode) ? st.st_size : 0, made, name};
  return true;
}

// Leaves the report file as it was before this report: cut back to its
// old length, or removed when the report made it.
void file_restore() {
  if (f5.fd < 0) return;
  struct stat st {};
  if (::fstat(f5.fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (f5.made)
      ::unlink(f5.name.c_str());
    else if (::ftruncate(f5.fd, f5.old_size) != 0) {
      // Nothing more can be done; the failure is shown all the same.
    }
  }
}

void file_close() {
  if (f5.fd >= 0) ::close(f5.fd);
  f5 = ReportFile{};
}

int choices() { return exportcalc ? 2 : 3; }

const char* target(int k) {
  if (k == EXP_PRINTER) return "PRN";
  if (k == EXP_FILE) return expname.data();
  return "SCREEN DISPLAY";
}

// The name to open: the name buffer without its trailing blanks.
std::string file_name() {
  std::string n(expname.data());
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

// The words of the printer command (VLM_PRINTER, default lp), no shell.
std::vector<std::string> printer_words() {
  std::vector<std::string> w;
  std::string cmd = platform::printer_command();
  size_t i = 0;
  while (i < cmd.size()) {
    while (i < cmd.size() && (cmd[i] == ' ' || cmd[i] == '\t')) ++i;
    size_t j = i;
    while (j < cmd.size() && cmd[j] != ' ' && cmd[j] != '\t') ++j;
    if (j > i) w.push_back(cmd.substr(i, j - i));
    i = j;
  }
  if (w.empty()) w.push_back("lp");
  return w;
}

// The printer can be used: its command's program can be run.
bool printer_ready() { return platform::can_run(printer_words()[0]); }

// Closes whatever a report left open.
void drop_open() {
  if (f5.fd >= 0) {
    // Dropped before anything was written: leave no new empty file.
    if (f5.made) file_restore();
    file_close();
  }
  opened = false;
}

// The report as it goes out: line feeds as CR LF, and the PC characters
// above 127 as UTF-8, the character set of text files here.  It always ends
// with a line end, so that the next report in the same file (or on the
// printer's paper) starts on a line of its own.
std::string outgoing() {
  std::string out;
  out.reserve(static_cast<size_t>(scn) * 2);
  for (int i = 0; i < scn; ++i) {
    auto b = static_cast<uint8_t>(scrt[i]);
    if (b == '\n')
      out += "\r\n";
    else if (b >= 0x80)
      out += cp437::glyph_utf8(b);
    else
      out += static_cast<char>(b);
  }
  if (scn > 0 && scrt[scn - 1] != '\n') out += "\r\n";
  return out;
}

void open_dialog() {
  wn_do(DIALOG, DIALOG_COLOUR, 0, 0, 7, 15, DIALOG_WIDTH, 7);
  WNDPTR w = wn[DIALOG];
  wn_title(w, "\xB5 DATA EXPORT \xC6");
  wn_puts(w, 0, 3, "Press [Enter] to send report to");
  wn_puts(w, 4, 3, "Up or Down Arrow to select printer, file or screen");
  if (exportcalc) wn_puts(w, 4, 37, " or file.          ");
  wn_puts(w, 5, 3, "OR begin filename entry to change data file.");
  wn_puts(w, 6, 3, "Press [Escape] to cancel.");
}

// The three failure lines in the dialog, each over the whole rest of its
// row so that nothing of the dialog shows through, then a key.
void show_failure() {
  if (!mwn[DIALOG]) open_dialog();
  static const std::string rest(DIALOG_WIDTH - 3, ' ');
  for (int r = 0; r < 3; ++r) {
    wn_puts(wn[DIALOG], 3 + r, 3, rest.c_str());
    wn_puts(wn[DIALOG], 3 + r, 3, failure[r]);
  }
  getinkey();
}

// The file name box: what is typed (its first 44 characters) becomes the
// file name for the rest of the run.
void name_entry() {
  wn_do(NAMEBOX, DIALOG_COLOUR, 1, 0, 9, 18, 48, 1);
  WNDPTR w = wn[NAMEBOX];
  wn_title(w, "\xB5 ENTER A NEW FILE NAME: \xC6");
  wn_locate(w, 0, 1);
  char entry[NAME_ENTRY_MAX + 1] = {};
  wn_getsl(w, entry, 1, nullptr, NAME_ENTRY_MAX);
  wn_undo(NAMEBOX);
  size_t n = std::strlen(entry);
  if (n > NAME_KEPT) n = NAME_KEPT;
  std::memset(expname.data(), ' ', EXPNAME_LEN);
  std::memcpy(expname.data(), entry, n);
  expname[EXPNAME_LEN] = 0;
  expchoice = EXP_FILE;
}

// Shows the destinations with the chosen one marked.
void draw_choices(WNDPTR w, int n) {
  wn_puts(w, 2, 4, BLANKS49);
  wn_puts(w, 0, 35, BLANKS49);
  wn_puts(w, 0, 35, words[expchoice]);
  for (int k = 0; k < n; ++k) wn_puts(w, 1 + k, 4, target(k));
  wn_putsa(w, 1 + expchoice, 4, target(expchoice), colour_attr(CHOICE_COLOUR));
}

// The dialog's keys until Enter (true) or Esc (false): the arrows move
// the choice round, F5 or a typed character begins a new file name.
bool choose_destination(WNDPTR w, int n) {
  for (;;) {
    draw_choices(w, n);
    int key = getinkey();
    if (key == K_ENTER) return true;
    if (key == K_ESC) {
      if (expchoice == EXP_SCREEN) expchoice = EXP_PRINTER;
      return false;
    }
    if (key == K_UP) {
      expchoice = static_cast<int16_t>(expchoice == 0 ? n - 1 : expchoice - 1);
    } else if (key == K_DOWN) {
      expchoice = static_cast<int16_t>((expchoice + 1) % n);
    } else if (key == K_F5 || key < 123) {
      if (key != K_F5) {
        char first[2] = {static_cast<char>(key), 0};
        kybdstuf(first);
      }
      name_entry();
    }
  }
}

// Opens the chosen destination: the report file, or the printer once its
// command can run.  False when there is no report; a file that cannot be
// opened is shown as a failure, giving up at the printer question is not.
bool open_destination() {
  dest = expchoice;
  doprint = 1;
  if (dest == EXP_FILE) {
    if (!file_open(file_name())) doprint = 0;
  } else if (dest == EXP_PRINTER) {
    while (!printer_ready()) {
      doprint = static_cast<int16_t>(printerr());
      if (!doprint) return false;
    }
  }
  if (!doprint) show_failure();
  return doprint != 0;
}

int dialog(int kind) {
  if (opened) drop_open();
  scn = 0;
  scrt.fill(0);
  full = false;
  int year = 0, month = 0, day = 0;
  sysidate(&year, &month, &day);
  open_dialog();
  int n = choices();
  if (expchoice < 0 || expchoice >= n) expchoice = EXP_PRINTER;
  if (!choose_destination(wn[DIALOG], n)) {
    wn_undo(DIALOG);
    return 0;
  }

  int hour = 0, minute = 0;
  sysitime(&hour, &minute, nullptr, nullptr);
  if (!open_destination()) {
    wn_undo(DIALOG);
    return 0;
  }
  if (kind < 0 || kind > 6) kind = 0;
  scrtf(" Velmoran Scientist  *****  %s  Date: %2d/%02d/%4d     Time: %2d:%2d\n", titles[kind], month, day,
        year, hour, minute);
  opened = true;
  return 1;
}

// Appends the report in one piece; when any part of it cannot be written
// (a full disk, a size limit) the file is put back as it was, so the
// reports already in it are never damaged.
void to_file() {
  std::string text = outgoing();
  bool ok = true;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(f5.fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(f5.fd) != 0 && errno != EINVAL && errno != EROFS) ok = false;
  if (!ok) file_restore();
  ok = ::close(f5.fd) == 0 && ok;
  f5 = ReportFile{};
  if (!ok) show_failure();
}

// A job counts as printed when the command read the whole report and
// exited with status 0.  Anything else (it failed, left input unread, ran
// past the time limit or was stopped with Esc) asks to ready the printer.
void to_printer() {
  // The blank line with a carriage return readies the printer's first
  // line; the report follows.
  std::string job = std::string(BLANKS49) + "\r" + outgoing();
  bool ok = false;
  for (;;) {
    ok = platform::print_job(printer_words(), job, platform::printer_timeout_ms()) == platform::PrintResult::Printed;
    if (ok || !printerr()) break;
  }
  doprint = ok ? 1 : 0;
}

// Expands tabs (stops every 8 columns) of one report line into out, cut
// at room columns.
void expand(std::string_view line, char* out, int room) {
  int n = 0;
  for (char ch : line) {
    if (n >= room) break;
    if (ch == '\t') {
      do out[n++] = ' ';
      while (n % 8 && n < room);
    } else {
      out[n++] = ch;
    }
  }
  out[n] = 0;
}

void to_screen() {
  // Lines: the first starts at offset 1 (after the header's blank); a
  // last piece without its line feed counts only when it holds text.
  std::array<std::string_view, VIEW_LINES> lines;
  int count = 0;
  int start = scn > 0 ? 1 : 0;
  for (int i = start; i < scn && count < VIEW_LINES; ++i) {
    if (scrt[i] != '\n') continue;
    lines[count++] = std::string_view(scrt.data() + start, static_cast<size_t>(i - start));
    start = i + 1;
  }
  if (count < VIEW_LINES && start < scn)
    lines[count++] = std::string_view(scrt.data() + start, static_cast<size_t>(scn - start));

  wn_undo(DIALOG);
  wn_do(DIALOG, DIALOG_COLOUR, 0, WN_NOFRAME, 0, 0, 80, 25);
  WNDPTR w = wn[DIALOG];
  wn_putsa(w, 0, 0, VIEW_TOP, colour_attr(CHOICE_COLOUR));
  char text[kit::COLS + 1];
  auto show = [&](int row, int line) {
    expand(lines[line], text, kit::COLS - 2);
    wn_puts(w, row, 2, text);
  };
  for (int i = 0; i < count && i < VIEW_ROWS; ++i) show(1 + i, i);
  int top = 0;
  for (;;) {
    int key = getinkey();
    if (key == K_ESC) break;
    if (key == K_PGDN && top + VIEW_ROWS < count) {
      wn_delrow(w, 1);
      ++top;
      show(VIEW_ROWS, top + VIEW_ROWS - 1);
    } else if (key == K_PGUP && top > 0) {
      wn_insrow(w, 1);
      --top;
      show(1, top);
    }
  }
}

int output() {
  if (!opened) {
    wn_undo(DIALOG);
    return 0;
  }
  opened = false;
  if (dest == EXP_FILE && f5.fd >= 0)
    to_file();
  else if (dest == EXP_PRINTER)
    to_printer();
  else if (dest == EXP_SCREEN)
    to_screen();
  wn_undo(DIALOG);
  return 0;
}
}  // namespace

int exporter(int kind, int mode) { return mode ? dialog(kind) : output(); }

int scrtf(const char* fmt, ...) {
  constexpr int LAST = SCRT_SIZE - 1;  // stays zero
  if (full || scn < 0 || scn >= LAST) return 0;
  int room = LAST - scn;
  char* at = scrt.data() + scn;
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(at, static_cast<size_t>(room) + 1, fmt, ap);
  va_end(ap);
  if (n < 0) {
    *at = 0;
    return 0;
  }
  if (n <= room) {
    scn = static_cast<int16_t>(scn + n);
    return n;
  }
  // Too long: keep the report up to its last whole line.
  full = true;
  int before = scn;
  int end = LAST;
  while (end > 0 && scrt[end - 1] != '\n') --end;
  std::memset(scrt.data() + end, 0, static_cast<size_t>(SCRT_SIZE - end));
  scn = static_cast<int16_t>(end);
  return end > before ? end - before : 0;
}
