// Reads rook against pawn, and rook and pawn against rook, from the Syzygy tables, and prints
// src/eval/endgame/krkpBits.cpp or src/eval/endgame/krpkrMasks.cpp. The rooks' squares are not part of the
// tables' indices: an entry says that the strong side wins for more than half of the legal squares of the
// rook (of both rooks, for rook and pawn against rook).
//
//     makeRookTables krkp|krpkr <folder of KRvKP and KRPvKR>
#include "chess/position.h"
#include "eval/endgame/bitTables.h"
#include "syzygy/syzygy.h"
#include "tableWriter.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace EndgameRules;

namespace {

constexpr int Threads = 4;
constexpr std::size_t MaskCount = 3072;

/// Legal means that the side that has just moved is not in check.
bool isLegal(const Position& pos) {
    const Colour mover = !pos.sideToMove();
    const Square king = pos.king(mover);
    const SquareSet occupied = pos.occupied();
    const Colour enemy = pos.sideToMove();
    return !(BitBoard::rookTargets(king, occupied) & pos.pieces(enemy, Rook, Queen)) &&
           !(BitBoard::pawnCaptures(mover, king) & pos.pieces(enemy, Pawn)) &&
           BitBoard::kingDistance(king, pos.king(enemy)) > 1;
}

/// Set by the first lookup that fails; main reports it once the threads are done.
std::atomic<bool> lookupFailed = false;

/// How often the strong side wins, among the legal placements counted.
struct Tally {
    int legal = 0;
    int won = 0;

    bool mostlyWon() const { return 2 * won > legal; }

    void count(Position& pos, Colour strong) {
        if (!isLegal(pos) || lookupFailed.load(std::memory_order_relaxed))
            return;
        int success = Syzygy::Failed;
        const int wdl = Syzygy::lookupWdl(pos, success);
        if (success == Syzygy::Failed) {
            lookupFailed.store(true, std::memory_order_relaxed);
            return;
        }
        legal++;
        won += wdl == (pos.sideToMove() == strong ? Syzygy::Win : Syzygy::Loss);
    }
};

Position placed(std::initializer_list<std::pair<Square, PieceCode>> men, bool whiteToMove) {
    Position pos;
    for (const auto& [square, piece] : men)
        pos.putPiece(square, piece);
    pos.setWhiteToMove(whiteToMove);
    return pos;
}

bool distinct(std::initializer_list<Square> squares) {
    SquareSet seen = 0;
    for (const Square square : squares) {
        if (contains(seen, square))
            return false;
        seen |= squareBit(square);
    }
    return true;
}

/// Runs `work(i)` for i in 0 .. count - 1 on several threads.
template <typename Work>
void inParallel(int count, Work work) {
    std::atomic<int> next = 0;
    std::vector<std::jthread> threads;
    threads.reserve(Threads);
    for (int t = 0; t < Threads; t++)
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                work(i);
        });
}

/// Rook against pawn: White's king and rook against Black's king and pawn.
BitTable rookAgainstPawn() {
    BitTable bits{};
    std::vector<std::atomic<U8>> bytes(bits.size());
    inParallel(2 * 64 * 48, [&](int job) {
        const int pawnSideToMove = job / (64 * 48);
        const Square pawnKing = job / 48 % 64;
        const Square pawn = job % 48 + 8;
        if (mirrorsFiles(pawnKing))
            return;
        for (Square rookKing = A1; rookKing <= H8; rookKing++) {
            if (!distinct({pawnKing, pawn, rookKing}))
                continue;
            Tally tally;
            for (Square rook = A1; rook <= H8; rook++) {
                if (!distinct({pawnKing, pawn, rookKing, rook}))
                    continue;
                Position pos = placed(
                    {{rookKing, WHITE_KING}, {rook, WHITE_ROOK}, {pawnKing, BLACK_KING}, {pawn, BLACK_PAWN}},
                    pawnSideToMove == 0);
                tally.count(pos, White);
            }
            if (tally.mostlyWon()) {
                const int index = krkpIndex(pawnSideToMove, pawnKing, pawn, rookKing);
                bytes[index / 8] |= U8(1 << (index % 8));
            }
        }
    });
    for (std::size_t i = 0; i < bits.size(); i++)
        bits[i] = bytes[i];
    return bits;
}

/// Rook and pawn against rook: White's king, rook and pawn against Black's king and rook.
std::vector<SquareSet> rookAndPawnAgainstRook() {
    std::vector<SquareSet> masks(MaskCount);
    inParallel(2 * 48 * 64, [&](int job) {
        const int defendingSideToMove = job / (48 * 64);
        const Square pawn = job / 64 % 48 + 8;
        const Square strongKing = job % 64;
        if (mirrorsFiles(pawn) || !distinct({pawn, strongKing}))
            return;
        SquareSet losing = 0;
        for (Square weakKing = A1; weakKing <= H8; weakKing++) {
            if (!distinct({pawn, strongKing, weakKing}))
                continue;
            Tally tally;
            for (Square strongRook = A1; strongRook <= H8; strongRook++)
                for (Square weakRook = A1; weakRook <= H8; weakRook++) {
                    if (!distinct({pawn, strongKing, weakKing, strongRook, weakRook}))
                        continue;
                    Position pos = placed({{strongKing, WHITE_KING},
                                           {strongRook, WHITE_ROOK},
                                           {pawn, WHITE_PAWN},
                                           {weakKing, BLACK_KING},
                                           {weakRook, BLACK_ROOK}},
                                          defendingSideToMove == 0);
                    tally.count(pos, White);
                }
            if (tally.mostlyWon())
                losing |= squareBit(weakKing);
        }
        masks[krpkrIndex(defendingSideToMove, pawn, strongKing)] = losing;
    });
    return masks;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view table = argc == 3 ? argv[1] : "";
    if (table != "krkp" && table != "krpkr") {
        std::fprintf(stderr, "Usage: makeRookTables krkp|krpkr <directory of KRvKP and KRPvKR>\n");
        return 2;
    }
    // The tables' count goes to the error stream, out of the generated file.
    std::streambuf* const output = std::cout.rdbuf(std::cerr.rdbuf());
    Syzygy::initTables(argv[2]);
    std::cout.rdbuf(output);

    const auto failed = [] {
        if (lookupFailed)
            std::fprintf(stderr, "A lookup failed: are the tables there?\n");
        return lookupFailed.load();
    };
    if (table == "krkp") {
        const BitTable bits = rookAgainstPawn();
        if (failed())
            return 1;
        writeTable<U8>("build/release/tools/makeRookTables krkp <syzygy-dir> > src/eval/endgame/krkpBits.cpp",
                       "Rook against pawn: where the rook's side wins. See bitTables.h.",
                       "constinit const EndgameRules::BitTable EndgameRules::krkpBits", bits);
    } else {
        const std::vector<SquareSet> masks = rookAndPawnAgainstRook();
        if (failed())
            return 1;
        writeTable<SquareSet>(
            "build/release/tools/makeRookTables krpkr <syzygy-dir> > src/eval/endgame/krpkrMasks.cpp",
            "Rook and pawn against rook: the defending king's losing squares. See bitTables.h.",
            "constinit const std::array<SquareSet, 3072> EndgameRules::krpkrMasks", masks);
    }
}
