// Reading the UTF-8 sources of the data file: numbered lines, comments,
// and the conversion of text to code page 437.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source_error.h"

namespace mkdata {

struct Line {
  int number;        // 1 for the first line of the file
  std::string text;  // UTF-8, without the line end
};

// Bytes that no text may hold: they end lines and strings in the readers.
inline constexpr std::string_view kLineBytes{"\x00\x0A\x0D", 3};

// Reads every line of a source file.  False (with an error) when the file
// cannot be read or is not valid UTF-8.
bool read_lines(const std::filesystem::path& file, std::vector<Line>& out, std::vector<SourceError>& errs);

// A comment ('#' first) or blank line.
bool is_comment(std::string_view text);

// Converts UTF-8 to code page 437.  Characters the code page lacks and
// characters that would become one of the forbidden bytes are refused.
std::optional<std::string> to_cp437(std::string_view utf8, const std::string& file, int line,
                                    std::vector<SourceError>& errs, std::string_view forbidden = kLineBytes);

// Number of characters (code points) in UTF-8 text.
size_t text_width(std::string_view utf8);

std::string_view trim(std::string_view s);
// Splits off the first word (up to a blank); rest is what follows the blank.
std::string_view first_word(std::string_view s, std::string_view* rest);
// A whole decimal integer, nothing else.
std::optional<long> parse_int(std::string_view s);

}  // namespace mkdata
