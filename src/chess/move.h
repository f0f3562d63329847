// A move, its 16-bit form for the tables, and the fixed-size list that the generators fill.
#pragma once

#include "chess/piece.h"
#include "util/types.h"

#include <algorithm>
#include <span>

/// from + 64 * to + 4096 * promotion; 0 for no move.
using PackedMove = U16;

/// Castling is the king's move by two files, en passant the pawn's move to the en-passant square.
struct Move {
    Square from = 0;
    Square to = 0;
    PieceCode promotion = NO_PIECE; ///< in the mover's colour
    int score = 0;                  ///< for ordering, or a search's result; no part of the move's identity

    constexpr bool isNone() const { return from == to; }

    constexpr bool operator==(const Move& other) const {
        return from == other.from && to == other.to && promotion == other.promotion;
    }

    constexpr Move withScore(int newScore) const { return {from, to, promotion, newScore}; }

    constexpr PackedMove pack() const { return static_cast<PackedMove>(from + 64 * to + 4096 * promotion); }

    static constexpr Move unpack(PackedMove packed) {
        return {packed & 63, (packed >> 6) & 63, static_cast<PieceCode>(packed >> 12)};
    }
};

inline constexpr Move NO_MOVE;

struct MoveList {
    /// More than any position of a game needs. Moves beyond it, on a board that no game can reach, are
    /// dropped.
    static constexpr int CAPACITY = 256;

    int count = 0;
    union { // keeps the moves from being initialised: the search makes a list at every node
        Move moves[CAPACITY];
    };

    MoveList() {}

    void add(const Move& move) {
        if (count < CAPACITY) [[likely]]
            moves[count++] = move;
    }

    bool empty() const { return count == 0; }
    bool contains(const Move& move) const { return std::find(begin(), end(), move) != end(); }

    Move& operator[](int index) { return moves[index]; }
    const Move& operator[](int index) const { return moves[index]; }

    Move* begin() { return moves; }
    Move* end() { return moves + count; }
    const Move* begin() const { return moves; }
    const Move* end() const { return moves + count; }

    /// Drops the moves that fail the test and keeps the order of the rest.
    template <typename Test>
    void keepIf(Test passes) {
        count = static_cast<int>(std::remove_if(begin(), end(), [&](const Move& m) { return !passes(m); }) -
                                 moves);
    }

    void keepOnly(std::span<const Move> wanted) {
        keepIf([wanted](const Move& move) { return std::ranges::find(wanted, move) != wanted.end(); });
    }
};
