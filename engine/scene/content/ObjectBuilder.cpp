/*
 * Turns checked object definitions into live objects in two passes. BuildRoot walks a definition
 * tree depth first, making objects, attaching components and setting plain fields at once, while
 * reference fields go into a queue of pointers to their value, place, source and scope.
 * ResolveReferences then sets the queued fields, when the ids of the whole file are known. The
 * definitions, source strings and scopes passed in must therefore stay alive and unmoved until
 * ResolveReferences has run.
 */
#include "engine/scene/content/ObjectBuilder.h"

#include "engine/scene/content/ContentError.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/scene/types/FieldError.h"

namespace ec {
namespace {

std::string FieldPlace(const std::string& componentPlace, const std::string& field) {
    return componentPlace.empty() ? field : componentPlace + "." + field;
}

// The first component of exactly `type` on `object` (template overrides address it by type name).
Component* ComponentOfType(const GameObject& object, const ComponentType& type) {
    for (Component* component : object.GetComponents<Component>())
        if (&component->type() == &type) return component;
    return nullptr;
}

}  // namespace

GameObject& ObjectBuilder::BuildRoot(const ObjectDef& def, const std::string& source, IdScope& scope) {
    // Forgets the root of an earlier call, so a failure before this call has made its own root
    // cannot discard a tree that was already returned.
    root_ = nullptr;
    try {
        return Build(def, nullptr, source, scope);
    } catch (...) {
        if (root_) world_.Discard(*root_);
        throw;
    }
}

GameObject& ObjectBuilder::Build(const ObjectDef& def, GameObject* parent, const std::string& source,
                                 IdScope& scope) {
    GameObject* made = nullptr;
    if (def.instanceOf) {
        const Template& tree = *def.instanceOf;
        // Each instance gets a fresh scope, so two instances of one template can hold the same
        // ids. The template is built whole before the overrides below, which is why the instance's
        // values win. A null parent is passed down, so the recursion makes the building root.
        made = &Build(tree.root(), parent, tree.source(), templateScopes_.emplace_back());
        ApplyProperties(def, *made);
        // Overrides are written in the outer file, so their references look up ids in its scope,
        // not the template's.
        for (const ComponentDef& override : def.components)
            ApplyFields(override, *ComponentOfType(*made, *override.type), source, scope);
    } else {
        const std::string name = def.name.value_or("GameObject");
        if (parent) {
            made = &world_.CreateChild(*parent, name);
        } else {
            made = &world_.CreateBuildingRoot(name);
            // Noted before anything is put on the object, so that BuildRoot can discard a
            // half-built tree.
            root_ = made;
        }
        ApplyProperties(def, *made);
        for (const ComponentDef& componentDef : def.components) {
            std::unique_ptr<Component> component = componentDef.type->Create();
            component->enabled_ = componentDef.enabled.value_or(true);
            ApplyFields(componentDef, made->Attach(std::move(component)), source, scope);
        }
        for (const ObjectDef& child : def.children) Build(child, made, source, scope);
    }
    // An instance's id belongs to the file that places it; ids inside the template went to the
    // template's own scope.
    if (!def.id.empty()) scope.Add(def.id, *made);
    return *made;
}

void ObjectBuilder::ApplyProperties(const ObjectDef& def, GameObject& object) {
    // An unset property is skipped: a plain object keeps its initial value, an instance keeps the
    // template's.
    if (def.name) object.SetName(*def.name);
    if (def.tag) object.SetTag(*def.tag);
    if (def.layer) object.SetLayer(*def.layer);
    if (def.active) object.SetActive(*def.active);
    Transform& transform = object.transform();
    if (def.position) transform.SetLocalPosition(*def.position);
    if (def.rotation) transform.SetLocalRotation(*def.rotation);
    if (def.scale) transform.SetLocalScale(*def.scale);
}

void ObjectBuilder::ApplyFields(const ComponentDef& def, Component& component, const std::string& source,
                                const IdScope& scope) {
    if (def.enabled) component.enabled_ = *def.enabled;
    for (const auto& [name, value] : def.fields.items()) {
        const FieldInfo& field = *def.type->FindField(name);
        if (field.IsReference()) {
            // The target may not be built yet. The queue keeps its order, so an override of a
            // template's reference field comes after the template's own entry and replaces its
            // value.
            references_.push_back({&component, &field, &value, &def.place, &source, &scope});
        } else {
            field.access->Read(component, value, scope);
        }
    }
}

void ObjectBuilder::ResolveReferences() {
    for (const PendingReference& reference : references_) {
        try {
            reference.field->access->Read(*reference.target, *reference.value, *reference.scope);
        } catch (const FieldError& error) {
            const std::string place = FieldPlace(*reference.componentPlace, reference.field->name);
            throw ContentError(*reference.source + ": " + error.At(place));
        }
    }
    references_.clear();
}

}  // namespace ec
