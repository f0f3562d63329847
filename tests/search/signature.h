// The search signature: one thread searches fixed positions to a fixed depth, in turn on tables cleared once,
// as a game would. The node total is the same in every build and on every run; a change to the search that
// changes it must say why.
#pragma once

#include "search/searchSetup.h"

namespace SearchSignature {

/// Openings, middle games and endings.
inline constexpr const char* Positions[] = {
    "rn2k1nr/pbp1qppp/1p1pp3/8/2PPP3/2P2PP1/P5BP/R1BQK1NR w KQkq - 0 9",
    "r1r3k1/2qbbp1p/p1n1p1p1/3pP3/1p1N1P2/P1N1B2R/1PPQ2PP/R6K w - - 0 19",
    "4r1k1/2b2rp1/7p/1p1R1p2/1P6/2N3P1/5P2/2R3K1 w - - 0 31",
    "8/5Bp1/2k4p/2q5/P2n1Q2/1p4P1/5P1P/5K2 w - - 0 39",
    "r3k2r/5pp1/p2bpn2/1p5p/2pP2P1/P3PN2/1P1BKP1P/2R3R1 w kq - 0 19",
    "8/1p2b3/p1n1b3/4k3/PP2B3/2P5/2KN2P1/8 w - - 1 39",
};

inline constexpr int Depth = 8;

/// That of the programs with the default "Hash" of 16 MB.
inline constexpr int TableBits = 20;

inline U64 nodeTotal(SearchTables& tables) {
    tables.clear();
    U64 total = 0;
    for (const char* fen : Positions) {
        const Position pos = TextIO::parseFen(fen);
        const auto search = tables.makeSearch(pos);
        searchToDepth(*search, pos, Depth);
        total += search->nodeCount();
    }
    return total;
}

} // namespace SearchSignature
