/*
 * Turns a handler's name into a callable for an event: the name is looked up among the published
 * methods of the context's root, the method's signature is compared with the event's, and only a
 * match is bound.
 */
#include "torvane/host/controls/handler_binding.h"

#include "torvane/host/controls/class_registry.h"
#include "torvane/host/controls/property_errors.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

std::any BindHandler(const TWriteContext& context, const std::string& name, std::type_index signature)
{
    if (!context.Root)
        throw EInvalidValue("no form to find handler '" + ShortForMessage(name) + "' on");
    const TPublishedObject root = PublishedObject(*context.Root);
    // The lookup takes self along, and Bind gets that same variable, not root.Object.
    void* self = root.Object;
    const TMethodInfo* method = root.Class->FindMethod(name, self);
    if (!method)
        throw EInvalidValue(root.Class->Name() + " has no published method '" + ShortForMessage(name) + "'");
    if (method->Signature != signature)
        throw EInvalidValue("method '" + ShortForMessage(name) + "' of " + root.Class->Name() +
                            " has another parameter list");
    return method->Bind(self);
}

}  // namespace torvane
