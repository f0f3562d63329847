// For the targets that the Gaviota library is not built for: there are never any tables.
#include "platform/gaviota.h"

GaviotaDirectoryList gaviotaNewDirectoryList() {
    return nullptr;
}

GaviotaDirectoryList gaviotaAddDirectories(GaviotaDirectoryList list, const std::string&) {
    return list;
}

void gaviotaFreeDirectoryList(GaviotaDirectoryList) {}

void gaviotaStart(GaviotaDirectoryList) {}
void gaviotaRestart(GaviotaDirectoryList) {}

void gaviotaSizeCaches(std::size_t, int) {}
void gaviotaResizeCaches(std::size_t, int) {}

unsigned gaviotaAvailablePieceCounts() {
    return 0;
}

bool gaviotaMateDistance(const GaviotaPosition&, GaviotaInfo&, int&) {
    return false;
}

bool gaviotaWinDrawLoss(const GaviotaPosition&, GaviotaInfo&) {
    return false;
}
