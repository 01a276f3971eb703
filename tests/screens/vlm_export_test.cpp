// Alt-F5 in vlm: the element data sheet through the export dialog, to the
// screen, a file and the printer command, from the periodic table and from
// the information window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"

using screens::Sandbox;
using screens::Session;
using screens::Snap;
using screens::slurp;

namespace {
namespace fs = std::filesystem;

// Text inside the dialog window (inside from screen row 8, column 16).
std::string dialog(const Snap& s, int r, int c, int n) { return s.at(8 + r, 16 + c, n); }

TEST(VlmExport, TableSheetOnTheScreen) {
  Sandbox box;
  Session r = box.run("vlm", "@snap A-F5 @snap Up @snap Enter @snap PgDn @snap PgUp PgUp @snap Esc @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_EQ(r.snaps.size(), 8u);
  const Snap& table = r.snaps[0];
  const Snap& box1 = r.snaps[1];
  EXPECT_EQ(box1.at(7, 15, 1), "┌");
  EXPECT_TRUE(box1.row(7).find("╡ DATA EXPORT ╞") != std::string::npos) << box1.row(7);
  EXPECT_EQ(dialog(box1, 0, 3, 40), "Press [Enter] to send report to printer.");
  EXPECT_EQ(dialog(box1, 1, 4, 3), "PRN");
  EXPECT_EQ(dialog(box1, 2, 4, 12), "VELMORAN.DAT");
  EXPECT_EQ(dialog(box1, 3, 4, 14), "SCREEN DISPLAY");
  EXPECT_EQ(dialog(r.snaps[2], 0, 35, 8), "screen. ");  // Up on the printer

  const Snap& view = r.snaps[3];
  EXPECT_EQ(view.row(0), "          PgDn & PgUp to view additional data       [esc] to continue           ");
  EXPECT_EQ(view.at(1, 0, 47), "  Velmoran Scientist  *****  Element Data Sheet");
  EXPECT_EQ(view.at(2, 0, 36), "    Date: 12/20/2026     Time: 10:30");
  EXPECT_EQ(view.at(3, 0, 80), std::string(80, ' '));
  EXPECT_EQ(view.at(4, 0, 80), "  HYDROGEN     Symbol: H     Atomic Number: 1" + std::string(35, ' '));
  EXPECT_EQ(r.snaps[4].at(3, 0, 10), "  HYDROGEN");  // PgDn: one line up
  EXPECT_EQ(r.snaps[5].row(4), view.row(4));     // PgUp twice: back at the top
  // Esc: the periodic table as it was.
  EXPECT_EQ(r.snaps[6].text, table.text);
  EXPECT_EQ(r.snaps[6].attrs, table.attrs);
}

TEST(VlmExport, InfoWindowSheetAppendedToAFileAndTheWindowStays) {
  Sandbox box;
  // Iron: "2" opens the element entry, the window opens with Enter.
  Session r = box.run("vlm", "2 6 Enter Enter @snap A-F5 Down Enter @snap A-F5 Enter @snap");
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_EQ(r.snaps.size(), 4u);
  EXPECT_EQ(r.snaps[1].text, r.snaps[0].text);  // the window, untouched
  EXPECT_EQ(r.snaps[1].attrs, r.snaps[0].attrs);
  std::string file = slurp(box.path("VELMORAN.DAT"));
  const std::string head =
      " Velmoran Scientist  *****  Element Data Sheet\r\n  Date: 12/20/2026     Time: 10:30\r\n\r\n"
      "IRON     Symbol: Fe     Atomic Number: 26\r\n\r\n";
  ASSERT_EQ(file.substr(0, head.size()), head);
  EXPECT_NE(file.find("1811 °K  1537.85 °C \r\n"), std::string::npos);
  // The second Alt-F5 chose the file again: a second sheet after the first.
  EXPECT_NE(file.find(head, head.size()), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
}

TEST(VlmExport, TypedFileNameAndThePrinterCommand) {
  Sandbox box;
  std::string prn = box.path("prn.sh");
  std::ofstream(prn) << "#!/bin/sh\ncat > '" << box.path("printed") << "'\n";
  ::chmod(prn.c_str(), 0755);
  Session r = box.run("vlm", "A-F5 \"sheet.txt\" @snap Enter @snap Enter A-F5 Up Enter @snap", {},
                      {{"VLM_PRINTER", prn}});
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_EQ(r.snaps.size(), 4u);
  EXPECT_TRUE(r.snaps[0].row(9).find("╡ ENTER A NEW FILE NAME: ╞") != std::string::npos) << r.snaps[0].row(9);
  EXPECT_EQ(r.snaps[0].at(10, 19, 11), " sheet.txt ");
  EXPECT_EQ(dialog(r.snaps[1], 2, 4, 10), "sheet.txt ");
  EXPECT_EQ(dialog(r.snaps[1], 0, 35, 6), "file. ");
  EXPECT_NE(slurp(box.path("sheet.txt")).find("HYDROGEN     Symbol: H"), std::string::npos);
  // Up from the file: the printer.
  std::string printed = slurp(box.path("printed"));
  EXPECT_EQ(printed.substr(0, 50), std::string(49, ' ') + "\r");
  EXPECT_NE(printed.find("HYDROGEN     Symbol: H     Atomic Number: 1\r\n"), std::string::npos);
  EXPECT_FALSE(r.snaps[2].contains("DATA EXPORT"));
}

TEST(VlmExport, AMissingPrinterAsksAndEscCancels) {
  Sandbox box;
  Session r = box.run("vlm", "@snap A-F5 Enter @snap x @snap A-F5 Esc @snap", {},
                      {{"VLM_PRINTER", box.path("no-such-printer")}});
  ASSERT_EQ(r.status, 2) << r.err;
  ASSERT_EQ(r.snaps.size(), 5u);
  EXPECT_EQ(dialog(r.snaps[1], 3, 12, 26), "     IS PRINTER TURNED ON?");
  EXPECT_EQ(dialog(r.snaps[1], 4, 12, 26), "     PRESS R WHEN READY OR");
  EXPECT_EQ(dialog(r.snaps[1], 5, 12, 29), "PRESS ANY OTHER KEY TO CANCEL");
  EXPECT_EQ(r.snaps[2].text, r.snaps[0].text);  // cancelled: the table again
  EXPECT_EQ(r.snaps[3].text, r.snaps[0].text);  // Esc in the dialog
  EXPECT_FALSE(fs::exists(box.path("VELMORAN.DAT")));
}
}  // namespace
