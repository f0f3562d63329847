// The men of a table, as its name gives them ("KRPvKR"), and the names of all the tables there are.
// A table calls the side named first White, whichever colour has those men in the game.
#pragma once

#include "chess/materialCode.h"
#include "chess/piece.h"
#include "util/types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Syzygy {

/// The most men in any table, kings included.
constexpr int MaxMen = 6;

struct TableMaterial {
    explicit TableMaterial(std::string_view name);

    bool hasPawns() const { return pawns[0] > 0; }

    std::array<U8, PieceCodeCount> count{}; ///< By PieceCode.
    MaterialCode code = 0;
    int men = 0;
    /// How a table without pawns numbers its leading men: 0 when three or more men have no twin of their
    /// colour (the kings among them), and they lead; 2 when only the kings have none, and they lead alone.
    int encType = 0;
    bool symmetric = false; ///< Both sides have the same men.
    /// The numbers of pawns of the leading colour, which has the fewest but some, and of the other.
    std::array<int, 2> pawns{};
};

/// The names of all tables with at most so many men, the smaller tables first.
std::vector<std::string> tableNames(int mostMen);

} // namespace Syzygy
