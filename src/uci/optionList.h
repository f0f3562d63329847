// The options as the interface sees them: one line for each in the reply to "uci", and their assignment
// from the text of "setoption".
#pragma once

#include <iostream>
#include <string>

namespace OptionList {

/// One "option name" line for each option, in the order of registration, with its built-in default.
void writeOptions(std::ostream& out);

/// The name in any letter case. A name that no option has changes nothing, and so does a value that the
/// option's kind rejects. "<empty>", in any letter case, empties a string option.
void assign(const std::string& name, const std::string& value);

/// True when an option has the name, in any letter case.
bool exists(const std::string& name);

} // namespace OptionList
