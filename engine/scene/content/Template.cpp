/*
 * Both calls go to the template cache of the running engine's scene loader, so they need an
 * installed engine context; without one, Current() throws std::logic_error.
 */
#include "engine/scene/content/Template.h"

#include "engine/scene/content/SceneLoader.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/objects/EngineContext.h"

namespace ec {

std::shared_ptr<const Template> Template::Load(const std::string& key) {
    return EngineContext::Current().scenes->templates().Get(key);
}

std::shared_ptr<const Template> Template::Decode(const std::string& key, const std::string& text) {
    return EngineContext::Current().scenes->templates().Get(key, text);
}

}  // namespace ec
