// The protection term: pieces that an own pawn protects.
#include "eval/evaluate.h"

#include "eval/boardWeights.h"
#include "params/evalTables.h"

int Evaluate::protectionTerm(const Position& pos) const {
    return sumByPiece<White>(pos, wPawnAttacks, ProtectBonus) -
           sumByPiece<Black>(pos, bPawnAttacks, ProtectBonus);
}
