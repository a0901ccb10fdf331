/*
 * Chooses at compile time, from a member's C++ type, how its JSON value is checked, read and
 * re-pointed. MemberField wraps that choice behind the virtual FieldAccess interface, so code
 * holding a FieldInfo needs no knowledge of the type. Check has to pass before Read, because Read
 * converts without testing the shape again. Lists apply the element type's traits to each element,
 * and only reference types do any work in Repoint.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/content/RefRemap.h"
#include "engine/scene/content/RefResolver.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/scene/types/FieldError.h"
#include "engine/scene/types/FieldInfo.h"
#include "engine/scene/values/Color.h"
#include "engine/scene/values/Vector2.h"
#include "engine/scene/values/Vector3.h"

namespace ec {

// How a member type M is read from content, copied and re-pointed. The content forms are listed in
// docs/content.md.
template <class M, class = void>
struct FieldTraits {
    // The condition depends on M, so it fails when an unsupported type is used as a field, not
    // when the header is included.
    static_assert(sizeof(M) == 0, "this member type cannot be a registered field");
};

namespace field_detail {

using nlohmann::json;

// Takes a plain C string so that no std::string is built unless the check fails.
inline void Expect(bool ok, const char* what) {
    if (!ok) throw FieldError(what);
}

// Both bounds are inclusive, so equal ones demand an exact length: (2, 2) takes [1, 2] but not [1,
// 2, 3].
inline bool IsNumberList(const json& value, std::size_t min, std::size_t max) {
    if (!value.is_array() || value.size() < min || value.size() > max) return false;
    for (const json& v : value)
        if (!v.is_number()) return false;
    return true;
}

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(const std::string& text, Color& color);

// Needs a value that passed CheckRef and is not null. The result refers into the JSON value and
// must not outlive it.
const std::string& RefId(const json& value);
void CheckRef(const json& value, std::vector<std::string>& ids);
// Throws FieldError when the id is unknown. Null has no id, so callers handle it first.
GameObject& ResolveRef(const json& value, const RefResolver& ids);

}  // namespace field_detail

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        field_detail::Expect(v.is_boolean(), "expected true or false");
    }
    static void Read(bool& m, const nlohmann::json& v, const RefResolver&) { m = v.get<bool>(); }
    static void Repoint(bool&, const RefRemap&) {}
};

template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        // Tests how the number is stored, not its value: 3 passes, while 3.0 is parsed as a float
        // and is refused.
        field_detail::Expect(v.is_number_integer(), "expected a whole number");
    }
    static void Read(int& m, const nlohmann::json& v, const RefResolver&) { m = v.get<int>(); }
    static void Repoint(int&, const RefRemap&) {}
};

template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        // Whole numbers pass too, so 3 is read as 3.0f.
        field_detail::Expect(v.is_number(), "expected a number");
    }
    static void Read(float& m, const nlohmann::json& v, const RefResolver&) { m = v.get<float>(); }
    static void Repoint(float&, const RefRemap&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        field_detail::Expect(v.is_string(), "expected a text");
    }
    static void Read(std::string& m, const nlohmann::json& v, const RefResolver&) {
        m = v.get<std::string>();
    }
    static void Repoint(std::string&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        field_detail::Expect(field_detail::IsNumberList(v, 2, 2), "expected [x, y]");
    }
    static void Read(Vector2& m, const nlohmann::json& v, const RefResolver&) {
        m = {v[0].get<float>(), v[1].get<float>()};
    }
    static void Repoint(Vector2&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        field_detail::Expect(field_detail::IsNumberList(v, 2, 3), "expected [x, y] or [x, y, z]");
    }
    static void Read(Vector3& m, const nlohmann::json& v, const RefResolver&) {
        // A two-number list puts the position at z = 0, whatever z the member held before.
        m = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    }
    static void Repoint(Vector3&, const RefRemap&) {}
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        // The parser needs somewhere to write; during a check there is no component to write to.
        Color scratch;
        field_detail::Expect(
            field_detail::IsNumberList(v, 3, 4) ||
                (v.is_string() && field_detail::ParseHexColor(v.get<std::string>(), scratch)),
            "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    }
    static void Read(Color& m, const nlohmann::json& v, const RefResolver&) {
        if (v.is_string()) {
            field_detail::ParseHexColor(v.get<std::string>(), m);
        } else {
            // List channels are taken as fractions, unlike hex pairs, which are divided by 255.
            // [1, 0.5, 0] therefore gives the same alpha of 1 as a six-digit hex colour.
            m = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                 v.size() > 3 ? v[3].get<float>() : 1.0f};
        }
    }
    static void Repoint(Color&, const RefRemap&) {}
};

// Matches every enum type, scoped or not, so a new enum needs no traits of its own. The number
// goes through int and is then cast to E.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static void Check(const nlohmann::json& v, std::vector<std::string>&) {
        field_detail::Expect(v.is_number_integer(), "expected a whole number");
    }
    static void Read(E& m, const nlohmann::json& v, const RefResolver&) { m = static_cast<E>(v.get<int>()); }
    static void Repoint(E&, const RefRemap&) {}
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static void Check(const nlohmann::json& v, std::vector<std::string>& ids) {
        field_detail::CheckRef(v, ids);
    }
    static void Read(Ref<GameObject>& m, const nlohmann::json& v, const RefResolver& ids) {
        m = v.is_null() ? Ref<GameObject>() : Ref<GameObject>(field_detail::ResolveRef(v, ids));
    }
    static void Repoint(Ref<GameObject>& m, const RefRemap& remap) {
        // Find gives null for a target outside the copied tree, and the reference then keeps
        // pointing at the original. The cast is unchecked and relies on a copy having the same
        // type as its original.
        if (Object* copy = remap.Find(m.handle())) m = static_cast<GameObject*>(copy);
    }
};

// A component reference names an object; it resolves to that object's first component of type C.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static void Check(const nlohmann::json& v, std::vector<std::string>& ids) {
        field_detail::CheckRef(v, ids);
    }
    static void Read(Ref<C>& m, const nlohmann::json& v, const RefResolver& ids) {
        if (v.is_null()) {
            m = nullptr;
            return;
        }
        C* component = field_detail::ResolveRef(v, ids).template GetComponent<C>();
        // The object exists but lacks the component. Check cannot detect this because it sees only
        // JSON, so the error first appears here.
        if (!component)
            throw FieldError("object \"" + field_detail::RefId(v) + "\" has no " +
                             ComponentType::Of<C>().name() + " component");
        m = component;
    }
    static void Repoint(Ref<C>& m, const RefRemap& remap) {
        if (Object* copy = remap.Find(m.handle())) m = static_cast<C*>(copy);
    }
};

template <class X>
struct FieldTraits<std::vector<X>> {
    // A list reports its element's kind; FieldInfo::list is what tells std::vector<int> from int.
    static constexpr FieldKind kind = FieldTraits<X>::kind;
    static void Check(const nlohmann::json& v, std::vector<std::string>& ids) {
        field_detail::Expect(v.is_array(), "expected a list");
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<X>::Check(v[i], ids);
            } catch (const FieldError& error) {
                // Puts the index in front of the element's message: a bad third element gives
                // "[2]: expected a number". In a list of lists the indices join up, as in "[2][0]:
                // expected a number".
                throw FieldError(error.At("[" + std::to_string(i) + "]"));
            }
        }
    }
    static void Read(std::vector<X>& m, const nlohmann::json& v, const RefResolver& ids) {
        // Elements are read into a separate list, so the member keeps its old contents if one of
        // them throws. On success the old contents are replaced, not appended to, and an empty
        // JSON list empties the member.
        std::vector<X> values(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<X>::Read(values[i], v[i], ids);
            } catch (const FieldError& error) {
                throw FieldError(error.At("[" + std::to_string(i) + "]"));
            }
        }
        m = std::move(values);
    }
    static void Repoint(std::vector<X>& m, const RefRemap& remap) {
        for (X& x : m) FieldTraits<X>::Repoint(x, remap);
    }
};

// TypeBuilder stores this in FieldInfo::list.
template <class M>
inline constexpr bool IsFieldList = false;
template <class X>
inline constexpr bool IsFieldList<std::vector<X>> = true;

// Access to member `M` of component type T (declared in T or one of its bases).
template <class T, class M, class C>
class MemberField final : public FieldAccess {
public:
    // C is the class that declares the member and may be a base of T, since the address of an
    // inherited member has the base's pointer type.
    explicit MemberField(M C::*member) : member_(member) {}

    void Check(const nlohmann::json& value, std::vector<std::string>& ids) const override {
        FieldTraits<M>::Check(value, ids);
    }
    void Read(Component& target, const nlohmann::json& value, const RefResolver& ids) const override {
        FieldTraits<M>::Read(Member(target), value, ids);
    }
    void Copy(const Component& from, Component& to) const override {
        // Plain assignment, so a copied reference still names the original's target until Repoint
        // runs.
        Member(to) = static_cast<const T&>(from).*member_;
    }
    void Repoint(Component& target, const RefRemap& remap) const override {
        FieldTraits<M>::Repoint(Member(target), remap);
    }
    // The pointer is to an M, so the caller must cast it back to exactly that type.
    void* Address(Component& target) const override { return &Member(target); }

private:
    // The downcast is unchecked: target must be a T or derive from it. The derived case arises
    // when TypeBuilder::Base shares a base type's fields with another component type.
    M& Member(Component& target) const { return static_cast<T&>(target).*member_; }

    M C::*member_;
};

}  // namespace ec
