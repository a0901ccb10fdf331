#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/content/IdScope.h"
#include "engine/scene/content/ObjectDef.h"

namespace ec {

class Component;
class GameObject;
struct FieldInfo;
class World;

// Makes live objects from checked definitions. Trees are made as building roots (inactive, no
// notifications); reference fields are set by ResolveReferences once every tree of the file
// exists; the caller then finishes the roots (World::FinishBuilding) or discards them.
class ObjectBuilder {
public:
    explicit ObjectBuilder(World& world) : world_(world) {}

    // A root of the file `source`; ids of the file land in `scope`, which must outlive
    // ResolveReferences. A failed build leaves nothing behind.
    GameObject& BuildRoot(const ObjectDef& def, const std::string& source, IdScope& scope);
    // Throws ContentError "<file>: <place>: <problem>" when a reference cannot be resolved.
    void ResolveReferences();

private:
    struct PendingReference {
        Component* target;
        const FieldInfo* field;
        const nlohmann::json* value;
        const std::string* componentPlace;  // the error place is built only on failure
        const std::string* source;
        const IdScope* scope;
    };

    GameObject& Build(const ObjectDef& def, GameObject* parent, const std::string& source, IdScope& scope);
    void ApplyProperties(const ObjectDef& def, GameObject& object);
    void ApplyFields(const ComponentDef& def, Component& component, const std::string& source,
                     const IdScope& scope);

    World& world_;
    GameObject* root_ = nullptr;          // of the BuildRoot call in progress
    std::deque<IdScope> templateScopes_;  // one per template instance; stable addresses
    std::vector<PendingReference> references_;
};

}  // namespace ec
