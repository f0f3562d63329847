// The material term and the game phases: all that follows from the number of men of each kind.
#include "eval/evaluate.h"

#include "eval/endgame/endgameRules.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>

namespace {

int minorCount(const Position& pos, Colour colour) {
    return BitBoard::countBits(pos.pieces(colour, Bishop, Knight));
}

/// Many knights defend each other so well that queens find nothing to attack.
template <Colour Us>
int knightsAgainstQueens(const Position& pos) {
    const int queens = pos.count(!Us, Queen);
    const int surplus = pos.count(Us, Knight) - queens - 1;
    if (queens == 0 || surplus <= 0)
        return 0;
    return surplus * (queens == 1   ? KnightVsQueenBonus1
                      : queens == 2 ? KnightVsQueenBonus2
                                    : KnightVsQueenBonus3);
}

/// `full` with no material left, falling to nothing at the threshold.
int fadeOut(int full, int material, int threshold) {
    return material <= threshold ? full - material * full / threshold : 0;
}

int majorPieceRedundancy(const Position& pos) {
    const auto majors = [&](Colour colour) {
        return std::min(BitBoard::countBits(pos.pieces(colour, Rook, Queen)), 3);
    };
    return MajorPieceRedundancy[4 * majors(White) + majors(Black)];
}

/// Corrects the piece values where Us has a heavier piece for lighter ones.
template <Colour Us>
int imbalance(const Position& pos) {
    const auto extra = [&](PieceKind kind) { return pos.count(Us, kind) - pos.count(!Us, kind); };
    const int extraMinors = extra(Bishop) + extra(Knight);
    const int pawnIndex = std::clamp(extra(Pawn), -3, 3) + 3;

    if (extra(Queen) == 1 && extra(Rook) == -2)
        return QueenVs2RookBonus[std::min(minorCount(pos, White) + minorCount(pos, Black),
                                          QueenVs2RookBonus.LastIndex)];
    if (extra(Queen) == 1 && extra(Rook) == -1 && extraMinors == -1)
        return pos.count(Us, Rook) == 0 ? QueenVsRookMinorBonus1 : QueenVsRookMinorBonus2;
    if (extra(Rook) == 1 && extraMinors == -1) {
        const bool againstBishopAndPawn =
            pos.nonPawnMaterial(Us) == RookValue && extra(Bishop) == -1 && extra(Pawn) == -1;
        return RookVsMinorBonus[pawnIndex] + (againstBishopAndPawn ? RookVsBishopPawnBonus : 0);
    }
    if (extra(Rook) == 1 && extraMinors == -2)
        return RookVs2MinorBonus[pawnIndex];
    return 0;
}

/// The scale that rises evenly between two amounts of material.
template <int Low, int High>
int ramp(int material) {
    return (std::clamp(material, Low, High) - Low) * FullScale / (High - Low);
}

/// Shrinks a scale as far as the knights' correction exceeds the limit: such queens are less of a danger.
int dampen(int scale, int correction, int limit) {
    return correction > limit ? scale * limit / correction : scale;
}

// The corrections beyond which the enemy's pawns, and both kings, have less to fear from the queens.
constexpr int PawnScaleCorrectionLimit = 100;
constexpr int KingSafetyCorrectionLimit = 200;

/// The scales that Them's material sets for the other side's men.
template <Colour Them>
void fillScalesBy(const Position& pos, int correctionAgainstThem, MaterialCacheEntry& entry) {
    const int pieces = pos.nonPawnMaterial(Them);
    const int pawnStoppers =
        pieces - KnightValue / 2 * pos.count(Them, Knight); // a knight is half as good at it

    ofColour<Them>(entry.pawnScaleByWhite, entry.pawnScaleByBlack) =
        dampen(ramp<PawnLoMtrl, PawnHiMtrl>(pieces), correctionAgainstThem, PawnScaleCorrectionLimit);
    ofColour<Them>(entry.minorScaleByWhite, entry.minorScaleByBlack) =
        ramp<MinorLoMtrl, MinorHiMtrl>(pos.material(Them));
    ofColour<Them>(entry.passerScaleByWhite, entry.passerScaleByBlack) =
        ramp<PassedPawnLoMtrl, PassedPawnHiMtrl>(pawnStoppers);
    ofColour<Them>(entry.outpostScaleByWhitePawns, entry.outpostScaleByBlackPawns) =
        ramp<KnightOutpostLoMtrl, KnightOutpostHiMtrl>(pos.pawnMaterial(Them));
}

void fillScales(const Position& pos, int wCorr, int bCorr, MaterialCacheEntry& entry) {
    fillScalesBy<White>(pos, bCorr, entry);
    fillScalesBy<Black>(pos, wCorr, entry);

    const int total = pos.nonPawnMaterial(White) + pos.nonPawnMaterial(Black);
    entry.castleScale = ramp<CastleLoMtrl, CastleHiMtrl>(total);
    entry.queenScale = ramp<QueenLoMtrl, QueenHiMtrl>(total);
    entry.kingSafetyScale =
        dampen(ramp<KingSafetyLoMtrl, KingSafetyHiMtrl>(total / 2), wCorr + bCorr, KingSafetyCorrectionLimit);
    entry.oppositeBishopScale = ramp<OppositeBishopLoMtrl, OppositeBishopHiMtrl>(total);
}

} // namespace

/// The side ahead wants to keep its own pawns and to trade off the other side's men.
int Evaluate::tradeTerm(const Position& pos, int wCorr, int bCorr) {
    const int white = pos.whiteMaterial() + wCorr;
    const int black = pos.blackMaterial() + bCorr;
    const int lead = white - black;
    const int pawnsAhead = pos.pawnMaterial(lead > 0 ? White : Black);
    return fadeOut(lead * -PawnTradePenalty / 100, pawnsAhead, PawnTradeThreshold) +
           fadeOut(lead * PieceTradeBonus / 100, std::min(white, black), PieceTradeThreshold);
}

[[gnu::noinline]] void Evaluate::fillMaterialEntry(const Position& pos, MaterialCacheEntry& entry,
                                                   bool print) {
    const int wCorr = knightsAgainstQueens<White>(pos);
    const int bCorr = knightsAgainstQueens<Black>(pos);

    int score = 0;
    const auto add = [&](std::string_view label, int term) {
        score += term;
        if (print)
            printStep(label, score);
    };
    add("eval mtrlraw:", pos.whiteMaterial() - pos.blackMaterial());
    add("eval qncorr :", wCorr - bCorr);
    add("eval trade  :", tradeTerm(pos, wCorr, bCorr));
    add("eval majred :", majorPieceRedundancy(pos));
    add("eval imbala :", imbalance<White>(pos) - imbalance<Black>(pos));

    entry.code = pos.materialCode();
    entry.sums = MaterialCacheEntry::sumsOf(pos);
    entry.score = score;
    entry.hasEndgameRule = EndgameRules::applyRules<false>(pos);
    fillScales(pos, wCorr, bCorr, entry);
}
