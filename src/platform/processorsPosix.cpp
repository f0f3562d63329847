// Linux tells the topology through the files of /sys, and confines threads by processor sets. The set that
// the process started with (from taskset, a container or a job scheduler) bounds everything here.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include "platform/processors.h"

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace {

std::optional<int> readNumber(const std::string& path) {
    std::ifstream file(path);
    int number = 0;
    if (file >> number)
        return number;
    return std::nullopt;
}

/// A processor list such as "0-3,8,10-11"; empty when the file is missing or malformed.
std::vector<int> readProcessorList(const std::string& path) {
    std::ifstream file(path);
    std::vector<int> processors;
    int first = 0;
    while (file >> first) {
        int last = first;
        if (file.peek() == '-') {
            file.get();
            if (!(file >> last))
                return {};
        }
        for (int cpu = first; cpu <= last && cpu < CPU_SETSIZE; cpu++)
            processors.push_back(cpu);
        if (file.peek() != ',')
            break;
        file.get();
    }
    return processors;
}

class Machine {
public:
    Machine() {
        CPU_ZERO(&startSet);
        if (sched_getaffinity(0, sizeof(startSet), &startSet) != 0)
            return;
        readCores();
        readNodes();
    }

    std::optional<ProcessorCounts> counts() const { return counts_; }

    /// The processors of the process's start set on that node, or nothing.
    const cpu_set_t* nodeSet(int node) const {
        return node >= 0 && node < (int)nodeSets.size() ? &nodeSets[node] : nullptr;
    }

private:
    void readCores() {
        std::set<std::pair<int, int>> cores; // by package and core
        for (int cpu = 0; cpu < CPU_SETSIZE; cpu++) {
            if (!CPU_ISSET(cpu, &startSet))
                continue;
            const std::string topology = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
            const auto package = readNumber(topology + "physical_package_id");
            const auto core = readNumber(topology + "core_id");
            if (!package || !core)
                return;
            cores.insert({*package, *core});
        }
        counts_ = ProcessorCounts{static_cast<int>(cores.size()), CPU_COUNT(&startSet), 0};
    }

    /// Nodes without a processor of the start set are left out, so node i is the i-th that has one.
    void readNodes() {
        if (!counts_)
            return;
        const auto online = readProcessorList("/sys/devices/system/node/online");
        for (int node : online) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int cpu :
                 readProcessorList("/sys/devices/system/node/node" + std::to_string(node) + "/cpulist"))
                if (CPU_ISSET(cpu, &startSet))
                    CPU_SET(cpu, &set);
            if (CPU_COUNT(&set) > 0)
                nodeSets.push_back(set);
        }
        counts_->numaNodes = static_cast<int>(nodeSets.size());
    }

    cpu_set_t startSet;
    std::optional<ProcessorCounts> counts_;
    std::vector<cpu_set_t> nodeSets;
};

/// Read on first use, which comes before any thread is bound.
const Machine& machine() {
    static const Machine reading;
    return reading;
}

} // namespace

std::optional<ProcessorCounts> countProcessors() {
    return machine().counts();
}

void bindCurrentThreadToNode(int node) {
    if (const cpu_set_t* set = machine().nodeSet(node))
        pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), set);
}
