// One number for all the material on the board: the key of the material cache, the endgame rules and the
// tablebases. White's pieces add up in its low half and Black's in its high half.
#pragma once

#include "chess/piece.h"
#include "util/types.h"

#include <array>
#include <bit>
#include <string_view>

/// Tells apart all material that a game can produce. With more men than that (see Position::hasGameMaterial)
/// the sum may wrap around and equal the code of other material.
using MaterialCode = std::int32_t;

inline constexpr std::array<U32, PieceCodeCount> materialWeight = {
    0, 0, 5903, 9, 767, 91, 1, 0, 5903 << 16, 9 << 16, 767 << 16, 91 << 16, 1 << 16};

/// The code of the same material with the colours exchanged.
constexpr MaterialCode swapColours(MaterialCode code) {
    return static_cast<MaterialCode>(std::rotl(static_cast<U32>(code), 16));
}

/// The code of material named like "KRPvKR", White first.
constexpr MaterialCode materialCodeOf(std::string_view name) {
    constexpr std::string_view LetterByKind = " KQRBNP";
    U32 code = 0;
    Colour side = White;
    for (const char letter : name) {
        if (letter == 'v')
            side = Black;
        else
            code += materialWeight[pieceOf(side, static_cast<PieceKind>(LetterByKind.find(letter)))];
    }
    return static_cast<MaterialCode>(code);
}
