// Builds the data file from the sources in data/: each kind of page has
// its own source reader; the checks here hold for all of them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"
#include "source_error.h"

namespace mkdata {

// The largest page that the reader of an index entry takes.
size_t page_limit(int entry);
// Reads every source under data_dir.  The image is complete only when errs
// stays empty.
Image build_image(const std::filesystem::path& data_dir, std::vector<SourceError>& errs);

}  // namespace mkdata
