// Damaged logs, one for each kind of damage: each must end the browsing with one line that names the file and
// the fault, and never crash, hang or write beyond the file's records.
#include "treelog/searchContext.h"
#include "treelog/treeLogFixture.h"
#include "treelog/treeLogger.h"

#include <functional>
#include <sstream>

namespace {

namespace Layout = TreeLogLayout;

// Decodes one field from the stored bytes, so that a damage can change some bits of a word and
// keep the others.
template <typename T>
T fieldOf(const Bytes& bytes, std::size_t index, Layout::Field<T> field) {
    return field.load(storedRecord(bytes, index));
}

/// The nibble of a square in the first record of the position at `index`; squares 0 to 31 only.
void setPiece(Bytes& bytes, std::size_t index, Square square, int code) {
    // Each word holds 16 squares of 4 bits, square 0 in the topmost nibble. E1 is square 4, so its
    // shift is 60 - 16 = 44 in word0; D3 is square 19, giving 60 - 12 = 48 in word1. Square 32
    // would wrongly hit the nibble of square 16.
    const auto field = square < 16 ? Layout::word0 : Layout::word1;
    const int shift = 60 - 4 * (square % 16);
    // The old nibble has to be cleared first, as the OR would otherwise mix the old piece code
    // with the new one.
    const U64 word = fieldOf(bytes, index, field) & ~(U64{0xF} << shift);
    patch(bytes, index, field, word | U64(code) << shift);
}

// One row of the table: how to spoil the bytes of a sound sample log, and which words the error
// message must then contain.
struct Damage {
    const char* what;
    bool afterCompletion; ///< made to a file that the reader has completed, as the links would be overwritten
    // Gets the whole file as bytes and may also change its length, as the last two rows do.
    std::function<void(Bytes&)> apply;
    // A part of the message, not all of it, so rows can share one.
    const char* reason;
};

// The record numbers are those of the sample log: positions at 0 to 2 and 17 to 19, node starts
// such as 3, 4 and 6 with their ends at 8, 5 and 7, and the unended nodes 20 and 21. A change to
// the sample log needs these rows checked again.
const Damage damages[] = {
    {"a parent beyond the file", false, [](Bytes& b) { patch(b, 4, Layout::parentIndex, 5000); },
     "is corrupt"},
    {"an end beyond the file", true, [](Bytes& b) { patch(b, 3, Layout::endIndex, 5000); },
     "beyond the last"},
    {"a start beyond the file", false, [](Bytes& b) { patch(b, 5, Layout::startIndex, 5000); }, "is corrupt"},
    {"a node that is its own parent", false, [](Bytes& b) { patch(b, 4, Layout::parentIndex, 4); },
     "after its parent"},
    {"two nodes that are each other's parent", false, [](Bytes& b) { patch(b, 3, Layout::parentIndex, 4); },
     "after its parent"},
    {"an end before its start", true, [](Bytes& b) { patch(b, 3, Layout::endIndex, 1); },
     "end after it starts"},
    {"positions linked in a circle", true, [](Bytes& b) { patch(b, 17, Layout::nextIndex, 0); },
     "not linked forwards"},
    {"an end whose start is a position", false, [](Bytes& b) { patch(b, 8, Layout::startIndex, 1); },
     "neither a node nor a position"},
    {"a parent that is a node's end", false, [](Bytes& b) { patch(b, 21, Layout::parentIndex, 5); },
     "neither a node nor a position"},
    {"a record of no known type", false, [](Bytes& b) { patch(b, 6, Layout::type, 9); }, "is corrupt"},
    {"a position without its second record", false,
     [](Bytes& b) { patch(b, 18, Layout::type, static_cast<U8>(EntryType::NODE_START)); }, "is corrupt"},
    {"an impossible piece code", false, [](Bytes& b) { setPiece(b, 0, 7, 13); }, "impossible piece code"},
    {"no white king", false, [](Bytes& b) { setPiece(b, 0, E1, NO_PIECE); }, "is impossible"},
    {"a pawn on the first rank", false, [](Bytes& b) { setPiece(b, 17, A1, WHITE_PAWN); }, "is impossible"},
    {"an en-passant square with no pawn before it", false,
     [](Bytes& b) {
         // Only the byte at bits 24 to 31 is replaced; the rest of the word stays valid, so that
         // nothing but the en-passant square can be at fault. In the start position e5 is empty.
         patch(b, 2, Layout::word4, (fieldOf(b, 2, Layout::word4) & ~(U64{0xFF} << 24)) | U64{E6} << 24);
     },
     "is impossible"},
    {"a move from an empty square", false,
     [](Bytes& b) {
         // Record 3 is played from the start position, where e4 is still empty.
         patch(b, 3, Layout::move, Move{E4, E5}.pack());
     },
     "cannot be made"},
    {"a move of the side that is not to move", false,
     [](Bytes& b) {
         // Record 21 follows White's e2e4 in record 20, so Black is to move and a move from e1 to
         // e2 is out of turn.
         patch(b, 21, Layout::move, Move{E1, E2}.pack());
     },
     "cannot be made"},
    {"a null move in check", false,
     [](Bytes& b) {
         // Both changes are needed: a knight on d3 attacks e1, and the node directly below the
         // position, where White is to move, becomes a null move. A null move without a check is
         // legal and occurs in the sound log.
         setPiece(b, 17, D3, BLACK_KNIGHT);
         patch(b, 20, Layout::move, NO_MOVE.pack());
     },
     "passes the turn in check"},
    {"a file cut short inside a position", false, [](Bytes& b) { b.resize(18 * TreeLogRecordSize + 10); },
     "beyond the last"},
    {"an empty file", false, [](Bytes& b) { b.clear(); }, "is empty"},
};

/// Every command on every record, and the root's commands.
std::string everyCommand(U64 records) {
    std::string commands;
    // Each round jumps to its record first, so it does not depend on where the d, u and e2e4 of
    // the round before ended up.
    for (U64 index = 0; index < records; ++index)
        commands += concat(index, "\nl\nlb\nn\np\nh\nhp\nd\nd 1\nu\ne2e4\n");
    return commands + "-1\nl\nlp 1 13\nlp 0 0\nh\nq\n";
}

// Every row starts from a freshly written log, so damages do not add up. The order is write,
// complete if the row asks for it, spoil, save and browse.
TEST(CorruptTreeLog, EndsTheBrowsingWithOneLineOnTheFault) {
    ParallelContext context;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        TempFile file(".0");
        const std::string log = writeSampleLog(file.base(), context);
        if (damage.afterCompletion) {
            std::ostringstream ignored;
            // Opening the log fills in its links, and the temporary reader is closed before the
            // bytes are read for patching.
            TreeLogReader(log, ignored).closeFile();
        }
        Bytes bytes = file.bytes();
        damage.apply(bytes);
        file.write(bytes);

        // The script covers all 22 records of the sound log, even for rows that cut the file
        // short.
        std::istringstream in(everyCommand(22));
        std::ostringstream out, errors;
        TreeLogReader::browse(log, in, out, errors);
        const std::string message = errors.str();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's name.
        EXPECT_EQ(message.rfind(log + " ", 0), 0U) << message;
        EXPECT_NE(message.find(damage.reason), message.npos) << message;
        EXPECT_EQ(std::ranges::count(message, '\n'), 1) << message;
        // Compared with the length after the damage, so even the cut and the emptied file must
        // neither grow nor shrink.
        EXPECT_EQ(file.bytes().size(), bytes.size());
    }
}

// Nothing was written under this name. The error comes before any prompt, hence the empty output.
TEST(CorruptTreeLog, AFileThatCannotBeOpenedIsSaidSo) {
    TempFile file(".0");
    std::istringstream in("q\n");
    std::ostringstream out, errors;
    TreeLogReader::browse(file.path(), in, out, errors);
    EXPECT_EQ(errors.str(), file.path() + " cannot be opened\n");
    EXPECT_EQ(out.str(), "");
}

// The counterpart of the damage test: the same script gives no error on an undamaged log, so the
// errors there come from the damage and not from a command.
TEST(CorruptTreeLog, ASoundLogSurvivesEveryCommand) {
    ParallelContext context;
    TempFile file(".0");
    const std::string log = writeSampleLog(file.base(), context);
    std::istringstream in(everyCommand(22));
    std::ostringstream out, errors;
    TreeLogReader::browse(log, in, out, errors);
    EXPECT_EQ(errors.str(), "");
}

} // namespace
