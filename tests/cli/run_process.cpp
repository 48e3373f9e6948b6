/*
 * Runs the executable named by PELNARO_CALC as a child process, in one of two ways. RunCalc is for
 * a run whose input is known beforehand: it joins the standard streams to files, waits for the
 * exit and then reads the files back. CalcSession keeps the child running behind two pipes, so
 * that a test can send text and read answers in turn until Finish. Both start the child through
 * Spawn and collect its status through Wait, and a failing system call becomes a
 * std::system_error.
 */
#include "tests/cli/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#ifndef PELNARO_CALC
#error "PELNARO_CALC must name the pelnaro-calc executable under test"
#endif

extern char** environ;

namespace {

// Reads errno, so nothing that could change it may run between the failed call and this one.
[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The pointers lead into args and the static program string, so args must outlive the result. The
// closing null ends the list for posix_spawn.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    static std::string program = PELNARO_CALC;
    std::vector<char*> argv{program.data()};
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Uses up the actions: they are destroyed whether or not the child started, so a caller must not
// use them again.
int Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions) {
    pid_t pid = 0;
    const std::vector<char*> argv = Argv(args);
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawn returns its error number instead of setting errno, where Fail looks for it.
        errno = rc;
        Fail("posix_spawn");
    }
    return pid;
}

// Gives the exit status, or -1 if a signal ended the child. A wait broken off by a signal to this
// process is started again.
int Wait(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            Fail("waitpid");
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// A private directory for one run's files, removed with them.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        path_ =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/pelnaro-cli-XXXXXX";
        // mkdtemp writes the unique name over the X's, in path_ itself.
        if (mkdtemp(path_.data()) == nullptr) {
            Fail("mkdtemp");
        }
    }
    ~TempDir() {
        // rmdir removes only an empty directory, so a further file used by RunCalc needs its name
        // here. Names that were never created are passed over.
        for (const char* name : {"/in", "/out", "/err"}) {
            unlink((path_ + name).c_str());
        }
        rmdir(path_.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace

ProcessResult RunCalc(const std::vector<std::string>& args, const ProcessIo& io) {
    const TempDir dir;
    const std::string in = dir / "in";
    const std::string out = dir / "out";
    const std::string err = dir / "err";
    if (io.stdinPath == nullptr) {
        // The temporary stream closes at the end of this statement, so the input is on file before
        // the child opens it.
        std::ofstream(in, std::ios::binary)
            .write(io.input.data(), static_cast<std::streamsize>(io.input.size()));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, STDIN_FILENO, io.stdinPath != nullptr ? io.stdinPath : in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                     io.stdoutPath != nullptr ? io.stdoutPath : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     io.stderrPath != nullptr ? io.stderrPath : err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessResult result;
    // The child has exited before its output is read, so the files are complete.
    result.status = Wait(Spawn(args, actions));
    result.out = io.stdoutPath != nullptr ? std::string() : Slurp(out);
    result.err = io.stderrPath != nullptr ? std::string() : Slurp(err);
    return result;
}

CalcSession::CalcSession(const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    // O_CLOEXEC keeps the original descriptors out of the child, while the copies made by adddup2
    // stay open. A child that inherited in[1] would hold its own input open and never see it end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        Fail("pipe2");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_ = Spawn(args, actions);
    close(in[0]);
    // While this process held the writing end too, ReadLine could not see the end of the output.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

CalcSession::~CalcSession() {
    if (pid_ > 0) {
        Finish();
    }
    if (fromChild_ >= 0) {
        close(fromChild_);
    }
}

void CalcSession::Send(std::string_view text) {
    // A pipe may take only part of the text, so the rest is offered again.
    while (!text.empty()) {
        const ssize_t n = write(toChild_, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write");
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Returns a line without its line feed and keeps what came after it: of "1\n2\n3" the first call
// gives "1" and leaves "2\n3". At the end of output, or after 30 seconds with nothing new, it
// returns the unfinished text and leaves it pending.
std::string CalcSession::ReadLine() {
    constexpr int kHangGuardMs = 30000;
    for (;;) {
        if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        pollfd p{fromChild_, POLLIN, 0};
        if (poll(&p, 1, kHangGuardMs) <= 0) {
            return pending_;
        }
        char buf[4096];
        const ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n <= 0) {
            return pending_;
        }
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

// The input is closed first, since a child that reads to the end of its input would otherwise
// never exit and Wait would block. Setting pid_ to -1 keeps the destructor from waiting again.
int CalcSession::Finish() {
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}
