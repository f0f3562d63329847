/*
 * Opens a tree log for editing in place, fills in its forward links, and answers questions about
 * the tree by following links between records. The constructor completes the file before a query
 * can run. Queries then rest on readRecord, which refuses an index past the end, and on readNode,
 * which checks that a node lies after its parent and before its end. Questions about ancestors
 * climb the parent links to a position, while those about children jump over subtrees by the end
 * links. Reads and writes share one stream and one record buffer, with filePos remembering where
 * the stream stands.
 */
#include "treelog/treeLogger.h"

#include "chess/moveGenerator.h"
#include "util/output.h"

#include <algorithm>

static_assert(sizeof(std::streamoff) >= 8, "logs beyond 2 GB are reached in the 32-bit program too");

namespace {

/// Pairs gathered before they are written: 16 MB.
constexpr std::size_t LinksPerBatch = 1'000'000;

/// Records patched in one read and write.
constexpr U64 BlockRecords = 512;

constexpr S64 bytePositionOf(U64 index) {
    return static_cast<S64>(index) * TreeLogRecordSize;
}

[[noreturn]] void corrupt(const std::string& fault) {
    throw TreeLogError("is corrupt: " + fault);
}

/// A link as the file stores it, read as the unsigned value that it is: -1 becomes the largest.
constexpr U64 linkTarget(S32 link) {
    // Going through U32 keeps the sign from being extended: index 3,000,000,000 is stored as
    // -1,294,967,296 and comes back as 3,000,000,000.
    return static_cast<U32>(link);
}

// Record 0 keeps the incomplete type until the links are filled in, so code that patches or reads
// positions has to accept both types.
bool isPositionHead(EntryType type) {
    return type == EntryType::POSITION_INCOMPLETE || type == EntryType::POSITION_PART0;
}

/// Unpacks the position, or says why no game could have reached it. The move generator, and so every move
/// that is made on the way to a node, relies on the kings and the en-passant square.
Position rebuildPosition(const PackedPosition& words, U64 index) {
    // The first four words hold 16 squares each, four bits per square from the top down: square 17
    // is in words[1], shifted by 60 - 4 * 1 = 56. The codes are tested before unpack sees them.
    for (Square square = A1; square <= H8; ++square)
        if (((words[square / 16] >> (60 - 4 * (square % 16))) & 0xF) > BLACK_PAWN)
            corrupt(concat("the position at record ", index, " has an impossible piece code"));

    Position pos;
    pos.unpack(words);
    const Colour us = pos.sideToMove();
    const Square enPassant = pos.enPassantSquare();
    // An en-passant square must be empty, on the mover's sixth rank, and directly behind an enemy
    // pawn: with White to move, e6 needs a black pawn on e5. The range is tested first because the
    // later tests use the square as an index.
    const bool enPassantSound =
        enPassant == NoSquare || (enPassant >= A1 && enPassant <= H8 &&
                                  contains(relativeSquares(us, Rank6) & ~pos.occupied(), enPassant) &&
                                  pos.board(enPassant - pawnStep(us)) == pieceOf(!us, Pawn));
    if (pos.count(White, King) != 1 || pos.count(Black, King) != 1 ||
        ((pos.pieces(White, Pawn) | pos.pieces(Black, Pawn)) & (Rank1 | Rank8)) || !enPassantSound ||
        MoveGenerator::canCaptureKing(pos))
        corrupt(concat("the position at record ", index, " is impossible"));
    return pos;
}

/// The node's move as the search made it. The null move passes the turn; the marker of a re-search of the
/// same position makes no move at all.
void makeMove(Position& pos, const Move& move, U64 nodeIndex) {
    if (isReSearchMarker(move))
        return;
    if (isNullMove(move)) {
        // Passing in check would leave the king to be captured, a position that the move generator
        // must not be given.
        if (MoveGenerator::kingInCheck(pos))
            corrupt(concat("the node at record ", nodeIndex, " passes the turn in check"));
        pos.applyNullMove();
        return;
    }
    // The move comes from the file, so it is looked up among the legal moves before applyMove
    // changes the board with it.
    if (!MoveGenerator::legalMoves(pos).contains(move))
        corrupt(concat("the move of the node at record ", nodeIndex, " cannot be made"));
    pos.applyMove(move);
}

} // namespace

TreeLogReader::TreeLogReader(const std::string& fileName, std::ostream& output) : out(output) {
    // Opening for both reading and writing without truncation keeps the contents, and fails on a
    // missing file instead of creating one.
    file.open(fileName, std::ios::binary | std::ios::in | std::ios::out);
    if (!file)
        throw TreeLogError("cannot be opened");
    file.seekg(0, std::ios::end);
    const S64 size = file.tellg();
    if (!file || size < 0)
        throw TreeLogError("cannot be read");
    // This has to be set before fillForwardPointers runs, since readRecord checks its index
    // against it.
    numEntries_ = static_cast<U64>(size) / TreeLogRecordSize;
    if (numEntries_ == 0)
        throw TreeLogError("is empty");
    fillForwardPointers();
}

void TreeLogReader::seekTo(S64 bytePosition) {
    // Reading records in sequence needs no seek, which keeps the long scans fast. An unknown
    // position, -1, equals no byte position and so forces one.
    if (filePos != bytePosition) {
        file.seekg(bytePosition);
        if (!file)
            throw TreeLogError("cannot be read");
    }
}

void TreeLogReader::readRecord(U64 index, TreeLogEntry& entry) {
    if (index >= numEntries_)
        corrupt(concat("a link leads to record ", index, ", beyond the last one"));
    const S64 position = bytePositionOf(index);
    seekTo(position);
    if (!file.read(reinterpret_cast<char*>(record.data()), TreeLogRecordSize)) {
        // After a failed read the stream may stand anywhere, so the next access must seek.
        filePos = -1;
        throw TreeLogError("cannot be read");
    }
    filePos = position + TreeLogRecordSize;
    entry = decodeRecord(record);
}

void TreeLogReader::writeRecord(U64 index, const TreeLogEntry& entry) {
    if (index >= numEntries_)
        corrupt(concat("a link leads to record ", index, ", beyond the last one"));
    const S64 position = bytePositionOf(index);
    record = encodeRecord(entry);
    // The position counts as unknown until the write has succeeded, so an exception here leaves no
    // stale value behind.
    filePos = -1;
    if (!file.seekp(position) || !file.write(reinterpret_cast<const char*>(record.data()), TreeLogRecordSize))
        throw TreeLogError("cannot be written");
    filePos = position + TreeLogRecordSize;
}

void TreeLogReader::closeFile() {
    file.close();
}

// Completing the file

void TreeLogReader::fillForwardPointers() {
    TreeLogEntry entry;
    readRecord(0, entry);
    // A file that was completed before has another type here and is left alone. If an earlier
    // completion broke off, the mark is still there and the work starts again, arriving at the
    // same links.
    if (entry.type != EntryType::POSITION_INCOMPLETE)
        return;
    writeLine(out, "Computing forward pointers...");

    std::vector<ForwardLink> links;
    links.reserve(LinksPerBatch);
    U64 lastPosition = 0;
    for (U64 i = 0; i < numEntries_; ++i) {
        readRecord(i, entry);
        if (entry.type == EntryType::NODE_END) {
            const U64 start = linkTarget(entry.end.startIndex);
            if (start >= i)
                corrupt(concat("the node that ends at record ", i, " does not start before it"));
            links.push_back({start, i});
        } else if (entry.type == EntryType::POSITION_PART0 && lastPosition < i) {
            // Each position is linked when the following one is found: with positions at 0, 40 and
            // 90 the pairs are 0 to 40 and 40 to 90, and the last position keeps the link it was
            // written with.
            links.push_back({lastPosition, i});
            lastPosition = i;
        }
        if (links.size() == LinksPerBatch) {
            applyForwardPointers(links);
            links.clear();
        }
    }
    applyForwardPointers(links);

    // Record 0 is read again because entry now holds the last record scanned, and because the
    // patches may have given record 0 its link to the next position, which must survive the write
    // below.
    readRecord(0, entry);
    if (entry.type != EntryType::POSITION_INCOMPLETE)
        corrupt("its first record changed while the links were filled in");
    // The mark is changed last, after the links have been written. Changing it earlier would make
    // an interrupted file pass for a complete one.
    entry.type = EntryType::POSITION_PART0;
    writeRecord(0, entry);
    if (!file.flush())
        throw TreeLogError("cannot be written");
    writeLine(out, "Computing forward pointers... done");
}

// Patches many links in one forward sweep: sorted by target, they are applied to a block in memory
// that is written back when a target lies beyond it. For targets 10, 300 and 530, the first block
// covers 10 to 521 and serves two links, and 530 starts the next block.
void TreeLogReader::applyForwardPointers(std::vector<ForwardLink>& links) {
    if (links.empty())
        return;
    // The sweep needs ascending targets, since it never returns to an earlier block. Where two
    // ends name the same start, the larger index is applied last and stays.
    std::ranges::sort(links);

    std::vector<TreeLogRecord> block;
    U64 blockStart = 0;
    const auto writeBack = [&] {
        if (!file.seekp(bytePositionOf(blockStart)) ||
            !file.write(reinterpret_cast<const char*>(block.data()),
                        static_cast<std::streamsize>(block.size() * TreeLogRecordSize)))
            throw TreeLogError("cannot be written");
    };

    // The block reads and writes move the stream without updating filePos, so the next readRecord
    // has to seek.
    filePos = -1;
    for (const ForwardLink& link : links) {
        if (link.target >= numEntries_)
            corrupt(concat("a link leads to record ", link.target, ", beyond the last one"));
        if (block.empty() || link.target >= blockStart + block.size()) {
            if (!block.empty())
                writeBack();
            blockStart = link.target;
            // Near the end of the file the block is shorter: with 1000 records and a start at 700
            // it holds 300.
            block.resize(std::min(BlockRecords, numEntries_ - blockStart));
            if (!file.seekg(bytePositionOf(blockStart)) ||
                !file.read(reinterpret_cast<char*>(block.data()),
                           static_cast<std::streamsize>(block.size() * TreeLogRecordSize)))
                throw TreeLogError("cannot be read");
        }

        TreeLogRecord& target = block[link.target - blockStart];
        TreeLogEntry entry = decodeRecord(target);
        if (entry.type == EntryType::NODE_START)
            entry.start.endIndex = static_cast<S32>(link.value);
        else if (isPositionHead(entry.type))
            entry.part0.nextIndex = static_cast<S32>(link.value);
        else
            corrupt(concat("record ", link.target, " is linked to, but is neither a node nor a position"));
        target = encodeRecord(entry);
    }
    // The last block is still only in memory. There is one, because an empty list returned at the
    // top.
    writeBack();
}

// Nodes and positions

bool TreeLogReader::readNode(U64 index, TreeLogNodeStart& start, TreeLogNodeEnd& end) {
    TreeLogEntry entry;
    readRecord(index, entry);
    U64 startIndex = index;
    // A node can be asked for by either of its records. From the end, the start is found through
    // startIndex; from the start, the end is read further down through endIndex.
    if (entry.type == EntryType::NODE_END) {
        end = entry.end;
        startIndex = linkTarget(end.startIndex);
        if (startIndex >= index)
            corrupt(concat("the node that ends at record ", index, " does not start before it"));
        readRecord(startIndex, entry);
        if (entry.type != EntryType::NODE_START)
            corrupt(concat("the node that ends at record ", index, " starts at no node"));
    } else if (entry.type != EntryType::NODE_START) {
        corrupt(concat("record ", index, " is no node"));
    }

    // The start is filled in before the test for a missing end, so callers such as walkToPosition
    // can use it whatever the result.
    start = entry.start;
    // Parents come before their children and ends after their starts, so no walk along the links can loop.
    if (start.parentIndex < 0 || static_cast<U64>(start.parentIndex) >= startIndex)
        corrupt(concat("the node at record ", startIndex, " does not come after its parent"));
    if (start.endIndex == NoRecord)
        return index != startIndex; // a node reached through its end did end, whatever its start says
    if (linkTarget(start.endIndex) <= startIndex)
        corrupt(concat("the node at record ", startIndex, " does not end after it starts"));
    if (index == startIndex) {
        readRecord(linkTarget(start.endIndex), entry);
        if (entry.type != EntryType::NODE_END)
            corrupt(concat("the node at record ", startIndex, " ends at no node end"));
        end = entry.end;
    }
    return true;
}

// Steps back by the record's part number: a POSITION_PART2 at record 42 belongs to the position at
// 40. Other types give the index itself, so the caller has to check what stands there. Without the
// test, a second part at record 0 would wrap around to a huge index.
U64 TreeLogReader::positionStart(U64 index, EntryType type) {
    const U64 back = type == EntryType::POSITION_PART1 ? 1 : type == EntryType::POSITION_PART2 ? 2 : 0;
    if (back > index)
        corrupt(concat("the position of record ", index, " starts before the file"));
    return index - back;
}

TreeLogReader::PositionRequest TreeLogReader::readPosition(U64 index, Position& pos) {
    TreeLogEntry entry;
    readRecord(index, entry);
    const U64 first = positionStart(index, entry.type);
    TreeLogEntry parts[3];
    for (U64 part = 0; part < 3; ++part)
        readRecord(first + part, parts[part]);
    // A node's index also gets this far, since positionStart returns it unchanged, and is refused
    // here. As the throw comes before the assignment, pos then keeps its old value.
    if (!isPositionHead(parts[0].type) || parts[1].type != EntryType::POSITION_PART1 ||
        parts[2].type != EntryType::POSITION_PART2)
        corrupt(concat("record ", index, " is not part of a position"));

    pos = rebuildPosition({parts[0].part0.word0, parts[0].part0.word1, parts[1].part1.word2,
                           parts[1].part1.word3, parts[2].part2.word4},
                          first);
    const TreeLogEntry::PositionPart2& request = parts[2].part2;
    return {request.requestThread, linkTarget(request.requestIndex), request.extraByte,
            linkTarget(parts[1].part1.extra)};
}

S64 TreeLogReader::parentOf(S64 index) {
    if (index == Root)
        return Root;
    TreeLogEntry entry;
    readRecord(static_cast<U64>(index), entry);
    switch (entry.type) {
    case EntryType::NODE_START:
    case EntryType::NODE_END: {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        readNode(static_cast<U64>(index), start, end);
        return start.parentIndex;
    }
    case EntryType::POSITION_INCOMPLETE:
    case EntryType::POSITION_PART0:
    case EntryType::POSITION_PART1:
    case EntryType::POSITION_PART2: return Root;
    }
    corrupt(concat("record ", index, " has an unknown type"));
}

void TreeLogReader::listPositions(std::vector<U64>& positions) {
    // They are linked in ascending order, so that the walk cannot loop.
    TreeLogEntry entry;
    // The walk ends at a link that leaves the file, as the last position's does. A head that is
    // the very last record is not listed, as its other two parts are missing.
    for (U64 position = 0; position + 1 < numEntries_;) {
        readRecord(position, entry);
        if (entry.type != EntryType::POSITION_PART0)
            corrupt(concat("the positions are linked to record ", position, ", which is none"));
        positions.push_back(position);
        const U64 next = linkTarget(entry.part0.nextIndex);
        if (next <= position)
            corrupt(concat("the position at record ", position, " is not linked forwards"));
        position = next;
    }
}

// Scans forwards from the first record after the owner's own, jumping from each child to the
// record after its end: if the child at 11 ends at 50, the next candidate is 51. Grandchildren are
// thus never looked at.
void TreeLogReader::childrenOf(S64 index, std::vector<U64>& children) {
    children.clear();
    if (index == Root) {
        listPositions(children);
        return;
    }

    TreeLogEntry entry;
    U64 owner = static_cast<U64>(index);
    U64 scan = owner + 1;
    readRecord(owner, entry);
    TreeLogNodeStart start;
    TreeLogNodeEnd end;
    switch (entry.type) {
    case EntryType::POSITION_PART0:
    case EntryType::POSITION_PART1:
    case EntryType::POSITION_PART2:
        owner = positionStart(owner, entry.type);
        scan = owner + 3;
        break;
    case EntryType::NODE_START: break;
    case EntryType::NODE_END:
        readNode(owner, start, end);
        owner = linkTarget(end.startIndex);
        scan = owner + 1;
        break;
    default: corrupt(concat("record ", index, " is neither a node nor a position"));
    }

    // Each child's subtree is stepped over whole, and every end lies beyond its start: the scan moves
    // forwards.
    while (scan < numEntries_) {
        readRecord(scan, entry);
        // Any other type closes the list: usually it is the owner's own NODE_END or the start of
        // the next position.
        if (entry.type != EntryType::NODE_START)
            break;
        readNode(scan, start, end);
        if (linkTarget(start.parentIndex) == owner)
            children.push_back(scan);
        // Without an end there is no telling where this child's subtree stops, so it is the last
        // one listed.
        if (start.endIndex == NoRecord)
            break;
        scan = linkTarget(start.endIndex) + 1;
    }
}

int TreeLogReader::childNumber(U64 index) {
    TreeLogEntry entry;
    readRecord(index, entry);
    S64 parent = Root;
    switch (entry.type) {
    case EntryType::NODE_START:
    case EntryType::NODE_END: {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        readNode(index, start, end);
        // childrenOf lists nodes by their start records, so an end must be turned into its start
        // before the search below can match.
        if (entry.type == EntryType::NODE_END)
            index = linkTarget(end.startIndex);
        parent = start.parentIndex;
        break;
    }
    case EntryType::POSITION_PART0:
    case EntryType::POSITION_PART1:
    case EntryType::POSITION_PART2: index = positionStart(index, entry.type); break;
    default: corrupt(concat("record ", index, " is neither a node nor a position"));
    }
    std::vector<U64> siblings;
    childrenOf(parent, siblings);
    const auto place = std::ranges::find(siblings, index);
    // A node can be missing from its parent's list, for example behind a sibling that never ended,
    // where the scan stops.
    return place == siblings.end() ? -1 : static_cast<int>(place - siblings.begin());
}

template <typename Visit>
S64 TreeLogReader::walkToPosition(U64 index, Visit visit) {
    TreeLogEntry entry;
    readRecord(index, entry);
    // For a position there is nothing to climb: visit is not called and the index comes back as
    // given, even if it is the second or third part.
    if (entry.type != EntryType::NODE_START && entry.type != EntryType::NODE_END)
        return static_cast<S64>(index);
    // Each step goes to an earlier record (readNode sees to it), so the walk ends.
    for (;;) {
        TreeLogNodeStart start;
        TreeLogNodeEnd end;
        readNode(index, start, end);
        // Nodes are visited from the bottom up, which is why the callers reverse what they collect
        // or read it backwards.
        visit(index, start);
        index = static_cast<U64>(start.parentIndex);
        readRecord(index, entry);
        if (entry.type == EntryType::POSITION_PART0)
            return static_cast<S64>(index);
        if (entry.type != EntryType::NODE_START)
            corrupt(
                concat("the parent of a node is record ", index, ", which is neither a node nor a position"));
    }
}

// Starts with the record itself and adds the parent of each node visited: for node 4 below node 3
// below position 0 it collects 4, 3, 0 and reverses that to 0, 3, 4.
void TreeLogReader::nodePath(U64 index, std::vector<U64>& path) {
    path.assign(1, index);
    walkToPosition(index, [&](U64, const TreeLogNodeStart& start) {
        path.push_back(static_cast<U64>(start.parentIndex));
    });
    std::ranges::reverse(path);
}

S64 TreeLogReader::moveSequence(U64 index, std::vector<Move>& moves) {
    moves.clear();
    const S64 position = walkToPosition(
        index, [&](U64, const TreeLogNodeStart& start) { moves.push_back(Move::unpack(start.move)); });
    std::ranges::reverse(moves);
    return position;
}

Position TreeLogReader::positionAt(U64 index) {
    // The node's index travels with its move so that makeMove can name the record if the move does
    // not fit.
    struct Step {
        U64 node;
        Move move;
    };
    std::vector<Step> steps;
    const S64 position = walkToPosition(index, [&](U64 node, const TreeLogNodeStart& start) {
        steps.push_back({node, Move::unpack(start.move)});
    });
    Position pos;
    readPosition(static_cast<U64>(position), pos);
    // The steps were collected from the node upwards, so they are replayed from the back, starting
    // with the move made in the position itself.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        makeMove(pos, step->move, step->node);
    return pos;
}

// Reads the records one by one up to the limit. Because a node's key stands in its end record, a
// node that starts below the limit but ends at or after it is not found.
void TreeLogReader::findByHash(U64 key, U64 limit, std::vector<U64>& found) {
    found.clear();
    limit = std::min(limit, numEntries_);
    TreeLogEntry entry;
    for (U64 index = 0; index < limit; ++index) {
        readRecord(index, entry);
        if (entry.type == EntryType::NODE_END && entry.end.hashKey == key) {
            found.push_back(linkTarget(entry.end.startIndex));
        } else if (entry.type == EntryType::POSITION_PART0) {
            Position pos;
            readPosition(index, pos);
            if (pos.clockAdjustedKey() == key)
                found.push_back(index);
        }
    }
    // Nodes are found in the order of their ends, children before parents: a node from 3 to 10
    // with a child from 4 to 7 gives 4, then 3.
    std::ranges::sort(found);
}
