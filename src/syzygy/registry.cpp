#include "syzygy/registry.h"

#include "platform/mappedFile.h"
#include "syzygy/syzygy.h"
#include "util/output.h"
#include "util/relaxed.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <memory>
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

/// A win/draw/loss file that is loaded once, under `tableMutex`, and from then on read by all threads without
/// it.
class LazyTable {
public:
    /// Null until it is loaded.
    const TableFile* get() const { return ready.load(std::memory_order_acquire) ? &*file : nullptr; }

    void load(MappedFile newMapping, const TableMaterial& material) {
        try {
            file.emplace(newMapping.bytes(), material, TableKind::Wdl);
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

U64 materialKey(MaterialCode code) {
    const U64 product = static_cast<U64>(S64{code}) * 0x842c2f50a7ac0ae1;
    return (product ^ product >> 32) * 0xace7b66dbad28265;
}

/// What every registered table has.
struct TableEntry {
    explicit TableEntry(const std::string& tableName)
        : name(tableName), material(tableName), key(materialKey(material.code)) {}

    const std::string name;
    const TableMaterial material;
    const U64 key; ///< Of the material as the name gives it.
    LazyTable wdl;
};

/// A table without pawns, whose material's encType says how its leading men are numbered.
struct PieceTableEntry : TableEntry {
    using TableEntry::TableEntry;
};

/// A table with pawns, whose material's pawns say which colour's pawns lead.
struct PawnTableEntry : TableEntry {
    using TableEntry::TableEntry;
};

/// A loaded distance file. It keeps what it needs of its table's head, so that a lookup reads nothing else.
struct DtzTableEntry {
    DtzTableEntry(U64 tableKey, const TableMaterial& tableMaterial, MappedFile fileMapping)
        : key(tableKey), material(tableMaterial), mapping(std::move(fileMapping)),
          file(mapping.bytes(), material, TableKind::Dtz) {}

    const U64 key;
    const TableMaterial material;
    const MappedFile mapping; ///< Before `file`, which reads it.
    const TableFile file;
};

constexpr int BucketBits = 11;
constexpr int HSHMAX = 4; ///< Slots in a bucket: enough when every table is there.

std::size_t bucketNumber(U64 key) {
    return static_cast<std::size_t>(key >> (64 - BucketBits));
}

struct Slot {
    TableEntry* entry = nullptr; ///< Null while the slot is free.
    U64 key = 0;
    Relaxed<bool> dropped; ///< The table failed to load when asked for under this key.
};
using Bucket = std::array<Slot, HSHMAX>;

/// A table's distances, found by the key of either colour's material.
struct DtzSlot {
    void release() {
        entry.store(nullptr, std::memory_order_relaxed);
        loaded.reset();
        key = key2 = 0;
    }

    U64 key = 0;  ///< Of the table's name; 0 while the slot is free.
    U64 key2 = 0; ///< Of its colour swap.
    /// Null until the file is loaded. Written under `tableMutex` with release, read without it with acquire.
    std::atomic<const DtzTableEntry*> entry = nullptr;
    std::unique_ptr<const DtzTableEntry> loaded; ///< Owns what `entry` points to; set under the mutex.
};
using DtzBucket = std::array<DtzSlot, HSHMAX>;

// There are so many tables of up to six men without pawns, and with pawns.
constexpr int TBMAX_PIECE = 254;
constexpr int TBMAX_PAWN = 256;

// These change only in initTables, apart from the slots' `dropped`, the entries' lazy tables and the distance
// slots' entries.
constinit std::vector<std::string> tablePaths;
constinit std::array<std::optional<PieceTableEntry>, TBMAX_PIECE> pieceTables;
constinit std::array<std::optional<PawnTableEntry>, TBMAX_PAWN> pawnTables;
int TBnum_piece = 0; ///< The entries of pieceTables in use.
int TBnum_pawn = 0;
constinit std::array<Bucket, 1 << BucketBits> tableHash;
constinit std::array<DtzBucket, 1 << BucketBits> dtzHash;

/// Held while any file is loaded.
std::mutex tableMutex;

Slot* findSlot(U64 key) {
    for (Slot& slot : tableHash[bucketNumber(key)])
        if (slot.entry && slot.key == key && !slot.dropped)
            return &slot;
    return nullptr;
}

/// The slot sits in the bucket of the table's own key; a material with the colours swapped finds it by key2.
DtzSlot* findDtzSlot(MaterialCode code, U64 key) {
    if (key == 0) // The bare kings', which is also what free slots hold.
        return nullptr;
    for (DtzSlot& slot : dtzHash[bucketNumber(key)])
        if (slot.key == key)
            return &slot;
    for (DtzSlot& slot : dtzHash[bucketNumber(materialKey(swapColours(code)))])
        if (slot.key2 == key)
            return &slot;
    return nullptr;
}

void addSlot(U64 key, TableEntry& entry) {
    Bucket& bucket = tableHash[bucketNumber(key)];
    int i = 0;
    while (i < HSHMAX && bucket[i].entry)
        ++i;
    assert(i < HSHMAX);
    bucket[i] = {.entry = &entry, .key = key, .dropped = false};
}

void addDtzSlot(U64 key, U64 key2) {
    DtzBucket& bucket = dtzHash[bucketNumber(key)];
    int i = 0;
    while (i < HSHMAX && bucket[i].key)
        ++i;
    assert(i < HSHMAX);
    bucket[i].key = key;
    bucket[i].key2 = key2;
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
    const U64 key2 = materialKey(swapColours(entry.material.code));
    addSlot(entry.key, entry);
    if (!entry.material.symmetric)
        addSlot(key2, entry);
    addDtzSlot(entry.key, key2);
    maxPieces = std::max(maxPieces, entry.material.men);
}

void releaseTables() {
    maxPieces = 0;
    tableHash.fill(Bucket());
    for (DtzBucket& bucket : dtzHash)
        for (DtzSlot& slot : bucket)
            slot.release();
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
        entry.wdl.load(std::move(*mapping), entry.material);
    else
        printLine("Could not find ", entry.name, WdlSuffix);
    slot.dropped = !entry.wdl.get();
}

/// Null when the table is not registered, or its distance file is missing or damaged. Called under
/// `tableMutex`.
std::unique_ptr<DtzTableEntry> cacheDtzTable(const std::string& name, U64 key) {
    const Slot* slot = findSlot(key);
    if (!slot)
        return nullptr;
    std::optional<MappedFile> mapping = mapTableFile(name, DtzSuffix);
    if (!mapping)
        return nullptr;
    try {
        return std::make_unique<DtzTableEntry>(key, slot->entry->material, std::move(*mapping));
    } catch (const CorruptedTable&) {
        printLine("Corrupted table");
        return nullptr;
    }
}

/// Loads the file unless another thread came first; a file that fails to load is tried again next time.
const DtzTableEntry* loadDtzTable(DtzSlot& slot, U64 key) {
    const std::lock_guard lock(tableMutex);
    if (const DtzTableEntry* entry = slot.entry.load(std::memory_order_relaxed))
        return entry;
    const Slot* registered = findSlot(key);
    if (!registered)
        return nullptr;
    const TableEntry& table = *registered->entry;
    slot.loaded = cacheDtzTable(table.name, table.key);
    slot.entry.store(slot.loaded.get(), std::memory_order_release);
    return slot.loaded.get();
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
    Slot* slot = findSlot(materialKey(code));
    if (!slot)
        return {};
    if (!slot->entry->wdl.get())
        cacheWdlTable(*slot);
    return {&slot->entry->material, slot->entry->wdl.get()};
}

LoadedTable dtzTableFor(MaterialCode code) {
    const U64 key = materialKey(code);
    DtzSlot* slot = findDtzSlot(code, key);
    if (!slot)
        return {};
    const DtzTableEntry* entry = slot->entry.load(std::memory_order_acquire);
    if (!entry)
        entry = loadDtzTable(*slot, key);
    return entry ? LoadedTable{&entry->material, &entry->file} : LoadedTable{};
}

} // namespace Syzygy
