// Drawn set-ups that material cannot see, written as tables of squares: a rook held by its pawn against a
// queen, blocked pawn pairs, and bishops that cannot help their pawns through.
#include "eval/endgame/boardTurn.h"
#include "eval/endgame/endgameRules.h"

#include <algorithm>

namespace EndgameRules {

namespace {

/// Queen against rook and pawn, mirrored so that the pawn is on files a-d. Black's pawn moves down.
struct QueenAgainstRook {
    Square strongKing, queen, weakKing, rook;
    bool strongToMove;

    bool weakKingOn(SquareSet set) const { return contains(set, weakKing); }
    bool strongKingOn(SquareSet set) const { return contains(set, strongKing); }
    bool queenOn(SquareSet set) const { return contains(set, queen); }
};

struct Fortress {
    Square pawn;
    bool (*holds)(const QueenAgainstRook&);
};

constexpr SquareSet Ranks1To3 = Rank1 | Rank2 | Rank3;
constexpr SquareSet Ranks1To4 = Ranks1To3 | Rank4;
constexpr SquareSet Ranks1To5 = Ranks1To4 | Rank5;
constexpr SquareSet FilesEToH = FileE | FileF | FileG | FileH;
constexpr SquareSet FilesCToH = FileC | FileD | FilesEToH;

// clang-format off
constexpr Fortress Fortresses[] = {
    {A2, [](const QueenAgainstRook& m) { return m.weakKingOn(squares(A3, B3, A4, B4)); }},
    {B2, [](const QueenAgainstRook& m) {
         constexpr SquareSet Zone = squares(A2, C2, A3, B3, C3, A4, B4, C4);
         return m.weakKingOn(Zone) && !m.strongKingOn(Zone); }},
    {C2, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(B2, D2, B3, C3, D3)) && m.strongKingOn(FileA | FilesEToH); }},
    {D2, [](const QueenAgainstRook& m) {
         constexpr SquareSet Zone = squares(C2, E2, C3, D3, E3, C4, D4, E4);
         return m.weakKingOn(Zone) && !m.strongKingOn(Zone); }},
    {B3, [](const QueenAgainstRook& m) {
         return (m.weakKingOn(squares(A3, A4, B4, C4)) && m.strongKingOn(Rank1 | Rank8)) ||
                (m.weakKingOn(squares(A5, B5)) && m.queenOn(Rank4) && m.strongKingOn(Rank1)); }},
    {C3, [](const QueenAgainstRook& m) {
         return (m.weakKingOn(squares(B4, C4, D4)) && m.strongKingOn(Rank1 | Rank8)) ||
                (m.weakKingOn(squares(B5, C5)) && m.strongKingOn(Rank1) &&
                 (m.queenOn(Rank4) || !m.strongToMove)) ||
                (m.strongKingOn(Rank1) && ((m.weakKing == B3 && m.queen != B5) ||
                                           (m.weakKing == D3 && m.queen != D5))); }},
    {D3, [](const QueenAgainstRook& m) {
         return (m.weakKingOn(squares(C4, D4, E4)) && m.strongKingOn(Rank1 | Rank8)) ||
                (m.weakKingOn(squares(C5, D5, E5)) && m.strongKingOn(Rank1) &&
                 (m.queenOn(Rank4) || !m.strongToMove)) ||
                (m.strongKingOn(Rank1) && ((m.weakKing == C3 && m.queen != C5) ||
                                           (m.weakKing == E3 && m.queen != E5))); }},
    {B4, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(A5, B5, C5, A6, B6, C6)) && m.strongKingOn(Ranks1To3 | FilesEToH); }},
    {B5, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(A5, A6, B6, C6)) && m.strongKingOn(Ranks1To3); }},
    {A6, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(A7, B7, A8, B8)) && m.strongKingOn(FilesCToH & Ranks1To4); }},
    {B6, [](const QueenAgainstRook& m) {
         if (m.rook != C5)
             return false;
         if (m.weakKingOn(squares(A7, B7)))
             return true;
         constexpr SquareSet Approach = (FileA | FileB | FileC) & ~Ranks1To4;
         constexpr SquareSet Breaking = squares(A1, B1, F1, A2, B2, E2, A3, B3, D3, A4, B4, C4, A5, B5, A6);
         const bool queenBreaks =
             !m.queenOn(Rank7) && ((m.queen == A6 && !m.strongToMove) || (m.strongToMove && m.queenOn(Breaking)));
         return m.weakKingOn(squares(A8, B8)) && !m.strongKingOn(Approach) && !queenBreaks; }},
    {B7, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(A7, C7, A8, B8, C8)) && m.strongKingOn(Ranks1To5); }},
    {C7, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(B7, D7, B8, C8, D8)) && m.strongKingOn(Ranks1To5); }},
    {D7, [](const QueenAgainstRook& m) {
         return m.weakKingOn(squares(C7, E7, C8, D8, E8)) && m.strongKingOn(Ranks1To5); }},
};
// clang-format on

/// Two pawns blocking each other next to the corner, with the defending king in front of its own pawn and the
/// other king kept out of the corner.
struct BlockedPair {
    Square whitePawn;
    Square blackPawn;
    Colour defender;
    SquareSet defendingKing; ///< where the defender's king holds the draw
    SquareSet attackingKing; ///< where the other king would break it
};

constexpr BlockedPair BlockedPairs[] = {
    {B6, B7, Black, squares(D7, A8, B8, C8, D8), squares(A7, A8, B8)},
    {G6, G7, Black, squares(E7, E8, F8, G8, H8), squares(H7, G8, H8)},
    {B3, B2, White, squares(A1, B1, C1, D1, D2), squares(A1, B1, A2)},
    {G3, G2, White, squares(E1, F1, G1, H1, E2), squares(G1, H1, H2)},
};

/// A knight's pawn blocked on its sixth rank, by the corner whose colour the strong bishop lacks. The squares
/// are those of the queen's side; the king's side is its mirror image.
struct BlockadeOnTheQueenSide {
    static constexpr Square BlockedPawn = B7;  ///< the defender's
    static constexpr Square BlockingPawn = B6; ///< the strong side's
    static constexpr Square Corner = A8;
    static constexpr Square BesideBlocker = C7; ///< a strong pawn here changes the verdict
    static constexpr SquareSet PawnFile = FileB;
    static constexpr SquareSet NeighbourFiles = FileA | FileC;
    static constexpr SquareSet KeptOut = squares(A7, A8, B8);             ///< for the strong king
    static constexpr SquareSet HomeSquares = squares(B8, A8, D8, C8, D7); ///< of the defending king
    static constexpr SquareSet Diagonal = squares(H2, G3, F4, E5, D6);    ///< of the strong bishop, to C7
};

/// The men of bishops and pawns against the defender, mirrored so that the queen's side pattern applies.
struct BishopAndPawns {
    SquareSet bishops, pawns, theirPawns, theirKnights;
    Square ourKing, theirKing;
    int theirMaterial;
    bool theyMove;
};

bool queenSideBlockade(const BishopAndPawns& m) {
    using P = BlockadeOnTheQueenSide;
    const bool holds = contains(m.theirPawns, P::BlockedPawn) && contains(m.pawns, P::BlockingPawn) &&
                       !contains(m.theirKnights, P::Corner) && !contains(P::KeptOut, m.ourKing) &&
                       BitBoard::countBits(m.theirPawns & P::NeighbourFiles) < 2;
    if (!holds)
        return false;

    const SquareSet pawnsOffTheFile = m.pawns & ~P::PawnFile;
    if (contains(m.pawns, P::BesideBlocker))
        return BitBoard::countBits(pawnsOffTheFile) == 1 && contains(squares(D7, C8), m.theirKing);
    if (!pawnsOffTheFile)
        return contains(P::HomeSquares, m.theirKing);

    // Other pawns give the strong side play; the defender holds only if it has no spare pawn move.
    const bool blockedByBishop = m.theirPawns & forward<White>(m.bishops);
    const bool blockedByKing =
        (m.theirPawns & forward<White>(squareBit(m.ourKing))) && !(m.theirPawns & P::Diagonal);
    const bool noSpareMove = m.theirMaterial == PawnValue ||
                             (m.theirMaterial == 2 * PawnValue && (blockedByBishop || blockedByKing));
    if (!m.theyMove || !noSpareMove)
        return false;
    if (m.theirKing == P::Corner)
        return contains(squares(C7, C8), m.ourKing) || (m.bishops & (P::Diagonal | squareBit(C7)));
    if (m.theirKing == C8) {
        if (contains(m.bishops, C7))
            return contains(squares(D6, E6, E7, E8), m.ourKing);
        if (m.bishops & P::Diagonal)
            return contains(squares(E7, E8), m.ourKing);
    }
    return false;
}

BishopAndPawns mirrored(BishopAndPawns m) {
    using BitBoard::flipFiles;
    return {flipFiles(m.bishops), flipFiles(m.pawns),    flipFiles(m.theirPawns), flipFiles(m.theirKnights),
            flipFile(m.ourKing),  flipFile(m.theirKing), m.theirMaterial,         m.theyMove};
}

} // namespace

int ruleKQKRP(Square strongKing, Square queen, Square weakKing, Square rook, Square pawn, bool strongToMove,
              int score) {
    mirrorToQueenSide(pawn, strongKing, queen, weakKing, rook, pawn);
    const QueenAgainstRook men{strongKing, queen, weakKing, rook, strongToMove};
    const auto* fortress =
        std::ranges::find_if(Fortresses, [pawn](const Fortress& entry) { return entry.pawn == pawn; });
    return fortress != std::end(Fortresses) && fortress->holds(men) ? score / 16 : score;
}

bool ruleKPKP(Square whiteKing, Square blackKing, Square whitePawn, Square blackPawn) {
    return std::ranges::any_of(BlockedPairs, [&](const BlockedPair& pair) {
        const Square defending = pair.defender == White ? whiteKing : blackKing;
        const Square attacking = pair.defender == White ? blackKing : whiteKing;
        return pair.whitePawn == whitePawn && pair.blackPawn == blackPawn &&
               contains(pair.defendingKing, defending) && !contains(pair.attackingKing, attacking);
    });
}

template <Colour Us>
bool bishopRookPawnDraw(const Position& pos) {
    constexpr Colour Them = !Us;
    BishopAndPawns men{turned<Us>(pos.pieces(Us, Bishop)),
                       turned<Us>(pos.pieces(Us, Pawn)),
                       turned<Us>(pos.pieces(Them, Pawn)),
                       turned<Us>(pos.pieces(Them, Knight)),
                       turned<Us>(pos.king(Us)),
                       turned<Us>(pos.king(Them)),
                       pos.material(Them),
                       pos.sideToMove() == Them};
    const bool dark = men.bishops & DarkSquares;
    const bool light = men.bishops & LightSquares;
    if (dark && light)
        return false;
    if (!men.pawns)
        return true;

    // A rook's pawn whose promotion square the bishop does not control, with the defending king in front.
    if (!(men.pawns & ~FileA) && !light && contains(squares(A7, B7, A8, B8), men.theirKing))
        return true;
    if (!(men.pawns & ~FileH) && !dark && contains(squares(G7, H7, G8, H8), men.theirKing))
        return true;
    // Without a dark-squared bishop the corner to hold is h8, so the blocked pawns are the g-pawns.
    if (queenSideBlockade(dark ? men : mirrored(men)))
        return true;

    if (men.bishops)
        return false;
    const SquareSet allPawns = men.pawns | men.theirPawns;
    return (!(allPawns & ~FileB) && contains(men.theirPawns, B7) &&
            contains(squares(A7, A8, B8), men.theirKing)) ||
           (!(allPawns & ~FileG) && contains(men.theirPawns, G7) &&
            contains(squares(H7, G8, H8), men.theirKing));
}

template bool bishopRookPawnDraw<White>(const Position& pos);
template bool bishopRookPawnDraw<Black>(const Position& pos);

} // namespace EndgameRules
