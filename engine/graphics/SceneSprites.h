#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/content/ObjectDef.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class TemplateCache;

// What a scene may draw, read from its checked objects before anything is built: every
// SpriteRenderer of its objects and of the templates they refer to through asset fields
// (transitively: the explosion that a hen template names, ...), each with the scale and place it
// is built at, and each of the scene's cameras. Scales and places ignore turns, and templates count
// at their own root's. Safe on the background pool.
class SceneSprites {
public:
    struct Use {
        std::string key;
        float pixelsPerUnit = 0;
        Vector2 scale;        // world scale, both sides positive
        Vector2 position;     // world position
        bool inScene = true;  // false: in a template that the scene names
    };
    struct View {
        float orthographicSize = 0;
        Vector2 position;
    };

    // Templates come from the cache; asset keys that name no template file are passed over.
    static SceneSprites Collect(const std::vector<ObjectDef>& objects, TemplateCache& templates);

    const std::vector<Use>& uses() const { return uses_; }
    const std::vector<View>& cameras() const { return cameras_; }

private:
    explicit SceneSprites(TemplateCache& templates) : templates_(templates) {}

    // `parentScale` with signs, as a parent's mirroring moves its children too.
    void Walk(const ObjectDef& def, Vector2 parentPosition, Vector2 parentScale, bool inScene);
    void FollowAssets(const ObjectDef& def);
    void Follow(const std::string& key);

    TemplateCache& templates_;
    std::vector<Use> uses_;
    std::vector<View> cameras_;
    std::set<std::string> followed_;
};

}  // namespace ec
