// The tablebase front: setting the readers up, the score bounds that turn a bare win into a mate score, the
// calls into the Gaviota library, and the conversion of the tables' answers into search scores.

#include "tablebase/tbprobe.h"

#include "chess/moveGenerator.h"
#include "syzygy/syzygy.h"
#include "tablebase/gaviotaFiles.h"
#include "tablebase/gaviotaProbe.h"
#include "tablebase/longestWins.h"
#include "tablebase/scoreBounds.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>

namespace TBProbe {
namespace {

// What the readers were last set up with.
std::string currentRtbPath;
// Together with the two values below, `configure` compares this against its arguments and starts
// Gaviota again only when one of them differs.
std::string currentGtbPath;
int currentGtbCacheMB = 0;
int currentGtbWdlFraction = 0;

bool boundTablesReady = false;

/// The 128ths of the Gaviota cache for win/draw/loss data, which five-man Syzygy tables make almost needless.
int gaviotaWdlFraction() {
    // With a cache of 64 MB, 8/128 leaves 4 MB for outcomes and 60 MB for distances, while 96/128
    // gives outcomes 48 MB.
    constexpr int SyzygyMenForOutcomes = 5;
    constexpr int WdlShareBesideSyzygy = 8;
    constexpr int WdlShareAlone = 96;
    return Syzygy::maxPieces >= SyzygyMenForOutcomes ? WdlShareBesideSyzygy : WdlShareAlone;
}

// Syzygy tables hold no positions with castling rights, so any right left rules the probe out.
// With no tables loaded `maxPieces` is 0, and the two kings alone exceed it.
bool syzygyMayProbe(const Position& pos) {
    return BitBoard::countBits(pos.occupied()) <= Syzygy::maxPieces && pos.castleRights() == 0;
}

/// The least that the winner scores when the next capture or pawn move is at most this many plies away.
int winScore(const Position& pos, int ply, int pliesToZeroing) {
    // Adds up the longest way to mate: the plies already played, those to the next zeroing move,
    // then the longest play after it. At ply 4, with 10 plies to zeroing and 60 after it, that is
    // mateScore(74) - 1 = 31925 - 1 = 31924.
    return mateScore(ply + pliesToZeroing + maxSubgameLength(pos)) - 1;
}

// `setScore` turns a mate counted from the root into one counted from this position: 31986 at ply
// 4 is stored as 31990. A wrong `ply` would therefore spoil the entry wherever the position
// recurs.
bool storeExact(TranspositionEntry& entry, int score, int ply) {
    entry.setScore(score, ply);
    entry.setBound(ScoreBound::EXACT);
    return true;
}

/// The mate may come sooner than the score says, so only a draw is exact.
bool storeBound(TranspositionEntry& entry, int score, int ply) {
    entry.setScore(score, ply);
    entry.setBound(score > 0 ? ScoreBound::AT_LEAST : score < 0 ? ScoreBound::AT_MOST : ScoreBound::EXACT);
    return true;
}

/// Gaviota knows the exact distance but not the fifty-move rule, so Syzygy is asked where that may matter.
bool probeDistance(Position& pos, int ply, TranspositionEntry& entry) {
    int mate = 0;
    const bool mateKnown = probeGaviotaDtm(pos, ply, mate);
    // A Gaviota draw fails this test too: a score of 0 reads as a mate nearly 32000 plies away. So
    // Syzygy is asked about draws as well, and the draw is stored below only when Syzygy has no
    // answer.
    if (mateKnown && matesInTime(pos, ply, mate))
        return storeExact(entry, mate, ply);

    if (int bound = 0; probeSyzygyDtz(pos, ply, bound))
        return storeBound(entry, bound, ply);

    return mateKnown && storeExact(entry, mate, ply);
}

// Precondition: the half-move clock is 0, since neither probe here looks at it. Syzygy comes
// first, and Gaviota is read only when Syzygy gives no answer.
bool probeOutcome(Position& pos, int ply, TranspositionEntry& entry) {
    int bound = 0;
    return (probeSyzygyWdl(pos, ply, bound) || probeGaviotaWdl(pos, ply, bound)) &&
           storeBound(entry, bound, ply);
}

} // namespace

void configure(const std::string& gaviotaPaths, int gaviotaCacheMB, const std::string& syzygyPaths) {
    if (syzygyPaths != currentRtbPath) {
        Syzygy::initTables(syzygyPaths);
        currentRtbPath = syzygyPaths;
    }

    // Must follow the Syzygy set-up, because the share depends on `Syzygy::maxPieces`. A change of
    // the Syzygy path alone can thus move the share from 96 to 8 and make Gaviota start again.
    const int wdlFraction = gaviotaWdlFraction();
    if (gaviotaPaths != currentGtbPath || gaviotaCacheMB != currentGtbCacheMB ||
        wdlFraction != currentGtbWdlFraction) {
        initGaviota(gaviotaPaths, gaviotaCacheMB, wdlFraction);
        currentGtbPath = gaviotaPaths;
        currentGtbCacheMB = gaviotaCacheMB;
        currentGtbWdlFraction = wdlFraction;
    }

    // The bounds depend on material alone and not on the paths, so one filling lasts for the whole
    // run. The order matters: `fillSubgameMemo` reads `maxDtz`, which takes any material without a
    // row as FiftyMovePlies, and the memo would keep those inflated sums.
    if (!boundTablesReady) {
        fillMaxMateTable();
        fillMaxDtzTable();
        fillSubgameMemo();
        boundTablesReady = true;
    }
}

bool tablesAvailable() {
    return Syzygy::maxPieces > 0 || gtbMaxPieces > 0;
}

bool probe(Position& pos, int ply, int alpha, int beta, TranspositionEntry& entry) {
    // An outcome alone cannot rank mates, and it says nothing once the half-move clock has started to run.
    const int clock = pos.reversiblePlies();
    // A window of [-50, 50] at clock 0 goes straight to the outcome, as a bare win already fails
    // high there. A window that reaches beyond MATE_BAND on either side needs the distance to tell
    // one mate from another.
    if (isLossScore(alpha) || isWinScore(beta) || clock > 0) {
        if (probeDistance(pos, ply, entry))
            return true;
        if (clock != 0)
            return false;
    }
    return probeOutcome(pos, ply, entry);
}

bool probeSyzygyDtz(Position& pos, int ply, int& score) {
    if (!syzygyMayProbe(pos))
        return false;
    int success = Syzygy::Failed;
    const int dtz = Syzygy::lookupDtz(pos, success);
    if (success == Syzygy::Failed)
        return false;

    // A distance of 1 or 2 may be a mate that is one ply nearer, so on the very edge of the rule it is no
    // answer.
    const int distance = std::abs(dtz);
    // The last clock reading at which the zeroing move still comes in time. If FiftyMovePlies is
    // 100, a distance of 30 gives 70: at clock 70 the win stands, at 71 it is a draw. At distance
    // 2 and clock 99 the test below declines to answer.
    const int latestClock = FiftyMovePlies - distance;
    if (distance > 0 && distance <= 2 && pos.reversiblePlies() == latestClock + 1)
        return false;

    if (distance == 0 || pos.reversiblePlies() > latestClock)
        score = 0;
    else
        score = (dtz > 0 ? 1 : -1) * winScore(pos, ply, distance);
    return true;
}

bool probeSyzygyWdl(Position& pos, int ply, int& score) {
    if (!syzygyMayProbe(pos))
        return false;
    int success = Syzygy::Failed;
    const int wdl = Syzygy::lookupWdl(pos, success);
    if (success == Syzygy::Failed)
        return false;

    switch (wdl) {
    case Syzygy::Win:
    case Syzygy::Loss:
        // A WDL table gives no distance, so the longest one known for the material takes its
        // place. That makes this bound looser than the one from `probeSyzygyDtz`.
        score = (wdl > 0 ? 1 : -1) * winScore(pos, ply, maxDtz(pos.materialCode()));
        return true;
    // A spoilt win and a saved loss are decided on the board but drawn under the fifty-move rule,
    // so they score as draws.
    case Syzygy::SpoiltWin:
    case Syzygy::Draw:
    case Syzygy::SavedLoss: score = 0; return true;
    default: return false;
    }
}

} // namespace TBProbe

// Score bounds

namespace TBProbe {
namespace {

/// From the second rank to the seventh.
constexpr int MaxStepsPerPawn = 5;

/// Besides the kings, in the largest tables.
constexpr int MaxExtraMen = 4;

using ByMaterial = std::unordered_map<MaterialCode, int>;

// Values are plies here but scores at ply 0 in `maxMateTable`. Both are filled through
// `setForBothColours`, so a lookup gives the same result whichever side has the stronger men.
ByMaterial maxDtzTable;
ByMaterial maxMateTable;

void setForBothColours(ByMaterial& table, std::string_view name, int value) {
    const MaterialCode material = materialCodeOf(name);
    table[material] = table[swapColours(material)] = value;
}

struct Subgame {
    MaterialCode material; ///< the same whichever colour has which men
    int pawnMoves;

    // Taking the smaller of the two codes gives a position and its colour-swapped twin one key.
    // This is sound because `maxDtz` is the same for both, and the pawn steps are summed over both
    // colours.
    Subgame(MaterialCode code, int moves) : material(std::min(code, swapColours(code))), pawnMoves(moves) {}

    bool operator==(const Subgame&) const = default;

    struct Hash {
        std::size_t operator()(const Subgame& key) const noexcept {
            const U32 mixed = static_cast<U32>(key.material) * 1900885337U + static_cast<U32>(key.pawnMoves);
            return static_cast<std::size_t>(S64{static_cast<std::int32_t>(mixed)}); // widened with its sign
        }
    };
};

using SubgameMemo = std::unordered_map<Subgame, int, Subgame::Hash>;

/// Holds every position of up to six men.
SubgameMemo subgameMemo(10);

// Has to yield the same code as `Position::materialCode` and `materialCodeOf`, since tables filled
// through one are searched through another. The kings' counts stay 0 and add nothing.
MaterialCode materialOf(const PieceCounts& counts) {
    U32 code = 0;
    for (int piece = 0; piece < PieceCodeCount; ++piece)
        code += materialWeight[piece] * counts[piece];
    return static_cast<MaterialCode>(code);
}

PieceCounts changed(PieceCounts counts, PieceCode piece, int difference) {
    counts[piece] += difference;
    return counts;
}

/// Tries each pawn step, capture and promotion as the next move that resets the half-move clock.
int longestSubgame(const PieceCounts& counts, int pawnMoves, SubgameMemo& memo) {
    assert(pawnMoves >= 0);
    // The pawns left cannot have that many steps: one pawn allows 5, so 7 is impossible. Such a
    // state arises when a pawn promotes or falls while too many steps remain on the count, and it
    // adds nothing further.
    if (MaxStepsPerPawn * (counts[WHITE_PAWN] + counts[BLACK_PAWN]) < pawnMoves)
        return 0;
    const Subgame key(materialOf(counts), pawnMoves);
    if (const auto known = memo.find(key); known != memo.end())
        return known->second;

    int longest = 0;
    // The value of a move is the longest wait for the next zeroing move with the new material,
    // plus the longest play after that. Each call has fewer steps, fewer men or fewer pawns than
    // its caller, so the recursion ends; with no move left, `longest` stays 0.
    const auto goOnWith = [&](const PieceCounts& next, int nextPawnMoves) {
        if (nextPawnMoves >= 0)
            longest = std::max(longest, maxDtz(materialOf(next)) + longestSubgame(next, nextPawnMoves, memo));
    };

    goOnWith(counts, pawnMoves - 1);
    for (const Colour colour : {White, Black}) {
        const PieceCode pawn = pieceOf(colour, Pawn);
        for (const PieceKind kind : {Queen, Rook, Bishop, Knight}) {
            const PieceCode piece = pieceOf(colour, kind);
            if (counts[piece] > 0)
                goOnWith(changed(counts, piece, -1), pawnMoves);
            // A promotion uses up no counted step, because the count stops at the seventh rank.
            if (counts[pawn] > 0)
                goOnWith(changed(changed(counts, pawn, -1), piece, +1), pawnMoves);
        }
        // A captured pawn takes its remaining steps with it.
        for (int steps = 0; counts[pawn] > 0 && steps <= MaxStepsPerPawn; ++steps)
            goOnWith(changed(counts, pawn, -1), pawnMoves - steps);
    }
    return memo[key] = longest;
}

// Ranks count from 0 as each colour sees them. A white pawn on e4 has 6 - 3 = 3 steps left and a
// black one on e7 has 6 - 1 = 5, so together they give 8. A double step counts as two, which can
// only lengthen the bound.
int pawnMovesOf(const Position& pos) {
    constexpr int SeventhRank = 6;
    int moves = 0;
    for (const Colour colour : {White, Black})
        for (const Square square : eachSquare(pos.pieces(colour, Pawn)))
            moves += SeventhRank - relativeRank(colour, square);
    return moves;
}

PieceCounts pieceCountsOf(const Position& pos) {
    PieceCounts counts{};
    for (const Colour colour : {White, Black})
        for (const PieceKind kind : {Queen, Rook, Bishop, Knight, Pawn})
            counts[pieceOf(colour, kind)] = pos.count(colour, kind);
    return counts;
}

} // namespace

void fillMaxMateTable() {
    for (const auto& [name, plies] : LongestDtz)
        if (const auto men = name.size() - 1; men == 5)
            setForBothColours(maxMateTable, name, SlowestFiveManMate);
    // Must come second: these rows overwrite the general five-man value with the material's own.
    // Five-man material without a row here keeps SlowestFiveManMate.
    for (const auto& [name, score] : SlowestMates)
        setForBothColours(maxMateTable, name, score);
}

void fillMaxDtzTable() {
    for (const auto& [name, plies] : LongestDtz)
        setForBothColours(maxDtzTable, name, plies);
}

void fillSubgameMemo() {
    // All other material comes about from unmoved pawns.
    for (int whitePawns = 0; whitePawns <= MaxExtraMen; ++whitePawns) {
        PieceCounts counts{};
        counts[WHITE_PAWN] = whitePawns;
        counts[BLACK_PAWN] = MaxExtraMen - whitePawns;
        longestSubgame(counts, MaxExtraMen * MaxStepsPerPawn, subgameMemo);
    }
}

std::optional<int> maxMateScore(MaterialCode material) {
    const auto row = maxMateTable.find(material);
    return row == maxMateTable.end() ? std::nullopt : std::optional(row->second);
}

int maxDtz(MaterialCode material) {
    constexpr int Margin = 2; // for the loser's move, and for tables that count in whole moves
    // Three cases: material without a row gets the full FiftyMovePlies, material that never wins
    // gets 0, and the rest get their row plus the margin, capped at the rule's limit. A row of 30
    // gives 32.
    const auto row = maxDtzTable.find(material);
    if (row == maxDtzTable.end())
        return FiftyMovePlies;
    return row->second == NeverWon ? 0 : std::min(row->second + Margin, FiftyMovePlies);
}

int maxSubgameLength(const PieceCounts& counts, int pawnMoves) {
    // `find` is used because `operator[]` would insert a missing key and so write to a map that
    // other threads read.
    if (const auto known = subgameMemo.find({materialOf(counts), pawnMoves}); known != subgameMemo.end())
        return known->second;
    SubgameMemo unshared; // other threads may be reading subgameMemo
    return longestSubgame(counts, pawnMoves, unshared);
}

int maxSubgameLength(const Position& pos) {
    const int pawnMoves = pawnMovesOf(pos);
    // The position already carries its material code, so the men are counted only when the memo
    // has no answer.
    const auto known = subgameMemo.find({pos.materialCode(), pawnMoves});
    return known != subgameMemo.end() ? known->second : maxSubgameLength(pieceCountsOf(pos), pawnMoves);
}

} // namespace TBProbe

// Gaviota probing

namespace {

GaviotaDirectoryList gtbPaths = nullptr; ///< the library points into it until it is started again
bool gtbStarted = false;

int mostMenAvailable() {
    // Two bits for each number of men, three men lowest; either bit is enough. For 0b001111 the
    // shift by 4 leaves 0 for five men, the shift by 2 leaves 0b11, and the result is 4.
    const unsigned available = gaviotaAvailablePieceCounts();
    for (const int men : {5, 4, 3})
        if ((available >> 2 * (men - 3)) & 0b11)
            return men;
    return 0;
}

bool gaviotaMayProbe(const Position& pos) {
    return BitBoard::countBits(pos.occupied()) <= TBProbe::gtbMaxPieces;
}

int castlingOf(const Position& pos) {
    // Translated right by right, so the two sets of flags need not share the same bit values.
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
    // Indexed by `kindOf`, so the order must follow the numbering of PieceKind.
    constexpr Man PieceByKind[] = {Man::NoPiece, Man::King,   Man::Queen, Man::Rook,
                                   Man::Bishop,  Man::Knight, Man::Pawn};

    int count = 0;
    for (const Square square : eachSquare(pos.pieces(colour))) {
        const PieceCode piece = pos.board(square);
        if (piece == NO_PIECE || colourOf(piece) != colour)
            assert(false); // the board and the colour's men disagree
        assert(count < GaviotaPosition::MaxMenPerSide);
        squareList[count] = square;
        pieceList[count++] = static_cast<U8>(PieceByKind[kindOf(piece)]);
    }
    // The lists end with a marker instead of carrying a length, so the arrays need one slot more
    // than MaxMenPerSide.
    squareList[count] = GaviotaPosition::NoSquare;
    pieceList[count] = static_cast<U8>(GaviotaPosition::Piece::NoPiece);
}

/// False for an answer that cannot be used.
bool scoreAnswer(GaviotaInfo info, int sideToMove, int winnersScore, int& score) {
    // The tables name the winning colour, while the search wants the side to move's view. If Black
    // mates and White is to move, the comparison below is false and the score is -winnersScore. An
    // unusable answer leaves `score` as it was.
    if (info == GaviotaInfo::Draw)
        score = 0;
    else if (info == GaviotaInfo::WhiteMates || info == GaviotaInfo::BlackMates)
        score = (info == GaviotaInfo::WhiteMates) == (sideToMove == White) ? winnersScore : -winnersScore;
    else
        return false;
    return true;
}

// A draw may really be a stalemate that overlooks an en passant capture, so such answers are
// checked against the legal moves.
bool mayBeFalseStalemate(const Position& pos, int score) {
    return score == 0 && pos.enPassantSquare() != NoSquare;
}

using Probe = bool (*)(Position& pos, int ply, int& score);

// Replaces the score only if every legal move is an en passant capture; one other legal move
// leaves it as it is, and so does a true stalemate. A child that cannot be probed clears `ok`. The
// probe may lead back here, but each capture removes a man, so this ends.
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
        if (!pos.isEnPassant(move))
            return;

        // Played on a copy, so the caller's position needs no undoing.
        Position child = pos;
        child.applyMove(move);
        int childScore = 0;
        if (!probe(child, ply + 1, childScore)) {
            ok = false;
            return;
        }
        // The child's score is the opponent's view, hence the minus. Children of 31990 and 0 count
        // as -31990 and 0, and the best is 0.
        best = std::max(best.value_or(-MATE_BASE_SCORE), -childScore);
    }
    score = best.value_or(score);
}

} // namespace

bool GaviotaProbeInput::probeDtm(int ply, int& score) const {
    GaviotaInfo info{};
    int plies = 0;
    // At ply 4, a mate 9 plies away scores mateScore(13) = 31986 for the winner. For a draw the
    // distance is ignored.
    return gaviotaMateDistance(*this, info, plies) &&
           scoreAnswer(info, side, TBProbe::mateScore(ply + plies), score);
}

bool GaviotaProbeInput::probeWdl(int ply, int& score) const {
    GaviotaInfo info{};
    if (!gaviotaWinDrawLoss(*this, info))
        return false;
    // A win without a known slowest mate cannot be given a bound and counts as no answer, while a
    // draw needs none. The stored score holds at ply 0, so 31900 becomes 31894 at ply 6.
    const auto slowestMate = TBProbe::maxMateScore(materialCode);
    return (slowestMate || info == GaviotaInfo::Draw) &&
           scoreAnswer(info, side, slowestMate.value_or(0) - ply, score);
}

namespace TBProbe {

// Stays 0 until `initGaviota` has run, which keeps `gaviotaMayProbe` false for every position.
int gtbMaxPieces = 0;

void initGaviota(const std::string& paths, int cacheMB, int wdlFraction) {
    if (gtbStarted)
        gaviotaFreeDirectoryList(gtbPaths);
    gtbPaths = gaviotaAddDirectories(gaviotaNewDirectoryList(), soundGaviotaDirectories(paths));

    // Widened before the shift, since 2048 MB is 2^31 bytes and would overflow an int. `cacheMB`
    // must not be negative.
    const std::size_t cacheBytes = static_cast<std::size_t>(cacheMB) << 20;
    // `exchange` returns the old flag while setting it, so the first call starts the library and
    // every later one restarts it.
    if (std::exchange(gtbStarted, true)) {
        gaviotaRestart(gtbPaths);
        gaviotaResizeCaches(cacheBytes, wdlFraction);
    } else {
        gaviotaStart(gtbPaths);
        gaviotaSizeCaches(cacheBytes, wdlFraction);
    }
    // Asked last, because the count depends on the directories just handed to the library.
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
    // Only draws are looked at again, and this may still turn the answer into a failure through
    // `ok`.
    if (ok && mayBeFalseStalemate(pos, score))
        gaviotaWdlEp(pos, ply, score, ok);
    return ok;
}

void makeGaviotaInput(const Position& pos, GaviotaProbeInput& input) {
    input.side = pos.sideToMove();
    // The library has its own value for no square, so ours must not be passed through.
    input.epSquare = pos.enPassantSquare() == NoSquare ? GaviotaPosition::NoSquare : pos.enPassantSquare();
    input.castling = castlingOf(pos);
    listMen(pos, White, input.whiteSquares, input.whitePieces);
    listMen(pos, Black, input.blackSquares, input.blackPieces);
    // Not needed for the distance; `probeWdl` uses it to look up the slowest mate.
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
    // Passes the outer probe rather than `gaviotaDtm`, so each child goes through the check on the
    // number of men as well.
    scoreForcedEnPassant(probeGaviotaDtm, pos, ply, score, ok);
}

void gaviotaWdlEp(Position& pos, int ply, int& score, bool& ok) {
    scoreForcedEnPassant(probeGaviotaWdl, pos, ply, score, ok);
}

} // namespace TBProbe
