#pragma once
#pragma GCC visibility push(default)
#include <cstdint>
#include <span>
#include <string>

namespace torvane {

// A table of named integers (colour names, cursor names, charset names).
struct TIdentMapEntry {
    std::int64_t Value;  // the number
    const char* Name;    // its name
};
// A table of named integers.
using TIdentMap = std::span<const TIdentMapEntry>;

// Named integers: colours (clWhite, clBtnFace, ...), cursors (crDefault, crDrag, ...)
// and charsets (DEFAULT_CHARSET, ...).
// The colour names: clBlack ... clInfoBk.
TIdentMap ColorIdents();
// The pointer shape names: crDefault ... crSizeAll.
TIdentMap CursorIdents();
// The character set names: ANSI_CHARSET, DEFAULT_CHARSET, ...
TIdentMap CharsetIdents();
// The number of a name of the map (any case); False when it has none.
bool IdentToInt(TIdentMap map, const std::string& ident, std::int64_t& value);
// The name of a number in the map.
const char* IntToIdent(TIdentMap map, std::int64_t value);  // nullptr when unnamed

}  // namespace torvane

#pragma GCC visibility pop
