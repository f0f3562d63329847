/*
 * Opens a file through the Win32 calls and maps it whole for reading. The open file keeps its
 * handle as an integer, and map() makes from it a view that owns only its address range, so the
 * two are released separately, by CloseHandle and UnmapViewOfFile.
 */
#include "platform/mappedFile.h"

#include <windows.h>

namespace {

MappingError lastError(MappingError::Step step) {
    return {step, static_cast<int>(GetLastError())};
}

} // namespace

void MappedFile::Unmapper::operator()(const U8* start) const {
    UnmapViewOfFile(start);
}

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return ReadOnlyFile(reinterpret_cast<Handle>(file));
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle != NoHandle)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::variant<MappedFile, MappingError> ReadOnlyFile::map() const {
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return lastError(MappingError::Step::CreateMapping);

    // A view keeps its mapping alive, so the handle is needed no longer than this call. An empty file has no
    // mapping: the system refuses it here.
    const std::unique_ptr<void, decltype(&CloseHandle)> mapping(
        CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr), &CloseHandle);
    if (!mapping)
        return lastError(MappingError::Step::CreateMapping);

    // Zero bytes asks for the whole mapping, which was itself created with size 0, meaning the
    // file's current length.
    const void* start = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    // The error code is read before mapping is destroyed, so closing that handle cannot overwrite
    // it.
    if (!start)
        return lastError(MappingError::Step::MapView);
    return MappedFile(start, static_cast<std::size_t>(size.QuadPart));
}
