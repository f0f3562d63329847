// Starting a program with its standard input and output on pipes, as a chess interface starts an engine.
// POSIX only: the programs that use it run on Linux, whatever program they start.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

struct ChildProcess {
    int processId;
    int toChild;   ///< the write end of its standard input
    int fromChild; ///< the read end of its standard output
};

/// Throws std::runtime_error when the program cannot be started. The caller closes the pipes and waits for
/// the process.
inline ChildProcess startChild(const std::vector<std::string>& commandLine) {
    std::vector<char*> argv;
    argv.reserve(commandLine.size() + 1);
    for (const std::string& word : commandLine)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot make a pipe");
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("Cannot make a pipe");
    }
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    posix_spawn_file_actions_adddup2(&redirections, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&redirections, output[1], STDOUT_FILENO);
    int processId = -1;
    const int error = posix_spawnp(&processId, argv[0], &redirections, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&redirections);

    close(input[0]);
    close(output[1]);
    if (error != 0) {
        close(input[1]);
        close(output[0]);
        throw std::runtime_error("Cannot start " + commandLine.at(0));
    }
    return {processId, input[1], output[0]};
}
