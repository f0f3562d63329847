// The tree-log writer that the search is built with: it has the calls of TreeLogWriter, and they do nothing.
#pragma once

#include <string_view>

class ParallelContext;
class Position;
struct TreeLogEntry;

/// A thread's log would be this path, a dot and the thread's number.
inline constexpr std::string_view treeLogPath = "/home/quillan/treelog.dmp";

class NullTreeLogWriter {
public:
    void openFile(std::string_view /*path*/, ParallelContext&, int /*threadNo*/) {}
    void closeFile() {}

    void writePosition(const Position&, int /*requestThread*/, int /*requestIndex*/, int /*extraByte*/) {}
    int writeNode(const TreeLogEntry&) { return 0; }
    void addRecord(const TreeLogEntry&) {}
};
