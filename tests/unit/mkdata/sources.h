// Small, complete data sources for the builder tests, with the line
// numbers of their parts, so a test can spoil one line and know where.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sources {

struct Section {
  const char* name;
  int count;
};
inline const std::vector<Section>& sections() {
  static const std::vector<Section> s = {
      {"table", 24},       {"table-keys", 1},    {"menu", 25},         {"menu-list", 15},   {"menu-foot", 2},
      {"box-opening", 6},  {"box-notice", 6},    {"box-quit", 6},      {"box-save", 6},     {"box-calc", 6},
      {"box-data", 6},     {"box-launch", 6},    {"box-quit-alt", 1},  {"box-saving", 1},   {"box-farewell", 1},
      {"box-end", 1},      {"box-end-alt", 1}};
  return s;
}

// A text file as lines; line n of the file is lines[n - 1].
struct File {
  std::vector<std::string> lines;
  std::string text() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

// screens.txt with line k of the page 0 line table reading "s<k>".
struct Screens : File {
  std::map<std::string, int> header;  // line number of each section header
  Screens() {
    lines.push_back("# test screens");
    int k = 0;
    for (const auto& s : sections()) {
      lines.push_back(std::string("[") + s.name + "]");
      header[s.name] = static_cast<int>(lines.size());
      for (int i = 0; i < s.count; ++i) lines.push_back("|s" + std::to_string(k++) + "|");
    }
  }
  // Line number of text line i of a section.
  int at(const std::string& section, int i) const { return header.at(section) + 1 + i; }
};

inline File colours() {
  File f;
  for (int set = 0; set < 3; ++set) {
    f.lines.push_back("[set " + std::to_string(set) + "]");  // lines 1, 52, 103
    for (int k = 20; k < 70; ++k) f.lines.push_back(std::to_string(k) + " white on blue");
  }
  return f;
}
// Line of colour index k of a set.
inline int colour_line(int set, int k) { return 1 + 51 * set + (k - 19); }

inline File settings() { return {{"colour-set 0", "colours on", "display-mode 0", "group-naming iupac"}}; }
inline File identity() { return {{"number 23150", "label 1.0"}}; }

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char tmpl[] = "/tmp/mkdatatestXXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline void write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream o(p, std::ios::binary | std::ios::trunc);
  o << text;
}

inline std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A data directory with every source in its good form.
inline void write_all(const std::filesystem::path& dir) {
  write(dir / "screens.txt", Screens().text());
  write(dir / "labels.txt", "# no labels\n");
  write(dir / "colours.txt", colours().text());
  write(dir / "settings.txt", settings().text());
  write(dir / "identity.txt", identity().text());
  write(dir / "programs.txt", "# none\n");
}

}  // namespace sources
