#include "split/npsInfo.h"

#include <algorithm>

void NpsInfo::reset() {
    std::lock_guard lock(mutex);
    entries = {};
    nps0 = 0;
    waitCount = 0;
    waitTime = 0;
}

void NpsInfo::setNps0(double nodesPerSecond) {
    std::lock_guard lock(mutex);
    nps0 = nodesPerSecond;
}

void NpsInfo::addJob(int depth, U64 nodes, double searchSeconds, double waitSeconds) {
    std::lock_guard lock(mutex);
    Entry& e = entries[entryOf(depth)];
    e.count++;
    e.nodes += nodes;
    e.time += searchSeconds;
    waitCount++;
    waitTime += waitSeconds;
}

double NpsInfo::relativeSpeed(int depth) {
    std::lock_guard lock(mutex);
    return relativeSpeedLocked(depth);
}

double NpsInfo::relativeSpeedLocked(int depth) const {
    const Entry& e = entries[entryOf(depth)];
    if (e.time <= 0 || nps0 <= 0)
        return 1;
    const double n = e.count;
    double t = e.time;
    if (waitCount != 0)
        t += waitTime / waitCount * n; // every job is charged the average wait
    const double x = std::min(1.0, static_cast<double>(e.nodes) / t / nps0);
    // Until a depth has many jobs, its speed is drawn towards full: as if it had this many more at full
    // speed.
    constexpr double PriorJobs = 500;
    return (x * n + PriorJobs) / (n + PriorJobs);
}
