// Word and page search over the guide pages or the pages of a data-table
// file.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>

constexpr int SEARCH_WORD_SIZE = 30;   // the buffer of the search word
constexpr int SEARCH_WORD_MAX = 26;    // characters the entry takes
constexpr int FIRST_SEARCH_ENTRY = 178;  // the search reads guide page n at entry 178 + n
constexpr int ETC_PAGES = 65;          // entries of the data-table page table
constexpr int ETC_PAGE_MAX = 6995;     // the longest page of a data-table file

// The last word searched for; kept for the whole run.
extern std::array<char, SEARCH_WORD_SIZE> search_word;

// The data-table file open on the data and tables screens and the start of
// each of its pages: entry k (1 to 64) is page k, the entry after the last
// page holds the end of that page.  The data and tables screens fill them.
extern std::FILE* f2;
extern std::array<uint32_t, ETC_PAGES> data_index;

// Asks for a word or a page number.  source 0 searches guide pages, any
// other value the pages of the open data-table file.  Returns the page
// found or typed, or current when the search was cancelled or failed.
int finder(int current, int last, int source);
