/*
 * Forwards scene loads and the active scene's name to the scenes object of the current
 * EngineContext, looked up at the call, so nothing is kept here.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/content/SceneLoader.h"
#include "engine/scene/objects/EngineContext.h"

namespace ec {

Task<void> SceneManager::LoadScene(const std::string& key) {
    return EngineContext::Current().scenes->LoadScene(key);
}

Task<void> SceneManager::LoadSceneByName(const std::string& name) {
    return EngineContext::Current().scenes->LoadSceneByName(name);
}

const std::string& SceneManager::activeSceneName() {
    return EngineContext::Current().scenes->activeSceneName();
}

}  // namespace ec
