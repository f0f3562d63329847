// The evaluation's single weights, in centipawns unless a comment says otherwise.
// The weights that come in groups are in evalTables.h and pieceSquareTables.h.
#pragma once

// Material.
inline constexpr int PawnValue = 100;
inline constexpr int KnightValue = 385;
inline constexpr int BishopValue = 385;
inline constexpr int RookValue = 597;
inline constexpr int QueenValue = 1215;
inline constexpr int KingValue = 9900;

// Pawn structure. A semi-backward pawn cannot advance safely from its second (1) or third (2) rank.
inline constexpr int PawnIslandPenalty = 8;
inline constexpr int PawnBackwardPenalty = 15;
inline constexpr int PawnSemiBackwardPenalty1 = 6;
inline constexpr int PawnSemiBackwardPenalty2 = 2;

// Passed pawns: winning a race, the end-game factor out of 32, an own (1) and an enemy (2) rook behind one.
inline constexpr int PawnRaceBonus = 181;
inline constexpr int PassedPawnEGFactor = 63;
inline constexpr int RookBehindPassedPawn1 = 10;
inline constexpr int RookBehindPassedPawn2 = 24;

// A queen against a rook and a minor piece, when the queen's side has no rook (1) and when it has (2).
inline constexpr int QueenVsRookMinorBonus1 = 30;
inline constexpr int QueenVsRookMinorBonus2 = -8;

// For each surplus knight against one queen, two, and more.
inline constexpr int KnightVsQueenBonus1 = 125;
inline constexpr int KnightVsQueenBonus2 = 251;
inline constexpr int KnightVsQueenBonus3 = 357;

// Rook endings. The penalty is a factor out of 128, for the rook's pawn that the bishop can stop.
inline constexpr int RookVsPawnBonus = 135;
inline constexpr int RookPawnVsBishopBonus = 140;
inline constexpr int RookPawnVsBishopPenalty = 70;
inline constexpr int RookPawnVsKnightBonus = 259;
inline constexpr int RookVsBishopPawnBonus = -38;

// The side ahead keeps its pawns and trades pieces: per cent of its lead, fading out towards the thresholds.
inline constexpr int PawnTradePenalty = 54;
inline constexpr int PieceTradeBonus = 10;
inline constexpr int PawnTradeThreshold = 361;
inline constexpr int PieceTradeThreshold = 71700;

// Threats: the divisor of the attacked material (1), and of its square (2).
inline constexpr int ThreatBonus1 = 63;
inline constexpr int ThreatBonus2 = 1191;

// Rooks. One that its own king shuts in is worse off with a pawn on the edge file (1) than without (2).
inline constexpr int RookHalfOpenBonus = 14;
inline constexpr int RookOpenBonus = 21;
inline constexpr int RookDouble7thRowBonus = 78;
inline constexpr int TrappedRookPenalty1 = 59;
inline constexpr int TrappedRookPenalty2 = 31;

// Bishops. Opposite colours take away a share of the score, out of 128.
inline constexpr int BishopPairPawnPenalty = 5;
inline constexpr int BishopColourPawnPenalty = 2;
inline constexpr int TrappedBishopPenalty = 128;
inline constexpr int OppositeBishopPenalty = 80;

// A file at the king without an own pawn (1) or without an enemy pawn (2). "AH" is for the d- and e-file,
// "BCDEFG" for the other six.
inline constexpr int KingSafetyHalfOpenBCDEFG1 = 18;
inline constexpr int KingSafetyHalfOpenBCDEFG2 = -2;
inline constexpr int KingSafetyHalfOpenAH1 = 21;
inline constexpr int KingSafetyHalfOpenAH2 = 14;

// Pawns before the king, up to the threshold: own on rank two (1), enemy on two or three (2), own on three
// (3), enemy on four (4).
inline constexpr int KingSafetyWeight1 = 26;
inline constexpr int KingSafetyWeight2 = 50;
inline constexpr int KingSafetyWeight3 = 7;
inline constexpr int KingSafetyWeight4 = -1;
inline constexpr int KingSafetyThreshold = 46;

// Minor pieces that guard their king, and each step of a pawn towards a king on the other wing.
inline constexpr int KnightKingProtectBonus = 12;
inline constexpr int BishopKingProtectBonus = 15;
inline constexpr int PawnStormBonus = 12;

// Game phases: the material at which a term has its end-game weight (Lo) and its middle-game weight (Hi).
inline constexpr int PawnLoMtrl = 503;
inline constexpr int PawnHiMtrl = 3205;
inline constexpr int MinorLoMtrl = 1114;
inline constexpr int MinorHiMtrl = 3743;
inline constexpr int CastleLoMtrl = 712;
inline constexpr int CastleHiMtrl = 7884;
inline constexpr int QueenLoMtrl = 4504;
inline constexpr int QueenHiMtrl = 6544;
inline constexpr int PassedPawnLoMtrl = 768;
inline constexpr int PassedPawnHiMtrl = 2511;
inline constexpr int KingSafetyLoMtrl = 919;
inline constexpr int KingSafetyHiMtrl = 3567;
inline constexpr int OppositeBishopLoMtrl = 752;
inline constexpr int OppositeBishopHiMtrl = 3386;
inline constexpr int KnightOutpostLoMtrl = 157;
inline constexpr int KnightOutpostHiMtrl = 539;
