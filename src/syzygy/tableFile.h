// A table file, taken apart into its parts. There is a part for each side to move that the file
// stores, and with pawns for each file group of the leading pawn.
#pragma once

#include "syzygy/decoder.h"
#include "syzygy/index.h"

#include <array>
#include <vector>

namespace Syzygy {

/// The low bits of a distance part's flags.
enum DtzFlag : U8 {
    SecondSideToMove = 1, ///< Which side's positions it stores; it never has both.
    UsesValueMaps = 2,
    WinsInPlies = 4, ///< Otherwise in whole moves.
    LossesInPlies = 8,
};

struct TablePart {
    IndexScheme scheme;
    PairsDecoder decoder;
    /// From a stored value to a distance: for wins, losses, spoilt wins and saved losses.
    std::array<Bytes, 4> valueMaps;
};

class TableFile {
public:
    /// Throws CorruptedTable unless the headers fit the material and every section lies inside the file.
    /// The bytes must outlive the object.
    TableFile(Bytes file, const TableMaterial& material, TableKind kind);

    /// Side 0 has the first side of the table's name to move; a distance table has no side 1. Null when the
    /// file lacks the part.
    const TablePart* part(int group, int side) const {
        const std::size_t place = group * sides + side;
        return side < sides && place < parts.size() ? &parts[place] : nullptr;
    }

    /// The first man of every part. In a table with pawns these are the leading ones.
    PieceCode leadingPiece() const { return parts[0].scheme.pieces[0]; }

private:
    void readPieceDescriptions(ByteReader& reader, const TableMaterial& material, int storedGroups);
    void readValueMaps(ByteReader& reader);

    int sides = 1;
    std::vector<TablePart> parts; ///< In the file's order: by file group, then by side.
};

} // namespace Syzygy
