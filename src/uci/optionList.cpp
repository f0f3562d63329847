/*
 * Translates between the option registry and the protocol's text, in both directions. Listing
 * walks the registered names and formats each entry by its kind, while assignment looks the entry
 * up and hands it the text to parse. Everything goes through the one shared registry, so no state
 * is kept here.
 */
#include "uci/optionList.h"

#include "params/parameters.h"
#include "util/output.h"

namespace {

// The kind must agree with the object's dynamic type, because a reference dynamic_cast throws
// std::bad_cast on a mismatch.
std::string optionLine(const Parameters::ParamBase& option) {
    std::string start = "option name " + option.name + " type ";
    switch (option.kind) {
    case CHECK_OPTION: {
        const auto& check = dynamic_cast<const Parameters::CheckParam&>(option);
        return concat(start, "check default ", check.initial ? "true" : "false");
    }
    case SPIN_OPTION: {
        const auto& spin = dynamic_cast<const Parameters::SpinParam&>(option);
        return concat(start, "spin default ", spin.initial, " min ", spin.lowest, " max ", spin.highest);
    }
    case COMBO_OPTION: {
        const auto& combo = dynamic_cast<const Parameters::ComboParam&>(option);
        std::string line = concat(start, "combo default ", combo.initial);
        // Choices A and B add " var A var B".
        for (const std::string& choice : combo.choices)
            line += " var " + choice;
        return line;
    }
    case BUTTON_OPTION: return start + "button";
    case STRING_OPTION:
        return concat(start, "string default ", dynamic_cast<const Parameters::StringParam&>(option).initial);
    }
    return start;
}

} // namespace

namespace OptionList {

void writeOptions(std::ostream& out) {
    const Parameters& registry = Parameters::shared();
    // The lookup is dereferenced untested, so each listed name must be findable.
    for (const std::string& name : registry.optionNames())
        writeLine(out, optionLine(*registry.findOption(name)));
}

void assign(const std::string& name, const std::string& value) {
    const std::shared_ptr<Parameters::ParamBase> option = Parameters::shared().findOption(name);
    // The null test comes first, as the kind is read through the pointer.
    if (!option ||
        option->kind == COMBO_OPTION) // a combo option can be listed, but holds no choice to change
        return;
    // Other kinds receive "<empty>" as literal text.
    const bool empties = option->kind == STRING_OPTION && lowerCased(value) == "<empty>";
    option->assignText(empties ? "" : value);
}

bool exists(const std::string& name) {
    return Parameters::shared().findOption(name) != nullptr;
}

} // namespace OptionList
