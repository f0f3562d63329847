#include "console/computerPlayer.h"

#include "eval/evaluate.h"
#include "params/evalTables.h"
#include "params/uciOptions.h"
#include "tablebase/tbprobe.h"
#include "util/identity.h"

namespace {

/// Sets the tablebases up for the current directories and cache size; a setting that has not changed costs
/// nothing.
void configureTablebases() {
    TBProbe::configure(UciOptions::gaviotaTbPath->asText(), UciOptions::gaviotaTbCache->asInt(),
                       UciOptions::syzygyPath->asText());
}

} // namespace

const std::string ComputerPlayer::engineIdText = ComputerPlayer::buildEngineIdText();

std::string ComputerPlayer::buildEngineIdText() {
    return std::string(EngineIdText);
}

void ComputerPlayer::initEngine() {
    Parameters::shared();

    // One immediate call for each of the two, then one after every change of a source.
    UciOptions::gaviotaTbPath->subscribe(configureTablebases, true);
    UciOptions::gaviotaTbCache->subscribe(configureTablebases, false);
    UciOptions::syzygyPath->subscribe(configureTablebases, false);

    KnightMobility.subscribe(Evaluate::refreshDerivedTables, true);
    CastleFactor.subscribe(Evaluate::refreshDerivedTables, false);

    // The piece values need no filling: `pieceWorth` is a compile-time table, in place before anything runs.
}
