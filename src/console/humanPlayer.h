// The person at the keyboard: a prompt and a line of input. An empty line repeats the last command, and the
// end of the input is "quit".
#pragma once

#include "console/player.h"

#include <iostream>

class HumanPlayer : public Player {
public:
    explicit HumanPlayer(std::istream& input = std::cin, std::ostream& output = std::cout)
        : in(input), out(output) {}

    std::string nextCommand(const Position& pos, bool drawOffered,
                            const std::vector<Position>& history) override;

    bool isHuman() const override { return true; }
    void setBookEnabled(bool) override {}
    void setTimeLimits(int, int) override {}
    void clearHashTable() override {}

private:
    std::istream& in;
    std::ostream& out;
    std::string lastCommand;
};
