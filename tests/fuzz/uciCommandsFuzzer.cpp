// Reads made-up protocol lines with the readers of the commands' arguments, keeping the position of one
// "position" command for the next, as the handler does. What they accept must be what an engine can use:
// moves that can be played one after the other, and a position that a malformed command leaves alone.

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "uci/uciHandler.h"
#include "util/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition, std::string_view what, std::string_view line) {
    if (!condition) {
        std::cerr << what << ": \"" << line << "\"\n";
        std::abort();
    }
}

bool isBlank(char c) {
    return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Position pos = TextIO::parseFen(TextIO::initialFen);
    std::vector<Move> moves;
    std::vector<std::string> tokens;

    while (!input.empty()) {
        const std::size_t lineEnd = std::min(input.find('\n'), input.size());
        const std::string line(input.substr(0, lineEnd));
        input.remove_prefix(std::min(lineEnd + 1, input.size()));

        UciHandler::splitLine(line, tokens);
        check(!tokens.empty(), "no words", line);
        for (const std::string& token : tokens)
            check(std::ranges::none_of(token, isBlank) && (!token.empty() || tokens.size() == 1),
                  "a word with blanks, or an empty word", line);

        std::string name, value;
        if (UciHandler::readSetOption(tokens, name, value))
            check(name == lowerCased(name), "an option name not in lower case", line);

        const Position previous = pos;
        const std::vector<Move> previousMoves = moves;
        try {
            UciHandler::readPosition(tokens, pos, moves);
        } catch (const ChessParseError&) {
            check(pos == previous && moves == previousMoves, "a malformed position that changed the last",
                  line);
        }
        Position played = pos;
        for (const Move& move : moves) {
            check(MoveGenerator::legalMoves(played).contains(move), "an illegal move kept", line);
            played.applyMove(move);
        }

        bool ponder = false;
        const GoParams params = UciHandler::readGo(tokens, ponder);
        check(std::ranges::none_of(params.searchMoves, &Move::isNone), "an empty search move", line);
    }
    return 0;
}
