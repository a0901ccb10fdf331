/*
 * Copies a live tree in two steps. CloneAsBuildingRoot copies objects depth first and records each
 * original with its copy in remap_; Repoint then passes the finished map to the reference fields
 * of the copied components. Repoint must come second, because a field may refer to an object that
 * is copied later than its owner.
 */
#include "engine/scene/content/ObjectCloner.h"

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/types/ComponentType.h"

namespace ec {

GameObject& ObjectCloner::CloneAsBuildingRoot(const GameObject& original) {
    GameObject& copy = world_.CreateBuildingRoot(original.name());
    try {
        CopyInto(original, copy);
    } catch (...) {
        world_.Discard(copy);
        throw;
    }
    return copy;
}

void ObjectCloner::CopyInto(const GameObject& original, GameObject& copy) {
    remap_.Add(original, copy);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.SetLocalPosition(original.transform_.localPosition());
    copy.transform_.SetLocalRotation(original.transform_.localRotation());
    copy.transform_.SetLocalScale(original.transform_.localScale());
    for (const auto& component : original.components_) {
        // A destroyed component gets no copy and no entry in remap_, so Find returns null for it.
        if (component->destroyed()) continue;
        std::unique_ptr<Component> made = component->type_->Create();
        made->enabled_ = component->enabled_;
        // Reference fields are copied like the others here and are only redirected by Repoint.
        for (const FieldInfo& field : component->type_->fields()) field.access->Copy(*component, *made);
        Component& attached = copy.Attach(std::move(made));
        remap_.Add(*component, attached);
        copies_.push_back(&attached);
    }
    for (const GameObject* child : original.children_)
        CopyInto(*child, world_.CreateChild(copy, child->name_));
}

void ObjectCloner::Repoint() {
    for (Component* copy : copies_)
        for (const FieldInfo& field : copy->type_->fields())
            if (field.IsReference()) field.access->Repoint(*copy, remap_);
}

}  // namespace ec
