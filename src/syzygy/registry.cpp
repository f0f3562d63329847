#include "syzygy/registry.h"

#include "platform/mappedFile.h"
#include "syzygy/syzygy.h"
#include "util/output.h"
#include "util/relaxed.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

namespace Syzygy {

int maxPieces = 0;

namespace {

/// The six-man files do not fit a 32-bit address space.
constexpr int LargestTable = sizeof(void*) >= 8 ? MaxMen : 5;

constexpr std::string_view WdlSuffix = ".rtbw";
constexpr std::string_view DtzSuffix = ".rtbz";

/// A file that is loaded once, under `tableMutex`, and from then on read by all threads without it.
class LazyTable {
public:
    /// Null until it is loaded.
    const TableFile* get() const { return ready.load(std::memory_order_acquire) ? &*file : nullptr; }

    void load(MappedFile newMapping, const TableMaterial& material, TableKind kind) {
        try {
            file.emplace(newMapping.bytes(), material, kind);
        } catch (const CorruptedTable&) {
            printLine("Corrupted table");
            return;
        }
        mapping = std::move(newMapping);
        ready.store(true, std::memory_order_release);
    }

private:
    MappedFile mapping;
    std::optional<TableFile> file;
    std::atomic<bool> ready = false;
};

/// What every registered table has.
struct TableEntry {
    explicit TableEntry(const std::string& tableName) : name(tableName), material(tableName) {}

    const std::string name;
    const TableMaterial material;
    LazyTable wdl;
    LazyTable dtz;
};

/// A table without pawns, whose material's encType says how its leading men are numbered.
struct PieceTableEntry : TableEntry {
    using TableEntry::TableEntry;
};

/// A table with pawns, whose material's pawns say which colour's pawns lead.
struct PawnTableEntry : TableEntry {
    using TableEntry::TableEntry;
};

constexpr int BucketBits = 11;
constexpr int HSHMAX = 4; ///< Slots in a bucket: enough when every table is there.

struct Slot {
    TableEntry* entry = nullptr; ///< Null while the slot is free.
    MaterialCode code = 0;
    Relaxed<bool> dropped; ///< The table failed to load when asked for under this code.
};
using Bucket = std::array<Slot, HSHMAX>;

// There are so many tables of up to six men without pawns, and with pawns.
constexpr int TBMAX_PIECE = 254;
constexpr int TBMAX_PAWN = 256;

// These change only in initTables, apart from the slots' `dropped` and the entries' lazy tables.
constinit std::vector<std::string> tablePaths;
constinit std::array<std::optional<PieceTableEntry>, TBMAX_PIECE> pieceTables;
constinit std::array<std::optional<PawnTableEntry>, TBMAX_PAWN> pawnTables;
int TBnum_piece = 0; ///< The entries of pieceTables in use.
int TBnum_pawn = 0;
constinit std::array<Bucket, 1 << BucketBits> tableHash;

/// Held while any file is loaded.
std::mutex tableMutex;

U64 materialKey(MaterialCode code) {
    const U64 product = static_cast<U64>(S64{code}) * 0x842c2f50a7ac0ae1;
    return (product ^ product >> 32) * 0xace7b66dbad28265;
}

Bucket& bucketOf(MaterialCode code) {
    return tableHash[static_cast<std::size_t>(materialKey(code) >> (64 - BucketBits))];
}

Slot* findSlot(MaterialCode code) {
    for (Slot& slot : bucketOf(code))
        if (slot.entry && slot.code == code && !slot.dropped)
            return &slot;
    return nullptr;
}

void addSlot(MaterialCode code, TableEntry& entry) {
    Bucket& bucket = bucketOf(code);
    int i = 0;
    while (i < HSHMAX && bucket[i].entry)
        ++i;
    assert(i < HSHMAX);
    bucket[i] = {.entry = &entry, .code = code, .dropped = false};
}

TableEntry& newEntry(const std::string& name) {
    if (TableMaterial(name).hasPawns()) {
        assert(TBnum_pawn < TBMAX_PAWN);
        return pawnTables[TBnum_pawn++].emplace(name);
    }
    assert(TBnum_piece < TBMAX_PIECE);
    return pieceTables[TBnum_piece++].emplace(name);
}

void registerTable(const std::string& name) {
    TableEntry& entry = newEntry(name);
    addSlot(entry.material.code, entry);
    if (!entry.material.symmetric)
        addSlot(swapColours(entry.material.code), entry);
    maxPieces = std::max(maxPieces, entry.material.men);
}

void releaseTables() {
    maxPieces = 0;
    tableHash.fill(Bucket());
    std::for_each_n(pieceTables.begin(), std::exchange(TBnum_piece, 0), [](auto& entry) { entry.reset(); });
    std::for_each_n(pawnTables.begin(), std::exchange(TBnum_pawn, 0), [](auto& entry) { entry.reset(); });
    tablePaths.clear();
}

/// Takes the file from the first directory that has it.
std::optional<ReadOnlyFile> openTableFile(const std::string& name, std::string_view suffix) {
    std::string path;
    for (const std::string& directory : tablePaths) {
        path.assign(directory).append(1, '/').append(name).append(suffix);
        if (std::optional<ReadOnlyFile> file = ReadOnlyFile::open(path))
            return file;
    }
    return std::nullopt;
}

/// Says why a file cannot be mapped, but is silent about one that is missing.
std::optional<MappedFile> mapTableFile(const std::string& name, std::string_view suffix) {
    const std::optional<ReadOnlyFile> file = openTableFile(name, suffix);
    if (!file)
        return std::nullopt;

    std::variant<MappedFile, MappingError> result = file->map();
    if (MappedFile* mapping = std::get_if<MappedFile>(&result))
        return std::move(*mapping);

    const MappingError error = std::get<MappingError>(result);
    if (error.step == MappingError::Step::CreateMapping)
        printLine("CreateFileMapping() failed");
    else
        printLine("MapViewOfFile() failed, name = ", name, suffix, ", error = ", error.systemCode);
    return std::nullopt;
}

void cacheWdlTable(Slot& slot) {
    const std::lock_guard lock(tableMutex);
    TableEntry& entry = *slot.entry;
    if (entry.wdl.get() || slot.dropped) // Another thread came first.
        return;

    if (std::optional<MappedFile> mapping = mapTableFile(entry.name, WdlSuffix))
        entry.wdl.load(std::move(*mapping), entry.material, TableKind::Wdl);
    else
        printLine("Could not find ", entry.name, WdlSuffix);
    slot.dropped = !entry.wdl.get();
}

void cacheDtzTable(TableEntry& entry) {
    const std::lock_guard lock(tableMutex);
    if (entry.dtz.get()) // Another thread came first.
        return;

    if (std::optional<MappedFile> mapping = mapTableFile(entry.name, DtzSuffix))
        entry.dtz.load(std::move(*mapping), entry.material, TableKind::Dtz);
}

} // namespace

void initTables(const std::string& paths) {
    releaseTables();
    if (paths.empty())
        return;

    std::istringstream list(paths);
    for (std::string directory; std::getline(list, directory, ';');)
        if (!directory.empty())
            tablePaths.push_back(directory);

    for (const std::string& name : tableNames(LargestTable))
        if (openTableFile(name, WdlSuffix))
            registerTable(name);
    printLine("info string Found ", TBnum_piece + TBnum_pawn, " syzygy tablebases");
}

LoadedTable wdlTableFor(MaterialCode code) {
    Slot* slot = findSlot(code);
    if (!slot)
        return {};
    if (!slot->entry->wdl.get())
        cacheWdlTable(*slot);
    return {&slot->entry->material, slot->entry->wdl.get()};
}

LoadedTable dtzTableFor(MaterialCode code) {
    const Slot* slot = findSlot(code);
    if (!slot)
        return {};
    if (!slot->entry->dtz.get())
        cacheDtzTable(*slot->entry);
    return {&slot->entry->material, slot->entry->dtz.get()};
}

} // namespace Syzygy
