#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/content/ObjectDef.h"

namespace ec {

class TemplateCache;

// A module's work for a scene while it loads, so that the scene's first frames need not do it
// (e.g. decoding the pictures it and its templates show). SceneLoader asks for the work on the main
// thread when a load starts and runs it on the background pool right after the scene file is read
// (templates come from the thread-safe cache). The work may hand out jobs, each run as a background
// job of its own so that a pool with several workers shares them; the pool starts them in the order
// given, so the work puts first what the scene's first frame shows. Once every job is done, what
// the work and its jobs made goes to Finish on the main thread, right before the scene's objects
// are built. Nothing is handed over when the load fails or the loader's preparer changed meanwhile.
class ScenePreparer {
public:
    using Result = std::shared_ptr<void>;
    // Must not touch main-thread state. An exception a job throws drops that job's result only.
    using Job = std::function<Result()>;
    struct Plan {
        Result made;  // what the work made itself
        std::vector<Job> jobs;
    };
    // Must not touch main-thread state. An exception it throws drops the preparation, not the load.
    using Work = std::function<Plan(const std::vector<ObjectDef>& objects, TemplateCache& templates)>;

    virtual ~ScenePreparer() = default;

    // Main thread, as a load starts; an empty function when there is nothing to do.
    virtual Work Begin() = 0;
    // Main thread, with what the work made and what each job returned, in the jobs' order (null
    // for a job that threw).
    virtual void Finish(Result made, std::vector<Result> jobResults) = 0;
};

}  // namespace ec
