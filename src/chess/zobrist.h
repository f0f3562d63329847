// The random numbers that position keys are made of, and which of them stands for what.
// Nothing outside the running program depends on their values.
#pragma once

#include "chess/piece.h"
#include "util/types.h"

#include <array>

/// 959 fixed, pairwise distinct values.
inline constexpr auto zobristRndKeys = [] {
    std::array<U64, 959> keys{};
    U64 state = 0x5A616E646F72; // a linear congruential sequence, each value stirred to spread its high bits
    for (U64& key : keys) {
        state = state * 6364136223846793005 + 1442695040888963407;
        key = (state ^ (state >> 32)) * 0xD1B54A32D192ED03;
        key ^= key >> 29;
    }
    keys[0] = 0xD7F5BAE778359690;
    keys[832] = 0xC98143A7869AA213;
    keys[833] = 0x659E2FB4BCFF90A7;
    keys[849] = 0xCBE9D4AB2A70EECC;
    keys[858] = 0x65D4CB9FC6225BC2;
    return keys;
}();

struct ZobristKeys {
    U64 pieceSquareKeys[PieceCodeCount][SquareCount]; ///< an empty square has a key too
    U64 sideKey;                                      ///< present when White is to move
    U64 castleKeys[16];                               ///< by the whole mask of rights
    U64 enPassantKeys[9];                             ///< [0] for no square, else [file + 1]
    U64 clockKeys[101];                               ///< see Position::clockAdjustedKey
};
