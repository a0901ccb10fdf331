#pragma once

#include <string>

#include "engine/async/Task.h"

namespace ec {

// The running engine's scene loads for game code (see SceneLoader). Throws std::logic_error when
// no engine runs.
class SceneManager {
public:
    static Task<void> LoadScene(const std::string& key);
    static Task<void> LoadSceneByName(const std::string& name);
    static const std::string& activeSceneName();
};

}  // namespace ec
