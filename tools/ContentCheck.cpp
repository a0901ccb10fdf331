// Checks a content folder the way the engine reads it, so broken content is found before a run:
// every scene (.scene) and template (.template, .prefab) is read with the engine's content reader,
// every asset-key field (each element of a list of them) must name an existing content file, and
// every animation clip (.anim) and controller (.controller) must parse, with the clips it names
// present. Each problem is printed as "<file>: <JSON place>: <problem>", a list element's place
// ending in its index ("jumpClips[1]"); the exit status is 1 when there is any.
// Usage: ec_content_check [CONTENT_FOLDER]   (the repository's content/ by default)
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateDef.h"
#include "engine/animator/Animator.h"
#include "engine/base/ContentFiles.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/UIComponents.h"
#include "game/GameTypes.h"

namespace {

using ec::ComponentDef;
using ec::ObjectDef;

// Every component type content may name: the engine modules' and the game's.
void RegisterAllTypes() {
    ec::PhysicsSystem::RegisterComponents();
    ec::GraphicsComponents::Register();
    ec::AudioSource::RegisterType();
    ec::Animator::RegisterType();
    ec::UIComponents::Register();
    game::RegisterGameTypes();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsChecked(const std::string& key) {
    for (const char* kind : {".scene", ".template", ".prefab", ".anim", ".controller"})
        if (EndsWith(key, kind)) return true;
    return false;
}

// Content keys of every regular file under `root`, sorted so that reports repeat.
std::vector<std::string> ContentKeys(const std::filesystem::path& root) {
    std::vector<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) keys.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(keys.begin(), keys.end());
    return keys;
}

class ContentCheck {
public:
    explicit ContentCheck(ec::ProjectConfig project) : templates_(std::move(project)) {}

    void Problem(const std::string& message) {
        std::cout << message << "\n";
        ++problems_;
    }
    int problems() const { return problems_; }

    void CheckFile(const std::string& key) {
        if (!IsChecked(key)) return;
        ++checked_;
        try {
            if (EndsWith(key, ".scene")) {
                CheckScene(key);
            } else if (EndsWith(key, ".template") || EndsWith(key, ".prefab")) {
                CheckObject(key, templates_.Get(key)->root());
            } else if (EndsWith(key, ".anim")) {
                ec::AnimationClip::Parse(ec::ContentFiles::ReadText(key), key);
            } else {
                CheckController(key);
            }
        } catch (const std::exception& error) {
            const std::string message = error.what();
            // Reader errors start with the file already; a file that cannot be read may not.
            Problem(message.rfind(key + ":", 0) == 0 ? message : key + ": " + message);
        }
    }

    int checked() const { return checked_; }

private:
    void CheckScene(const std::string& key) {
        std::vector<std::string> loading;
        ec::ContentReader reader(templates_, loading);
        for (const ObjectDef& object : reader.ReadScene(ec::ContentFiles::ReadText(key), key))
            CheckObject(key, object);
    }

    // The asset keys of the file's own components and overrides; a template instance's inside is
    // its own file and is checked there.
    void CheckObject(const std::string& key, const ObjectDef& object) {
        for (const ComponentDef& component : object.components) CheckAssets(key, component);
        for (const ObjectDef& child : object.children) CheckObject(key, child);
    }

    // The reader has checked the values' form: a text, or a list of texts for a list of keys.
    void CheckAssets(const std::string& key, const ComponentDef& component) {
        for (const auto& [name, value] : component.fields.items()) {
            const ec::FieldInfo* field = component.type->FindField(name);
            if (!field || !field->assetKey) continue;
            const std::string place = component.place + "." + name;
            if (!field->list) {
                CheckKey(key, place, value.get<std::string>());
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i)
                CheckKey(key, place + "[" + std::to_string(i) + "]", value[i].get<std::string>());
        }
    }

    void CheckController(const std::string& key) {
        const ec::AnimatorController controller =
            ec::AnimatorController::Parse(ec::ContentFiles::ReadText(key), key);
        const std::vector<ec::AnimatorStateDef>& states = controller.States();
        for (std::size_t i = 0; i < states.size(); ++i)
            CheckKey(key, "states[" + std::to_string(i) + "].clip", states[i].clip);
    }

    // An empty key means "none" and is allowed.
    void CheckKey(const std::string& file, const std::string& place, const std::string& asset) {
        if (asset.empty()) return;
        try {
            if (ec::ContentFiles::Exists(asset)) return;
            Problem(file + ": " + place + ": content file \"" + asset + "\" is missing");
        } catch (const std::exception& error) {
            Problem(file + ": " + place + ": " + error.what());
        }
    }

    ec::TemplateCache templates_;
    int problems_ = 0;
    int checked_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: ec_content_check [CONTENT_FOLDER]\n";
        return 1;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : EC_CONTENT_DIR;
    try {
        if (!std::filesystem::is_directory(root)) throw std::runtime_error("not a folder");
        RegisterAllTypes();
        ec::ContentFiles::SetRoot(root.string());

        std::string projectProblem;
        ec::ProjectConfig project;
        try {
            project = ec::ProjectConfig::Load();
        } catch (const std::exception& failure) {
            // The rest is still checked, against the built-in tag and layer only.
            projectProblem = failure.what();
        }
        ContentCheck check(std::move(project));
        if (!projectProblem.empty()) check.Problem(projectProblem);
        for (const std::string& key : ContentKeys(root)) check.CheckFile(key);

        std::cout << "content check of " << root.string() << ": " << check.checked() << " files, "
                  << check.problems() << (check.problems() == 1 ? " problem" : " problems") << "\n";
        return check.problems() == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cout << root.string() << ": " << error.what() << "\n";
        return 1;
    }
}
