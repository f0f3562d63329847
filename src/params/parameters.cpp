/*
 * Keeps options by lower-cased name and passes their changes on to subscribers. A text given to an
 * option is interpreted by its kind and then announced through notifyAll. For the option of an
 * exposed table, the subscriber reloads the whole table, which in turn notifies the table's
 * subscribers. The constructor registers the engine's fixed options first and the tables after
 * them, and that order is the one in which names are listed.
 */
#include "params/parameters.h"

#include "params/evalTables.h"
#include "params/pieceSquareTables.h"
#include "params/uciOptions.h"
#include "util/identity.h"
#include "util/strings.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <map>

int Parameters::Listener::subscribe(const Callback& callback, bool callNow) {
    const int id = ++lastId;
    callbacks.push_back({id, callback});
    if (callNow)
        callback();
    return id;
}

void Parameters::Listener::unsubscribe(int id) {
    std::erase_if(callbacks, [id](const Subscription& subscription) { return subscription.id == id; });
}

void Parameters::Listener::notifyAll() {
    // A callback may subscribe or unsubscribe, so no reference into the vector is held across a call.
    for (int id = 0;;) {
        // The place is looked up afresh by id, which works because ids ascend. If callback 1 of 1,
        // 2 and 3 unsubscribes 2, the search for an id above 1 finds 3. A callback subscribed
        // during the round has a higher id, so it is still called in it.
        const auto next = std::ranges::upper_bound(callbacks, id, {}, &Subscription::id);
        if (next == callbacks.end())
            return;
        // The copy keeps the callable alive if it unsubscribes itself while it runs.
        const Subscription subscription = *next;
        id = subscription.id;
        subscription.callback();
    }
}

bool Parameters::ParamBase::asBool() const {
    assert(false);
    return false;
}

int Parameters::ParamBase::asInt() const {
    assert(false);
    return 0;
}

std::string Parameters::ParamBase::asText() const {
    assert(false);
    return {};
}

void Parameters::ParamBase::assignText(const std::string&) {
    assert(false);
}

void Parameters::CheckParam::assignText(const std::string& text) {
    const std::string word = lowerCased(text);
    if (word == "true" || word == "false")
        current = word == "true";
    notifyAll();
}

void Parameters::SpinParam::assignText(const std::string& text) {
    int number = 0;
    // Both ends of the range are allowed: Threads takes 1 and 64, while 0 and 65 leave the old
    // value.
    if (!stringToNumber(text, number) || number < lowest || number > highest)
        return;
    current = number;
    notifyAll();
}

void Parameters::StringParam::assignText(const std::string& text) {
    current = text;
    notifyAll();
}

Parameters& Parameters::shared() {
    static Parameters instance;
    return instance;
}

Parameters::Parameters() {
    const std::string about = concat(EngineIdText, " by Brannick, see https://zandor.example");
    registerOption(std::make_shared<StringParam>("UCI_EngineAbout", about));
    registerOption(UciOptions::hash);
    registerOption(UciOptions::ownBook);
    registerOption(UciOptions::ponder);
    registerOption(UciOptions::analyseMode);
    registerOption(UciOptions::strength);
    registerOption(UciOptions::threads);
    registerOption(UciOptions::multiPV);
    registerOption(UciOptions::gaviotaTbPath);
    registerOption(UciOptions::gaviotaTbCache);
    registerOption(UciOptions::syzygyPath);
    registerOption(UciOptions::minProbeDepth);
    registerOption(UciOptions::clearHash);

    // The tables are handed this registry, since a call to shared() from here would re-enter the
    // initialisation of its static instance.
    registerPieceSquareTables(*this);
    registerEvalTables(*this);
}

void Parameters::registerOption(const std::shared_ptr<ParamBase>& option) {
    const std::string name = lowerCased(option->name);
    assert(params.find(name) == params.end());
    params[name] = option;
    optionOrder.push_back(name);
}

std::shared_ptr<Parameters::ParamBase> Parameters::findOption(const std::string& name) const {
    const auto found = params.find(lowerCased(name));
    return found == params.end() ? nullptr : found->second;
}

// Tunable tables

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
        // The first entry of a parameter sets its value and later ones must agree: entries 5 and
        // -5, numbered 1 and -1, both give 5.
        const auto it = values.try_emplace(std::abs(parNo[i]), sign * table[i]).first;
        // clang-format off
        assert(it->second == sign*table[i]);
        // clang-format on
    }
    return values;
}

} // namespace

void ParamTableBase::registerParamsN(const std::string& name, Parameters& registry, int* table,
                                     const int* parNo, int n) {
    const std::map<int, int> values = parameterValues(table, parNo, n);
    if (!exposeAsOptions)
        return;

    // Indexed by parameter number, so slot 0 stays empty, as does any number that is skipped:
    // parameters 1 and 3 need four slots.
    entryOptions.resize(values.empty() ? 0 : values.rbegin()->first + 1);
    for (const auto& [number, value] : values) {
        auto& option = entryOptions[number];
        option = std::make_shared<Parameters::SpinParam>(concat(name, number), lowest, highest, value);
        registry.registerOption(option);
        option->subscribe([=, this] { reloadFromOptions(table, parNo, n); }, false);
    }
    // Runs once all the options exist. They hold the table's own values, so no entry changes, but
    // the subscribers are told.
    reloadFromOptions(table, parNo, n);
}

void ParamTableBase::reloadFromOptions(int* table, const int* parNo, int n) {
    for (int i = 0; i < n; i++)
        if (parNo[i] != 0)
            table[i] = signOf(parNo[i]) * entryOptions[std::abs(parNo[i])]->asInt();
    notifyAll();
}
