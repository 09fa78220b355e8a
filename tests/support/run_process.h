#pragma once

// Runs a program as a shell would, with input on its standard input, and
// keeps what it writes on standard output and standard error.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vendriks::test {

struct ProcessResult {
    int status = -1;  // the exit status; 128 + the signal when one ended it
    std::string out;
    std::string err;
};

// environment holds NAME=VALUE texts set for the program besides the test's own.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input,
                                const std::vector<std::string>& environment = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is small; a program that does not read it gets EPIPE, not us.
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
        // The program ended without reading; what it wrote still counts.
    }
    close(in[1]);
    ProcessResult result;
    std::vector<std::pair<int, std::string*>> outputs = {{out[0], &result.out}, {err[0], &result.err}};
    while (!outputs.empty()) {
        std::vector<pollfd> fds;
        for (const auto& [fd, text] : outputs) fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                outputs[i].second->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                outputs.erase(outputs.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace vendriks::test
