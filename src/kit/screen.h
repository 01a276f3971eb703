// Internal to the kit: ending the program with a message for the terminal.
#pragma once
#include <string>

namespace kit {
// Presents, restores the terminal, writes msg to standard error and exits.
[[noreturn]] void terminate_with_message(int status, const std::string& msg);
}  // namespace kit
