// Reads made-up FEN text. A text that is accepted must give a position that the rest of the engine can work
// with: one that comes back unchanged through its FEN, whose every legal move can be written, read back,
// made and undone, and whose keys stay those of its board.

#include "chess/moveGenerator.h"
#include "chess/textio.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

void check(bool condition, std::string_view what, const Position& pos) {
    if (!condition) {
        std::cerr << what << " in " << TextIO::formatFen(pos) << '\n';
        std::abort();
    }
}

void checkKeys(const Position& pos, std::string_view when) {
    Position recomputed = pos;
    recomputed.recomputeKeys();
    check(recomputed == pos, when, pos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view fen(reinterpret_cast<const char*>(data), size);
    Position pos;
    try {
        pos = TextIO::parseFen(fen);
    } catch (const ChessParseError&) {
        return 0;
    }
    checkKeys(pos, "keys that the board does not give");

    const std::string text = TextIO::formatFen(pos);
    try {
        check(TextIO::parseFen(text) == pos, "a position that its FEN does not give back", pos);
    } catch (const ChessParseError& error) {
        check(false, error.what(), pos);
    }
    TextIO::boardToText(pos);

    for (const Move& move : MoveGenerator::legalMoves(pos)) {
        for (const bool longForm : {false, true})
            check(TextIO::textToMove(pos, TextIO::moveToText(pos, move, longForm)) == move,
                  "a move whose text names another", pos);
        check(TextIO::uciToMove(TextIO::moveToUci(move)) == move, "a move whose coordinates name another",
              pos);

        Position played = pos;
        UndoRecord undo;
        played.applyMove(move, undo);
        checkKeys(played, "keys that the board does not give after a move");
        check(!MoveGenerator::canCaptureKing(played), "a legal move that leaves the king in check", pos);
        played.undoMove(move, undo);
        check(played == pos, "a move that its undo does not take back", pos);
    }
    return 0;
}
