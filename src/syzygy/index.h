// From the squares of the men to a position's index in a table. The men form groups; each group's placement
// gets a number, and these numbers are the digits of the index, each with a base of its own.
#pragma once

#include "syzygy/material.h"
#include "syzygy/squareTables.h"

#include <array>
#include <span>

namespace Syzygy {

/// How the file says that a part is indexed.
struct PieceDescription {
    static constexpr int NoOrder = 15;

    /// The men in the order in which they are indexed. Twins stand together.
    std::array<PieceCode, MaxMen> pieces{};
    int order = 0;        ///< Which digit is the leading group's, counted from the lowest.
    int order2 = NoOrder; ///< Which is that of the second colour's pawns, when both colours have some.
};

/// Men that are numbered together. The leading group takes up the board's symmetries: it is the pawns of the
/// leading colour, or else three unique men, or else the two kings. Each other group is the men of one kind.
struct Group {
    int first = 0; ///< Its first man's place in the list of men.
    int size = 0;
    U64 factor = 0; ///< What its digit is worth.
};

struct IndexScheme {
    std::span<const Group> groups() const { return std::span(groupStorage).first(groupCount); }

    std::array<PieceCode, MaxMen> pieces{};
    std::array<Group, MaxMen> groupStorage{};
    std::size_t groupCount = 0;
    bool hasSecondPawns = false; ///< The second group is the pawns of the colour that does not lead.
    U64 positions = 0;           ///< The number of indices.
};

// Both throw CorruptedTable when the description does not fit the material.
IndexScheme pawnlessIndexFactors(const TableMaterial& material, const PieceDescription& description);
IndexScheme pawnIndexFactors(const TableMaterial& material, const PieceDescription& description, int group);

/// Greater than every index.
constexpr U64 NoIndex = ~U64{0};

/// `squares` are those of the scheme's pieces, and are mirrored in place. NoIndex when the leading group is
/// two kings that touch.
U64 pawnlessIndex(const IndexScheme& scheme, std::span<Square> squares);

/// The same with pawns. The first square must be that of the leading pawn with the lowest pawnLeadIndex.
U64 pawnIndex(const IndexScheme& scheme, std::span<Square> squares);

} // namespace Syzygy
