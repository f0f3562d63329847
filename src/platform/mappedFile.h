// Files opened for reading and mapped into memory whole, so that only the pages that are touched are ever
// read from the disk.
#pragma once

#include "util/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

/// A read-only view of a whole file. Its bytes stay where they are when the object is moved.
class MappedFile {
public:
    /// The view of an empty file.
    MappedFile() = default;

    std::span<const U8> bytes() const { return {view.get(), view ? view.get_deleter().size : 0}; }

private:
    friend class ReadOnlyFile;

    struct Unmapper {
        std::size_t size;
        void operator()(const U8* start) const;
    };

    MappedFile(const void* start, std::size_t size) : view(static_cast<const U8*>(start), Unmapper{size}) {}

    std::unique_ptr<const U8, Unmapper> view{nullptr, Unmapper{0}};
};

struct MappingError {
    enum class Step {
        CreateMapping, ///< Finding the file's size and preparing a mapping of it.
        MapView,       ///< Placing it in the address space.
    };

    Step step;
    int systemCode;
};

/// An open file, which others may read meanwhile.
class ReadOnlyFile {
public:
    /// Nothing unless the path names an ordinary file that may be read.
    static std::optional<ReadOnlyFile> open(const std::string& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept : handle(other.handle) { other.handle = NoHandle; }
    ~ReadOnlyFile();

    /// The view stays valid after the file is closed. An empty file is an empty view on POSIX systems and
    /// a mapping error on Windows, which maps no empty file.
    std::variant<MappedFile, MappingError> map() const;

private:
    /// A file descriptor or a Windows handle.
    using Handle = std::intptr_t;
    static constexpr Handle NoHandle = -1;

    explicit ReadOnlyFile(Handle openHandle) : handle(openHandle) {}

    Handle handle;
};
