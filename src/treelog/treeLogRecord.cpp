/*
 * Converts between an entry in memory and its 22 bytes in the log, field by field at the offsets
 * that TreeLogLayout gives. The type goes first in both directions, since it decides what the
 * remaining bytes mean. The two switches mirror each other, so a field added to one has to be
 * added to the other, or it is lost between writing and reading.
 */
#include "treelog/treeLogRecord.h"

namespace Layout = TreeLogLayout;

TreeLogRecord encodeRecord(const TreeLogEntry& entry) {
    // The braces matter: without them the bytes past the last field, such as the final seven of a
    // POSITION_PART2, would be indeterminate.
    TreeLogRecord record{};
    Layout::type.store(record, static_cast<U8>(entry.type));
    switch (entry.type) {
    // Both types share one layout, so a file's first record can change from one to the other in
    // its type byte alone.
    case EntryType::POSITION_INCOMPLETE:
    case EntryType::POSITION_PART0:
        Layout::nextIndex.store(record, entry.part0.nextIndex);
        Layout::word0.store(record, entry.part0.word0);
        Layout::word1.store(record, entry.part0.word1);
        break;
    case EntryType::POSITION_PART1:
        Layout::part1Extra.store(record, entry.part1.extra);
        Layout::word2.store(record, entry.part1.word2);
        Layout::word3.store(record, entry.part1.word3);
        break;
    case EntryType::POSITION_PART2:
        Layout::word4.store(record, entry.part2.word4);
        Layout::requestThread.store(record, entry.part2.requestThread);
        Layout::extraByte.store(record, entry.part2.extraByte);
        Layout::requestIndex.store(record, entry.part2.requestIndex);
        break;
    case EntryType::NODE_START:
        // An index of 300 becomes the bytes 2C 01 00 00, and NoRecord becomes four bytes of FF.
        Layout::endIndex.store(record, entry.start.endIndex);
        Layout::parentIndex.store(record, entry.start.parentIndex);
        Layout::move.store(record, entry.start.move);
        Layout::alpha.store(record, entry.start.alpha);
        Layout::beta.store(record, entry.start.beta);
        Layout::ply.store(record, entry.start.ply);
        Layout::depth.store(record, entry.start.depth);
        Layout::startExtra.store(record, entry.start.extra);
        break;
    case EntryType::NODE_END:
        Layout::startIndex.store(record, entry.end.startIndex);
        Layout::score.store(record, entry.end.score);
        Layout::bound.store(record, entry.end.bound);
        Layout::evalScore.store(record, entry.end.evalScore);
        Layout::hashKey.store(record, entry.end.hashKey);
        Layout::endExtra.store(record, entry.end.extra);
        break;
    }
    return record;
}

TreeLogEntry decodeRecord(const TreeLogRecord& record) {
    TreeLogEntry entry;
    // Any byte is accepted. One that names no type matches no case below, and the parts keep their
    // defaults.
    entry.type = static_cast<EntryType>(Layout::type.load(record));
    switch (entry.type) {
    case EntryType::POSITION_INCOMPLETE:
    case EntryType::POSITION_PART0:
        entry.part0 = {Layout::nextIndex.load(record), Layout::word0.load(record),
                       Layout::word1.load(record)};
        break;
    case EntryType::POSITION_PART1:
        entry.part1 = {Layout::part1Extra.load(record), Layout::word2.load(record),
                       Layout::word3.load(record)};
        break;
    case EntryType::POSITION_PART2:
        entry.part2 = {Layout::word4.load(record), Layout::requestThread.load(record),
                       Layout::extraByte.load(record), Layout::requestIndex.load(record)};
        break;
    case EntryType::NODE_START:
        // The values are matched to the members by position, so their order has to follow the
        // struct. Swapping alpha and beta, which have the same type, would still compile.
        entry.start = {Layout::endIndex.load(record), Layout::parentIndex.load(record),
                       Layout::move.load(record),     Layout::alpha.load(record),
                       Layout::beta.load(record),     Layout::ply.load(record),
                       Layout::depth.load(record),    Layout::startExtra.load(record)};
        break;
    case EntryType::NODE_END:
        // The bound byte is handed on unchecked, so readers have to cope with values that are no
        // ScoreBound, as boundText does.
        entry.end = {Layout::startIndex.load(record), Layout::score.load(record),
                     Layout::bound.load(record),      Layout::evalScore.load(record),
                     Layout::hashKey.load(record),    Layout::endExtra.load(record)};
        break;
    }
    return entry;
}
