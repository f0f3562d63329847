#include "syzygy/tableFile.h"

namespace Syzygy {
namespace {

constexpr U32 WdlMagic = 0x5d23e871;
constexpr U32 DtzMagic = 0xa50c66d7;

enum FileFlag : U8 { BothSides = 1, ByFileGroup = 2 };

/// By the file's 4-bit code for a man.
constexpr std::array<PieceCode, 16> PieceOfNibble = {
    NO_PIECE, WHITE_PAWN, WHITE_KNIGHT, WHITE_BISHOP, WHITE_ROOK, WHITE_QUEEN, WHITE_KING, NO_PIECE,
    NO_PIECE, BLACK_PAWN, BLACK_KNIGHT, BLACK_BISHOP, BLACK_ROOK, BLACK_QUEEN, BLACK_KING, NO_PIECE};

/// The low nibbles of the bytes describe side 0, the high ones side 1.
PieceDescription describeSide(Bytes orders, Bytes men, int side) {
    const auto nibble = [side](U8 byte) { return byte >> 4 * side & 15; };
    PieceDescription description;
    description.order = nibble(orders[0]);
    if (orders.size() > 1)
        description.order2 = nibble(orders[1]);
    for (std::size_t man = 0; man < men.size(); ++man)
        description.pieces[man] = PieceOfNibble[nibble(men[man])];
    return description;
}

} // namespace

TableFile::TableFile(Bytes file, const TableMaterial& material, TableKind kind) {
    ByteReader reader(file);
    requireSound(reader.read32() == (kind == TableKind::Wdl ? WdlMagic : DtzMagic));

    const U8 flags = reader.read8();
    requireSound(material.hasPawns() || !(flags & ByFileGroup));
    if (kind == TableKind::Wdl) {
        // Only equal armies can do with one side, by exchanging the colours.
        requireSound(material.symmetric || (flags & BothSides));
        sides = flags & BothSides ? 2 : 1;
    }
    readPieceDescriptions(reader, material, flags & ByFileGroup ? FileGroups : 1);

    for (TablePart& each : parts)
        each.decoder = buildDecoder(reader, each.scheme.positions, kind);
    if (kind == TableKind::Dtz)
        readValueMaps(reader);
    for (const auto readSection : {readIndexTable, readSizeTable, readBlocks})
        for (TablePart& each : parts)
            readSection(reader, each.decoder);
}

void TableFile::readPieceDescriptions(ByteReader& reader, const TableMaterial& material, int storedGroups) {
    // With pawns all file groups are described, stored or not.
    const int describedGroups = material.hasPawns() ? FileGroups : 1;
    for (int group = 0; group < describedGroups; ++group) {
        const Bytes orders = reader.take(material.pawns[1] > 0 ? 2 : 1);
        const Bytes men = reader.take(material.men);
        for (int side = 0; side < sides && group < storedGroups; ++side) {
            const PieceDescription description = describeSide(orders, men, side);
            parts.emplace_back().scheme = material.hasPawns() ? pawnIndexFactors(material, description, group)
                                                              : pawnlessIndexFactors(material, description);
            // A probe needs the leading pawns to choose the part, so all parts must agree on them.
            requireSound(!material.hasPawns() || description.pieces[0] == leadingPiece());
        }
    }
    reader.alignTo(2);
}

void TableFile::readValueMaps(ByteReader& reader) {
    for (TablePart& each : parts)
        if (each.decoder.flags & UsesValueMaps)
            for (Bytes& map : each.valueMaps)
                map = reader.take(reader.read8());
    reader.alignTo(2);
}

} // namespace Syzygy
