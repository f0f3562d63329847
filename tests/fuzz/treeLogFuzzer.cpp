// Opens a made-up tree log and browses it: every command of the browser, at the root and at each of the
// first records, so that every link of the file is followed. A damaged file may end the browsing, but only
// with the reader's message.

#include "support/scratchDirectory.h"
#include "treelog/treeLogger.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

/// Commands run at the root and at every record visited.
constexpr std::string_view commandsAtEachPlace = "?\nl\nlb\nn\np\nh\nhp\nlp 0 0\nd\nlb\nl e2e4\ne2e4\nd 1 0\n"
                                                 "n\np\nh\nhp\nu\nu 3\nd 0 0 0\n\nu 2\n";

std::string commandScript(std::size_t records) {
    std::string script = "-1\n";
    script += commandsAtEachPlace;
    for (std::size_t index = 0; index < std::min<std::size_t>(records, 16); ++index) {
        script += std::to_string(index) + "\n";
        script += commandsAtEachPlace;
    }
    return script + "q\n";
}

const ScratchDirectory* directory;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const ScratchDirectory scratch;
    directory = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    directory->write("tree.log", std::string_view(reinterpret_cast<const char*>(data), size));
    std::istringstream commands(commandScript(size / TreeLogRecordSize));
    std::ostringstream out, errors;
    TreeLogReader::browse(directory->path() + "/tree.log", commands, out, errors);
    return 0;
}
