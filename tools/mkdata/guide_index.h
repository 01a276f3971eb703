// The guide index page (entry 153: the count of help pages and the context
// table) and the menu page (entry 154), from data/guide/contexts.txt and
// data/guide/menus.txt.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "source_error.h"

namespace mkdata {

constexpr int NCONTEXTS = 28;        // contexts 0 to 27 make the table
constexpr int CONTEXT_ROWS_MAX = 36;
constexpr int MENU_LINES = 22, MENU_WIDTH = 74;
constexpr int DEFAULT_MENU_LINES = 9;  // lines 3 to 11 of the menu page
constexpr int MENUS_MAX = 24;          // the reader keeps 25 markers, one ends the last menu

struct ContextRow {
  int context = 0;
  int line = 0;                // source line (0 for a row that was not given)
  int subject = 'A';           // 'A'-'N' or 'Z'
  int offset = 0;              // page within the subject (when page < 0)
  int page = -1;               // guide page given by number, or -1
  bool menu = false;           // true: menu `help`, false: page `help`
  int help = 0;
  int first = 0, last = 0;     // paging range
  bool go = false, menuonly = false;
  int pointer = 0;
  std::string name;
  int start = 0;               // the resolved guide page
};

struct ContextTable {
  int helppages = 0;
  std::vector<ContextRow> rows;  // NCONTEXTS rows, by context
};

std::optional<ContextTable> read_contexts(const std::filesystem::path& file, std::vector<SourceError>& errs);
// The index page: "HELP PAGES:h ROWS:n SPARE:0", then one line a row with
// its eight numbers after commas.
std::string index_bytes(const ContextTable& table);

struct MenuSource {
  std::string footer;                                 // code page 437
  std::vector<std::string> fallback;                  // shown for a missing menu
  std::map<int, std::vector<std::string>> menus;      // by number
  std::map<int, int> lines;                           // source line of each menu
};

std::optional<MenuSource> read_menus(const std::filesystem::path& file, std::vector<SourceError>& errs);
// The menu page: the footer line, two hidden lines, the fallback menu on
// lines 3 to 11, then each menu after a marker line whose marker lies
// beyond the box's right edge, and a last marker that ends the last menu.
std::string menu_bytes(const MenuSource& menus);

}  // namespace mkdata
