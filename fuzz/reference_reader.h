#pragma once
// A slow, plain reading of a field's text, for the fuzz target to hold the fast one against: the
// syntax checked by a scanner that tries every prefix, the value from the C library's strtod in
// the "C" locale on a copy that spells the exponent with "e".

#include <optional>
#include <string_view>

namespace fuzz {

std::optional<double> ReferenceReadNumber(std::string_view fieldText);

}  // namespace fuzz
