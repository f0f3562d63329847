/*
 * Serves the Gaviota operations out of one shared State that tests read and write directly. Set-up
 * calls leave counts, directories and cache sizes there, while a probe is counted and then, unless
 * castling rules it out, handed to the state's script. A directory list travels as an opaque
 * handle from its creation, through filling and starting, to its release.
 */
#include "scriptedGaviota.h"

#include <sstream>

namespace ScriptedGaviota {

// The object is built on first use and lasts for the whole process, so a script or counter that
// one test sets remains for the next unless it is reset.
State& state() {
    static State scripted;
    return scripted;
}

int menOf(const GaviotaPosition& pos) {
    int men = 0;
    for (const GaviotaPosition::Squares* squares : {&pos.whiteSquares, &pos.blackSquares})
        for (const U32 square : *squares) {
            if (square == GaviotaPosition::NoSquare)
                break;
            ++men;
        }
    return men;
}

} // namespace ScriptedGaviota

using ScriptedGaviota::state;

namespace {

/// A list is a vector of texts; the library's type is its address.
struct List {
    std::vector<std::string> directories;
    std::vector<const char*> pointers{nullptr};
};

List* listOf(GaviotaDirectoryList list) {
    return reinterpret_cast<List*>(list);
}

} // namespace

GaviotaDirectoryList gaviotaNewDirectoryList() {
    // Raised here and lowered on release, so the count reveals lists that were not freed.
    ++state().liveLists;
    return reinterpret_cast<GaviotaDirectoryList>(new List);
}

GaviotaDirectoryList gaviotaAddDirectories(GaviotaDirectoryList list, const std::string& paths) {
    std::istringstream pieces(paths);
    // Empty pieces are dropped: "a;;b" adds a and b.
    for (std::string directory; std::getline(pieces, directory, ';');)
        if (!directory.empty())
            listOf(list)->directories.push_back(directory);
    return list;
}

void gaviotaFreeDirectoryList(GaviotaDirectoryList list) {
    --state().liveLists;
    delete listOf(list);
}

void gaviotaStart(GaviotaDirectoryList list) {
    ++state().starts;
    // A copy, so the directories stay readable after the list is freed.
    state().directories = listOf(list)->directories;
}

void gaviotaRestart(GaviotaDirectoryList list) {
    ++state().restarts;
    state().directories = listOf(list)->directories;
}

void gaviotaSizeCaches(std::size_t bytes, int wdlShare) {
    state().cacheBytes = bytes;
    state().wdlShare = wdlShare;
}

void gaviotaResizeCaches(std::size_t bytes, int wdlShare) {
    gaviotaSizeCaches(bytes, wdlShare);
}

unsigned gaviotaAvailablePieceCounts() {
    return state().availability;
}

bool gaviotaMateDistance(const GaviotaPosition& pos, GaviotaInfo& info, int& plies) {
    // Counted before the castling test, so a refused probe counts too.
    ++state().probes;
    if (pos.castling != 0)
        return false;
    const auto answer = state().script(pos, false);
    if (answer) {
        info = answer->info;
        plies = answer->plies;
    }
    return answer.has_value();
}

bool gaviotaWinDrawLoss(const GaviotaPosition& pos, GaviotaInfo& info) {
    ++state().probes;
    if (pos.castling != 0)
        return false;
    const auto answer = state().script(pos, true);
    if (answer)
        info = answer->info;
    return answer.has_value();
}
