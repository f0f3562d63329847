// Runs the built program as a child process and talks to it over pipes, as a chess interface does.
// The command line comes from ZANDOR_COMMAND ("wine zandor64.exe", "'/home/me/my games/zandor64'"), quoted as
// a shell quotes it; by default it is this build's program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using Lines = std::vector<std::string>;

/// Every read waits for a reply, never for a time. When the program ends or stays silent instead, the read
/// throws, which fails the test and shows the end of the conversation. Carriage returns are dropped.
class EngineProcess {
public:
    explicit EngineProcess(const std::vector<std::string>& arguments = {});

    /// Starts another program, such as a client of the engine.
    struct OtherProgram {
        std::vector<std::string> commandLine;
    };
    explicit EngineProcess(const OtherProgram& program);

    /// Calls `finish` if the test has not.
    ~EngineProcess();

    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    /// The words that start the engine. Throws std::invalid_argument for a ZANDOR_COMMAND of no words.
    static std::vector<std::string> engineCommand();

    /// Adds the line end. The text may hold several lines.
    void send(std::string_view line);
    void sendBytes(std::string_view bytes);

    std::string readLine();

    /// The lines up to and including the first that starts with `prefix`.
    Lines readThrough(std::string_view prefix);

    /// The last line of readThrough.
    std::string waitFor(std::string_view prefix) { return readThrough(prefix).back(); }

    /// The output up to and including `text`, which needs no line end: for prompts.
    std::string readThroughText(std::string_view text);

    /// Waits for the program to end by itself and returns its unread lines. Fails the test unless the exit
    /// status is 0, which is also how the sanitizers' findings show.
    Lines waitForExit();

    /// Ends the program's input, then waitForExit.
    Lines finish();

private:
    /// Waits until some output has arrived or some of `unsent` has been taken. Doing both at once keeps the
    /// two processes from blocking each other on full pipes.
    void exchange(std::string_view& unsent);
    void receive();
    [[noreturn]] void giveUp(const std::string& reason);

    int processId = -1; ///< -1 once the program has ended
    int toProgram = -1;
    int fromProgram = -1; ///< -1 at the end of the output
    std::string unread;
    std::string conversation;
};

/// Runs the program on the whole input and returns the whole output.
Lines runEngine(const std::vector<std::string>& arguments, std::string_view input);

Lines linesStartingWith(const Lines& lines, std::string_view prefix);

/// The word that follows `key` in the line, or "": wordAfter("info depth 5 nodes 81", "nodes") is "81".
std::string wordAfter(std::string_view line, std::string_view key);
