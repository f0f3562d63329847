// Writes one search thread's tree log: the positions it is asked to search and the nodes it enters and
// leaves, in the file named by a base path, a dot and the thread's number. Records are gathered in memory and
// reach the file 1024 at a time, so logging a node costs a copy.
#pragma once

#include "treelog/treeLogRecord.h"

#include <fstream>
#include <string_view>
#include <vector>

class ParallelContext;
class Position;

class TreeLogWriter {
public:
    /// Records gathered before they are written, in one write.
    static constexpr int BufferRecords = 1024;

    TreeLogWriter();
    ~TreeLogWriter();
    TreeLogWriter(const TreeLogWriter&) = delete;
    TreeLogWriter& operator=(const TreeLogWriter&) = delete;

    /// Opens path.threadNo, emptying it. A file that cannot be made leaves the log silently empty: the search
    /// never depends on it. The search's shared context has no value for the logs in this program, so each
    /// position's second record carries 0 where a context could put one.
    void openFile(std::string_view path, ParallelContext& context, int threadNo);

    /// Writes what is still gathered and closes the file. Does nothing unless the file is open.
    void closeFile();

    /// Appends the three records of a position. requestThread and extraByte keep their low 8 bits.
    void writePosition(const Position& pos, int requestThread, int requestIndex, int extraByte);

    /// Appends a NODE_START or NODE_END record and returns its index, which the node's NODE_END names as its
    /// start and its children as their parent.
    int writeNode(const TreeLogEntry& entry);

    /// Gathers the record, leaving the record count to the caller.
    void addRecord(const TreeLogEntry& entry);

    /// Records appended since the file was opened: the index of the next one.
    U64 recordCount() const { return recordCount_; }

    bool isOpen() const { return isOpen_; }

private:
    void writeBuffered();

    bool isOpen_ = false;
    std::ofstream file;
    U64 recordCount_ = 0;

    std::vector<TreeLogRecord> buffer; ///< BufferRecords slots, of which the first bufferedCount are taken
    int bufferedCount = 0;
};
