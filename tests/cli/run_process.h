#pragma once
// Runs the built pelnaro-calc as a child process, the way a script on the bench would, and
// collects what it printed and how it ended.

#include <string>
#include <string_view>
#include <vector>

struct ProcessResult {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when the process did not exit normally (a signal)
};

struct ProcessIo {
    std::string_view input = {};       // fed as standard input, through a file
    const char* stdinPath = nullptr;   // instead of `input`: standard input opened from this path
    const char* stdoutPath = nullptr;  // instead of collecting: standard output opened on this path
    const char* stderrPath = nullptr;  // the same for standard error
};

// `args` excludes the program name.
ProcessResult RunCalc(const std::vector<std::string>& args, const ProcessIo& io = {});

// A running pelnaro-calc with pipes on its standard input and output, for talking to it line by
// line as a user at a terminal would.
class CalcSession {
public:
    explicit CalcSession(const std::vector<std::string>& args);
    ~CalcSession();
    CalcSession(const CalcSession&) = delete;
    CalcSession& operator=(const CalcSession&) = delete;

    void Send(std::string_view text);
    // The next line of output, without its line feed, or what arrived before the output ended or
    // a generous wait ran out (the wait only keeps a broken program from hanging the test).
    std::string ReadLine();
    // Closes standard input and gives the exit status.
    int Finish();

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
};
