#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/content/ObjectDef.h"
#include "engine/scene/content/ScenePreparer.h"

namespace ec {

class BackgroundPool;
class Scheduler;
class TemplateCache;
class World;

// Scene loads in single mode. A load reads and checks the file on the background pool; at the end
// of the frame in which it is ready (Engine frame step 6) the new objects are built, everything
// whose root is not marked DontDestroyOnLoad is destroyed (OnDisable/OnDestroy run), and the new
// objects become active (Awake/OnEnable). Loads apply in the order they were asked for.
// Main thread only.
class SceneLoader {
public:
    SceneLoader(World& world, Scheduler& scheduler, BackgroundPool& pool,
                std::shared_ptr<TemplateCache> templates);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Starts at once, whether or not the task is awaited. The task completes when the scene is
    // active; it fails with the error (missing file, or ContentError naming the file and the JSON
    // place) and then the current scene stays as it was.
    Task<void> LoadScene(const std::string& key);
    // The key comes from project.json "scenes"; an unknown name fails the task at once.
    Task<void> LoadSceneByName(const std::string& name);

    // The name of the scene last loaded (its project.json name, or the key's file name without
    // extension); empty before the first load.
    const std::string& activeSceneName() const { return activeSceneName_; }
    bool isLoading() const { return !requests_.empty(); }
    TemplateCache& templates() const { return *templates_; }
    // Loads started from now on are prepared by `preparer` (not owned; null for none). Loads under
    // way are then built without their preparation.
    void SetPreparer(ScenePreparer* preparer);

    // Frame step 6, after pending destroys: applies the loads that are ready, in order.
    void ApplyReadyLoads();

private:
    struct Request {
        std::string key;
        std::string name;
        TaskCompletionSource<void> done;
        std::vector<ObjectDef> objects;
        ScenePreparer* preparer = nullptr;  // who prepares it; cleared when the loader's preparer changes
        ScenePreparer::Work prepare;
        bool prepared = false;  // the work ran
        ScenePreparer::Result made;
        std::vector<ScenePreparer::Result> jobResults;
        std::size_t jobsUnderWay = 0;
        std::exception_ptr error;
        bool ready = false;
    };

    // What the background read of a scene makes. With a threadless pool the preparation's jobs
    // run right there, one after the other (no worker could share them), and `jobs` stays empty.
    struct ReadScene {
        std::vector<ObjectDef> objects;
        bool prepared = false;
        ScenePreparer::Result made;
        std::vector<ScenePreparer::Job> jobs;
        std::vector<ScenePreparer::Result> jobResults;
    };

    Task<void> LoadByKey(const std::string& key, const std::string& name);
    Task<void> Read(Request& request);
    // Runs one job of the preparation; the last one to end makes the request ready.
    Task<void> RunJob(Request& request, std::size_t index, ScenePreparer::Job job);
    void Apply(Request& request);

    World& world_;
    Scheduler& scheduler_;
    BackgroundPool& pool_;
    std::shared_ptr<TemplateCache> templates_;
    ScenePreparer* preparer_ = nullptr;
    std::deque<std::unique_ptr<Request>> requests_;
    std::string activeSceneName_;
};

}  // namespace ec
