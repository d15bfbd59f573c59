#pragma once
// The published-property registry: for each published class its properties (name, type,
// setter, getter), the parent class whose properties it inherits, and, where it applies,
// a factory, published fields (child components by name) and published methods (event
// handlers by name). Stored descriptions and command lines write properties through it.
//
// A class publishes itself once, with one line per property, before it is used by name:
//
//   PublishEnum<TMeterLayout>("TMeterLayout", {"mlCirc90", "mlCirc120", ...});
//   PublishClass<TMeter, TGraphicControl>("TMeter")
//       .Int("AnchorSize", &TMeter::AnchorSize, &TMeter::SetAnchorSize)
//       .Enum("MeterLayout", &TMeter::MeterLayout, &TMeter::SetMeterLayout)
//       .Object("NeedleLayout", [](TMeter& m) -> TNeedleLayout& { return m.NeedleLayout(); })
//       .Event("OnMouseMoveInMeter", &TMeter::OnMouseMoveInMeter);
//
// Publishing the same class name twice raises EPropertyError, so a layer publishes its
// classes from one function guarded to run once. The host's own classes (TControl,
// TGraphicControl, TWinControl, TFont, ...) are published on the first use of the registry.
// Names of classes, properties, enumeration values, fields and methods compare without
// regard to case.
//
// This header brings the whole registry; its parts, by concern:
//   published_class.h   a published class: its properties, fields and methods
//   class_registry.h    registration and lookup of the published classes
//   class_publisher.h   the typed registration (PublishClass, TClassPublisher)
//   enum_names.h        the names of enumeration values
//   ident_maps.h        named integers: colours, cursors, charsets
//   value_conversion.h  stored values to and from the properties' types
//   property_access.h   writing and reading properties by (dotted) name
//   handler_binding.h   events bound to published methods by name
//   property_errors.h   EPropertyError, EInvalidValue
#include "torvane/host/controls/class_publisher.h"
#include "torvane/host/controls/class_registry.h"
#include "torvane/host/controls/enum_names.h"
#include "torvane/host/controls/handler_binding.h"
#include "torvane/host/controls/ident_maps.h"
#include "torvane/host/controls/property_access.h"
#include "torvane/host/controls/property_errors.h"
#include "torvane/host/controls/published_class.h"
#include "torvane/host/controls/value_conversion.h"
#include "torvane/host/graphics/color.h"
