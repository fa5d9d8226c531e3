#pragma once
// The built coilcalc in a process of its own, with its standard streams set up as a shell sets
// them: its exit status (or 128 + the signal that ended it) and both streams as texts.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace coil::test_support {

inline const std::string coilcalc_program = std::string(COIL_BINARY_DIR) + "/cli/coilcalc";

// Where the child's standard output goes.
enum class Output {
    Pipe,       // a pipe the test reads
    DevFull,    // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe whose reading end is closed before the program starts
};

struct Process {
    pid_t pid = -1;
    int out = -1; // reading ends, -1 when not a pipe
    int err = -1;
};

// Starts a program, words[0] by its path, with the words as its arguments. `input` becomes its
// standard input (a file path, or empty for /dev/null); `addressSpace` (bytes), when given,
// limits its address space.
inline Process start_program(std::vector<std::string> words, Output output,
                             const std::string& input = {}, rlim_t addressSpace = 0) {
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string in = input.empty() ? "/dev/null" : input;

    // Close-on-exec: the program must not hold the reading ends itself, or a closed pipe would
    // never show as one.
    int outPipe[2] = {-1, -1}, errPipe[2];
    if (output != Output::DevFull && ::pipe2(outPipe, O_CLOEXEC) != 0) return {};
    if (::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    if (output == Output::ClosedPipe) {
        ::close(outPipe[0]);
        outPipe[0] = -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = output == Output::DevFull ? ::open("/dev/full", O_WRONLY) : outPipe[1];
        if (inFd < 0 || outFd < 0) ::_exit(120);
        ::dup2(inFd, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (addressSpace != 0) {
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // A test runner may have left SIGPIPE ignored or signals blocked: start as a shell does.
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    if (outPipe[1] >= 0) ::close(outPipe[1]);
    ::close(errPipe[1]);
    return {pid, outPipe[0], errPipe[0]};
}

// Starts the built coilcalc with the arguments that follow its name.
inline Process start(const std::vector<std::string>& args, Output output,
                     const std::string& input = {}, rlim_t addressSpace = 0) {
    std::vector<std::string> words{coilcalc_program};
    words.insert(words.end(), args.begin(), args.end());
    return start_program(std::move(words), output, input, addressSpace);
}

struct Finished {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// Reads both pipes to their end; `onOutput` sees standard output as it grows.
inline Finished finish(Process process,
                       const std::function<void(const std::string&)>& onOutput = {}) {
    Finished done;
    std::vector<pollfd> open;
    if (process.out >= 0) open.push_back({process.out, POLLIN, 0});
    open.push_back({process.err, POLLIN, 0});
    char buffer[65536];
    while (!open.empty()) {
        if (::poll(open.data(), open.size(), -1) < 0) continue;
        for (auto it = open.begin(); it != open.end();) {
            if (it->revents == 0) {
                ++it;
                continue;
            }
            const ssize_t got = ::read(it->fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(it->fd);
                it = open.erase(it);
                continue;
            }
            std::string& text = it->fd == process.out ? done.out : done.err;
            text.append(buffer, static_cast<std::size_t>(got));
            if (it->fd == process.out && onOutput) onOutput(done.out);
            ++it;
        }
    }
    int status = 0;
    ::waitpid(process.pid, &status, 0);
    done.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return done;
}

inline Finished run(const std::vector<std::string>& args, Output output = Output::Pipe,
                    const std::string& input = {}) {
    return finish(start(args, output, input));
}

// A command line of bash, as a user types it into a shell, pipes and all.
inline Finished run_in_shell(const std::string& command) {
    return finish(start_program({"/usr/bin/bash", "-c", command}, Output::Pipe));
}

} // namespace coil::test_support
