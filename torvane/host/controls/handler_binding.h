#pragma once
#pragma GCC visibility push(default)
#include <any>
#include <string>
#include <typeindex>

#include "torvane/host/controls/published_class.h"

namespace torvane {

// Binds the handler `name` of the context's root to an event of type `signature`;
// raises EInvalidValue naming the handler when it is missing or of another type.
std::any BindHandler(const TWriteContext& context, const std::string& name, std::type_index signature);

}  // namespace torvane

#pragma GCC visibility pop
