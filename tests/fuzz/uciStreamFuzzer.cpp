// Runs the protocol handler over a made-up command stream, with engine control and real searches behind
// it. Each line of the input is a command. Every "bestmove" must name a legal move of the position searched,
// and its ponder move a legal reply.
//
// The searches are kept tiny, so that they run to their end: the limits of "go" are lowered to a few plies,
// nodes and milliseconds, and the line after a "go" with a limit is handed over only once its "bestmove" has
// been written (or after a while, when its limits do not end it). An unlimited or pondering search runs
// until a later command ends it, at the latest the end of the input.
//
// A few option values are kept small, as they would only cost memory and threads: the transposition table
// at most a few megabytes, at most two threads. Table directories are never set: the stream must not make
// the engine read the machine's files. Every input starts with the options at their defaults.

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "console/computerPlayer.h"
#include "params/parameters.h"
#include "uci/uciHandler.h"
#include "util/strings.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// Leading digits are what a spin option reads.
bool leadingNumberAtMost(const std::string& value, long limit) {
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    return end != value.c_str() && number <= limit;
}

bool allowedOption(const std::vector<std::string>& tokens) {
    std::string name, value;
    if (!UciHandler::readSetOption(tokens, name, value))
        return true;
    if (name == "hash")
        return leadingNumberAtMost(value, 4);
    if (name == "threads")
        return leadingNumberAtMost(value, 2);
    return name != "syzygypath" && name != "gaviotatbpath" && name != "gaviotatbcache";
}

/// The highest value of each limit of "go"; what is not a number larger than that stays as it was.
const std::map<std::string, long, std::less<>> limitCaps = {
    {"depth", 4},   {"mate", 2},    {"nodes", 5000}, {"movetime", 20},
    {"wtime", 500}, {"btime", 500}, {"winc", 50},    {"binc", 50},
};

/// The words of a "go" line, its limits lowered.
std::string tinyLimits(std::vector<std::string> tokens) {
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        const auto cap = limitCaps.find(tokens[i]);
        if (cap == limitCaps.end())
            continue;
        char* end = nullptr;
        const long long number = std::strtoll(tokens[i + 1].c_str(), &end, 10);
        if (end != tokens[i + 1].c_str() && number > cap->second)
            tokens[i + 1] = std::to_string(cap->second);
    }
    std::string line;
    for (const std::string& token : tokens)
        line += token + ' ';
    return line;
}

/// A search that its own limits end: one with a limit, not pondering, not infinite.
bool endsByItself(const std::vector<std::string>& tokens) {
    const auto has = [&](std::string_view word) { return std::ranges::find(tokens, word) != tokens.end(); };
    return !has("ponder") && !has("infinite") &&
           std::ranges::any_of(limitCaps, [&](const auto& cap) { return has(cap.first); });
}

/// Counts and keeps the "bestmove" lines written to it, and drops everything else.
class Answers : public std::streambuf {
public:
    /// In the order of the searches. Read once the handler is done.
    std::vector<std::string> bestMoveLines;

    /// Waits until that many have been written, or until the time is up.
    void waitFor(int count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 300ms, [&] { return bestMoves >= count; });
    }

protected:
    int overflow(int c) override {
        if (c == '\n') {
            if (line.starts_with("bestmove")) {
                const std::lock_guard lock(mutex);
                bestMoveLines.push_back(line);
                ++bestMoves;
                changed.notify_all();
            }
            line.clear();
        } else if (c != traits_type::eof()) {
            line += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line; ///< written only under the engine's output lock
    std::mutex mutex;
    std::condition_variable changed;
    int bestMoves = 0;
};

/// Hands the commands over one line at a time, holding each back that follows a search which ends by
/// itself, until that search has answered. Notes the position of each search.
class Commands : public std::streambuf {
public:
    Commands(std::vector<std::string> commandLines, Answers& engineAnswers, const UciHandler& uciHandler)
        : lines(std::move(commandLines)), answers(engineAnswers), handler(uciHandler) {}

    /// Where each "go" searched, in order.
    std::vector<Position> searched;

protected:
    int underflow() override {
        if (searched.size() < static_cast<std::size_t>(searches)) {
            // The handler has just taken the "go": its position is the one searched.
            Position pos = handler.position();
            for (const Move& move : handler.movesFromPosition())
                pos.applyMove(move);
            searched.push_back(pos);
        }
        if (waitForAnswer) {
            answers.waitFor(searches);
            waitForAnswer = false;
        }
        if (next == lines.size())
            return traits_type::eof();
        current = lines[next++];
        std::vector<std::string> tokens;
        UciHandler::splitLine(current, tokens);
        if (tokens[0] == "go") {
            ++searches;
            waitForAnswer = endsByItself(tokens);
        }
        current += '\n';
        setg(current.data(), current.data(), current.data() + current.size());
        return traits_type::to_int_type(current[0]);
    }

private:
    std::vector<std::string> lines;
    Answers& answers;
    const UciHandler& handler;
    std::size_t next = 0;
    std::string current;
    int searches = 0; ///< "go" lines handed over; each gets one "bestmove"
    bool waitForAnswer = false;
};

/// "bestmove", a move, and possibly "ponder" and a reply.
void checkAnswer(const std::string& line, const Position& searched) {
    const std::vector<std::string> words = splitWords(line);
    if (words.size() < 2 || words[1] == "0000")
        return; // nothing to play, or nothing that may be played
    Position pos = searched;
    for (std::size_t i = 1; i < words.size(); i += 2) {
        const Move move = TextIO::uciToMove(words[i]);
        if (!MoveGenerator::legalMoves(pos).contains(move)) {
            std::cerr << '"' << line << "\" is not legal in " << TextIO::formatFen(searched) << '\n';
            std::abort();
        }
        pos.applyMove(move);
        if (i + 1 >= words.size() || words[i + 1] != "ponder")
            break;
    }
}

void resetOptions() {
    const Parameters& parameters = Parameters::shared();
    for (const std::string& name : parameters.optionNames()) {
        const auto option = parameters.findOption(name);
        if (const auto* spin = dynamic_cast<const Parameters::SpinParam*>(option.get())) {
            if (spin->asInt() != spin->initial)
                option->assignText(std::to_string(spin->initial));
        } else if (const auto* check = dynamic_cast<const Parameters::CheckParam*>(option.get())) {
            if (check->asBool() != check->initial)
                option->assignText(check->initial ? "true" : "false");
        } else if (const auto* text = dynamic_cast<const Parameters::StringParam*>(option.get())) {
            if (text->asText() != text->initial)
                option->assignText(text->initial.empty() ? "<empty>" : text->initial);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ComputerPlayer::initEngine();
    std::cout.rdbuf(nullptr); // drops what the evaluation prints in analysis mode
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    std::vector<std::string> tokens;
    for (std::string line; std::getline(input, line);) {
        UciHandler::splitLine(line, tokens);
        if (tokens[0] == "go")
            lines.push_back(tinyLimits(tokens));
        else if (tokens[0] != "setoption" || allowedOption(tokens))
            lines.push_back(line);
    }

    resetOptions();
    // The engine writes to `out` until the handler is gone.
    Answers answers;
    std::ostream out(&answers);
    auto handler = std::make_unique<UciHandler>();
    Commands commands(std::move(lines), answers, *handler);
    std::istream in(&commands);
    handler->readLoop(in, out, false);
    handler.reset();

    for (std::size_t i = 0; i < answers.bestMoveLines.size() && i < commands.searched.size(); ++i)
        checkAnswer(answers.bestMoveLines[i], commands.searched[i]);
    return 0;
}
