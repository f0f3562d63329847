// The walk over one kind of piece that the queen, rook, bishop and knight terms share. It scores how freely
// the pieces move, and notes what they attack for the threat and king-safety terms.
#pragma once

#include "eval/evaluate.h"
#include "params/evalTables.h"

template <Colour Us, PieceKind Kind>
int Evaluate::mobility(const Position& pos) {
    constexpr int KingAttackValue = Kind == Queen ? 2 : Kind == Knight ? 0 : 1;
    const SquareSet available = ~(pos.pieces(Us) | attacksByPawns<!Us>());

    int score = 0;
    int zoneAttacks = 0;
    SquareSet attacked = 0;
    for (const Square square : eachSquare(pos.pieces(Us, Kind))) {
        const SquareSet targets = BitBoard::targets<Kind>(square, pos.occupied());
        attacked |= targets;
        zoneAttacks += BitBoard::countBits(targets & kingZone<!Us>());

        const int moves = BitBoard::countBits(targets & available);
        switch (Kind) {
        case Queen: score += QueenMobility[moves]; break;
        case Rook: score += RookMobility[moves]; break;
        case Bishop: score += BishopMobility[moves]; break;
        default: score += knightMobilityBySquare[square][moves]; break;
        }
    }
    attacks<Us>() |= attacked;
    kingAttacks<!Us>() += KingAttackValue * zoneAttacks;
    return score;
}
