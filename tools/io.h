#pragma once
// The few places where pelnaro-calc meets its operating system: the arguments, and bytes in and
// out of its standard streams. On POSIX systems these are argv, read and write. On Windows the
// command line is read as UTF-16 (a narrow argv holds only what the code page can) and a console
// is written as text (WriteConsoleW), while a file or pipe gets the UTF-8 bytes unchanged
// (io_win32.cpp).

#include <cstddef>
#include <string>
#include <vector>

namespace cli::io {

// The program's arguments after its name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

// Reads at most `size` bytes: the count, 0 at the end of the input, or -1 with errno set.
std::ptrdiff_t Read(int fd, char* data, std::size_t size);

// Writes at most `size` bytes: the count, or -1 with errno set.
std::ptrdiff_t Write(int fd, const char* data, std::size_t size);

}  // namespace cli::io
