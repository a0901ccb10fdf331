/*
 * Walks a scene's object definitions depth first, without building objects, to gather sprite uses
 * and camera views. Walk resolves each definition against its template, records what it finds in
 * world terms, then goes on to its children. String values in asset fields lead through Follow
 * into further templates, which are walked by the same code but marked as outside the scene. The
 * set of followed keys is shared by the whole collection and ends reference cycles.
 */
#include "engine/graphics/SceneSprites.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "engine/base/ContentFiles.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/types/ComponentType.h"

namespace ec {
namespace {

using nlohmann::json;

// The fields set on `def`'s component of `type`, over those of the template it is an instance of;
// none when neither has such a component.
std::optional<json> FieldsOf(const ObjectDef& def, const ComponentType& type) {
    std::optional<json> fields;
    // The template's fields go in first so that the instance's replace them key by key: a template
    // with pixelsPerUnit 50 and an instance setting only 80 give 80, with the template's sprite
    // kept.
    if (def.instanceOf) fields = FieldsOf(def.instanceOf->root(), type);
    for (const ComponentDef& component : def.components) {
        if (component.type != &type) continue;
        if (!fields) fields = json::object();
        fields->update(component.fields);
    }
    return fields;
}

float NumberOr(const json& fields, const char* name, float fallback) {
    const auto found = fields.find(name);
    return found != fields.end() && found->is_number() ? found->get<float>() : fallback;
}

// With signs.
Vector2 ScaleOf(const ObjectDef& def) {
    if (def.scale) return {def.scale->x, def.scale->y};
    return def.instanceOf ? ScaleOf(def.instanceOf->root()) : Vector2{1, 1};
}

Vector2 PositionOf(const ObjectDef& def) {
    if (def.position) return {def.position->x, def.position->y};
    return def.instanceOf ? PositionOf(def.instanceOf->root()) : Vector2{0, 0};
}

// An instance's children are its template's.
const std::vector<ObjectDef>& ChildrenOf(const ObjectDef& def) {
    return def.instanceOf ? ChildrenOf(def.instanceOf->root()) : def.children;
}

bool LooksLikeJsonObject(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{';
}

}  // namespace

SceneSprites SceneSprites::Collect(const std::vector<ObjectDef>& objects, TemplateCache& templates) {
    SceneSprites sprites(templates);
    for (const ObjectDef& def : objects) sprites.Walk(def, {0, 0}, {1, 1}, true);
    return sprites;
}

void SceneSprites::Walk(const ObjectDef& def, Vector2 parentPosition, Vector2 parentScale, bool inScene) {
    const Vector2 own = ScaleOf(def);
    const Vector2 local = PositionOf(def);
    const Vector2 scale{parentScale.x * own.x, parentScale.y * own.y};
    // The local offset is scaled by the parent only, not by the object's own scale. With a parent
    // at x 10 and scale -2, a local x of 3 lands at 10 - 6 = 4.
    const Vector2 position{parentPosition.x + parentScale.x * local.x,
                           parentPosition.y + parentScale.y * local.y};
    if (const std::optional<json> sprite = FieldsOf(def, ComponentType::Of<SpriteRenderer>())) {
        const auto key = sprite->find("sprite");
        if (key != sprite->end() && key->is_string() && !key->get<std::string>().empty())
            uses_.push_back({key->get<std::string>(),
                             NumberOr(*sprite, "pixelsPerUnit", SpriteRenderer::DefaultPixelsPerUnit),
                             {std::abs(scale.x), std::abs(scale.y)},
                             position,
                             inScene});
    }
    if (const std::optional<json> camera = FieldsOf(def, ComponentType::Of<Camera>()))
        cameras_.push_back(
            {NumberOr(*camera, "orthographicSize", Camera::DefaultOrthographicSize), position});
    FollowAssets(def);
    for (const ObjectDef& child : ChildrenOf(def)) Walk(child, position, scale, inScene);
}

void SceneSprites::FollowAssets(const ObjectDef& def) {
    // The template's own fields are followed too, even where the instance overrides them, so both
    // values count.
    if (def.instanceOf) FollowAssets(def.instanceOf->root());
    for (const ComponentDef& component : def.components) {
        if (!component.type) continue;
        for (const FieldInfo& field : component.type->fields()) {
            if (!field.assetKey) continue;
            const auto value = component.fields.find(field.name);
            if (value != component.fields.end() && value->is_string()) Follow(value->get<std::string>());
        }
    }
}

void SceneSprites::Follow(const std::string& key) {
    // The key is marked before it is read, so a template that refers back to itself stops here,
    // and a key that failed is not tried again.
    if (key.empty() || !followed_.insert(key).second) return;
    std::shared_ptr<const Template> found;
    try {
        // Sounds, pictures and animations are not templates; a broken template is reported when the
        // game loads it.
        const std::string text = ContentFiles::ReadText(key);
        // Checking the first non-blank character keeps other kinds of asset away from the template
        // cache.
        if (!LooksLikeJsonObject(text)) return;
        found = templates_.Get(key, text);
    } catch (const std::exception&) {
        return;
    }
    // Placed as if at the origin with scale 1, so only the root's own position and scale apply.
    Walk(found->root(), {0, 0}, {1, 1}, false);
}

}  // namespace ec
