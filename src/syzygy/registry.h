// The tables that the directories hold, found by material. Registering a table only notes that its
// win/draw/loss file exists; a file is mapped and checked when a probe first needs it.
#pragma once

#include "syzygy/tableFile.h"

namespace Syzygy {

/// The answer to a request for a table; valid until the next `initTables`.
struct LoadedTable {
    explicit operator bool() const { return file != nullptr; }

    const TableMaterial* material = nullptr;
    const TableFile* file = nullptr;
};

/// The win/draw/loss table of the material or of its colour swap. One that cannot be loaded is reported once,
/// and then no longer found under this code.
LoadedTable wdlTableFor(MaterialCode code);

/// The same for distances. One that cannot be loaded is tried again at every call.
LoadedTable dtzTableFor(MaterialCode code);

} // namespace Syzygy
