// Finding the preview text file.
#pragma once
#include <string>

constexpr const char* PV_FILE_NAME = "vl_new.txt";

// The path of "vl_new.txt": the current directory first, then the
// directories of PATH, and last the directory the program lives in.
// Empty when none holds it.
std::string pvfind();
