// The static evaluation: position in, centipawns out. The score is a sum of terms, each in a file of its own.
// A term is from White's view; where it has a form for one colour, that form is from the colour's own view.
#pragma once

#include "chess/position.h"
#include "eval/evalCaches.h"
#include "util/alignedStorage.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// Serves one thread, as do the caches that it is built on.
class Evaluate {
public:
    static constexpr std::size_t PawnCacheSize = 65536;
    static constexpr std::size_t MaterialCacheSize = 16384;
    static constexpr std::size_t KingSafetyCacheSize = 32768;

    /// No score lies beyond this, either way, so none can be taken for a mate. Only a board with more
    /// material than a game can produce comes that far.
    static constexpr int MaxScore = 15999;

    struct EvalHashTables {
        std::vector<PawnCacheEntry> pawnCache{PawnCacheSize};
        std::vector<MaterialCacheEntry> materialCache{MaterialCacheSize};
        AlignedVector<KingSafetyCacheEntry> kingSafetyCache{KingSafetyCacheSize};
    };

    static std::shared_ptr<EvalHashTables> makeHashTables();

    /// The tables must outlive the evaluator.
    explicit Evaluate(EvalHashTables& tables);

    /// From the view of the side to move.
    int scorePosition(const Position& pos);

    /// The same, printing White's running total after every step to standard output.
    int scorePositionVerbose(const Position& pos);

    /// Compresses a score to about 4 for each doubling. Keeps the order among positions that are known draws.
    static int logScaleScore(int score);

    /// To be called when `KnightMobility` or `CastleFactor` has changed, while no search runs.
    static void refreshDerivedTables();

    static constexpr auto& midgamePstByPiece = ::midgamePstByPiece;
    static constexpr auto& endgamePstByPiece = ::endgamePstByPiece;

    /// `CastleFactor` by a back rank's bits: a right to castle in its corner, the pieces in between
    /// elsewhere.
    static std::array<int, 256> castleFactorByMask;
    /// `KnightMobility` by the knight's square and the number of squares it can go to.
    static std::array<std::array<int, 9>, SquareCount> knightMobilityBySquare;

    /// By the king's square: where a knight and a bishop count as its guards.
    static const std::array<SquareSet, SquareCount> knightGuardSquares;
    static const std::array<SquareSet, SquareCount> bishopGuardSquares;

    static void fillMaterialEntry(const Position& pos, MaterialCacheEntry& entry, bool print);
    /// The corrections are what each side's surplus knights gain against queens.
    static int tradeTerm(const Position& pos, int wCorr, int bCorr);

    static void fillPawnEntry(const Position& pos, PawnCacheEntry& entry);
    /// The pawns of both colours that have no lever within four free steps.
    static SquareSet findStalePawns(const Position& pos);

private:
    template <bool Verbose>
    int sumTerms(const Position& pos);
    const MaterialCacheEntry& findMaterialEntry(const Position& pos, bool print);
    template <Colour Us>
    void resetScratch(const Position& pos);
    int scaleForStalePawns(const Position& pos, int score) const;
    static void printStep(std::string_view label, int score);

    // The terms, in the order in which they run. Each may read the scratch that the earlier ones have left.
    int pieceSquareTerm(const Position& pos);
    int pawnTerm(const Position& pos);
    int castleTerm(const Position& pos) const;
    int rookTerm(const Position& pos);
    int bishopTerm(const Position& pos, int scoreSoFar);
    int knightTerm(const Position& pos);
    int threatTerm(const Position& pos) const;
    int protectionTerm(const Position& pos) const;
    int kingSafetyTermIfMaterial(const Position& pos);
    int kingSafetyTerm(const Position& pos);
    int kingShelterTerm(const Position& pos);

    /// Scores the mobility of one kind of piece and records its attacks in the scratch; see mobility.h.
    template <Colour Us, PieceKind Kind>
    int mobility(const Position& pos);

    // The scratch by colour.
    template <Colour Us>
    SquareSet& kingZone() {
        return ofColour<Us>(wKingZone, bKingZone);
    }
    template <Colour Us>
    int& kingAttacks() {
        return ofColour<Us>(wKingAttacks, bKingAttacks);
    }
    template <Colour Us>
    SquareSet& attacks() {
        return ofColour<Us>(wAttacks, bAttacks);
    }
    template <Colour Us>
    SquareSet& attacksByPawns() {
        return ofColour<Us>(wPawnAttacks, bPawnAttacks);
    }

    std::span<PawnCacheEntry, PawnCacheSize> pawnCache;
    std::span<MaterialCacheEntry, MaterialCacheSize> materialCache;
    std::span<KingSafetyCacheEntry, KingSafetyCacheSize> kingSafetyCache;

    // Scratch for the position being scored.
    const PawnCacheEntry* pawnEntry = nullptr;
    const MaterialCacheEntry* materialEntry = nullptr;
    SquareSet wKingZone = 0; ///< the squares around the king, and those one rank in front of them
    SquareSet bKingZone = 0;
    int wKingAttacks = 0; ///< the enemy's attacks on that zone
    int bKingAttacks = 0;
    SquareSet wAttacks = 0; ///< by the queens, rooks, bishops and knights
    SquareSet bAttacks = 0;
    SquareSet wPawnAttacks = 0;
    SquareSet bPawnAttacks = 0;
    MaterialCacheEntry uncachedMaterial; ///< for material that no game can produce, whose code is no key
};
