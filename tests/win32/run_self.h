#pragma once
// A test program run again in a process of its own, for a configuration that only a new process
// takes (a face substitute, a resolution, a desktop of another size): the program's own file with
// a test filter, its standard handles inherited, so that its output stands in this one's.

#include <windows.h>

#include <cstdio>
#include <string>

inline constexpr DWORD kRunSelfNotStarted = 0xFFFFFFFF;
inline constexpr DWORD kRunSelfTimedOut = 0xFFFFFFFE;

// Its exit code once it ends (within two minutes, else it is ended): kRunSelfNotStarted when it
// could not start. `desktop` names a desktop of Wine's to run it on, or is empty.
inline DWORD RunSelf(const std::wstring& filter, std::wstring desktop = {}) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + filter;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.empty() ? nullptr : desktop.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::fflush(stdout);
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return kRunSelfNotStarted;
    }
    DWORD code = kRunSelfTimedOut;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}
