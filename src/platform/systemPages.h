// Large blocks of memory taken straight from the system. They come zeroed, so a table made on them needs no
// clearing, and where the system offers huge pages they are asked for: a table read at random then misses
// the processor's cache of address translations far less often.
#pragma once

#include <cstddef>
#include <memory>

/// A block of zeroed memory that begins on a page. Its bytes stay where they are when the object is moved.
class SystemPages {
public:
    /// No memory.
    SystemPages() = default;

    /// Throws std::bad_alloc when the system will not give the memory.
    explicit SystemPages(std::size_t bytes);

    /// Makes every byte zero again. A large block hands its pages back to the system, which gives zero pages
    /// when they are next touched, so that it holds no more memory than a new block does; a small one, or
    /// one whose pages the system will not take, is written. Its bytes may move. Throws std::bad_alloc,
    /// leaving no memory, in the rare case that the system takes the pages back and then will not give them
    /// again.
    void zero();

    std::byte* data() const { return block.get(); }
    std::size_t size() const { return block ? block.get_deleter().size : 0; }

private:
    struct Releaser {
        std::size_t size;
        void operator()(std::byte* start) const;
    };

    std::unique_ptr<std::byte, Releaser> block{nullptr, Releaser{0}};
};
