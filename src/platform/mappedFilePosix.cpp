// A 32-bit program can inspect files on large file systems only through the 64-bit calls.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "platform/mappedFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

void MappedFile::Unmapper::operator()(const U8* start) const {
    munmap(const_cast<U8*>(start), size);
}

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return std::nullopt;

    ReadOnlyFile file(descriptor);
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return file;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle != NoHandle)
        close(static_cast<int>(handle));
}

std::variant<MappedFile, MappingError> ReadOnlyFile::map() const {
    const int descriptor = static_cast<int>(handle);
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return MappingError{MappingError::Step::CreateMapping, errno};
    if (!std::in_range<std::size_t>(status.st_size))
        return MappingError{MappingError::Step::MapView, EOVERFLOW};

    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) // The system refuses to map nothing.
        return MappedFile();

    void* start = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    if (start == MAP_FAILED)
        return MappingError{MappingError::Step::MapView, errno};

    // Table probes jump about, so reading ahead would only push useful pages out of memory.
    posix_madvise(start, size, POSIX_MADV_RANDOM);
    return MappedFile(start, size);
}
