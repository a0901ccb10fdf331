#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/objects/Operation.h"
#include "engine/scene/time/Step.h"
#include "engine/scene/types/FieldInfo.h"

namespace ec {

class Collider;
class Collision;
class Component;
class ComponentType;
template <class T>
class TypeBuilder;
template <class T>
TypeBuilder<T> RegisterComponent(const std::string& name);

// One entry of the component type table: the name content files use, a factory, the fields in
// declaration order and the named operations. The one table serves content loading, copying on
// Instantiate, messages and UI node linking. Entries are process-wide and live for the process;
// register them at start-up (RegisterComponent) before content is loaded. Lookups are safe from
// background threads (scene parsing); registration is main thread.
class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();

    const std::string& name() const { return name_; }
    std::type_index cppType() const { return cppType_; }

    // Abstract types (a shared base) have no factory.
    bool CanCreate() const { return factory_ != nullptr; }
    // A new component of this type, not yet on an object; throws std::runtime_error for abstract types.
    std::unique_ptr<Component> Create() const;

    bool HasStart() const { return hasStart_; }
    bool HasStep(Step step) const { return (steps_ & (1u << static_cast<int>(step))) != 0; }
    // Whether the type overrides any of OnCollisionEnter/Stay/Exit and OnTriggerEnter/Exit: contact
    // delivery passes over the others.
    bool HandlesContacts() const { return handlesContacts_; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<Operation>& operations() const { return operations_; }
    const Operation* FindOperation(std::string_view name) const;

    // The type registered under `name`, or null.
    static const ComponentType* Find(std::string_view name);

    // T's entry, made on first use under T's C++ name (without namespaces) with no fields or
    // operations; RegisterComponent names it and lists them.
    template <class T>
    static ComponentType& Of();

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend TypeBuilder<T> RegisterComponent(const std::string& name);

    ComponentType(std::type_index cppType, std::string name, Factory factory, unsigned steps, bool hasStart,
                  bool handlesContacts);

    static ComponentType& Enter(std::type_index cppType, const char* mangledName, Factory factory,
                                unsigned steps, bool hasStart, bool handlesContacts);
    // Registers under `name` (throws when another type has it) and clears fields and operations,
    // so that registering again gives the same entry.
    void Register(const std::string& name);

    template <class T>
    static Factory FactoryOf() {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
            return nullptr;
        else
            return [] { return std::unique_ptr<Component>(new T()); };
    }

    template <class T>
    static unsigned StepsOf() {
        unsigned steps = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            steps |= 1u << static_cast<int>(Step::Update);
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            steps |= 1u << static_cast<int>(Step::FixedUpdate);
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            steps |= 1u << static_cast<int>(Step::LateUpdate);
        return steps;
    }

    template <class T>
    static constexpr bool HandlesContactsOf() {
        return !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
               !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> ||
               !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)> ||
               !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
    }

    std::type_index cppType_;
    std::string name_;
    Factory factory_;
    unsigned steps_;
    bool hasStart_;
    bool handlesContacts_;
    std::vector<FieldInfo> fields_;
    std::vector<Operation> operations_;
};

template <class T>
ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>, "component types derive from ec::Component");
    static ComponentType& type =
        Enter(typeid(T), typeid(T).name(), FactoryOf<T>(), StepsOf<T>(),
              !std::is_same_v<decltype(&T::Start), void (Component::*)()>, HandlesContactsOf<T>());
    return type;
}

}  // namespace ec
