// The engine as a player of the console game, and the engine's one-time set-up that every mode runs first.
#pragma once

#include "console/player.h"

#include <string>

class ComputerPlayer : public Player {
public:
    /// Makes the option registry and ties the tablebases and the derived evaluation tables to the options and
    /// tables they are computed from. Running it again changes nothing that can be seen: every listener it
    /// subscribes gives the same result for the same settings.
    static void initEngine();

    /// What the engine answers after "id name ", and the start of its about text.
    static const std::string engineIdText;
    static std::string buildEngineIdText();
};
