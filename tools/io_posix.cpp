/*
 * Passes reads and writes straight to the system, so short counts and EINTR are left to the
 * caller.
 */
#include <unistd.h>

#include "tools/io.h"

namespace cli::io {

std::vector<std::string> Arguments(int argc, char** argv) {
    // With argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

std::ptrdiff_t Read(int fd, char* data, std::size_t size) {
    return ::read(fd, data, size);
}

std::ptrdiff_t Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

}  // namespace cli::io
