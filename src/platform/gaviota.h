// The Gaviota tablebase library, as far as the engine uses it. A build that has no such library gets the same
// operations, and they find no tables.
#pragma once

#include "util/types.h"

#include <array>
#include <cstddef>
#include <string>

/// The library keeps pointers into the list that it was started with.
using GaviotaDirectoryList = const char**;

GaviotaDirectoryList gaviotaNewDirectoryList();

/// Appends the ';'-separated directories. The list may move: use the one returned.
[[nodiscard]] GaviotaDirectoryList gaviotaAddDirectories(GaviotaDirectoryList list, const std::string& paths);

void gaviotaFreeDirectoryList(GaviotaDirectoryList list);

// Starting opens the ".gtb.cp4" files of the directories and trusts what it reads: a damaged file is a crash.
void gaviotaStart(GaviotaDirectoryList list);
void gaviotaRestart(GaviotaDirectoryList list);

// The first call follows the start, the second each restart. `wdlShare` is the part of the bytes, in 128ths,
// for win/draw/loss data; distances to mate get the rest.
void gaviotaSizeCaches(std::size_t bytes, int wdlShare);
void gaviotaResizeCaches(std::size_t bytes, int wdlShare);

/// Two bits for each of 3, 4 and 5 men, lowest first; they are both 0 when there is no such table.
unsigned gaviotaAvailablePieceCounts();

/// A position in the library's terms. Squares are numbered as ours are.
struct GaviotaPosition {
    enum class Piece : U8 { NoPiece, Pawn, Knight, Bishop, Rook, Queen, King };
    enum Castling { BlackLong = 1, BlackShort = 2, WhiteLong = 4, WhiteShort = 8 };

    static constexpr int NoSquare = 64;
    static constexpr int MaxMenPerSide = 16;

    using Squares = std::array<U32, MaxMenPerSide + 1>; ///< ends with NoSquare
    using Pieces = std::array<U8, MaxMenPerSide + 1>;   ///< ends with NoPiece

    int side; ///< 0 with White to move, 1 with Black
    int epSquare;
    int castling;
    Squares whiteSquares;
    Squares blackSquares;
    Pieces whitePieces;
    Pieces blackPieces;
};

/// The library has further values, none of which is an answer.
enum class GaviotaInfo : unsigned { Draw, WhiteMates, BlackMates };

// The probes return whether the position was found; one with a castle right never is. They may read files,
// and any number of threads may call them at once.
bool gaviotaMateDistance(const GaviotaPosition& pos, GaviotaInfo& info, int& plies);
bool gaviotaWinDrawLoss(const GaviotaPosition& pos, GaviotaInfo& info);
