// The console game without its screen: the record of the moves, the two players, the ways in which a game
// ends, and the commands that act on all these. It prints nothing but the commands' replies.
#pragma once

#include "chess/move.h"
#include "chess/position.h"
#include "console/player.h"
#include "util/types.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

enum class GameStatus {
    IN_PROGRESS,
    WHITE_MATES,
    BLACK_MATES,
    WHITE_STALEMATED,
    BLACK_STALEMATED,
    DRAW_BY_REPETITION,
    DRAW_BY_50_MOVES,
    DRAW_BY_NO_MATE,
    DRAW_BY_AGREEMENT,
    WHITE_RESIGNS,
    BLACK_RESIGNS,
};

class Game {
public:
    Game(std::shared_ptr<Player> white, std::shared_ptr<Player> black, std::ostream& output = std::cout);
    virtual ~Game() = default;

    /// Runs a command or, while the game is in progress, plays a move. False when the text is neither.
    bool processInput(const std::string& text);

    /// Repetition and the fifty-move rule end the game only when a player claims them.
    GameStatus status() const;

    /// Empty while the game is in progress.
    std::string gameOverText() const;
    std::string pgnResult() const;

    /// The moves that are on the board and the result: in columns, or compact on one line.
    std::string moveListText(bool compact) const;

    /// The first position's FEN, all moves of the record, and how many of them have been taken back.
    void historyStrings(std::vector<std::string>& strings) const;

    /// The positions that the current one could repeat, oldest first.
    void positionsSinceReset(std::vector<Position>& positions) const;

    /// The empty move before the first one.
    Move lastPlayedMove() const;
    bool lastMoveHadDrawOffer() const;

    /// Swaps the players if the one to move is not a person.
    void putHumanToMove();

    /// The number of legal move sequences of the given length. Leaves the position as it was.
    static U64 perft(Position& pos, int depth);

protected:
    /// False when the text is no command, or one with a bad argument.
    virtual bool doCommand(const std::string& text);

    const std::shared_ptr<Player>& playerToMove() const {
        return pos.whiteToMove() ? whitePlayer : blackPlayer;
    }

    /// The position before the move with this index, up to currentMove.
    Position positionBefore(int moveIndex) const;

    std::shared_ptr<Player> whitePlayer;
    std::shared_ptr<Player> blackPlayer;
    std::ostream& out;

    /// The moves before this index are on the board; "redo" replays the others.
    int currentMove = 0;
    Position pos;

private:
    bool playMoveText(const std::string& text);
    Move readMove(const std::string& text) const;
    void truncateRecord();
    bool noMatingMaterial() const;
    int occurrencesOf(const Position& wanted) const;

    // The commands. Each takes the text after the command's first blank and returns as doCommand does.
    bool doNewCommand(const std::string&);
    bool doUndoCommand(const std::string&);
    bool doRedoCommand(const std::string&);
    bool doSwapCommand(const std::string&);
    bool doListCommand(const std::string&);
    bool doSetPosCommand(const std::string& fen);
    bool doGetPosCommand(const std::string&);
    bool doDrawCommand(const std::string& args);
    bool doResignCommand(const std::string&);
    bool doBookCommand(const std::string& args);
    bool doTimeCommand(const std::string& args);
    bool doPerftCommand(const std::string& args);

    void claimDraw(GameStatus claim, const std::string& moveText);
    void offerDraw(const std::string& moveText);
    bool refuseNumber(const std::string& text);

    // The record, one entry for each move in each list.
    std::vector<Move> moveList;
    std::vector<UndoRecord> undoList;
    std::vector<bool> drawOfferList;

    GameStatus resignState = GameStatus::IN_PROGRESS;
    GameStatus drawState = GameStatus::IN_PROGRESS;

    /// The move that the last successful claim announced, if any. It is never played.
    std::string drawClaimMoveText;

    /// An offer that goes with the next move.
    bool pendingDrawOffer = false;
};
