// Runs the protocol handler over a made-up command stream, with engine control and real searches behind
// it. The stream ends every search that it starts, so the searches last only as long as the rest of the
// input takes to read.
//
// A few option values are kept small, as they would only cost memory and threads: the transposition table
// at most a few megabytes, at most two threads. Table directories are never set: the stream must not make
// the engine read the machine's files. Every input starts with the options at their defaults.

#include "console/computerPlayer.h"
#include "params/parameters.h"
#include "uci/uciHandler.h"
#include "util/strings.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Leading digits are what a spin option reads.
bool leadingNumberAtMost(const std::string& value, long limit) {
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    return end != value.c_str() && number <= limit;
}

bool allowed(const std::string& line) {
    std::vector<std::string> tokens;
    UciHandler::splitLine(line, tokens);
    std::string name, value;
    if (tokens[0] != "setoption" || !UciHandler::readSetOption(tokens, name, value))
        return true;
    if (name == "hash")
        return leadingNumberAtMost(value, 4);
    if (name == "threads")
        return leadingNumberAtMost(value, 2);
    return name != "syzygypath" && name != "gaviotatbpath" && name != "gaviotatbcache";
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
    static std::ostringstream discarded; // what the evaluation prints in analysis mode
    std::cout.rdbuf(discarded.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string commands;
    for (std::string line; std::getline(input, line);)
        if (allowed(line))
            commands += line + '\n';

    resetOptions();
    std::istringstream in(commands);
    std::ostream out(nullptr); // answers are built in full, and then dropped
    UciHandler handler;
    handler.readLoop(in, out, false);
    return 0;
}
