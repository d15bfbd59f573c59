#pragma once
#pragma GCC visibility push(default)
#include <memory>
#include <string>
#include <string_view>

#include "torvane/host/controls/classes.h"

namespace torvane {

// A stored description that cannot be read; the message starts with "line N: ".
class EReadError : public Exception {
public:
    using Exception::Exception;  // an error with that message
};

// Reading a stored description:
//
//   object Form1: TForm1
//     Caption = 'Torvane'
//     Font.Style = []
//     object Meter1: TMeter
//       Left = 8
//       OnDragDrop = Meter1DragDrop
//     end
//   end
//
// Each nested object is created from its published class (owner: the root; parent: the
// containing object, which must then be a TWinControl), named, stored in the root's
// published field of that name when there is one, marked csLoading and csReading, and its
// properties are written through the registry in their stored order, events bound to the
// root's published methods. When the whole description is read, csReading is cleared and
// Loaded is called on the root and then on every created component in creation order.
// On any error nothing created stays: the created components are freed and the fields
// that referred to them cleared. A UTF-8 byte-order mark at the start is skipped. Reading
// needs little memory beside the text: the objects and values are not kept as a tree.

// Reads into an existing root (a form the application created), whose published class
// must be the class the description names.
void ReadStoredDescription(std::string_view text, TComponent& root);

// Creates the root from the class the description names: owned by `owner`, or without
// owner (the caller's).
TComponent& CreateFromStoredDescription(std::string_view text, TComponent& owner);
std::unique_ptr<TComponent> CreateFromStoredDescription(std::string_view text);

}  // namespace torvane

#pragma GCC visibility pop
