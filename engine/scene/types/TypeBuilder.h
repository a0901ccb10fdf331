#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/MessageArg.h"
#include "engine/scene/objects/Operation.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/scene/types/FieldTraits.h"

namespace ec {

// Fills T's entry of the type table:
//   RegisterComponent<Crusher>("Crusher")
//       .Field("speed", &Crusher::speed)
//       .Field("target", &Crusher::target)
//       .Operation("MoveUp", &Crusher::MoveUp);
// Fields are listed in declaration order; the content name of a field is the name given here.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class C>
    TypeBuilder& Field(const std::string& name, M C::*member) {
        Add<M, C>(name, member, false);
        return *this;
    }
    // A text field holding a content key (sprite, sound, template): tools can list and check them.
    template <class C>
    TypeBuilder& AssetField(const std::string& name, std::string C::*member) {
        Add<std::string, C>(name, member, true);
        return *this;
    }
    // A list of content keys (clips picked from at random): each element is one asset key.
    template <class C>
    TypeBuilder& AssetField(const std::string& name, std::vector<std::string> C::*member) {
        Add<std::vector<std::string>, C>(name, member, true);
        return *this;
    }

    template <class C>
    TypeBuilder& Operation(const std::string& name, void (C::*function)()) {
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another type");
        AddOperation(name, MessageArg::Kind::None, [function](Component& target, const MessageArg&) {
            (static_cast<T&>(target).*function)();
        });
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Operation(const std::string& name, void (C::*function)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another type");
        using Arg = std::remove_cvref_t<A>;
        AddOperation(name, KindOf<Arg>(), [function](Component& target, const MessageArg& arg) {
            (static_cast<T&>(target).*function)(Convert<Arg>(arg));
        });
        return *this;
    }

    // Takes over the fields and operations registered for base type B (register B first).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        const ComponentType& base = ComponentType::Of<B>();
        for (const FieldInfo& field : base.fields()) type_.fields_.push_back(field);
        for (const ec::Operation& operation : base.operations()) type_.operations_.push_back(operation);
        return *this;
    }

private:
    template <class M, class C>
    void Add(const std::string& name, M C::*member, bool assetKey) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        if (type_.FindField(name))
            throw std::runtime_error(type_.name() + " registers field \"" + name + "\" twice");
        FieldInfo field;
        field.name = name;
        field.kind = FieldTraits<M>::kind;
        field.list = IsFieldList<M>;
        field.assetKey = assetKey;
        field.access = std::make_shared<MemberField<T, M, C>>(member);
        type_.fields_.push_back(std::move(field));
    }

    void AddOperation(const std::string& name, MessageArg::Kind argument,
                      std::function<void(Component&, const MessageArg&)> call) {
        if (type_.FindOperation(name))
            throw std::runtime_error(type_.name() + " registers operation \"" + name + "\" twice");
        type_.operations_.push_back(ec::Operation{name, argument, std::move(call)});
    }

    template <class A>
    static constexpr MessageArg::Kind KindOf() {
        if constexpr (std::is_same_v<A, int>)
            return MessageArg::Kind::Int;
        else if constexpr (std::is_same_v<A, float>)
            return MessageArg::Kind::Float;
        else if constexpr (std::is_same_v<A, bool>)
            return MessageArg::Kind::Bool;
        else if constexpr (std::is_same_v<A, std::string>)
            return MessageArg::Kind::String;
        else {
            static_assert(std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_pointer_t<A>>,
                          "operations take int, float, bool, std::string or a GameObject/component pointer");
            return MessageArg::Kind::Object;
        }
    }

    // An object argument is cast to the parameter's type; a component stands for its object and
    // an object for its first component of the wanted type.
    template <class A>
    static A Convert(const MessageArg& arg) {
        if constexpr (std::is_same_v<A, int>)
            return arg.AsInt();
        else if constexpr (std::is_same_v<A, float>)
            return arg.AsFloat();
        else if constexpr (std::is_same_v<A, bool>)
            return arg.AsBool();
        else if constexpr (std::is_same_v<A, std::string>)
            return arg.AsString();
        else {
            using P = std::remove_pointer_t<A>;
            Object* object = arg.AsObject();
            if (!object) return nullptr;
            if (auto* exact = dynamic_cast<P*>(object)) return exact;
            if constexpr (std::is_same_v<P, GameObject>) {
                if (auto* component = dynamic_cast<Component*>(object)) return &component->gameObject();
            } else {
                if (auto* holder = dynamic_cast<GameObject*>(object))
                    if (P* found = holder->GetComponent<P>()) return found;
            }
            throw std::runtime_error("argument is not a " + NameOf<P>());
        }
    }

    template <class P>
    static std::string NameOf() {
        if constexpr (std::is_same_v<P, GameObject>)
            return "GameObject";
        else
            return ComponentType::Of<P>().name();
    }

    ComponentType& type_;
};

// Names T in the type table and returns the builder for its fields and operations. Registering a
// type again (another engine in the same process) replaces its lists.
template <class T>
TypeBuilder<T> RegisterComponent(const std::string& name) {
    ComponentType& type = ComponentType::Of<T>();
    type.Register(name);
    return TypeBuilder<T>(type);
}

}  // namespace ec
