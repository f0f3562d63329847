/*
 * Forwards the engine's tablebase operations to the Gaviota probing library. Positions and results
 * cross over without translation tables, so the engine's numbering of pieces, castling rights,
 * squares and outcomes has to equal the library's, and the compile-time checks guard that. Start
 * and restart share one verbosity and one compression scheme.
 */
#include "platform/gaviota.h"

#include <gtb-probe.h>

namespace {

constexpr int Silent = 0;
constexpr int CompressionScheme = tb_CP4;

template <typename Ours, typename Theirs>
constexpr bool same(Ours ours, Theirs theirs) {
    // Through int, because the two sides are unrelated types and a scoped enumeration does not
    // convert by itself.
    return static_cast<int>(ours) == static_cast<int>(theirs);
}

// The probes pass these values on as they are, so a mismatch would ask about a different position
// or misread the answer.
static_assert(same(GaviotaPosition::Piece::Pawn, tb_PAWN) && same(GaviotaPosition::Piece::King, tb_KING));
static_assert(same(GaviotaPosition::WhiteShort, tb_WOO) && same(GaviotaPosition::BlackLong, tb_BOOO));
static_assert(same(GaviotaPosition::NoSquare, tb_NOSQUARE));
static_assert(same(GaviotaInfo::WhiteMates, tb_WMATE) && same(GaviotaInfo::BlackMates, tb_BMATE));

} // namespace

GaviotaDirectoryList gaviotaNewDirectoryList() {
    return tbpaths_init();
}

GaviotaDirectoryList gaviotaAddDirectories(GaviotaDirectoryList list, const std::string& paths) {
    return tbpaths_add(list, paths.c_str());
}

// The library must have stopped using this list, since it keeps pointers into it.
void gaviotaFreeDirectoryList(GaviotaDirectoryList list) {
    tbpaths_done(list);
}

void gaviotaStart(GaviotaDirectoryList list) {
    tb_init(Silent, CompressionScheme, list);
}

void gaviotaRestart(GaviotaDirectoryList list) {
    tb_restart(Silent, CompressionScheme, list);
}

void gaviotaSizeCaches(std::size_t bytes, int wdlShare) {
    tbcache_init(bytes, wdlShare);
}

void gaviotaResizeCaches(std::size_t bytes, int wdlShare) {
    tbcache_restart(bytes, wdlShare);
}

unsigned gaviotaAvailablePieceCounts() {
    return tb_availability();
}

bool gaviotaMateDistance(const GaviotaPosition& pos, GaviotaInfo& info, int& plies) {
    unsigned rawInfo = tb_UNKNOWN;
    unsigned rawPlies = 0;
    const bool found =
        tb_probe_hard(pos.side, pos.epSquare, pos.castling, pos.whiteSquares.data(), pos.blackSquares.data(),
                      pos.whitePieces.data(), pos.blackPieces.data(), &rawInfo, &rawPlies);
    // Written even when nothing was found, so look at the return value first. The enumeration is
    // based on unsigned, so a library value without a name here survives the cast.
    info = static_cast<GaviotaInfo>(rawInfo);
    plies = static_cast<int>(rawPlies);
    return found;
}

bool gaviotaWinDrawLoss(const GaviotaPosition& pos, GaviotaInfo& info) {
    unsigned rawInfo = tb_UNKNOWN;
    const bool found =
        tb_probe_WDL_hard(pos.side, pos.epSquare, pos.castling, pos.whiteSquares.data(),
                          pos.blackSquares.data(), pos.whitePieces.data(), pos.blackPieces.data(), &rawInfo);
    info = static_cast<GaviotaInfo>(rawInfo);
    return found;
}
