// One side of the console game. The game asks the player to move for a line of text, which is a move or a
// command; a person and the computer use the same words.
#pragma once

#include "chess/position.h"

#include <string>
#include <vector>

class Player {
public:
    virtual ~Player() = default;

    /// Blocks for as long as the player needs. `drawOffered` tells whether the opponent's last move came with
    /// an offer. `history` has the positions before `pos`, oldest first, back to the last capture or pawn
    /// move.
    virtual std::string nextCommand(const Position& pos, bool drawOffered,
                                    const std::vector<Position>& history) = 0;

    virtual bool isHuman() const = 0;

    virtual void setBookEnabled(bool enabled) = 0;

    /// The thinking time for each move.
    virtual void setTimeLimits(int minimumMs, int maximumMs) = 0;

    virtual void clearHashTable() = 0;
};
