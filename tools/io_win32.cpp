// pelnaro-calc's standard streams on Windows. A console is text in UTF-16: what is written to one
// goes out through WriteConsoleW, and what is typed into one comes in through ReadConsoleW, both
// turned from and into UTF-8 here. A file or pipe is bytes: they pass unchanged, so output
// redirected to a file is the same UTF-8 as on Linux, with LF line ends.

#include <windows.h>
// After the platform's types.
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "tools/io.h"

namespace cli::io {
namespace {

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

HANDLE HandleOf(int fd) {
    switch (fd) {
        case 0:
            return GetStdHandle(STD_INPUT_HANDLE);
        case 1:
            return GetStdHandle(STD_OUTPUT_HANDLE);
        case 2:
            return GetStdHandle(STD_ERROR_HANDLE);
        default:
            return INVALID_HANDLE_VALUE;
    }
}

bool IsConsole(HANDLE h) {
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != FALSE;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:  // the reader of a pipe has gone, as a pipe may say it
            return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            return EIO;
    }
}

// The length of the longest prefix of `data` that ends on a whole UTF-8 sequence: a character cut
// by the end of a buffer waits for the rest instead of reaching the console as two bad halves.
std::size_t WholeCharacters(const char* data, std::size_t size) {
    std::size_t start = size;
    for (std::size_t back = 0; back < 3 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(data[start - 1]);
        if ((byte & 0xC0u) != 0x80u) {
            const std::size_t need = byte >= 0xF0u ? 4 : byte >= 0xE0u ? 3 : byte >= 0xC0u ? 2 : 1;
            return size - (start - 1) >= need ? size : start - 1;
        }
        --start;
    }
    return size;
}

// What a console stream holds back between writes: the start of a cut character.
struct Pending {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
};
std::array<Pending, 3> g_pending;

std::ptrdiff_t WriteToConsole(HANDLE h, Pending& pending, const char* data, std::size_t size) {
    std::string text(pending.bytes.data(), pending.size);
    text.append(data, size);
    const std::size_t whole = WholeCharacters(text.data(), text.size());
    pending.size = text.size() - whole;
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(whole), text.end(), pending.bytes.begin());
    text.resize(whole);
    // Invalid bytes become U+FFFD on the console; a file or pipe would get them as they are.
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), n);
    const wchar_t* p = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
        if (!WriteConsoleW(h, p, chunk, &written, nullptr) || written == 0) {
            errno = ErrnoOf(GetLastError());
            return -1;
        }
        p += written;
        left -= written;
    }
    return static_cast<std::ptrdiff_t>(size);
}

// Text typed at a console, kept as UTF-8 until the reader has taken it all.
std::string g_typed;

std::ptrdiff_t ReadFromConsole(HANDLE h, char* data, std::size_t size) {
    while (g_typed.empty()) {
        std::array<wchar_t, 4096> buffer{};
        DWORD got = 0;
        if (!ReadConsoleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            errno = ErrnoOf(GetLastError());
            return -1;
        }
        // Ctrl+Z at the start of a line ends the input, as it does for every console program.
        if (got == 0 || buffer[0] == 0x1A) {
            return 0;
        }
        g_typed = Utf8(buffer.data(), static_cast<int>(got));
    }
    const std::size_t n = std::min(size, g_typed.size());
    std::copy_n(g_typed.begin(), n, data);
    g_typed.erase(0, n);
    return static_cast<std::ptrdiff_t>(n);
}

}  // namespace

std::vector<std::string> Arguments(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return args;
    }
    for (int i = 1; i < count; ++i) {
        args.push_back(Utf8(wide[i], static_cast<int>(wcslen(wide[i]))));
    }
    LocalFree(wide);
    return args;
}

std::ptrdiff_t Read(int fd, char* data, std::size_t size) {
    HANDLE h = HandleOf(fd);
    if (IsConsole(h)) {
        return ReadFromConsole(h, data, size);
    }
    DWORD got = 0;
    if (!ReadFile(h, data, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got,
                  nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;  // the writer of the pipe has gone: the end of the input
        }
        errno = ErrnoOf(error);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t Write(int fd, const char* data, std::size_t size) {
    HANDLE h = HandleOf(fd);
    if (IsConsole(h)) {
        return WriteToConsole(h, g_pending[static_cast<std::size_t>(fd)], data, size);
    }
    DWORD written = 0;
    if (!WriteFile(h, data, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &written,
                   nullptr)) {
        errno = ErrnoOf(GetLastError());
        return -1;
    }
    return static_cast<std::ptrdiff_t>(written);
}

}  // namespace cli::io
