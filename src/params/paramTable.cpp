/*
 * Links a table of weights to spin options, one for each parameter, where entries may share a
 * parameter or take its negative. Registration first collects each parameter's value from the
 * table, then makes the options and subscribes to them. From then on a change to one option
 * rewrites every numbered entry from the options and notifies the table's own subscribers.
 */
#include "params/paramTable.h"

#include "util/strings.h"

#include <cstdlib>
#include <map>

namespace {

int signOf(int parNo) {
    return parNo > 0 ? 1 : -1;
}

/// The value of each parameter, by its number.
std::map<int, int> parameterValues(const int* table, const int* parNo, int n) {
    std::map<int, int> values;
    for (int i = 0; i < n; i++) {
        if (parNo[i] == 0)
            continue;
        const int sign = signOf(parNo[i]);
        const auto it = values.try_emplace(std::abs(parNo[i]), sign * table[i]).first;
        assert(it->second == sign * table[i]);
    }
    return values;
}

} // namespace

void ParamTableBase::registerParamsN(const std::string& name, Parameters& registry, int* table,
                                     const int* parNo, int n) {
    const std::map<int, int> values = parameterValues(table, parNo, n);
    if (!exposeAsOptions)
        return;

    entryOptions.resize(values.empty() ? 0 : values.rbegin()->first + 1);
    for (const auto& [number, value] : values) {
        auto& option = entryOptions[number];
        option = std::make_shared<Parameters::SpinParam>(concat(name, number), lowest, highest, value);
        registry.registerOption(option);
        // Not called at once: a reload here would meet parameters whose options are still to be
        // made.
        option->subscribe([=, this] { reloadFromOptions(table, parNo, n); }, false);
    }
    reloadFromOptions(table, parNo, n);
}

void ParamTableBase::reloadFromOptions(int* table, const int* parNo, int n) {
    for (int i = 0; i < n; i++)
        if (parNo[i] != 0)
            table[i] = signOf(parNo[i]) * entryOptions[std::abs(parNo[i])]->asInt();
    notifyAll();
}
