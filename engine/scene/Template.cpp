/*
 * Both functions go to the template cache of the current engine's scene loader, so a key loaded
 * either way yields the same shared template.
 */
#include "engine/scene/Template.h"

#include "engine/scene/EngineContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TemplateCache.h"

namespace ec {

std::shared_ptr<const Template> Template::Load(const std::string& key) {
    return EngineContext::Current().scenes->templates().Get(key);
}

std::shared_ptr<const Template> Template::Decode(const std::string& key, const std::string& text) {
    return EngineContext::Current().scenes->templates().Get(key, text);
}

}  // namespace ec
