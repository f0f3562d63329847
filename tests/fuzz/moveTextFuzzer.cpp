// Reads made-up move text, as a person types it or an interface sends it. The first line is a FEN (the
// start position when it cannot be read); each further line is read as a move of the position reached, and
// made when it names one. Whatever the reader returns must be a legal move that its own text names again.

#include "chess/moveGenerator.h"
#include "chess/textio.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

void check(bool condition, std::string_view what, const Position& pos, std::string_view text) {
    if (!condition) {
        std::cerr << what << ": \"" << text << "\" in " << TextIO::formatFen(pos) << '\n';
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t fenEnd = std::min(input.find('\n'), input.size());
    Position pos;
    try {
        pos = TextIO::parseFen(input.substr(0, fenEnd));
    } catch (const ChessParseError&) {
        pos = TextIO::parseFen(TextIO::initialFen);
    }
    input.remove_prefix(std::min(fenEnd + 1, input.size()));

    while (!input.empty()) {
        const std::size_t lineEnd = std::min(input.find('\n'), input.size());
        const std::string_view text = input.substr(0, lineEnd);
        input.remove_prefix(std::min(lineEnd + 1, input.size()));

        const Move coordinates = TextIO::uciToMove(text);
        if (!coordinates.isNone())
            check(TextIO::uciToMove(TextIO::moveToUci(coordinates)) == coordinates,
                  "coordinates that read back as another move", pos, text);

        const MoveList legal = MoveGenerator::legalMoves(pos);
        const Move move = TextIO::textToMove(pos, text);
        if (move.isNone())
            continue;
        check(legal.contains(move), "an illegal move read", pos, text);
        for (const bool longForm : {false, true})
            check(TextIO::textToMove(pos, TextIO::moveToText(pos, move, longForm)) == move,
                  "a move whose text names another", pos, text);
        pos.applyMove(move);
    }
    return 0;
}
