/*
 * Counts processors from the records that Windows returns, and binds a thread by the processor
 * mask of a NUMA node. The two functions share no state: each asks the system afresh.
 */
#include "platform/processors.h"

#include <bit>
#include <memory>
#include <new>

#include <windows.h>

std::optional<ProcessorCounts> countProcessors() {
    DWORD length = 0;
    std::unique_ptr<SYSTEM_LOGICAL_PROCESSOR_INFORMATION[]> buffer;
    // The first call, with no buffer and length 0, fails and sets length to the bytes needed; the
    // loop asks again should that grow meanwhile.
    while (!GetLogicalProcessorInformation(buffer.get(), &length)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::nullopt;
        const DWORD count = (length + sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) - 1) /
                            sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION);
        buffer.reset(new (std::nothrow) SYSTEM_LOGICAL_PROCESSOR_INFORMATION[count]);
        if (!buffer)
            return std::nullopt;
        length = count * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION);
    }
    if (length < sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION))
        return std::nullopt;

    ProcessorCounts counts;
    for (DWORD i = 0; i < length / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION); i++) {
        const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& record = buffer[i];
        if (record.Relationship == RelationProcessorCore) {
            counts.cores++;
            // The mask has one bit for each logical processor of the core: binary 11 adds 2 here
            // and 1 to cores.
            counts.logicalProcessors += std::popcount(static_cast<unsigned long long>(record.ProcessorMask));
        } else if (record.Relationship == RelationNumaNode) {
            counts.numaNodes++;
        }
    }
    return counts;
}

void bindCurrentThreadToNode(int node) {
    ULONGLONG mask = 0;
    // A node without processors gives a zero mask, which SetThreadAffinityMask refuses.
    if (GetNumaNodeProcessorMask(static_cast<UCHAR>(node), &mask))
        SetThreadAffinityMask(GetCurrentThread(), static_cast<DWORD_PTR>(mask));
}
