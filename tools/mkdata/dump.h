// A data file as text and back: the fixed areas in hexadecimal with their
// meaning in remarks, the index, and every page decoded line by line.
#pragma once
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

// The text form of a data file.  A file without the layout is described as
// far as it goes; false when it could not be split into its parts.
bool dump(const std::string& bytes, std::string& text);
// Reads a dump back into the parts it shows (name is used in errors).
bool undump(const std::string& text, const std::string& name, Image& img, std::vector<SourceError>& errs);
// One page's bytes as dump lines and back.
std::string page_text(const std::string& page);

}  // namespace mkdata
