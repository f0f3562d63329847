// The entries of the evaluation's three caches, for what depends only on the material, only on the pawns, and
// only on the pawns and kings. An entry is a function of its key, so it never has to be cleared.
#pragma once

#include "chess/position.h"
#include "util/alignedStorage.h"

#include <cstddef>
#include <span>

/// Picks one of a white and a black field.
template <Colour Us, typename T>
constexpr T& ofColour(T& white, T& black) {
    return Us == White ? white : black;
}

/// A scale runs from 0, where a term has its end-game weight, to this, where it has its middle-game weight.
inline constexpr int FullScale = 1024;

constexpr int scaled(int score, int scale) {
    return score * scale / FullScale;
}

constexpr int blend(int endgame, int midgame, int scale) {
    return endgame + scaled(midgame - endgame, scale);
}

struct MaterialCacheEntry {
    /// A board with more men than a game can have may bear the code of a game's material, but never together
    /// with its sums.
    static U32 sumsOf(const Position& pos) {
        return static_cast<U32>(pos.whiteMaterial()) + (static_cast<U32>(pos.blackMaterial()) << 16);
    }

    bool describes(const Position& pos) const { return code == pos.materialCode() && sums == sumsOf(pos); }

    // What a side's men are worth depends on the material that the other side has left.
    template <Colour Us>
    int pawnScale() const {
        return ofColour<Us>(pawnScaleByBlack, pawnScaleByWhite);
    }
    template <Colour Us>
    int minorScale() const {
        return ofColour<Us>(minorScaleByBlack, minorScaleByWhite);
    }
    template <Colour Us>
    int passerScale() const {
        return ofColour<Us>(passerScaleByBlack, passerScaleByWhite);
    }
    template <Colour Us>
    int outpostScale() const {
        return ofColour<Us>(outpostScaleByBlackPawns, outpostScaleByWhitePawns);
    }

    MaterialCode code = -1;
    U32 sums = 0;
    int score = 0; ///< from White's view
    S16 pawnScaleByBlack = 0;
    S16 pawnScaleByWhite = 0;
    S16 minorScaleByBlack = 0;
    S16 minorScaleByWhite = 0;
    S16 castleScale = 0;
    S16 queenScale = 0;
    S16 passerScaleByBlack = 0;
    S16 passerScaleByWhite = 0;
    S16 kingSafetyScale = 0;
    S16 oppositeBishopScale = 0;
    S16 outpostScaleByBlackPawns = 0;
    S16 outpostScaleByWhitePawns = 0;
    bool hasEndgameRule = false;
};

struct PawnCacheEntry {
    template <Colour Us>
    int passerBase() const {
        return ofColour<Us>(whitePasserBase, blackPasserBase);
    }
    template <Colour Us>
    SquareSet outpostSquares() const {
        return ofColour<Us>(whiteOutpostSquares, blackOutpostSquares);
    }

    U64 key = ~U64{0};
    S16 recent = 0;          ///< 1 for the entry of its bucket that was used last
    S16 structureScore = 0;  ///< from White's view
    S16 whitePasserBase = 0; ///< passed and candidate pawns, before the pieces are looked at
    S16 blackPasserBase = 0;
    SquareSet passers = 0;             ///< of both colours
    SquareSet whiteOutpostSquares = 0; ///< guarded by a pawn and out of reach of enemy pawns for good
    SquareSet blackOutpostSquares = 0;
    SquareSet stalePawns = 0; ///< of both colours: neither passed nor able to force an exchange
};

struct alignas(16) KingSafetyCacheEntry {
    /// The kings' shelters depend only on the pawns and the kings' squares.
    static U64 keyOf(const Position& pos) {
        return pos.pawnKey() ^ Position::pieceSquareKeys[WHITE_KING][pos.whiteKing()] ^
               Position::pieceSquareKeys[BLACK_KING][pos.blackKing()];
    }

    U64 key = ~U64{0};
    int shelterScore = 0; ///< from White's view
    S16 recent = 0;       ///< 1 for the entry of its bucket that was used last
};

/// Starts to load the bucket of a key into the processor's cache, so that claimEntry later need not wait for
/// the memory.
template <typename Entry, std::size_t Size>
void prefetchBucket(std::span<Entry, Size> cache, U64 key) {
    const auto* const first = reinterpret_cast<const char*>(&cache[key & (Size - 2)]);
    const auto* const last = first + 2 * sizeof(Entry) - 1;
    for (const char* byte = first; byte < last; byte += CacheLineSize)
        __builtin_prefetch(byte);
    __builtin_prefetch(last); // a bucket that does not begin on a line ends on one more
}

/// The entry for a key in a cache of two-entry buckets. If it bears another key, it is the one of its bucket
/// that was not used last, and the caller fills it.
template <typename Entry, std::size_t Size>
Entry& claimEntry(std::span<Entry, Size> cache, U64 key) {
    static_assert(std::has_single_bit(Size));
    Entry* const bucket = &cache[key & (Size - 2)];
    int chosen = bucket[1].key == key;
    if (bucket[chosen].key != key) [[unlikely]]
        chosen = bucket[0].recent != 0;
    bucket[chosen].recent = 1;
    bucket[chosen ^ 1].recent = 0;
    return bucket[chosen];
}
