#pragma once

#include <vector>

#include "engine/scene/values/Vector2.h"

namespace ec {

class ProjectConfig;

// One entry of the layer-collision matrix: whether colliders on layers a and b touch.
struct LayerCollisionRule {
    int a = 0;
    int b = 0;
    bool collide = true;
};

// The "physics" section of project.json (docs/physics2d.md):
//   "physics": {"gravity": [0, -9.81], "layerCollisions": [["Chicken", "Neck", false], ...]}
// Both keys are optional; every layer pair collides unless a rule says otherwise. Layers are
// project layer names or numbers 0..31.
struct PhysicsSettings {
    Vector2 gravity{0.0f, -9.81f};
    std::vector<LayerCollisionRule> layerCollisions;

    // Throws std::runtime_error naming "project.json", the JSON place and the problem.
    static PhysicsSettings FromProject(const ProjectConfig& project);
};

}  // namespace ec
