#include "syzygy/material.h"

#include <algorithm>
#include <utility>

namespace Syzygy {
namespace {

/// In the order of PieceKind, which is also the order of the letters in a name.
constexpr std::string_view PieceLetters = "KQRBNP";

/// Every army of a king and so many more men, the strongest first.
std::vector<std::string> armies(int men) {
    if (men == 0)
        return {"K"};

    std::vector<std::string> result;
    for (const std::string& smaller : armies(men - 1)) {
        const std::size_t strongest = std::max<std::size_t>(PieceLetters.find(smaller.back()), 1);
        for (const char letter : PieceLetters.substr(strongest))
            result.push_back(smaller + letter);
    }
    return result;
}

} // namespace

TableMaterial::TableMaterial(std::string_view name) : code(materialCodeOf(name)) {
    Colour side = White;
    for (const char letter : name) {
        if (letter == 'v')
            side = Black;
        if (const std::size_t place = PieceLetters.find(letter); place != std::string_view::npos) {
            const PieceCode piece = pieceOf(side, static_cast<PieceKind>(King + place));
            ++count[piece];
            ++men;
        }
    }
    encType = std::ranges::count(count, 1) >= 3 ? 0 : 2;
    symmetric = code == swapColours(code);

    pawns = {count[WHITE_PAWN], count[BLACK_PAWN]};
    if (pawns[1] > 0 && (pawns[0] == 0 || pawns[0] > pawns[1]))
        std::swap(pawns[0], pawns[1]);
}

std::vector<std::string> tableNames(int mostMen) {
    std::vector<std::string> names;
    for (int others = 1; others <= mostMen - 2; ++others) {
        for (int secondMen = others / 2; secondMen >= 0; --secondMen) {
            const int firstMen = others - secondMen;
            const std::vector<std::string> first = armies(firstMen);
            const std::vector<std::string> second = armies(secondMen);
            // Of two armies of one size, the stronger is named first.
            for (std::size_t i = 0; i < first.size(); ++i)
                for (std::size_t j = firstMen == secondMen ? i : 0; j < second.size(); ++j)
                    names.push_back(first[i] + 'v' + second[j]);
        }
    }
    return names;
}

} // namespace Syzygy
