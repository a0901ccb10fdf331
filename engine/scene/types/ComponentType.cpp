/*
 * Keeps a process-wide registry of component types behind one mutex, with two indexes: byType owns
 * the entries and byName points into them. Enter makes or returns the entry for a C++ type,
 * Register gives it the name that Find looks up, and Create builds an instance that points back to
 * its type. Entries are never removed, so pointers to them stay valid.
 */
#include "engine/scene/types/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/scene/objects/Component.h"

namespace ec {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    // The transparent std::less<> lets Find search by string_view without building a string.
    std::map<std::string, ComponentType*, std::less<>> byName;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // never destroyed: entries outlive every engine
    return *registry;
}

// "Foo" for "ns::Foo"; template names are kept whole.
std::string ReadableName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc, hence free; a null result after a failure is harmless
    // here.
    std::free(demangled);
    // Template arguments may hold "::" themselves: cutting "Box<ns::Foo>" at the last one would
    // leave "Foo>".
    if (name.find('<') == std::string::npos) {
        const auto colon = name.rfind("::");
        if (colon != std::string::npos) name = name.substr(colon + 2);
    }
    return name;
}

}  // namespace

ComponentType::ComponentType(std::type_index cppType, std::string name, Factory factory, unsigned steps,
                             bool hasStart, bool handlesContacts)
    : cppType_(cppType),
      name_(std::move(name)),
      factory_(factory),
      steps_(steps),
      hasStart_(hasStart),
      handlesContacts_(handlesContacts) {}

ComponentType& ComponentType::Enter(std::type_index cppType, const char* mangledName, Factory factory,
                                    unsigned steps, bool hasStart, bool handlesContacts) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.byType.find(cppType);
    // A repeated call ignores its other arguments, so a name set by Register survives.
    if (found != registry.byType.end()) return *found->second;
    auto type = std::unique_ptr<ComponentType>(
        new ComponentType(cppType, ReadableName(mangledName), factory, steps, hasStart, handlesContacts));
    // Taken before the move; the heap object keeps its address when the map takes ownership.
    ComponentType& entry = *type;
    registry.byType.emplace(cppType, std::move(type));
    // Unregistered types are found by name only once RegisterComponent names them.
    return entry;
}

void ComponentType::Register(const std::string& name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto holder = registry.byName.find(name);
    // Checked before anything changes, so a clash leaves this type as it was; repeating its own
    // name is allowed.
    if (holder != registry.byName.end() && holder->second != this)
        throw std::runtime_error("component type name \"" + name + "\" is already registered");
    // Drops the type's earlier name, so that it is found under one name at a time.
    for (auto it = registry.byName.begin(); it != registry.byName.end();) {
        it = it->second == this ? registry.byName.erase(it) : std::next(it);
    }
    name_ = name;
    registry.byName.emplace(name, this);
    // Registering again starts from empty lists, which invalidates pointers that FindField and
    // FindOperation returned earlier.
    fields_.clear();
    operations_.clear();
}

const ComponentType* ComponentType::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second;
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (!factory_) throw std::runtime_error("component type " + name_ + " cannot be created (abstract)");
    std::unique_ptr<Component> component = factory_();
    // Set only after the factory returns, so the component's constructor cannot rely on it.
    component->type_ = this;
    return component;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    // The first match wins if two fields share a name.
    for (const FieldInfo& field : fields_)
        if (field.name == name) return &field;
    return nullptr;
}

const Operation* ComponentType::FindOperation(std::string_view name) const {
    for (const Operation& operation : operations_)
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace ec
