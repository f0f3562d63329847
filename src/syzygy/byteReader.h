// The only way in which a table file is taken apart at loading. Every section is cut from the file with its
// extent checked, so a damaged header cannot point outside it.
#pragma once

#include "util/types.h"

#include <cstddef>
#include <span>

namespace Syzygy {

using Bytes = std::span<const U8>;

/// Thrown while a file is loaded, never by a probe.
struct CorruptedTable {};

inline void requireSound(bool condition) {
    if (!condition)
        throw CorruptedTable();
}

inline U16 littleEndian16(const U8* bytes) {
    return static_cast<U16>(bytes[0] | bytes[1] << 8);
}

inline U32 littleEndian32(const U8* bytes) {
    return littleEndian16(bytes) | U32{littleEndian16(bytes + 2)} << 16;
}

inline U32 bigEndian32(const U8* bytes) {
    return U32{bytes[0]} << 24 | U32{bytes[1]} << 16 | U32{bytes[2]} << 8 | U32{bytes[3]};
}

/// Reads a file from front to back, and throws CorruptedTable rather than pass its end.
class ByteReader {
public:
    explicit ByteReader(Bytes wholeFile) : file(wholeFile) {}

    Bytes take(U64 size) {
        requireSound(size <= file.size() - offset);
        const Bytes section = file.subspan(offset, static_cast<std::size_t>(size));
        offset += section.size();
        return section;
    }

    U8 read8() { return take(1)[0]; }
    U16 read16() { return littleEndian16(take(2).data()); }
    U32 read32() { return littleEndian32(take(4).data()); }

    /// Skips the padding up to the next file offset that is a multiple of `alignment`.
    void alignTo(std::size_t alignment) { take((alignment - offset % alignment) % alignment); }

private:
    Bytes file;
    std::size_t offset = 0;
};

} // namespace Syzygy
