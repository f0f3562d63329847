// The arguments of the commands that have any: read from the words of the line.
#include "uci/uciHandler.h"

#include "chess/moveGenerator.h"
#include "chess/textio.h"
#include "util/strings.h"

#include <algorithm>

namespace {

/// The words of [first, last), each followed by one space, then trimmed.
std::string joinedWords(std::vector<std::string>::const_iterator first,
                        std::vector<std::string>::const_iterator last, bool lowerCase) {
    std::string text;
    for (; first != last; ++first)
        text += (lowerCase ? lowerCased(*first) : *first) + ' ';
    return trimSpaces(text);
}

/// The move as the position has it, or NO_MOVE unless it is legal there.
Move legalMoveFor(const Position& pos, const Move& move) {
    const MoveList legal = MoveGenerator::legalMoves(pos);
    const Move* found = std::find(legal.begin(), legal.end(), move);
    return found == legal.end() ? NO_MOVE : *found;
}

} // namespace

void UciHandler::splitLine(const std::string& line, std::vector<std::string>& tokens) {
    tokens.clear();
    splitWords(line, tokens);
    if (tokens.empty())
        tokens.emplace_back();
}

bool UciHandler::readSetOption(const std::vector<std::string>& tokens, std::string& name,
                               std::string& value) {
    if (tokens.size() < 2 || tokens[1] != "name")
        return false;
    const auto valueWord = std::find(tokens.begin() + 2, tokens.end(), "value");
    name = joinedWords(tokens.begin() + 2, valueWord, true);
    value = valueWord == tokens.end() ? "" : joinedWords(valueWord + 1, tokens.end(), false);
    return true;
}

void UciHandler::readPosition(const std::vector<std::string>& tokens, Position& pos,
                              std::vector<Move>& moves) {
    if (tokens.size() < 2)
        return;

    std::string fen;
    std::size_t movesAt;
    if (tokens[1] == "startpos") {
        fen = TextIO::initialFen;
        movesAt = 2;
    } else if (tokens[1] == "fen") {
        const auto movesWord = std::find(tokens.begin() + 2, tokens.end(), "moves");
        fen = joinedWords(tokens.begin() + 2, movesWord, false);
        movesAt = movesWord - tokens.begin();
    } else {
        return;
    }
    if (fen.empty())
        return;

    pos = TextIO::parseFen(fen); // A malformed FEN throws before anything has changed.
    moves.clear();
    if (movesAt >= tokens.size() || tokens[movesAt] != "moves")
        return;

    // A move that is not legal would corrupt the position it is played on, so the list ends before it.
    Position played = pos;
    for (std::size_t i = movesAt + 1; i < tokens.size(); i++) {
        const Move move = legalMoveFor(played, TextIO::uciToMove(tokens[i]));
        if (move.isNone())
            return;
        played.applyMove(move);
        moves.push_back(move);
    }
}

GoParams UciHandler::readGo(const std::vector<std::string>& tokens, bool& ponder) {
    GoParams params;
    ponder = false;
    const std::pair<const char*, int GoParams::*> numbers[] = {
        {"wtime", &GoParams::wTime}, {"btime", &GoParams::bTime},         {"winc", &GoParams::wInc},
        {"binc", &GoParams::bInc},   {"movestogo", &GoParams::movesToGo}, {"depth", &GoParams::depth},
        {"nodes", &GoParams::nodes}, {"mate", &GoParams::mate},           {"movetime", &GoParams::moveTime},
    };

    for (std::size_t i = 1; i < tokens.size();) {
        const std::string& word = tokens[i];
        const auto number =
            std::ranges::find_if(numbers, [&](const auto& entry) { return word == entry.first; });
        if (word == "searchmoves") {
            // The first word that is no move is read again, as a keyword.
            for (i++; i < tokens.size(); i++) {
                const Move move = TextIO::uciToMove(tokens[i]);
                if (move.isNone())
                    break;
                params.searchMoves.push_back(move);
            }
        } else if (word == "ponder") {
            ponder = true;
            i++;
        } else if (word == "infinite") {
            params.infinite = true;
            i++;
        } else if (number != std::end(numbers)) {
            if (i + 1 < tokens.size()) {
                int value = 0;
                if (stringToNumber(tokens[i + 1], value))
                    params.*(number->second) = value;
                i += 2;
            } else {
                i++;
            }
        } else {
            i++;
        }
    }
    return params;
}
