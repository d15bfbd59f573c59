#include "torvane/host/controls/class_registry.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "torvane/host/controls/host_classes_published.h"
#include "torvane/host/controls/host_publishing.h"

namespace torvane {

namespace {

std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The published classes, by lower-case name and by type.
struct TRegistry {
    std::vector<std::unique_ptr<TPublishedClass>> Classes;
    std::map<std::string, TPublishedClass*> ByName;  // lower-case names
    std::unordered_map<std::type_index, TPublishedClass*> ByType;
};

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

int Depth(const TPublishedClass& cls)
{
    int depth = 0;
    for (const TPublishedClass* c = cls.Parent(); c; c = c->Parent())
        ++depth;
    return depth;
}

}  // namespace

// The host's own classes are published on the first lookup, so that every program that
// reads descriptions finds them without a call of its own.
void EnsureHostClassesPublished()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    PublishHostClasses();
}

namespace published_detail {
TPublishedClass& Register(const std::string& name, std::type_index type)
{
    TRegistry& r = Registry();
    const std::string key = Lower(name);
    if (r.ByName.count(key) || r.ByType.count(type))
        throw EPropertyError("Class " + name + " is already published");
    r.Classes.push_back(std::make_unique<TPublishedClass>(name, type));
    TPublishedClass* cls = r.Classes.back().get();
    r.ByName[key] = cls;
    r.ByType[type] = cls;
    return *cls;
}
}  // namespace published_detail

const TPublishedClass* FindPublishedClass(const std::string& name)
{
    EnsureHostClassesPublished();
    const auto& byName = Registry().ByName;
    const auto it = byName.find(Lower(name));
    return it == byName.end() ? nullptr : it->second;
}

const TPublishedClass* FindPublishedClass(std::type_index type)
{
    EnsureHostClassesPublished();
    const auto& byType = Registry().ByType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

// The class of the exact dynamic type when it is published, else the deepest published
// class the object belongs to (a test's subclass of TMeter is a TMeter).
TPublishedObject PublishedObject(TObject& object)
{
    if (const TPublishedClass* exact = FindPublishedClass(typeid(object)))
        if (void* self = exact->FromObject(object))
            return {self, exact};
    TPublishedObject best;
    int bestDepth = -1;
    for (const auto& cls : Registry().Classes) {
        void* self = cls->FromObject(object);
        if (!self)
            continue;
        const int depth = Depth(*cls);
        if (depth > bestDepth) {
            best = {self, cls.get()};
            bestDepth = depth;
        }
    }
    if (!best.Class)
        throw EPropertyError("Class " + object.ClassName() + " is not published");
    return best;
}

TPublishedObject PublishedObject(void* object, std::type_index type)
{
    const TPublishedClass* cls = FindPublishedClass(type);
    if (!cls)
        throw EPropertyError(std::string("Class ") + type.name() + " is not published");
    return {object, cls};
}

}  // namespace torvane
