// The built Pelnaro started as a child process, the way a desktop or a shell starts it: where no
// window can be opened it says so and ends with a failure status, never with a crash, and the
// arguments of its command line change nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/case_name.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string err;
    int status = -1;  // the exit status, when it exited
    int signal = 0;   // the signal that ended it, when one did
    bool exited = false;
};

// The caller's environment without the variables that name a display, plus `extra`.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `exe` with its standard error on a pipe; no shell is involved.
pid_t Start(const std::string& exe, std::vector<std::string> args, std::vector<std::string> env,
            int* errFd) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    args.insert(args.begin(), exe);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    *errFd = pipeFds[0];
    return pid;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Whether the child has ended, leaving it to be waited for.
bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
}

Outcome Finish(pid_t pid, int errFd) {
    Outcome run;
    run.err = ReadAll(errFd);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

// Runs to the end; a program that does not end within the wait is killed, and the test fails.
Outcome RunToEnd(const std::string& exe, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnv) {
    int errFd = -1;
    const pid_t pid = Start(exe, args, Environment(extraEnv), &errFd);
    EXPECT_GT(pid, 0) << exe;
    if (pid <= 0) {
        return {};
    }
    std::thread watchdog([pid] {
        for (int i = 0; i < 300; ++i) {
            if (HasEnded(pid)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid, SIGKILL);
    });
    Outcome run = Finish(pid, errFd);
    watchdog.join();
    return run;
}

struct NoWindowCase {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    const char* says;  // what failed
};
// A case prints as its name in the test list.
void PrintTo(const NoWindowCase& c, std::ostream* os) {
    *os << c.name;
}

const NoWindowCase kNoWindow[] = {
    {"NoDisplayNamed", {}, {}, "no graphical display is available"},
    {"NoDisplayWithArguments",
     {},
     {"-platform", "offscreen", "--help"},
     "no graphical display is available"},
    {"UnreachableX11Display", {"DISPLAY=:97531"}, {}, "the window system could not be started"},
    {"UnreachableWaylandDisplay",
     {"WAYLAND_DISPLAY=pelnaro-test-none", "QT_QPA_PLATFORM=wayland"},
     {},
     "the window system could not be started"},
    {"UnknownPlatform",
     {"QT_QPA_PLATFORM=no-such-platform"},
     {},
     "the window system could not be started"},
};

class NoWindowTest : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindowTest, SaysWhyAndEndsWithAFailureStatus) {
    const NoWindowCase& c = GetParam();
    const Outcome run = RunToEnd(PELNARO_EXE, c.args, c.env);
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Pelnaro: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("needs a graphical display"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoWindowTest, ::testing::ValuesIn(kNoWindow), CaseName());

// The message speaks in the executable's own name, as the message boxes do.
TEST(StartupProcess, RenamedCopySpeaksInItsOwnName) {
    const fs::path dir =
        fs::temp_directory_path() / ("pelnaro-startup-" + std::to_string(getpid()));
    fs::create_directories(dir / "x.y");
    const fs::path copy = dir / "x.y" / "calc";
    fs::copy_file(PELNARO_EXE, copy, fs::copy_options::overwrite_existing);
    const Outcome run = RunToEnd(copy.string(), {}, {});
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("calc: ", 0), 0u) << run.err;
}

// Qt never sees the command line: options it would act on, such as a platform that does not
// exist, leave the program running its window.
TEST(StartupProcess, IgnoresItsArguments) {
    int errFd = -1;
    const pid_t pid =
        Start(PELNARO_EXE, {"-platform", "no-such-platform", "-display", ":97531", "--help"},
              Environment({"QT_QPA_PLATFORM=offscreen"}), &errFd);
    ASSERT_GT(pid, 0);
    bool running = true;
    for (int i = 0; i < 20 && running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running = !HasEnded(pid);
    }
    kill(pid, SIGTERM);
    const Outcome run = Finish(pid, errFd);
    EXPECT_TRUE(running) << "ended on its own: status " << run.status << "\n" << run.err;
}

}  // namespace
