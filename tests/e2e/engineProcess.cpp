/*
 * Starts a program with pipes on its input and output and holds a dialogue with it. Traffic in
 * both directions passes through exchange, where one poll serves reading and writing. Output
 * collects in unread, from which the reading methods cut what they were asked for, while
 * conversation keeps a transcript for failure messages. A descriptor or process id of -1 means
 * closed or already reaped, so clean-up may be repeated. A wait that fails ends in giveUp, which
 * kills the child if it still has one and throws.
 */
#include "e2e/engineProcess.h"

#include "support/childProcess.h"
#include "support/commandWords.h"
#include "support/environment.h"
#include "util/clock.h"
#include "util/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

/// Only a hung program makes a test wait this long, however slow the emulator and busy the machine.
constexpr int PatienceMs = 120'000;

// In bytes, taken from the end of the transcript. sendBytes logs at most a tenth of it, 300 bytes,
// per call, so that a huge input does not push the replies out.
constexpr std::size_t ShownOnFailure = 3000;

// Leaves -1 in the member itself, so a second call does nothing and the other methods see that the
// pipe is gone.
void closePipe(int& descriptor) {
    if (descriptor >= 0)
        close(std::exchange(descriptor, -1));
}

std::vector<std::string> withArguments(std::vector<std::string> command,
                                       const std::vector<std::string>& arguments) {
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

} // namespace

std::vector<std::string> EngineProcess::engineCommand() {
    const std::string command = environment("ZANDOR_COMMAND");
    if (command.empty())
        return {ZANDOR_PROGRAM};
    std::vector<std::string> words = commandWords(command);
    if (words.empty())
        throw std::invalid_argument("ZANDOR_COMMAND holds no program");
    return words;
}

EngineProcess::EngineProcess(const std::vector<std::string>& arguments)
    : EngineProcess(OtherProgram{withArguments(engineCommand(), arguments)}) {}

EngineProcess::EngineProcess(const OtherProgram& program) {
    std::signal(SIGPIPE, SIG_IGN); // writing to a program that has ended must not end the tests

    const ChildProcess child = startChild(program.commandLine);
    processId = child.processId;
    toProgram = child.toChild;
    fromProgram = child.fromChild;
    // A blocking write of a large input could wait on a full pipe while the program waits for its
    // own output to be read. Now the write takes what fits or fails with EAGAIN.
    fcntl(toProgram, F_SETFL, O_NONBLOCK);
}

EngineProcess::~EngineProcess() {
    // An exception that left the destructor would terminate the whole test run, so it becomes a
    // test failure here.
    try {
        if (processId >= 0)
            finish();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
}

void EngineProcess::send(std::string_view line) {
    sendBytes(std::string(line) + '\n');
}

void EngineProcess::sendBytes(std::string_view bytes) {
    conversation += concat(">>> ", bytes.substr(0, ShownOnFailure / 10));
    // exchange shortens bytes by what the pipe took. Once the program has closed its input,
    // toProgram is -1 and the rest is dropped without an error.
    while (!bytes.empty() && toProgram >= 0)
        exchange(bytes);
}

std::string EngineProcess::readLine() {
    std::string line = readThroughText("\n");
    line.pop_back();
    return line;
}

Lines EngineProcess::readThrough(std::string_view prefix) {
    const S64 deadline = nowMillis() + PatienceMs; // a search that never ends is never silent
    Lines lines{readLine()};
    while (!lines.back().starts_with(prefix)) {
        if (nowMillis() > deadline)
            giveUp(concat("No line starts with \"", prefix, '"'));
        lines.push_back(readLine());
    }
    return lines;
}

std::string EngineProcess::readThroughText(std::string_view text) {
    std::size_t found;
    // Looks at what has already arrived before it waits, as one read may bring several lines or
    // half of one. Text that came before the end of the output can thus still be read after it.
    while ((found = unread.find(text)) == unread.npos) {
        if (fromProgram < 0)
            giveUp("The output ended before the awaited reply");
        receive();
    }
    std::string result = unread.substr(0, found + text.size());
    unread.erase(0, result.size());
    return result;
}

Lines EngineProcess::waitForExit() {
    const S64 deadline = nowMillis() + PatienceMs;
    // The output must be drained before waitpid: a program blocked on a full pipe would never
    // exit.
    while (fromProgram >= 0) {
        if (nowMillis() > deadline)
            giveUp("The program does not end");
        receive();
    }
    closePipe(toProgram);

    int status = 0;
    if (processId >= 0)
        waitpid(std::exchange(processId, -1), &status, 0);
    if (WIFSIGNALED(status))
        giveUp(concat("The program was ended by signal ", WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        giveUp(concat("The program ended with status ", WEXITSTATUS(status)));

    Lines lines;
    std::istringstream rest(std::exchange(unread, {}));
    for (std::string line; std::getline(rest, line);)
        lines.push_back(line);
    return lines;
}

Lines EngineProcess::finish() {
    closePipe(toProgram);
    return waitForExit();
}

void EngineProcess::exchange(std::string_view& unsent) {
    // poll skips negative descriptors, so a closed pipe, or the input when nothing is unsent,
    // drops out of the wait.
    pollfd pipes[] = {{fromProgram, POLLIN, 0}, {unsent.empty() ? -1 : toProgram, POLLOUT, 0}};
    if (poll(pipes, 2, PatienceMs) == 0)
        giveUp("The program does not answer");

    // A hang-up may come without POLLIN. The read then returns 0, which marks the end of the
    // output.
    if (pipes[0].revents != 0) {
        char buffer[4096];
        const ssize_t count = read(fromProgram, buffer, sizeof buffer);
        if (count > 0) {
            char* end = std::remove(buffer, buffer + count, '\r');
            unread.append(buffer, end);
            conversation.append(buffer, end);
        } else {
            closePipe(fromProgram);
        }
    }
    if (pipes[1].revents != 0) {
        const ssize_t count = write(toProgram, unsent.data(), unsent.size());
        if (count >= 0)
            unsent.remove_prefix(count);
        else if (errno != EAGAIN)
            closePipe(toProgram);
    }
}

void EngineProcess::receive() {
    std::string_view nothing;
    exchange(nothing);
}

void EngineProcess::giveUp(const std::string& reason) {
    if (processId >= 0) {
        kill(processId, SIGKILL);
        waitpid(std::exchange(processId, -1), nullptr, 0);
    }
    closePipe(toProgram);
    closePipe(fromProgram);
    // The minimum keeps the subtraction below from wrapping around when the transcript is short.
    const std::size_t shown = std::min(conversation.size(), ShownOnFailure);
    throw std::runtime_error(reason + ", after:\n" + conversation.substr(conversation.size() - shown));
}

Lines runEngine(const std::vector<std::string>& arguments, std::string_view input) {
    EngineProcess engine(arguments);
    engine.sendBytes(input);
    return engine.finish();
}

Lines linesStartingWith(const Lines& lines, std::string_view prefix) {
    Lines result;
    std::ranges::copy_if(lines, std::back_inserter(result),
                         [prefix](const std::string& line) { return line.starts_with(prefix); });
    return result;
}

std::string wordAfter(std::string_view line, std::string_view key) {
    const std::vector<std::string> words = splitWords(line);
    const auto found = std::ranges::find(words, key);
    // The key and its successor make a distance of at least 2. A missing key gives 0 and a key at
    // the end of the line gives 1, and both yield "".
    return std::distance(found, words.end()) >= 2 ? *std::next(found) : "";
}
