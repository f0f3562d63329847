// The engine's side of the Gaviota tables, which know the distance to mate for up to five men but nothing of
// the fifty-move rule. Scores are for the side to move, at the given ply.
#pragma once

#include "chess/position.h"
#include "platform/gaviota.h"

#include <string>

/// A position as the library takes it. Its two probes are the library's word, uncorrected.
struct GaviotaProbeInput : GaviotaPosition {
    MaterialCode materialCode;

    bool probeDtm(int ply, int& score) const;

    /// A win scores as the slowest mate of its material.
    bool probeWdl(int ply, int& score) const;
};

namespace TBProbe {

/// The most men, kings included, of any table that was found: 0, 3, 4 or 5. Set by `initGaviota`.
extern int gtbMaxPieces;

/// Starts the library, or starts it again, on those of the ';'-separated directories whose files are sound.
/// `wdlFraction` is in 128ths of the cache. No probe may run meanwhile.
void initGaviota(const std::string& paths, int cacheMB, int wdlFraction);

bool probeGaviotaDtm(Position& pos, int ply, int& score);
bool probeGaviotaWdl(Position& pos, int ply, int& score);

// The steps of those two probes, for a position that has few enough men.

void makeGaviotaInput(const Position& pos, GaviotaProbeInput& input);
bool gaviotaDtm(Position& pos, int ply, int& score);

// Where only en-passant captures are legal, the library may see a stalemate. These replace the score by that
// of the best capture there, and clear `ok` if a capture cannot be probed.
void gaviotaDtmEp(Position& pos, int ply, int& score, bool& ok);
void gaviotaWdlEp(Position& pos, int ply, int& score, bool& ok);

} // namespace TBProbe
