#pragma once
#include <string>
#include <string_view>

namespace torvane {

// The demonstration meter, Meter1 of the main form: its position and size on the form and
// every stored value, in published order. The program reads it as part of its form; the
// headless renderer starts from it. Both share this one copy.

// The stored description of Meter1, "object Meter1: TMeter" to "end", every line led by
// `indent`; `extraLines` (already indented as the properties are, without `indent`) are
// added after the stored values, as the form adds its event bindings.
std::string Meter1Description(std::string_view indent = {}, std::string_view extraLines = {});

}  // namespace torvane
