/*
 * Translates between layer names and numbers through the current world's project, so a running
 * engine context is required.
 */
#include "engine/physics2d/LayerMask.h"

#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

const ProjectConfig& Project() { return EngineContext::Current().world->project(); }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return name.empty() ? -1 : Project().LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return Project().LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names give -1, which must not reach the shift. Layers 0 and 3 give 1 | 8 = 9.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace ec
