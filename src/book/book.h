// The opening book: lines of moves that are compiled into the program as text. On first use they are replayed
// into a map from position to moves, so that transpositions meet.
#pragma once

#include "chess/move.h"
#include "chess/position.h"
#include "util/random.h"
#include "util/types.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct BookMove {
    Move move;
    int count; ///< How often the lines play the move here without a "?".
};

/// All objects share one book, and no lock guards it: use it from one thread at a time.
class Book {
public:
    /// A verbose book prints its size if it is the one that builds the map.
    explicit Book(bool isVerbose) : verbose(isVerbose) {}

    /// A random legal book move, popular ones more often, or the empty move when the book has none.
    void pickMove(const Position& pos, Move& out) const;

    /// The book moves with their counts, such as "e4(175) d4(62) ".
    std::string listMoves(const Position& pos) const;

    /// Grows more slowly than the count, so that rare moves still get played.
    static int entryWeight(int count);

    /// Appends two bytes for each move and two zeros. Returns false at a move that cannot be read.
    static bool compileLine(std::string_view line, std::vector<U8>& out);

    static int promotionCode(PieceCode piece);
    static PieceCode promotionPiece(int code, bool whiteToMove);

    /// Algebraic moves from the initial position. A move marked "?" is never offered, but the answers to it
    /// are.
    static const std::span<const std::string_view> bookLines;

    /// The number of different moves over all positions; -1 until the book is built.
    static inline int entryCount = -1;

    /// Building the book seeds it from the clock.
    static inline RandomGenerator random;

private:
    void build() const;
    static void compileAllLines(std::vector<U8>& out);
    static void countMove(const Position& pos, const Move& move);
    static std::span<const BookMove> entriesFor(const Position& pos);

    /// By Zobrist key; the moves of a position are in the order in which the lines first play them.
    static inline std::unordered_map<U64, std::vector<BookMove>> bookMap;

    bool verbose;
};
