#include "tablebase/gaviotaFiles.h"

#include "util/output.h"

#include <filesystem>
#include <fstream>

namespace TBProbe {
namespace {

// A file is a header, an index of the offsets at which its compressed blocks begin and the last one ends, and
// the blocks. All numbers are little-endian 32-bit words.
constexpr U32 WordSize = 4;
constexpr U32 DataOffsetPlace = 32;
constexpr U32 IndexStart = 40;

/// 0 beyond the end of the file.
U32 readWord(std::istream& file) {
    U8 bytes[WordSize];
    if (!file.read(reinterpret_cast<char*>(bytes), WordSize))
        return 0;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | U32{bytes[3]} << 24;
}

bool hasSoundIndex(std::istream& file) {
    const S64 fileSize = file.seekg(0, std::ios::end).tellg();
    const U32 dataOffset = readWord(file.seekg(DataOffsetPlace));
    if (dataOffset < IndexStart + 2 * WordSize || dataOffset % WordSize != 0)
        return false;

    file.seekg(IndexStart);
    S64 lowestNext = dataOffset;
    for (U32 place = IndexStart; place < dataOffset; place += WordSize) {
        const S64 offset = readWord(file);
        if (offset < lowestNext || offset > fileSize)
            return false;
        lowestNext = offset + 1;
    }
    return true;
}

bool isSoundDirectory(const std::string& directory) try {
    bool sound = true;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (!lowerCased(name).ends_with(".gtb.cp4"))
            continue;
        // To the library, a file that cannot be opened is merely missing.
        if (std::ifstream file(entry.path(), std::ios::binary); file && !hasSoundIndex(file)) {
            printLine("info string Corrupted table ", name);
            sound = false;
        }
    }
    return sound;
} catch (const std::filesystem::filesystem_error&) {
    return false; // a missing directory is not worth a message
}

} // namespace

std::string soundGaviotaDirectories(const std::string& paths) {
    std::string sound;
    std::istringstream list(paths);
    for (std::string directory; std::getline(list, directory, ';');)
        if (!directory.empty() && isSoundDirectory(directory))
            sound += (sound.empty() ? "" : ";") + directory;
    return sound;
}

} // namespace TBProbe
