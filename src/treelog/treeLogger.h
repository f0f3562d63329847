// Reads a search-tree log: completes the links that the writer could not know (where each node ends, where
// the next position starts) in place on the first opening, and then walks the tree for the browser. The file
// is outside input: every link is checked before it is followed, and a file that breaks the format is
// reported as corrupt, never trusted.
#pragma once

#include "chess/position.h"
#include "treelog/treeLogRecord.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Why a log cannot be read on, as the end of a sentence that begins with the file's name.
class TreeLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TreeLogReader {
public:
    /// The root: an imaginary node whose children are the file's positions.
    static constexpr S64 Root = -1;

    /// Opens the file for reading and writing and completes it if the writer left it incomplete, telling
    /// `out` so. Throws TreeLogError.
    TreeLogReader(const std::string& fileName, std::ostream& out);

    /// Browses the file with commands from `in` until "q" or the end of input. A file that cannot be opened,
    /// read or written, or that is corrupt, ends the browsing with one line on `errors`.
    static void browse(const std::string& fileName, std::istream& in = std::cin,
                       std::ostream& out = std::cout, std::ostream& errors = std::cerr);

    // Every operation below throws TreeLogError on a failed read or write or on a corrupt file.

    /// Whole records in the file; a partial record at its end is ignored.
    U64 numEntries() const { return numEntries_; }

    void readRecord(U64 index, TreeLogEntry& entry);
    void writeRecord(U64 index, const TreeLogEntry& entry);
    void closeFile();

    /// For a NODE_START or NODE_END record: fills both parts, and returns false, leaving `end` alone, when
    /// the node never ended.
    bool readNode(U64 index, TreeLogNodeStart& start, TreeLogNodeEnd& end);

    /// What a position's records tell beside the position.
    struct PositionRequest {
        int requestThread = 0;
        U64 requestIndex = 0; ///< as an unsigned 32-bit value
        int extraByte = 0;
        U64 extra = 0; ///< of the second record, as an unsigned 32-bit value
    };

    /// For any of a position's three records.
    PositionRequest readPosition(U64 index, Position& pos);

    /// Root for the root and for positions; for a node, the record that its NODE_START names as its parent.
    S64 parentOf(S64 index);

    /// In file order: the positions for the root, the nodes searched directly below a node or position.
    void childrenOf(S64 index, std::vector<U64>& children);

    /// The place of a node among its parent's children, or of a position among all positions; -1 if none.
    int childNumber(U64 index);

    /// From the position's first record down to the given record.
    void nodePath(U64 index, std::vector<U64>& path);

    /// The moves from the position down to the node. Returns the index of the position's record.
    S64 moveSequence(U64 index, std::vector<Move>& moves);

    /// The position that the record's node, or the position itself, stands for.
    Position positionAt(U64 index);

    /// In ascending order: the nodes below `limit` whose NODE_END carries the key, and the positions whose
    /// clock-adjusted key it is.
    void findByHash(U64 key, U64 limit, std::vector<U64>& found);

    // The browser

    void commandLoop(std::istream& in);

    /// One line on a node or position. A child number of -1 is looked up; a node whose move text is not a
    /// non-empty filter is left out.
    void printNode(U64 index, int childNo, std::string_view filter);

    void printHelp();

    /// The text after the first blank.
    static std::string argumentText(std::string_view command, std::string_view fallback);
    static int intArgument(std::string_view command, int fallback);

    /// The words after the first as numbers; just the fallback if there is none or one is no number.
    static std::vector<int> intArguments(std::string_view command, int fallback);

    /// Hexadecimal, with or without "0x"; the fallback for no text or text that is no such number.
    static U64 hashKeyArgument(std::string_view command, U64 fallback);

    /// Four characters such as e2e4, in either case.
    static bool isMoveText(std::string_view text);

private:
    struct ForwardLink {
        U64 target; ///< the record that gets the link
        U64 value;  ///< the record it links to

        auto operator<=>(const ForwardLink&) const = default;
    };

    void fillForwardPointers();
    void applyForwardPointers(std::vector<ForwardLink>& links);

    /// The first record of the position that the record at `index` belongs to.
    U64 positionStart(U64 index, EntryType type);

    /// Appends the first record of each position, in the order of the file: the children of the root.
    void listPositions(std::vector<U64>& positions);

    /// Walks from the record up through the parents of its node to the position; calls visit(index, start)
    /// for each node on the way. Returns the position's index.
    template <typename Visit>
    S64 walkToPosition(U64 index, Visit visit);

    void seekTo(S64 bytePosition);
    void showCurrent(S64 current);
    void goToMove(S64& current, const std::string& line, bool& moved);
    /// Follows the child numbers of the line, one level each, as far as they exist.
    void goDown(S64& current, const std::string& line);
    /// Goes to the record whose index the line holds, if there is one.
    void goToIndex(S64& current, const std::string& line);
    /// The nodes from the position down to the current one.
    void printPath(S64 current);
    /// The moves from the position to the current node.
    void printMoves(S64 current);
    void listChildren(S64 current, const std::string& line);
    void listBestChildren(const std::vector<U64>& children, std::string_view filter);
    void listRequestedPositions(const std::string& line);
    void findAndPrint(S64 current, const std::string& line);

    std::ostream& out;
    std::fstream file;

    TreeLogRecord record{}; ///< the bytes last read or written
    S64 filePos = -1;       ///< the stream's byte position after the last record read or written; -1 unknown
    U64 numEntries_ = 0;
};
