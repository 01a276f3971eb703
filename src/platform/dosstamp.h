// Setting a file's modification time from DOS packed date and time words
// (local time).  Header-only, so the data file builder shares it.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>

inline bool set_dos_stamp(const char* path, uint16_t dos_date, uint16_t dos_time) {
  std::tm t{};
  t.tm_year = ((dos_date >> 9) & 0x7F) + 80;
  t.tm_mon = ((dos_date >> 5) & 0x0F) - 1;
  t.tm_mday = dos_date & 0x1F;
  t.tm_hour = (dos_time >> 11) & 0x1F;
  t.tm_min = (dos_time >> 5) & 0x3F;
  t.tm_sec = (dos_time & 0x1F) * 2;
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  if (when == static_cast<std::time_t>(-1)) return false;
  timespec ts[2] = {{when, 0}, {when, 0}};
  return ::utimensat(AT_FDCWD, path, ts, 0) == 0;
}
