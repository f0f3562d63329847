#include "util/output.h"

#include <mutex>

namespace {

/// The last lock in every lock order: nothing else is taken while it is held.
std::mutex outputLock;

} // namespace

void writeText(std::ostream& out, std::string_view text) {
    const std::lock_guard lock(outputLock);
    out << text << std::flush;
}

void writeLine(std::ostream& out, std::string_view line) {
    writeText(out, std::string(line) + '\n');
}
