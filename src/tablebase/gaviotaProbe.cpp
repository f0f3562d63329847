/*
 * Turns a position into the Gaviota library's form, asks it for a mate distance or just the
 * winner, and makes the answer a score for the side to move. Both public probes first compare the
 * number of men with gtbMaxPieces, which is 0 until initGaviota finds tables, so nothing is probed
 * before then. A zero score with an en-passant square set takes a detour: the captures are played,
 * and each resulting position goes back through the same public probe.
 */
#include "tablebase/gaviotaProbe.h"

#include "chess/moveGenerator.h"
#include "tablebase/gaviotaFiles.h"
#include "tablebase/scoreBounds.h"

#include <cassert>
#include <optional>
#include <utility>

namespace {

GaviotaDirectoryList gtbPaths = nullptr; ///< the library points into it until it is started again
// Set by the first initGaviota; from then on gtbPaths holds a list to free, and the library is
// restarted instead of started.
bool gtbStarted = false;

// Each number of men has two bits in the library's answer: three men the lowest two, four the
// next, five the two above. Either bit is enough, so 0b0111 gives 4, and a probe within the limit
// can still find its table missing.
int mostMenAvailable() {
    const unsigned available = gaviotaAvailablePieceCounts();
    for (const int men : {5, 4, 3})
        if ((available >> 2 * (men - 3)) & 0b11)
            return men;
    return 0;
}

bool gaviotaMayProbe(const Position& pos) {
    return BitBoard::countBits(pos.occupied()) <= TBProbe::gtbMaxPieces;
}

// The engine's and the library's flags need not share bit values, so each right is translated by
// itself; no rights give 0.
int castlingOf(const Position& pos) {
    constexpr std::pair<CastleRight, GaviotaPosition::Castling> Rights[] = {
        {CASTLE_WHITE_SHORT, GaviotaPosition::WhiteShort},
        {CASTLE_WHITE_LONG, GaviotaPosition::WhiteLong},
        {CASTLE_BLACK_SHORT, GaviotaPosition::BlackShort},
        {CASTLE_BLACK_LONG, GaviotaPosition::BlackLong},
    };
    int castling = 0;
    for (const auto& [ours, theirs] : Rights)
        if (pos.castleRights() & ours)
            castling |= theirs;
    return castling;
}

void listMen(const Position& pos, Colour colour, GaviotaPosition::Squares& squareList,
             GaviotaPosition::Pieces& pieceList) {
    using Man = GaviotaPosition::Piece;
    // Indexed by kindOf, so the order must stay that of PieceKind.
    constexpr Man PieceByKind[] = {Man::NoPiece, Man::King,   Man::Queen, Man::Rook,
                                   Man::Bishop,  Man::Knight, Man::Pawn};

    int count = 0;
    for (const Square square : eachSquare(pos.pieces(colour))) {
        const PieceCode piece = pos.board(square);
        if (piece == NO_PIECE || colourOf(piece) != colour)
            assert(false); // the board and the colour's men disagree
        // Of five men at least one is the other king, so a side has four at most; the end marks
        // below take one place more.
        assert(count < GaviotaPosition::MaxMenPerSide);
        squareList[count] = square;
        pieceList[count++] = static_cast<U8>(PieceByKind[kindOf(piece)]);
    }
    // Both lists end at the same index: a king and a pawn fill places 0 and 1, and the marks go to
    // 2. The library reads up to them.
    squareList[count] = GaviotaPosition::NoSquare;
    pieceList[count] = static_cast<U8>(GaviotaPosition::Piece::NoPiece);
}

/// False for an answer that cannot be used.
bool scoreAnswer(GaviotaInfo info, int sideToMove, int winnersScore, int& score) {
    // The sign comes from comparing two truths: if Black mates and Black is to move, both are
    // false, so they agree and the score is positive. Any unusable answer leaves the score as it
    // was.
    if (info == GaviotaInfo::Draw)
        score = 0;
    else if (info == GaviotaInfo::WhiteMates || info == GaviotaInfo::BlackMates)
        score = (info == GaviotaInfo::WhiteMates) == (sideToMove == White) ? winnersScore : -winnersScore;
    else
        return false;
    return true;
}

// A real draw passes this test too; scoreForcedEnPassant then tells the cases apart by the legal
// moves.
bool mayBeFalseStalemate(const Position& pos, int score) {
    return score == 0 && pos.enPassantSquare() != NoSquare;
}

using Probe = bool (*)(Position& pos, int ply, int& score);

// Leaves the score alone unless every legal move is an en-passant capture and all of them can be
// probed. It writes the score only at the end, so it may return halfway through.
void scoreForcedEnPassant(Probe probe, Position& pos, int ply, int& score, bool& ok) {
    const bool inCheck = MoveGenerator::kingInCheck(pos);
    MoveList moves;
    if (inCheck)
        MoveGenerator::evasions(pos, moves);
    else
        MoveGenerator::allMoves(pos, moves);

    std::optional<int> best;
    for (const Move& move : moves) {
        if (!MoveGenerator::isLegalMove(pos, move, inCheck))
            continue;
        // With any other legal move there was no stalemate to mistake, so the library's zero
        // stands.
        if (!pos.isEnPassant(move))
            return;

        Position child = pos;
        child.applyMove(move);
        int childScore = 0;
        // This is the whole public probe, one ply deeper, and its score is for the opponent.
        // Children scoring -300 and 0 make the best capture worth 300.
        if (!probe(child, ply + 1, childScore)) {
            ok = false;
            return;
        }
        best = std::max(best.value_or(-MATE_BASE_SCORE), -childScore);
    }
    // No legal move at all is a true stalemate and keeps its score.
    score = best.value_or(score);
}

} // namespace

// The mate is counted from the root: 5 plies away at ply 3, it scores as mateScore(8). For a draw
// the distance is ignored.
bool GaviotaProbeInput::probeDtm(int ply, int& score) const {
    GaviotaInfo info{};
    int plies = 0;
    return gaviotaMateDistance(*this, info, plies) &&
           scoreAnswer(info, side, TBProbe::mateScore(ply + plies), score);
}

// The table's score holds at ply 0, so the ply is taken off: king and rook against king at ply 4
// give the winner 31967 - 4 = 31963, and the loser the negative.
bool GaviotaProbeInput::probeWdl(int ply, int& score) const {
    GaviotaInfo info{};
    if (!gaviotaWinDrawLoss(*this, info))
        return false;
    const auto slowestMate = TBProbe::maxMateScore(materialCode);
    // A draw needs no row for its material, but a win without one has no score and counts as a
    // failed probe.
    return (slowestMate || info == GaviotaInfo::Draw) &&
           scoreAnswer(info, side, slowestMate.value_or(0) - ply, score);
}

namespace TBProbe {

int gtbMaxPieces = 0;

void initGaviota(const std::string& paths, int cacheMB, int wdlFraction) {
    if (gtbStarted)
        gaviotaFreeDirectoryList(gtbPaths);
    gtbPaths = gaviotaAddDirectories(gaviotaNewDirectoryList(), soundGaviotaDirectories(paths));

    // Widened before the shift, since 2048 MB is already 2^31 bytes, too many for an int.
    const std::size_t cacheBytes = static_cast<std::size_t>(cacheMB) << 20;
    // The exchange yields the old value, so only the first call takes the other branch.
    if (std::exchange(gtbStarted, true)) {
        gaviotaRestart(gtbPaths);
        gaviotaResizeCaches(cacheBytes, wdlFraction);
    } else {
        gaviotaStart(gtbPaths);
        gaviotaSizeCaches(cacheBytes, wdlFraction);
    }
    // Asked last, because the library must have looked through the directories first.
    gtbMaxPieces = mostMenAvailable();
}

bool probeGaviotaDtm(Position& pos, int ply, int& score) {
    return gaviotaMayProbe(pos) && gaviotaDtm(pos, ply, score);
}

bool probeGaviotaWdl(Position& pos, int ply, int& score) {
    if (!gaviotaMayProbe(pos))
        return false;
    GaviotaProbeInput input;
    makeGaviotaInput(pos, input);
    bool ok = input.probeWdl(ply, score);
    if (ok && mayBeFalseStalemate(pos, score))
        gaviotaWdlEp(pos, ply, score, ok);
    return ok;
}

void makeGaviotaInput(const Position& pos, GaviotaProbeInput& input) {
    input.side = pos.sideToMove();
    // The two sides mark a missing square differently; real squares keep their numbers.
    input.epSquare = pos.enPassantSquare() == NoSquare ? GaviotaPosition::NoSquare : pos.enPassantSquare();
    input.castling = castlingOf(pos);
    listMen(pos, White, input.whiteSquares, input.whitePieces);
    listMen(pos, Black, input.blackSquares, input.blackPieces);
    // Not for the library: probeWdl looks up the slowest mate with it.
    input.materialCode = pos.materialCode();
}

bool gaviotaDtm(Position& pos, int ply, int& score) {
    GaviotaProbeInput input;
    makeGaviotaInput(pos, input);
    bool ok = input.probeDtm(ply, score);
    if (ok && mayBeFalseStalemate(pos, score))
        gaviotaDtmEp(pos, ply, score, ok);
    return ok;
}

void gaviotaDtmEp(Position& pos, int ply, int& score, bool& ok) {
    scoreForcedEnPassant(probeGaviotaDtm, pos, ply, score, ok);
}

void gaviotaWdlEp(Position& pos, int ply, int& score, bool& ok) {
    scoreForcedEnPassant(probeGaviotaWdl, pos, ply, score, ok);
}

} // namespace TBProbe
