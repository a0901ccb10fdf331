/*
 * Loads scenes in two stages: content is read and checked on the pool, and the world changes only
 * in ApplyReadyLoads. LoadByKey queues a Request and starts Read, which fills it with definitions
 * and any prepared results, then marks it ready, or leaves that to the last RunJob.
 * ApplyReadyLoads takes requests from the front, so scenes are applied in the order they were
 * asked for, and the caller's task completes there. The coroutines hold the Request by reference,
 * so it must stay in requests_ until it is ready.
 */
#include "engine/scene/content/SceneLoader.h"

#include <stdexcept>

#include "engine/async/BackgroundPool.h"
#include "engine/async/Scheduler.h"
#include "engine/base/ContentFiles.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/IdScope.h"
#include "engine/scene/content/ObjectBuilder.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

// "Assets/Scenes/Level1.scene" -> "Level1".
std::string SceneNameOfKey(const std::string& key) {
    // Only the last extension is cut, so "a/b.c.scene" gives "b.c"; a name whose only dot comes
    // first, such as ".scene", is kept whole.
    const auto slash = key.find_last_of('/');
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A preparing job's result; null when it throws, which costs only the work it would have saved.
ScenePreparer::Result RunPreparing(const ScenePreparer::Job& job) {
    try {
        return job();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

SceneLoader::SceneLoader(World& world, Scheduler& scheduler, BackgroundPool& pool,
                         std::shared_ptr<TemplateCache> templates)
    : world_(world), scheduler_(scheduler), pool_(pool), templates_(std::move(templates)) {}

SceneLoader::~SceneLoader() = default;

Task<void> SceneLoader::LoadScene(const std::string& key) { return LoadByKey(key, SceneNameOfKey(key)); }

Task<void> SceneLoader::LoadSceneByName(const std::string& name) {
    // An unknown name comes back as a failed task, so the caller meets it in the same way as a
    // read or build error.
    const std::string key = templates_->project().SceneKey(name);
    if (key.empty()) {
        TaskCompletionSource<void> failed;
        failed.SetException(
            std::make_exception_ptr(std::runtime_error("scene \"" + name + "\" is not in project.json")));
        return failed.GetTask();
    }
    return LoadByKey(key, name);
}

Task<void> SceneLoader::LoadByKey(const std::string& key, const std::string& name) {
    auto request = std::make_unique<Request>();
    request->key = key;
    request->name = name;
    if (preparer_) {
        request->preparer = preparer_;
        // Begin runs here, when the load is requested; the function it returns is what later runs
        // on the pool.
        request->prepare = preparer_->Begin();
    }
    // The Request lives on the heap, so this reference stays valid when the owning pointer moves
    // into the queue.
    Request& started = *request;
    requests_.push_back(std::move(request));
    Task<void> done = started.done.GetTask();
    scheduler_.Start(Read(started));
    return done;
}

Task<void> SceneLoader::Read(Request& request) {
    try {
        // The work holds its own share of the cache, so it never reaches into this loader. A named
        // task: g++ 12 miscopies the arguments of a coroutine called inside co_await.
        Task<ReadScene> read =
            pool_.Run([templates = templates_, key = request.key, prepare = std::move(request.prepare),
                       jobsInline = pool_.IsThreadless()] {
                std::vector<std::string> loading;
                ContentReader reader(*templates, loading);
                ReadScene scene;
                scene.objects = reader.ReadScene(ContentFiles::ReadText(key), key);
                if (prepare) {
                    try {
                        ScenePreparer::Plan plan = prepare(scene.objects, *templates);
                        // Set only once prepare has returned, so Apply skips Finish if it threw.
                        scene.prepared = true;
                        scene.made = std::move(plan.made);
                        scene.jobs = std::move(plan.jobs);
                    } catch (...) {
                        // Preparing only saves later work: the scene loads without it.
                    }
                }
                // A pool without threads runs the jobs here, in plan order. The emptied list then
                // makes Read mark the request ready itself.
                if (jobsInline) {
                    for (ScenePreparer::Job& job : scene.jobs) scene.jobResults.push_back(RunPreparing(job));
                    scene.jobs.clear();
                }
                return scene;
            });
        ReadScene scene = co_await read;
        request.objects = std::move(scene.objects);
        request.prepared = scene.prepared;
        request.made = std::move(scene.made);
        request.jobResults = std::move(scene.jobResults);
        if (!scene.jobs.empty()) {
            // The result slots and the full count are set before any job starts. If the count grew
            // with each start, the first of three jobs could finish early, bring it to 0 and mark
            // the request ready with two still to come.
            const std::size_t first = request.jobResults.size();
            request.jobResults.resize(first + scene.jobs.size());
            request.jobsUnderWay = scene.jobs.size();
            // Each a job of its own, queued in the plan's order.
            for (std::size_t i = 0; i < scene.jobs.size(); ++i)
                scheduler_.Start(RunJob(request, first + i, std::move(scene.jobs[i])));
            // Leaves ready unset: the last RunJob to finish sets it.
            co_return;
        }
    } catch (...) {
        // A failed read still becomes ready below; otherwise it would hold up the requests queued
        // behind it.
        request.error = std::current_exception();
    }
    request.ready = true;
}

Task<void> SceneLoader::RunJob(Request& request, std::size_t index, ScenePreparer::Job job) {
    try {
        Task<ScenePreparer::Result> run = pool_.Run([job = std::move(job)] { return RunPreparing(job); });
        request.jobResults[index] = co_await run;
    } catch (...) {
        // The pool refused the job (shut down): the scene loads without its result.
    }
    // Counted down after a refused job too, so the request cannot wait for it forever.
    if (--request.jobsUnderWay == 0) request.ready = true;
}

void SceneLoader::SetPreparer(ScenePreparer* preparer) {
    preparer_ = preparer;
    // Loads already queued forget their preparer, so Apply will not call Finish on the old one;
    // they still load, without the prepared results.
    for (const std::unique_ptr<Request>& request : requests_) request->preparer = nullptr;
}

void SceneLoader::ApplyReadyLoads() {
    // Stops at the first request that is not ready, even if later ones are: when A is still
    // reading and B is done, B waits for A.
    while (!requests_.empty() && requests_.front()->ready) {
        std::unique_ptr<Request> request = std::move(requests_.front());
        requests_.pop_front();
        Apply(*request);
    }
}

void SceneLoader::Apply(Request& request) {
    // The world is untouched here, so the current scene stays.
    if (request.error) {
        request.done.SetException(request.error);
        return;
    }
    if (request.preparer && request.prepared)
        request.preparer->Finish(std::move(request.made), std::move(request.jobResults));
    ObjectBuilder builder(world_);
    IdScope scope;
    std::vector<GameObject*> roots;
    try {
        // The roots share one scope, so a reference in one tree can name an object in another;
        // hence ResolveReferences runs after the loop. A root that fails to build is discarded by
        // BuildRoot and never enters roots, so the handler below discards just the completed ones.
        for (const ObjectDef& def : request.objects)
            roots.push_back(&builder.BuildRoot(def, request.key, scope));
        builder.ResolveReferences();
    } catch (...) {
        for (GameObject* root : roots) world_.Discard(*root);
        request.done.SetException(std::current_exception());
        return;
    }
    // The old scene goes only after the new one has been built and its references resolved, so a
    // failure above leaves the old objects and the active name in place.
    world_.DestroySceneObjects();
    activeSceneName_ = request.name;
    for (GameObject* root : roots) world_.FinishBuilding(*root);
    request.done.SetResult();
}

}  // namespace ec
