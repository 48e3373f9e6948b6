// RunCalc and CalcSession on Windows: the child gets its command line in UTF-16, quoted the way
// CommandLineToArgvW takes it apart, and files or pipes as its standard handles.

#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/cli/run_process.h"

#ifndef PELNARO_CALC
#error "PELNARO_CALC must name the pelnaro-calc executable under test"
#endif

namespace {

// Reads GetLastError itself, so call it straight after the failing API call, before another call
// can replace the code.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + " failed, error " +
                             std::to_string(GetLastError()));
}

// The first call only measures: with no output buffer it returns the number of UTF-16 units
// needed, and the second fills a string of that size. The length is passed explicitly, so no
// terminator is counted. Empty input gives n = 0 and an empty string.
std::wstring Wide(std::string_view utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// One argument as CommandLineToArgvW reads it back: quoted, with backslashes before a quote
// doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows the run, so they are counted until the
        // next character decides. One backslash before a quote becomes 1 * 2 + 1 = 3, which reads
        // back as one backslash and a literal quote; before a letter it stays one.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring CommandLine(const std::vector<std::string>& args) {
    std::wstring line;
    // CreateProcessW gets no separate application name and takes the program from this first
    // token; the quotes keep a path with spaces whole.
    AppendQuoted(line, Wide(PELNARO_CALC));
    for (const std::string& a : args) {
        line += L' ';
        AppendQuoted(line, Wide(a));
    }
    return line;
}

// Sole owner of a handle, not copyable because two owners would close it twice. Close accepts both
// "no handle" values, null and INVALID_HANDLE_VALUE, and resets h, so calling it again does
// nothing.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    void Close() {
        if (h != INVALID_HANDLE_VALUE && h != nullptr) {
            CloseHandle(h);
        }
        h = INVALID_HANDLE_VALUE;
    }
};

SECURITY_ATTRIBUTES Inheritable() {
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    return sa;
}

// The three handles must be inheritable and stay the caller's to close. The returned process
// handle is also the caller's, and Wait closes it.
HANDLE Spawn(const std::vector<std::string>& args, HANDLE in, HANDLE out, HANDLE err) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    // Kept in a local, non-const string because CreateProcessW may write into the command line
    // buffer.
    std::wstring line = CommandLine(args);
    // Now and then, about once in two thousand starts, Wine reports ERROR_INTERNAL_ERROR for a
    // child that did not get going, and the next try starts it. A child that cannot start fails
    // every try.
    for (int attempt = 1; !CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &si, &pi);
         ++attempt) {
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) {
            Fail("CreateProcessW");
        }
    }
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Consumes the handle, so call it once per process. Exit codes above INT_MAX come back negative:
// 0xC0000005 gives -1073741819.
int Wait(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}

std::wstring TempFile() {
    wchar_t dir[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    // With 0 as the unique number the call picks an unused name and also creates the file, which
    // the caller has to delete.
    if (GetTempFileNameW(dir, L"pcl", 0, path) == 0) {
        Fail("GetTempFileNameW");
    }
    return path;
}

HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES sa = Inheritable();
    // Sharing for both reading and writing lets the same path be opened twice, as when standard
    // output and standard error are sent to one file.
    HANDLE h = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Fail("CreateFileW");
    }
    return h;
}

std::string Slurp(const std::wstring& path) {
    Handle file(Open(path, GENERIC_READ, OPEN_EXISTING));
    std::string data;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(file.h, buf, sizeof buf, &got, nullptr) && got > 0) {
        data.append(buf, got);
    }
    return data;
}

}  // namespace

// Files rather than pipes carry the data, so the child cannot stall on a full pipe while this
// process only waits for it.
ProcessResult RunCalc(const std::vector<std::string>& args, const ProcessIo& io) {
    const std::wstring in = TempFile();
    const std::wstring out = TempFile();
    const std::wstring err = TempFile();
    {
        // This scope closes the writer before the child starts. Empty input leaves a zero-length
        // file, which the child sees as immediate end of input.
        Handle file(Open(in, GENERIC_WRITE, CREATE_ALWAYS));
        DWORD written = 0;
        if (!io.input.empty() &&
            !WriteFile(file.h, io.input.data(), static_cast<DWORD>(io.input.size()), &written,
                       nullptr)) {
            Fail("WriteFile");
        }
    }
    ProcessResult result;
    {
        Handle hin(
            Open(io.stdinPath != nullptr ? Wide(io.stdinPath) : in, GENERIC_READ, OPEN_EXISTING));
        Handle hout(Open(io.stdoutPath != nullptr ? Wide(io.stdoutPath) : out, GENERIC_WRITE,
                         CREATE_ALWAYS));
        Handle herr(Open(io.stderrPath != nullptr ? Wide(io.stderrPath) : err, GENERIC_WRITE,
                         CREATE_ALWAYS));
        result.status = Wait(Spawn(args, hin.h, hout.h, herr.h));
    }
    result.out = io.stdoutPath != nullptr ? std::string() : Slurp(out);
    result.err = io.stderrPath != nullptr ? std::string() : Slurp(err);
    for (const std::wstring& path : {in, out, err}) {
        DeleteFileW(path.c_str());
    }
    return result;
}

CalcSession::CalcSession(const std::vector<std::string>& args) {
    SECURITY_ATTRIBUTES sa = Inheritable();
    HANDLE inRead = nullptr;
    HANDLE inWrite = nullptr;
    HANDLE outRead = nullptr;
    HANDLE outWrite = nullptr;
    // Both ends of each pipe start out inheritable. If the child also held the write end of its
    // own input, closing ours in Finish would never give it end of input.
    if (!CreatePipe(&inRead, &inWrite, &sa, 0) || !CreatePipe(&outRead, &outWrite, &sa, 0)) {
        Fail("CreatePipe");
    }
    // The test's own ends stay with the test.
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE process = Spawn(args, inRead, outWrite, GetStdHandle(STD_ERROR_HANDLE));
    // The child has its own copies now. Keeping outWrite open here would stop the output pipe from
    // ever breaking, and ReadLine would sit out its whole wait after the child had gone.
    CloseHandle(inRead);
    CloseHandle(outWrite);
    // Kept in the class's int fields: kernel handles fit in 32 bits, as the platform guarantees
    // for handles shared between 32- and 64-bit processes.
    pid_ = static_cast<int>(reinterpret_cast<std::intptr_t>(process));
    toChild_ = static_cast<int>(reinterpret_cast<std::intptr_t>(inWrite));
    fromChild_ = static_cast<int>(reinterpret_cast<std::intptr_t>(outRead));
}

namespace {
HANDLE AsHandle(int value) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}
}  // namespace

CalcSession::~CalcSession() {
    // pid_ is -1 once Finish has run, so an explicit Finish is not followed by a second wait on a
    // closed handle.
    if (pid_ > 0) {
        Finish();
    }
    if (fromChild_ >= 0) {
        CloseHandle(AsHandle(fromChild_));
    }
}

void CalcSession::Send(std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(AsHandle(toChild_), text.data(), static_cast<DWORD>(text.size()), &written,
                       nullptr)) {
            Fail("WriteFile");
        }
        // A write may take only part of the text; the loop sends the rest.
        text.remove_prefix(written);
    }
}

std::string CalcSession::ReadLine() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // Buffered text is searched first because one read can bring several lines: from "a\nb\nc"
        // this returns "a" and keeps "b\nc". Only the line feed is cut, so a carriage return
        // before it stays.
        if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        DWORD available = 0;
        // Peeking returns at once, whereas ReadFile on an empty pipe would block and the deadline
        // would never be checked.
        if (!PeekNamedPipe(AsHandle(fromChild_), nullptr, 0, nullptr, &available, nullptr)) {
            return pending_;  // the child has gone and everything it wrote has been read
        }
        if (available == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return pending_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        char buf[4096];
        DWORD got = 0;
        if (!ReadFile(AsHandle(fromChild_), buf, sizeof buf, &got, nullptr) || got == 0) {
            return pending_;
        }
        pending_.append(buf, got);
    }
}

int CalcSession::Finish() {
    // Closing the input comes before the wait, since a child that reads until end of input would
    // otherwise never exit.
    if (toChild_ >= 0) {
        CloseHandle(AsHandle(toChild_));
        toChild_ = -1;
    }
    const int status = Wait(AsHandle(pid_));
    pid_ = -1;
    return status;
}
