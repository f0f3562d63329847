// The browser over a tree log: one command per line, walking from positions to the nodes below them and
// back, listing children, following moves and finding the records of a position by its key.
#include "treelog/treeLogger.h"

#include "chess/textio.h"
#include "tables/score.h"
#include "util/output.h"

#include <climits>
#include <iomanip>
#include <sstream>

namespace {

// The same text is printed, matched against the filter of the list commands and compared with a
// typed move, so a change here alters all three. For instance, "l null" lists the null-move
// children.
std::string moveText(const Move& move) {
    if (isNullMove(move))
        return "null";
    if (isReSearchMarker(move))
        return "----";
    return TextIO::moveToUci(move);
}

std::string moveText(PackedMove move) {
    return moveText(Move::unpack(move));
}

// Each text is two characters wide, so that the scores after it stay aligned even when the byte is
// no known bound.
std::string_view boundText(U8 bound) {
    switch (static_cast<ScoreBound>(bound)) {
    case ScoreBound::EXACT: return "= ";
    case ScoreBound::AT_LEAST: return ">=";
    case ScoreBound::AT_MOST: return "<=";
    default: return "  ";
    }
}

// Each move brings its own leading blank, so a line reads " e2e4 e7e5", and no moves give an empty
// line.
std::string movesLine(const std::vector<Move>& moves) {
    std::string line;
    for (const Move& move : moves)
        line.append(" ").append(moveText(move));
    return line;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

/// A child as the best-children listing weighs it: its two records, and whether it has an end.
struct Outcome {
    bool ended = false;
    TreeLogNodeStart start;
    TreeLogNodeEnd end;
};

// clang-format off
constexpr std::string_view HelpLines[] = {
    "  p              - Print move sequence",
    "  n              - Print node info corresponding to move sequence",
    "  l [move]       - List child nodes, optionally only for one move",
    "  lb [move]      - List best child nodes, optionally only for one move",
    "  lp th idx      - List positions requested by thread th at index idx",
    "  d [n1 [n2...]] - Go to child \"n\"",
    "  move           - Go to child \"move\", if unique",
    "  u [levels]     - Move up",
    "  h [key]        - Find nodes with current or given hash key",
    "  hp [key]       - Find nodes with current or given hash key before current node",
    "  num            - Go to node \"num\"",
    "  q              - Quit",
    "  ?              - Print this help",
};
// clang-format on

} // namespace

void TreeLogReader::browse(const std::string& fileName, std::istream& in, std::ostream& out,
                           std::ostream& errors) {
    try {
        TreeLogReader reader(fileName, out);
        reader.commandLoop(in);
        reader.closeFile();
    } catch (const TreeLogError& error) {
        // The messages are worded to follow the file name, as in "x.log is corrupt: record 7 is
        // neither a node nor a position". An error in any command ends the session here, because
        // the loop runs inside the try block.
        writeLine(errors, concat(fileName, " ", error.what()));
    }
}

void TreeLogReader::commandLoop(std::istream& in) {
    // Either Root, which stands above all positions, or the index of a record. Methods that need a
    // record turn Root away before casting to an unsigned index.
    S64 current = Root;
    std::string previous;
    bool print = true;
    for (;;) {
        // Only commands that may have moved ask for the current record to be shown again; listings
        // leave it out.
        if (print)
            showCurrent(current);
        writeText(out, "Command:");
        std::string line;
        if (!std::getline(in, line))
            return;
        // An empty line repeats the last command, so after "u" each further Enter climbs one more
        // level. Before any command it stays empty, falls through to goToIndex and merely shows
        // the current record again.
        if (line.empty())
            line = previous;
        previous = line;
        print = false;

        if (startsWith(line, "q")) {
            return;
        } else if (startsWith(line, "?")) {
            printHelp();
        } else if (isMoveText(line)) {
            // Tested ahead of the letter commands, because d2d4 or h2h3 would otherwise be taken
            // for "d" or "h".
            goToMove(current, line, print);
        } else if (startsWith(line, "u")) {
            // Without a number it climbs one level; with too large a number it stops at Root.
            for (int levels = intArgument(line, 1); levels > 0 && current != Root; --levels)
                current = parentOf(current);
            print = true;
        } else if (startsWith(line, "lp")) {
            // This branch has to precede the plain "l", which matches "lp" as well. "lb" goes
            // through that branch and is told apart in listChildren.
            listRequestedPositions(line);
        } else if (startsWith(line, "l")) {
            listChildren(current, line);
        } else if (startsWith(line, "n")) {
            printPath(current);
        } else if (startsWith(line, "d")) {
            goDown(current, line);
            print = true;
        } else if (startsWith(line, "p")) {
            printMoves(current);
        } else if (startsWith(line, "h")) {
            findAndPrint(current, line);
        } else {
            // Whatever is left is tried as a record number. Text that is none changes nothing, but
            // the current record is still shown again.
            goToIndex(current, line);
            print = true;
        }
    }
}

void TreeLogReader::printPath(S64 current) {
    if (current == Root)
        return;
    std::vector<U64> path;
    nodePath(static_cast<U64>(current), path);
    for (const U64 index : path)
        printNode(index, -1, "");
}

void TreeLogReader::goDown(S64& current, const std::string& line) {
    std::vector<U64> children;
    // "d 2 0" goes to child 2 and then to that node's child 0, and a bare "d" takes child 0. A
    // number out of range ends the walk, but the steps before it stand.
    for (const int n : intArguments(line, 0)) {
        childrenOf(current, children);
        if (n < 0 || static_cast<std::size_t>(n) >= children.size())
            break;
        current = static_cast<S64>(children[n]);
    }
}

void TreeLogReader::printMoves(S64 current) {
    if (current == Root)
        return;
    std::vector<Move> moves;
    moveSequence(static_cast<U64>(current), moves);
    writeLine(out, movesLine(moves));
}

void TreeLogReader::goToIndex(S64& current, const std::string& line) {
    std::istringstream number(line);
    S64 index = 0;
    // Root's own number is accepted and leads back to the top. A failed read or an index past the
    // last record leaves the current one in place.
    if (number >> index && index >= Root && index < static_cast<S64>(numEntries_))
        current = index;
}

void TreeLogReader::showCurrent(S64 current) {
    if (current == Root) {
        writeLine(out, concat(std::setw(8), Root, " entries:", numEntries_));
        return;
    }
    const U64 index = static_cast<U64>(current);
    std::vector<Move> moves;
    // moveSequence returns the index of the position that the moves start from. For a position
    // record that is the record itself, which is how nodes and positions are told apart here.
    const S64 position = moveSequence(index, moves);
    const bool isNode = position != current;
    if (isNode) {
        printNode(static_cast<U64>(position), -1, "");
        writeLine(out, movesLine(moves));
    }
    printNode(index, -1, "");

    const Position pos = positionAt(index);
    writeText(out, concat(TextIO::boardToText(pos), TextIO::formatFen(pos), '\n', std::hex, std::setfill('0'),
                          std::setw(16), pos.clockAdjustedKey(), '\n'));

    if (isNode) {
        std::vector<U64> children;
        childrenOf(current, children);
        // The number printed before each child is the one that "d" takes. Children of a position
        // are not listed here, only by the list commands.
        for (std::size_t i = 0; i < children.size(); ++i)
            printNode(children[i], static_cast<int>(i), "");
    }
}

// Prints one line for a node or a position. Either record of a node will do, and any of the three
// of a position. A child number of -1 means that the caller does not know it, so it is looked up;
// loops over children pass their own counter.
void TreeLogReader::printNode(U64 index, int childNo, std::string_view filter) {
    TreeLogEntry entry;
    readRecord(index, entry);
    if (entry.type == EntryType::NODE_START || entry.type == EntryType::NODE_END) {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        const bool ended = readNode(index, start, end);
        const bool isEnd = entry.type == EntryType::NODE_END;
        const std::string text = moveText(start.move);
        // Returning before the child number is looked up spares that work for nodes that are not
        // printed. The filter has no effect on positions.
        if (!filter.empty() && filter != text)
            return;
        if (childNo == -1)
            childNo = childNumber(index);

        // The depth is split into whole plies and eighths: 20 prints as 2.4, two plies and four
        // eighths.
        std::string line = concat(
            std::setw(3), childNo, ' ', std::setw(8), index, ' ', std::setw(8), static_cast<U32>(start.extra),
            ' ', std::setw(8), ended ? static_cast<U32>(end.extra) : 0U, ' ', text, " a:", std::setw(6),
            start.alpha, " b:", std::setw(6), start.beta, " p:", std::setw(2), int{start.ply},
            " d:", std::setw(2), start.depth / OnePly, '.', start.depth % OnePly);
        if (ended) {
            // Each of the two records holds only the index of the other, so the index being
            // printed supplies the missing one.
            const U32 startIndex = static_cast<U32>(isEnd ? end.startIndex : static_cast<S32>(index));
            const U32 endIndex = static_cast<U32>(isEnd ? static_cast<S32>(index) : start.endIndex);
            // Each node below takes two records, which lie between this node's start and end: with
            // the start at 10 and the end at 17, the six records between make 3 nodes.
            line += concat(" s:", boundText(end.bound), std::setw(6), end.score, " e:", std::setw(6),
                           end.evalScore, " sub:", (endIndex - startIndex - 1) / 2);
        }
        writeLine(out, line);
        return;
    }
    if (entry.type == EntryType::POSITION_PART0 || entry.type == EntryType::POSITION_PART1 ||
        entry.type == EntryType::POSITION_PART2) {
        Position pos;
        const PositionRequest request = readPosition(index, pos);
        if (childNo == -1)
            childNo = childNumber(index);
        writeLine(out, concat(std::setw(3), childNo, ' ', std::setw(8), index, ' ', request.requestThread,
                              ' ', std::setw(8), request.requestIndex, ' ', std::setw(2), request.extraByte,
                              ' ', std::setw(8), request.extra, ' ', TextIO::formatFen(pos)));
        return;
    }
    // decodeRecord lets unknown type bytes through, so a damaged record is noticed here.
    throw TreeLogError(concat("is corrupt: record ", index, " is neither a node nor a position"));
}

void TreeLogReader::printHelp() {
    for (const std::string_view line : HelpLines)
        writeLine(out, line);
}

void TreeLogReader::goToMove(S64& current, const std::string& line, bool& moved) {
    // The children of Root are positions, which have no move to compare.
    if (current == Root)
        return;
    const std::string wanted = lowerCased(line);
    std::vector<U64> children;
    childrenOf(current, children);
    std::vector<U64> matches;
    for (const U64 child : children) {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        readNode(child, start, end);
        if (moveText(start.move) == wanted)
            matches.push_back(child);
    }
    // A move searched more than once has several children with the same text. They are then listed
    // with their child numbers, so that "d" can pick one, and `moved` is left alone.
    if (matches.empty()) {
        writeLine(out, "No such move");
    } else if (matches.size() == 1) {
        current = static_cast<S64>(matches.front());
        moved = true;
    } else {
        writeLine(out, "Ambiguous move");
        for (const U64 match : matches)
            printNode(match, -1, "");
    }
}

void TreeLogReader::listChildren(S64 current, const std::string& line) {
    std::vector<U64> children;
    childrenOf(current, children);
    // Positions have no moves to filter or rank by, so at Root "lb" and a move argument list the
    // same as a plain "l".
    if (current == Root) {
        for (std::size_t i = 0; i < children.size(); ++i)
            printNode(children[i], static_cast<int>(i), "");
        return;
    }
    const std::string filter = argumentText(line, "");
    if (startsWith(line, "lb")) {
        listBestChildren(children, filter);
        return;
    }
    // The counter runs over all children, not just those that pass the filter, so the numbers
    // shown still fit "d".
    for (std::size_t i = 0; i < children.size(); ++i)
        printNode(children[i], static_cast<int>(i), filter);
}

/// The children that raised the best score found so far, at the greatest depth searched so far. A fail low
/// stands only if no later search of the same move, before a different move, found it better.
void TreeLogReader::listBestChildren(const std::vector<U64>& children, std::string_view filter) {
    std::vector<Outcome> outcomes(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        outcomes[i].ended = readNode(children[i], outcomes[i].start, outcomes[i].end);

    // Bounds and scores are from the child's side to move, so a child's upper bound is a lower
    // bound for the move that led to it.
    const auto boundOf = [](const Outcome& outcome) { return static_cast<ScoreBound>(outcome.end.bound); };
    const auto confirmed = [&](std::size_t candidate) {
        const Outcome& best = outcomes[candidate];
        // Looks only at the unbroken run of searches of the same move right after the candidate.
        // Another upper bound settles nothing, and the scan goes on.
        for (std::size_t later = candidate + 1; later < outcomes.size(); ++later) {
            const Outcome& other = outcomes[later];
            if (!other.ended || other.start.move != best.start.move)
                return true;
            if (boundOf(other) == ScoreBound::AT_LEAST)
                return false;
            // If the candidate scored at most -30, promising at least 30 to the parent, a later
            // exact -20 disproves it, while an exact -40 confirms it.
            if (boundOf(other) == ScoreBound::EXACT)
                return other.end.score <= best.end.score;
        }
        return true;
    };

    // Both start below anything a record can hold, so the first child that qualifies is taken.
    int bestDepth = -1;
    int bestValue = INT_MIN;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& child = outcomes[i];
        const ScoreBound bound = boundOf(child);
        // Passed over are unfinished searches, moves whose child failed high and so proved no gain
        // for the parent, searches with no move made, and exact scores above the child's own
        // window.
        if (!child.ended || bound == ScoreBound::AT_LEAST ||
            isReSearchMarker(Move::unpack(child.start.move)) ||
            (bound == ScoreBound::EXACT && child.end.score > child.start.beta))
            continue;
        const int depth = child.start.depth;
        // Turned to the parent's side: a child score of -35 is worth 35 to the player who chose
        // the move.
        const int value = -child.end.score;
        // Depth comes before score: a child searched deeper takes over even with a worse value,
        // while at equal depth the value has to be strictly better.
        if (depth < bestDepth || (depth == bestDepth && value <= bestValue))
            continue;
        if (bound == ScoreBound::AT_MOST && !confirmed(i))
            continue;
        // The filter hides lines but does not change the ranking, so "lb e2e4" shows that move
        // only where it was a new best among all the moves.
        printNode(children[i], static_cast<int>(i), filter);
        bestDepth = depth;
        bestValue = value;
    }
}

void TreeLogReader::listRequestedPositions(const std::string& line) {
    const std::vector<int> values = intArguments(line, 0);
    // Both the thread and the index are needed. A word that is not a number makes intArguments
    // return a single fallback, which fails this test too.
    if (values.size() != 2)
        return;
    std::vector<U64> positions, children;
    childrenOf(Root, positions);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Position pos;
        const PositionRequest request = readPosition(positions[i], pos);
        // The search does not stop at the first match: each position with this thread and index is
        // printed with its children.
        if (request.requestThread != values[0] || static_cast<S64>(request.requestIndex) != values[1])
            continue;
        printNode(positions[i], static_cast<int>(i), "");
        childrenOf(static_cast<S64>(positions[i]), children);
        for (std::size_t j = 0; j < children.size(); ++j)
            printNode(children[j], static_cast<int>(j), "");
    }
}

void TreeLogReader::findAndPrint(S64 current, const std::string& line) {
    const bool before = startsWith(line, "hp");
    // Root has no position to take a key from, so without an argument all ones are searched for.
    const U64 defaultKey =
        current == Root ? ~U64{0} : positionAt(static_cast<U64>(current)).clockAdjustedKey();
    const U64 key = hashKeyArgument(line, defaultKey);
    std::vector<U64> found;
    // For "hp" the limit is one past the current record, so that the current record itself still
    // falls within it.
    findByHash(key, before ? static_cast<U64>(current + 1) : numEntries_, found);
    for (const U64 index : found)
        printNode(index, -1, "");
}

// Arguments

std::string TreeLogReader::argumentText(std::string_view command, std::string_view fallback) {
    // Everything after the first blank is the argument, further blanks included.
    const auto blank = command.find(' ');
    return std::string(blank == command.npos ? fallback : command.substr(blank + 1));
}

int TreeLogReader::intArgument(std::string_view command, int fallback) {
    const auto blank = command.find(' ');
    int number = fallback;
    if (blank != command.npos)
        stringToNumber(std::string(command.substr(blank + 1)), number);
    return number;
}

std::vector<int> TreeLogReader::intArguments(std::string_view command, int fallback) {
    const std::vector<std::string> words = splitWords(command);
    if (words.size() < 2)
        return {fallback};
    std::vector<int> numbers;
    // Word 0 is the command itself. One bad word discards the good ones as well: "d 1 x" yields
    // the fallback alone, not 1.
    for (std::size_t i = 1; i < words.size(); ++i) {
        int number = 0;
        if (!stringToNumber(words[i], number))
            return {fallback};
        numbers.push_back(number);
    }
    return numbers;
}

U64 TreeLogReader::hashKeyArgument(std::string_view command, U64 fallback) {
    const auto blank = command.find(' ');
    if (blank == command.npos)
        return fallback;
    std::string_view text = command.substr(blank + 1);
    // The prefix is optional and is cut off before the conversion.
    if (text.starts_with("0x"))
        text.remove_prefix(2);
    U64 key = fallback;
    stringToNumber(std::string(text), key);
    return key;
}

// Checks the shape alone, in either case, and not whether the move is possible. Five characters do
// not pass, so a promotion such as e7e8q is not taken as a move and has to be reached by its child
// number.
bool TreeLogReader::isMoveText(std::string_view text) {
    if (text.size() != 4)
        return false;
    const std::string move = lowerCased(text);
    const auto isFile = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto isRank = [](char c) { return c >= '1' && c <= '8'; };
    return isFile(move[0]) && isRank(move[1]) && isFile(move[2]) && isRank(move[3]);
}
