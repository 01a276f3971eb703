// Report export: the DATA EXPORT dialog, the report buffer every report
// writer fills, and the output to the printer, a file (appended) or, in the
// elements program, a full-screen view.
//
// A report is made in three steps:
//   if (exporter(kind, 1)) {   // dialog: destination opened, header written
//     scrtf(...);              // the writer appends its lines
//     exporter(kind, 0);       // output: sent and closed
//   }
#pragma once
#include <array>
#include <cstdint>

// The report buffer and the count of characters in it.  The last byte
// always stays zero, so the text is also a string.
constexpr int SCRT_SIZE = 2000;
extern std::array<char, SCRT_SIZE> scrt;
extern int16_t scn;

// Report kinds (the first argument of exporter).
enum : int {
  REPORT_NONE = 0,
  REPORT_SOLUTIONS = 1,
  REPORT_DILUTION = 2,
  REPORT_UNITS = 3,
  REPORT_MOLWT = 4,
  REPORT_ELEMENT = 5,
  REPORT_SOLVENT = 6,
};

// Destinations: the export choice, kept for the whole run.
enum : int { EXP_PRINTER = 0, EXP_FILE = 1, EXP_SCREEN = 2 };
extern int16_t expchoice;

// The file name as the dialog shows it: 45 characters, blank padded; the
// name opened is the text without its trailing blanks.
constexpr int EXPNAME_LEN = 45;
extern std::array<char, EXPNAME_LEN + 1> expname;

// 0 in the elements program (printer, file or screen); the calculators
// program sets 1 before its first report: printer or file only.
extern int exportcalc;

// mode 1: the dialog; clears the buffer, asks for the destination, opens it
// and appends the header.  Returns 1 when the report is to go ahead, 0 when
// it was cancelled or the destination could not be opened (nothing is then
// left open).  mode 0: sends the buffer, closes the destination and the
// dialog.  Returns 0.
int exporter(int kind, int mode);

// Appends formatted text at scrt + scn and advances scn.  A piece that does
// not fit cuts the report back to its last whole line and ends it: later
// pieces are dropped.  Returns the count of characters added.
int scrtf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
