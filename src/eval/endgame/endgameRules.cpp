// Which rule applies to which material, the rules for particular signatures, and the general rules that
// scale or replace the score of whole families of endings.
#include "eval/endgame/endgameRules.h"

#include "eval/endgame/bitTables.h"
#include "eval/endgame/boardTurn.h"
#include "params/evalTables.h"
#include "params/evalWeights.h"

#include <algorithm>
#include <array>
#include <optional>

namespace EndgameRules {

namespace {

using BitBoard::countBits;
using BitBoard::lowestSquare;

/// Whether the material code names the men on the board. With more men than a game can have, it may be the
/// code of other men, and a rule would look for pieces that are not there.
bool hasSignature(const Position& pos, MaterialCode signature) {
    return pos.materialCode() == signature && pos.hasGameMaterial();
}

/// The material that has a rule of its own, whatever else holds.
constexpr std::array<MaterialCode, 35> SignaturesWithRules = {
    materialCodeOf("KvK"),     materialCodeOf("KNvK"),   materialCodeOf("KvKN"),   materialCodeOf("KBvK"),
    materialCodeOf("KvKB"),    materialCodeOf("KNNvK"),  materialCodeOf("KvKNN"),  materialCodeOf("KNvKN"),
    materialCodeOf("KBvKN"),   materialCodeOf("KNvKB"),  materialCodeOf("KBvKB"),  materialCodeOf("KPvK"),
    materialCodeOf("KvKP"),    materialCodeOf("KRvKP"),  materialCodeOf("KPvKR"),  materialCodeOf("KQvKP"),
    materialCodeOf("KPvKQ"),   materialCodeOf("KPvKP"),  materialCodeOf("KRPvKR"), materialCodeOf("KRvKRP"),
    materialCodeOf("KRPvKRP"), materialCodeOf("KBvKR"),  materialCodeOf("KRvKB"),  materialCodeOf("KBNvK"),
    materialCodeOf("KvKBN"),   materialCodeOf("KQvK"),   materialCodeOf("KvKQ"),   materialCodeOf("KNPvK"),
    materialCodeOf("KvKNP"),   materialCodeOf("KBPvKN"), materialCodeOf("KNvKBP"), materialCodeOf("KNPvKB"),
    materialCodeOf("KBvKNP"),  materialCodeOf("KBPvKB"), materialCodeOf("KBvKBP"),
};

/// Us's and Them's material as the rules test it.
template <Colour Us>
struct Sides {
    static constexpr Colour Them = !Us;

    explicit Sides(const Position& position) : pos(position) {}

    int ours(PieceKind kind) const { return pos.count(Us, kind); }
    int theirs(PieceKind kind) const { return pos.count(Them, kind); }
    int ourMaterial() const { return pos.material(Us); }
    int theirMaterial() const { return pos.material(Them); }
    int ourPawns() const { return pos.pawnMaterial(Us); }
    int theirPawns() const { return pos.pawnMaterial(Them); }
    int ourPieces() const { return pos.nonPawnMaterial(Us); }
    int theirPieces() const { return pos.nonPawnMaterial(Them); }

    bool loneQueenAgainstRookAndPawn() const {
        return ours(Queen) > 0 && ourMaterial() == QueenValue && theirs(Rook) > 0 && theirs(Pawn) > 0 &&
               theirPieces() < 2 * RookValue;
    }
    bool twoBishopsAgainstKnight() const {
        return hasSignature(pos, Us == White ? materialCodeOf("KBBvKN") : materialCodeOf("KNvKBB"));
    }
    /// Minor pieces that hold a lone queen off.
    bool minorsAgainstLoneQueen() const {
        return theirs(Queen) > 0 && theirMaterial() == QueenValue && (ours(Knight) >= 2 || ours(Bishop) >= 2);
    }
    bool knightAndBishopAgainstLoneQueen() const {
        return theirs(Queen) > 0 && theirMaterial() == QueenValue && ours(Knight) > 0 && ours(Bishop) > 0;
    }
    bool bareKingAgainstRook() const { return theirMaterial() == 0 && ours(Rook) > 0; }
    bool queenAgainstNoMoreThanAMinor() const {
        return ours(Queen) > 0 && theirPawns() == 0 && theirMaterial() < KnightValue + 1;
    }
    bool onlyBishopsAndPawns() const { return ours(Knight) + ours(Queen) + ours(Rook) == 0; }
    /// Without pawns, a lead of a minor piece or less does not win.
    bool piecesWithoutPawnsFallShort() const {
        return ourPawns() == 0 && ourPieces() <= theirPieces() + KnightValue;
    }
    bool piecesAgainstNoPawnsWin() const {
        return theirPawns() == 0 && ourPieces() - theirPieces() > KnightValue;
    }
    bool rookAgainstLonePawn() const {
        return theirMaterial() == PawnValue && ours(Rook) > 0 && ourMaterial() > RookValue;
    }
    /// Rook and pawns against a lone minor piece of the given kind.
    bool rookAndPawnsAgainst(PieceKind minor) const {
        const PieceKind other = minor == Knight ? Bishop : Knight;
        return ours(Rook) > 0 && ours(Pawn) > 0 && theirs(other) == 0 && theirMaterial() == KnightValue &&
               theirPawns() == 0;
    }
    bool rookAndRookPawnAgainstBishop() const {
        return ourPieces() == RookValue && ourPawns() <= PawnValue && theirs(Bishop) > 0;
    }
    bool noQueensKnightsOrSecondPieces() const {
        return ours(Queen) + theirs(Queen) + ours(Knight) + theirs(Knight) == 0;
    }
    bool rookEnding() const {
        return ours(Rook) == 1 && theirs(Rook) == 1 && noQueensKnightsOrSecondPieces() && ours(Bishop) == 0 &&
               theirs(Bishop) == 0 && ours(Pawn) + theirs(Pawn) >= 2;
    }
    bool rookAgainstBishopAndExtraPawn() const {
        return ours(Rook) == 1 && theirs(Bishop) == 1 && noQueensKnightsOrSecondPieces() &&
               theirs(Rook) == 0 && ours(Bishop) == 0 && theirPawns() - ourPawns() == PawnValue;
    }

    /// Whether a rule may change the score when Us is the side it favours.
    bool mayApply() const {
        return loneQueenAgainstRookAndPawn() || twoBishopsAgainstKnight() || minorsAgainstLoneQueen() ||
               knightAndBishopAgainstLoneQueen() || (theirMaterial() == 0 && ours(Rook) + ours(Queen) > 0) ||
               queenAgainstNoMoreThanAMinor() || onlyBishopsAndPawns() || piecesWithoutPawnsFallShort() ||
               piecesAgainstNoPawnsWin() || rookAgainstLonePawn() || rookAndPawnsAgainst(Knight) ||
               rookAndPawnsAgainst(Bishop) || rookAndRookPawnAgainstBishop() || rookEnding() ||
               rookAgainstBishopAndExtraPawn();
    }

    const Position& pos;
};

/// The square of the one man of this colour and kind, on the board turned to Us's view.
template <Colour Us>
Square soleSquare(const Position& pos, Colour colour, PieceKind kind) {
    return turned<Us>(lowestSquare(pos.pieces(colour, kind)));
}

/// The same for a king.
template <Colour Us>
Square kingOf(const Position& pos, Colour colour) {
    return turned<Us>(pos.king(colour));
}

// The rules for single signatures. Us is the strong side; each returns White's view.

/// Each rank that a lone pawn still has to go to promotion costs its side this much.
constexpr int PerRankToGo = 25;

template <Colour Us>
int kingAndPawn(const Position& pos) {
    Square king = kingOf<Us>(pos, Us), defender = kingOf<Us>(pos, !Us), pawn = soleSquare<Us>(pos, Us, Pawn);
    mirrorToQueenSide(king, king, defender, pawn);
    const int pawnSideToMove = pos.sideToMove() == Us ? 0 : 1;
    const bool wins = bitOf(kpkBits, kpkIndex(pawnSideToMove, king, defender, pawn));
    return seenBy<Us>(wins ? QueenValue - PerRankToGo * (7 - rankOf(pawn)) : 0);
}

/// Us has the rook. The farther the pawn from promotion, the better for the rook.
template <Colour Us>
int rookAgainstPawn(const Position& pos, int score) {
    Square rookKing = kingOf<Us>(pos, Us), pawnKing = kingOf<Us>(pos, !Us);
    Square pawn = soleSquare<Us>(pos, !Us, Pawn);
    mirrorToQueenSide(pawnKing, rookKing, pawnKing, pawn);
    const int pawnSideToMove = pos.sideToMove() == Us ? 0 : 1;
    const int value = seenBy<Us>(score) + PerRankToGo * rankOf(pawn);
    const bool wins = bitOf(krkpBits, krkpIndex(pawnSideToMove, pawnKing, pawn, rookKing));
    return seenBy<Us>(wins ? value + RookVsPawnBonus : value / 50);
}

template <Colour Us>
int queenAgainstPawn(const Position& pos, int score) {
    return seenBy<Us>(ruleKQKP(kingOf<Us>(pos, Us), soleSquare<Us>(pos, Us, Queen), kingOf<Us>(pos, !Us),
                               soleSquare<Us>(pos, !Us, Pawn), pos.sideToMove() == Us, seenBy<Us>(score)));
}

template <Colour Us>
int rookAndPawnAgainstRook(const Position& pos) {
    return seenBy<Us>(ruleKRPKR(kingOf<Us>(pos, Us), kingOf<Us>(pos, !Us), soleSquare<Us>(pos, Us, Pawn),
                                soleSquare<Us>(pos, Us, Rook), soleSquare<Us>(pos, !Us, Rook),
                                pos.sideToMove() == Us));
}

/// Each side has a rook and a pawn: the score stays within what either side's winning chances allow.
int rookAndPawnEach(const Position& pos, int score) {
    const int high = 14 * rookAndPawnAgainstRook<White>(pos) / 16;
    const int low = 14 * rookAndPawnAgainstRook<Black>(pos) / 16;
    return score > high ? high : score < low ? low : score;
}

/// Us has the bishop: the bishop's side holds best with its king near a corner of the bishop's colour.
template <Colour Us>
int bishopAgainstRook(const Position& pos, int score) {
    constexpr int Base = 49;
    constexpr int PerDiagonal = 7;
    const Square bishop = lowestSquare(pos.pieces(Us, Bishop));
    const Square king = pos.king(Us);
    const Square seen = isDarkSquare(bishop) ? 63 - king : flipRank(king);
    return score / 8 - seenBy<Us>(Base - PerDiagonal * cornerDiagonalDistance[seen]);
}

/// Mate with bishop and knight comes only in a corner of the bishop's colour.
template <Colour Us>
int bishopAndKnight(const Position& pos) {
    Square king = pos.king(Us), lone = pos.king(!Us);
    if (isDarkSquare(lowestSquare(pos.pieces(Us, Bishop)))) {
        king = flipFile(king);
        lone = flipFile(lone);
    }
    constexpr int KnownWin = 600;
    constexpr int CloseKings = 3; ///< a taxicab distance below which the kings earn a point for each step
    const int closeness = std::max(CloseKings - BitBoard::taxicabDistance(king, lone), 0);
    return seenBy<Us>(KnownWin + kingCentrality[king] - kbnkCornerTable[lone] + closeness);
}

/// Them's lone king in a corner and to move, with the queen taking the squares next to it.
template <Colour Us>
bool queenStalemates(const Position& pos) {
    constexpr SquareSet Corners = squares(A1, H1, A8, H8);
    constexpr SquareSet QueenSquares = squares(C2, F2, B3, G3, B6, G6, C7, F7);
    const Square lone = pos.king(!Us);
    const Square queen = lowestSquare(pos.pieces(Us, Queen));
    return pos.sideToMove() == !Us && contains(Corners, lone) && contains(QueenSquares, queen) &&
           BitBoard::taxicabDistance(queen, lone) == 3;
}

/// A knight cannot drive the king from in front of a rook's pawn on its seventh rank.
template <Colour Us>
int knightAndPawn(const Position& pos, int score) {
    Square pawn = soleSquare<Us>(pos, Us, Pawn), king = kingOf<Us>(pos, Us), lone = kingOf<Us>(pos, !Us);
    Square knight = soleSquare<Us>(pos, Us, Knight);
    mirrorToQueenSide(pawn, pawn, king, lone, knight);
    if (pawn != A7)
        return score;
    if (lone == B7 || lone == A8)
        return 0;
    if (king == A8 && (lone == C7 || lone == C8)) {
        const bool strongToMove = pos.sideToMove() == Us;
        return strongToMove == (isDarkSquare(lone) == isDarkSquare(knight)) ? 0 : score;
    }
    return score;
}

/// Us has bishop and pawn against a knight.
template <Colour Us>
int bishopAndPawnAgainstKnight(const Position& pos, int score) {
    constexpr SquareSet Edge = Rank1 | Rank8 | FileA | FileH;
    const Square pawn = soleSquare<Us>(pos, Us, Pawn), lone = kingOf<Us>(pos, !Us);
    const Square knight = soleSquare<Us>(pos, !Us, Knight);
    const bool bishopOnDark = isDarkSquare(soleSquare<Us>(pos, Us, Bishop));
    if (contains(Edge, knight) && isDarkSquare(knight) != bishopOnDark)
        return score;
    if (contains(fillForward<White>(squareBit(pawn + 8)), lone) && isDarkSquare(lone) != bishopOnDark)
        return 0;
    return contains(BitBoard::whitePassMask[pawn], lone) ? score / 4 : score;
}

/// Us has knight and pawn against a bishop, which stops the pawn on squares of its colour.
template <Colour Us>
int knightAndPawnAgainstBishop(const Position& pos, int score) {
    constexpr SquareSet Blockade = squares(B1, C1, D1, E1, F1, G1, B2, C2, D2, E2, F2, G2, B3, C3, D3, E3, F3,
                                           G3, B4, C4, D4, E4, F4, G4, C5, D5, E5, F5, D6, E6);
    const Square pawn = soleSquare<Us>(pos, Us, Pawn);
    const Square bishop = soleSquare<Us>(pos, !Us, Bishop);
    Square test = pawn;
    if (isDarkSquare(pawn) == isDarkSquare(bishop)) {
        const SquareSet blockers = squares(soleSquare<Us>(pos, Us, Knight), kingOf<Us>(pos, !Us));
        if (pos.sideToMove() == !Us && contains(BitBoard::bishopTargets(bishop, blockers), pawn))
            return 0;
        test = pawn + 8;
    }
    return contains(Blockade, test) ? score / 32 : score;
}

template <Colour Us>
int bishopAndPawnAgainstBishop(const Position& pos, int score) {
    return seenBy<Us>(ruleKBPKB(kingOf<Us>(pos, Us), soleSquare<Us>(pos, Us, Bishop),
                                soleSquare<Us>(pos, Us, Pawn), kingOf<Us>(pos, !Us),
                                soleSquare<Us>(pos, !Us, Bishop), seenBy<Us>(score)));
}

int pawnEach(const Position& pos) {
    return ruleKPKP(pos.whiteKing(), pos.blackKing(), lowestSquare(pos.pieces(White, Pawn)),
                    lowestSquare(pos.pieces(Black, Pawn)));
}

/// The result of a rule for this signature, or nothing when the general rules decide.
std::optional<int> signatureRule(const Position& pos, int score) {
    if (!pos.hasGameMaterial()) [[unlikely]] // see hasSignature
        return std::nullopt;
    switch (pos.materialCode()) {
    case materialCodeOf("KvK"):
    case materialCodeOf("KNvK"):
    case materialCodeOf("KvKN"):
    case materialCodeOf("KBvK"):
    case materialCodeOf("KvKB"):
    case materialCodeOf("KNNvK"):
    case materialCodeOf("KvKNN"):
    case materialCodeOf("KNvKN"):
    case materialCodeOf("KBvKN"):
    case materialCodeOf("KNvKB"):
    case materialCodeOf("KBvKB"): return 0;
    case materialCodeOf("KPvK"): return kingAndPawn<White>(pos);
    case materialCodeOf("KvKP"): return kingAndPawn<Black>(pos);
    case materialCodeOf("KRvKP"): return rookAgainstPawn<White>(pos, score);
    case materialCodeOf("KPvKR"): return rookAgainstPawn<Black>(pos, score);
    case materialCodeOf("KQvKP"): return queenAgainstPawn<White>(pos, score);
    case materialCodeOf("KPvKQ"): return queenAgainstPawn<Black>(pos, score);
    case materialCodeOf("KPvKP"):
        if (pawnEach(pos))
            return 0;
        return std::nullopt;
    case materialCodeOf("KRPvKR"): return rookAndPawnAgainstRook<White>(pos);
    case materialCodeOf("KRvKRP"): return rookAndPawnAgainstRook<Black>(pos);
    case materialCodeOf("KRPvKRP"): return rookAndPawnEach(pos, score);
    case materialCodeOf("KBvKR"): return bishopAgainstRook<White>(pos, score);
    case materialCodeOf("KRvKB"): return bishopAgainstRook<Black>(pos, score);
    case materialCodeOf("KBNvK"): return bishopAndKnight<White>(pos);
    case materialCodeOf("KvKBN"): return bishopAndKnight<Black>(pos);
    case materialCodeOf("KQvK"):
        if (queenStalemates<White>(pos))
            return 0;
        return std::nullopt;
    case materialCodeOf("KvKQ"):
        if (queenStalemates<Black>(pos))
            return 0;
        return std::nullopt;
    case materialCodeOf("KNPvK"): return knightAndPawn<White>(pos, score);
    case materialCodeOf("KvKNP"): return knightAndPawn<Black>(pos, score);
    case materialCodeOf("KBPvKN"): return bishopAndPawnAgainstKnight<White>(pos, score);
    case materialCodeOf("KNvKBP"): return bishopAndPawnAgainstKnight<Black>(pos, score);
    case materialCodeOf("KNPvKB"): return knightAndPawnAgainstBishop<White>(pos, score);
    case materialCodeOf("KBvKNP"): return knightAndPawnAgainstBishop<Black>(pos, score);
    case materialCodeOf("KBPvKB"): return bishopAndPawnAgainstBishop<White>(pos, score);
    case materialCodeOf("KBvKBP"): return bishopAndPawnAgainstBishop<Black>(pos, score);
    default: return std::nullopt;
    }
}

// The general rules, each for Us as the side it favours, on a score s from Us's view. Nothing means that the
// rule does not decide.

/// A lone queen may not win against a rook that a pawn guards.
template <Colour Us>
std::optional<int> queenAgainstGuardedRook(const Position& pos, int s) {
    const Sides<Us> sides(pos);
    if (!sides.loneQueenAgainstRookAndPawn() || s <= 0)
        return std::nullopt;
    const Square rook = lowestSquare(pos.pieces(!Us, Rook));
    int lowest = s;
    for (const Square pawn : eachSquare(pos.pieces(!Us, Pawn) & BitBoard::pawnCaptures(Us, rook)))
        lowest = std::min(lowest,
                          ruleKQKRP(kingOf<Us>(pos, Us), soleSquare<Us>(pos, Us, Queen), kingOf<Us>(pos, !Us),
                                    turned<Us>(rook), turned<Us>(pawn), pos.sideToMove() == Us, s));
    return lowest < s ? std::optional(lowest) : std::nullopt;
}

template <Colour Us>
int mateDrive(const Position& pos) {
    return kingCentrality[pos.king(Us)] - edgeDistance[pos.king(!Us)];
}

template <Colour Us>
std::optional<int> twoBishopsAgainstKnight(const Position& pos, int) {
    constexpr int TwoBishopsBonus = 100;
    const SquareSet bishops = pos.pieces(Us, Bishop);
    if (!Sides<Us>(pos).twoBishopsAgainstKnight() || !(bishops & DarkSquares) || !(bishops & LightSquares))
        return std::nullopt;
    return mateDrive<Us>(pos) + TwoBishopsBonus;
}

/// Us has the minor pieces, and its score is negative while Them's lone queen is ahead; that queen can hardly
/// win.
template <Colour Us>
std::optional<int> loneQueenAgainstMinors(const Position& pos, int s) {
    const Sides<Us> sides(pos);
    const SquareSet bishops = pos.pieces(Us, Bishop);
    const bool holds = sides.theirs(Queen) > 0 && sides.theirMaterial() == QueenValue &&
                       (sides.ours(Knight) >= 2 || ((bishops & DarkSquares) && (bishops & LightSquares)));
    if (!holds || s >= 0)
        return std::nullopt;
    return -((QueenValue - sides.ourMaterial()) / 8) - mateDrive<!Us>(pos);
}

template <Colour Us>
std::optional<int> loneQueenAgainstKnightAndBishop(const Position& pos, int s) {
    const Sides<Us> sides(pos);
    if (!sides.knightAndBishopAgainstLoneQueen() || s >= 0)
        return std::nullopt;
    return -((QueenValue - sides.ourMaterial()) / 2) - mateDrive<!Us>(pos);
}

template <Colour Us>
std::optional<int> bareKingAgainstRook(const Position& pos, int) {
    constexpr int BareKingBonus = 400;
    const Sides<Us> sides(pos);
    if (!sides.bareKingAgainstRook())
        return std::nullopt;
    return sides.ourMaterial() + BareKingBonus + mateDrive<Us>(pos);
}

template <Colour Us>
std::optional<int> queenAgainstNoMoreThanAMinor(const Position& pos, int) {
    constexpr int QueenAgainstMinorBonus = 200;
    const Sides<Us> sides(pos);
    if (!sides.queenAgainstNoMoreThanAMinor())
        return std::nullopt;
    return sides.ourMaterial() - sides.theirMaterial() + QueenAgainstMinorBonus + mateDrive<Us>(pos);
}

template <Colour Us>
std::optional<int> bishopsAndPawnsCannotWin(const Position& pos, int s) {
    if (!Sides<Us>(pos).onlyBishopsAndPawns() || s <= 0 || !bishopRookPawnDraw<Us>(pos))
        return std::nullopt;
    return 0;
}

template <Colour Us>
std::optional<int> piecesWithoutPawnsFallShort(const Position& pos, int s) {
    const Sides<Us> sides(pos);
    if (!sides.piecesWithoutPawnsFallShort() || s <= 0)
        return std::nullopt;
    return sides.ourPieces() < RookValue ? -(sides.theirMaterial() / 50) : s / 8;
}

template <Colour Us>
std::optional<int> piecesAgainstNoPawnsWin(const Position& pos, int s) {
    constexpr int PiecesAgainstNoPawnsBonus = 300;
    if (!Sides<Us>(pos).piecesAgainstNoPawnsWin())
        return std::nullopt;
    return s + PiecesAgainstNoPawnsBonus;
}

template <Colour Us>
std::optional<int> rookAgainstLonePawn(const Position& pos, int s) {
    if (!Sides<Us>(pos).rookAgainstLonePawn())
        return std::nullopt;
    return s + RookVsPawnBonus;
}

template <Colour Us>
std::optional<int> rookAndPawnsAgainstKnight(const Position& pos, int s) {
    if (!Sides<Us>(pos).rookAndPawnsAgainst(Knight))
        return std::nullopt;
    return s + RookPawnVsKnightBonus;
}

/// A rule that settles the score when it applies, in its two colour forms.
struct DecidingRule {
    using Form = std::optional<int> (*)(const Position& pos, int s);
    Form white;
    Form black;
};

/// In the order in which they are tried, each for White and then for Black.
constexpr DecidingRule DecidingRules[] = {
    {queenAgainstGuardedRook<White>, queenAgainstGuardedRook<Black>},
    {twoBishopsAgainstKnight<White>, twoBishopsAgainstKnight<Black>},
    {loneQueenAgainstMinors<White>, loneQueenAgainstMinors<Black>},
    {loneQueenAgainstKnightAndBishop<White>, loneQueenAgainstKnightAndBishop<Black>},
    {bareKingAgainstRook<White>, bareKingAgainstRook<Black>},
    {queenAgainstNoMoreThanAMinor<White>, queenAgainstNoMoreThanAMinor<Black>},
    {bishopsAndPawnsCannotWin<White>, bishopsAndPawnsCannotWin<Black>},
    {piecesWithoutPawnsFallShort<White>, piecesWithoutPawnsFallShort<Black>},
    {piecesAgainstNoPawnsWin<White>, piecesAgainstNoPawnsWin<Black>},
    {rookAgainstLonePawn<White>, rookAgainstLonePawn<Black>},
    {rookAndPawnsAgainstKnight<White>, rookAndPawnsAgainstKnight<Black>},
};

int generalRules(const Position& pos, SquareSet passers, int score) {
    for (const DecidingRule& rule : DecidingRules) {
        if (const std::optional<int> white = rule.white(pos, score))
            return *white;
        if (const std::optional<int> black = rule.black(pos, -score))
            return -*black;
    }

    const int base = score;
    if (Sides<White>(pos).rookAndPawnsAgainst(Bishop))
        score += RookPawnVsBishopBonus;
    else if (Sides<Black>(pos).rookAndPawnsAgainst(Bishop))
        score -= RookPawnVsBishopBonus;

    // A rook's pawn whose promotion square is not of the defending bishop's colour: a8 and h1 are light,
    // h8 and a1 dark.
    const auto wrongRookPawn = [&]<Colour Us>() {
        const Sides<Us> sides(pos);
        if (!sides.rookAndRookPawnAgainstBishop() || seenBy<Us>(base) <= 0)
            return false;
        const SquareSet pawns = pos.pieces(Us, Pawn);
        const SquareSet bishops = pos.pieces(!Us, Bishop);
        const bool white = Us == White;
        return ((pawns & FileA) && (bishops & (white ? DarkSquares : LightSquares))) ||
               ((pawns & FileH) && (bishops & (white ? LightSquares : DarkSquares)));
    };
    // Out of 128: White's score is shifted, which rounds down, and Black's divided, which rounds towards
    // zero.
    if (wrongRookPawn.template operator()<White>())
        return (base * RookPawnVsBishopPenalty) >> 7;
    if (wrongRookPawn.template operator()<Black>())
        return base * RookPawnVsBishopPenalty / Unscaled;

    const auto drawFactor = [&](const ParamTable<7>& factors) {
        return factors[std::min(pawnImbalanceCount(pos, passers), factors.LastIndex)] * score / Unscaled;
    };
    if (Sides<White>(pos).rookEnding())
        return drawFactor(RookEndGameDrawFactor);
    if (Sides<White>(pos).rookAgainstBishopAndExtraPawn() ||
        Sides<Black>(pos).rookAgainstBishopAndExtraPawn())
        return drawFactor(RookVsBishopPawnDrawFactor);
    return score;
}

} // namespace

template <>
bool applyRules<false>(const Position& pos) {
    const bool hasRuleOfItsOwn =
        std::ranges::find(SignaturesWithRules, pos.materialCode()) != SignaturesWithRules.end() &&
        pos.hasGameMaterial(); // see hasSignature
    return hasRuleOfItsOwn || Sides<White>(pos).mayApply() || Sides<Black>(pos).mayApply();
}

template <>
int applyRules<true>(const Position& pos, SquareSet passers, int score) {
    if (const std::optional<int> result = signatureRule(pos, score))
        return *result;
    return generalRules(pos, passers, score);
}

} // namespace EndgameRules
