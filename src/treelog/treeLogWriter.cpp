/*
 * Collects encoded records in a fixed buffer and passes them to the file in batches. Opening
 * closes an earlier file first, appending goes through addRecord, and closing writes what is left,
 * so the destructor also saves a part-filled buffer. recordCount_ numbers records within the file,
 * while bufferedCount falls back to 0 after each batch.
 */
#include "treelog/treeLogWriter.h"

#include "chess/position.h"

#include <string>

TreeLogWriter::TreeLogWriter() : buffer(BufferRecords) {
    // The records are gathered here, so the stream passes every write straight to the file.
    file.rdbuf()->pubsetbuf(nullptr, 0);
}

TreeLogWriter::~TreeLogWriter() {
    closeFile();
}

void TreeLogWriter::openFile(std::string_view path, ParallelContext& /*context*/, int threadNo) {
    closeFile();
    file.open(std::string(path) + "." + std::to_string(threadNo), std::ios::binary | std::ios::trunc);
    recordCount_ = 0;
    bufferedCount = 0;
    isOpen_ = true;
}

void TreeLogWriter::closeFile() {
    if (!isOpen_)
        return;
    writeBuffered();
    isOpen_ = false;
    file.close();
}

void TreeLogWriter::writePosition(const Position& pos, int requestThread, int requestIndex, int extraByte) {
    PackedPosition words;
    pos.pack(words);

    TreeLogEntry entry;
    // Record 0 alone gets the incomplete type. It tells the reader that the forward links are
    // still missing, and the reader changes it once they are filled in.
    entry.type = recordCount_ == 0 ? EntryType::POSITION_INCOMPLETE : EntryType::POSITION_PART0;
    // The next position's index is not known yet, so its link starts as NoRecord.
    entry.part0 = {NoRecord, words[0], words[1]};
    addRecord(entry);

    entry.type = EntryType::POSITION_PART1;
    entry.part1 = {0, words[2], words[3]};
    addRecord(entry);

    entry.type = EntryType::POSITION_PART2;
    entry.part2 = {words[4], static_cast<U8>(requestThread), static_cast<U8>(extraByte),
                   static_cast<S32>(requestIndex)};
    addRecord(entry);
    recordCount_ += 3;
}

int TreeLogWriter::writeNode(const TreeLogEntry& entry) {
    addRecord(entry);
    return static_cast<int>(recordCount_++);
}

void TreeLogWriter::addRecord(const TreeLogEntry& entry) {
    buffer[bufferedCount++] = encodeRecord(entry);
    if (bufferedCount == BufferRecords)
        writeBuffered();
}

void TreeLogWriter::writeBuffered() {
    static_assert(sizeof(TreeLogRecord) == TreeLogRecordSize, "the records lie in the buffer as in the file");
    if (bufferedCount > 0)
        file.write(reinterpret_cast<const char*>(buffer.data()),
                   std::streamsize{bufferedCount} * TreeLogRecordSize);
    bufferedCount = 0;
}
